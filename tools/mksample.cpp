// Writes the sample race week into a record folder: mksample <folder>
//
// One weekend of two venues with twelve races a day (fictional horses, people and races):
// the cards of both days, Saturday's results, payouts and odds, the odds of Sunday's races
// the evening before, the masters of every runner (with all fourteen ancestors), jockey,
// trainer, breeder and owner, the records of every course of the week, and the coming
// week's special registrations (races 9 to 11 of both venues and days) with the masters of
// their registrants; the results of the half season before (the 25 weeks from the end of
// June), in which nearly every horse of this week ran its recent races (its past runs),
// among others that rest this week; a difference file of the horses whose masters changed
// with Saturday's results; the horse-name origins of every horse; the odds of every race
// and Saturday's payouts also as real-time data, with the body weights and the day-of
// changes of both days, which differ by venue and day (weather and going, jockey changes,
// one of them to an apprentice with a lighter weight, a later start, scratches, a
// turf race switched to the dirt on Sunday's heavy turf, and a scratch and a jockey change
// in Sunday's graded handicap of eighteen runners). The owners are a few large clubs and a
// long tail of people and companies, each in silks of its own, the silks texts using every
// body and sleeve design; the breeders spread alike; some owners name their horses with a
// prefix of their own.
//
// The week is the end of a season: each week races at the venues of its part of the year,
// three on most weekends (the summer's at 札幌 or 函館 too), on the courses each has (新潟's
// straight 1000 m, the outer turf courses), and its races are entered in turn from a stable
// of horses, each by the rules of the race — a debut race takes only unraced two-year-olds,
// a maiden race only horses that never won, a class race only horses of its class, which a
// horse's wins set (a win moves it up a class), a fillies' race only fillies and mares —
// and a horse that ran rests two to eight weeks before it runs again, as does one scratched
// before the start (in about one race in eighteen) or excluded at the gate. Each horse's age and sex fit the races it runs, its
// body weight moves from run to run, its master counts its earlier career and every result
// the sample holds for it; handicappers weigh the runners by their class and record; each
// course runs the distances it has, with no more runners than its gate takes; each special
// race is run once, each of its own word and its own prize, the graded ones' by their
// standing. The season has its graded races, one to three a weekend, whose fields
// are the open horses of the most prize money; a horse mostly keeps its surface and its
// distance and races at the venues of its stable's side, and a jockey rides at one venue a
// weekend. The odds of every bet type but the bracket quinella and the place come from one
// set of win probabilities a race, drawn from the runners' abilities, and the results are
// drawn from the same probabilities, evened a little by the runners' form on the day; the
// bracket quinella and the place bets have pools of their own, whose bettors stake about the
// chances. The same command always writes the same files.
#include "sample/Files.h"
#include "sample/People.h"

#include <QCoreApplication>
#include <QDir>

#include <cstdio>
#include <exception>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: mksample <record folder>\n");
        return 2;
    }
    try {
        sample::checkSilks();
        const QString folder = QString::fromLocal8Bit(argv[1]);
        QDir(folder).removeRecursively();
        sample::writeWeek(folder);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "mksample: %s\n", e.what());
        return 1;
    }
    return 0;
}
