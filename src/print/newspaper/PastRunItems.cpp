/*
 * Turns one past run (a RaceUmaRec) and, when its row was found, its race (a RaceRec) into the
 * fixed-width texts, colours and flags of a past-performance box. Most functions are pure
 * formatters over stored fields. Corner_Edit instead writes the shared CornerMark, which
 * kakoCorners reads right after each call. Kako_Walk drives a whole block: it reads the horse's
 * runs, reads each run's race into KakoRace through KakoRace_Read, works out the rest flag against
 * the newer day, and hands each box to the caller's drawing callback. A box's race is in KakoRace
 * only while its callback runs, because the next run's race is read before the next box.
 */
#include "print/newspaper/PastRunItems.h"

#include "access/GradeEdit.h"
#include "access/RaceReaders.h"
#include "access/RunnerReaders.h"
#include "access/SharedState.h"
#include "platform/text/Text.h"
#include "silks/SilksPalette.h"

#include <cmath>

// Keeps its value between calls, so a position outside 0..18 leaves the previous mark in place.
QString CornerMark;

namespace {

constexpr long kLocalGreen = 0xE0FFE0;
constexpr long kLowerYellow = 0xE0FFFF;
constexpr long kHigherCyan = 0xFFFFE0;
constexpr long kDarkGreen = 0x8000;

QString code(const char* table, const QString& value, int name)
{
    return CodeConv.GetCodeName(QLatin1String(table), value, name);
}

bool within(const QString& k, const char* low, const char* high)
{
    // Codes are compared as strings so that lettered ranges work: "022" lies within "020".."024",
    // and "A21" within "A20".."A24".
    return k >= QLatin1String(low) && k <= QLatin1String(high);   // character-code order
}

bool isWholeNumber(const QString& text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return false;
    for (qsizetype i = 0; i < t.size(); ++i)
        if (!(t[i] >= '0' && t[i] <= '9') && !(i == 0 && (t[i] == '+' || t[i] == '-')))
            return false;
    // An optional sign is allowed only in the first place, and a lone "+" or "-" is rejected here.
    // " 05" passes, while "5a" and "-" fail.
    return t.size() > 1 || (t[0] != '+' && t[0] != '-');
}

// Tenths as "12.3".
QString tenths(long long n)
{
    // For example, 123 gives "12.3" and 7 gives "0.7".
    return QString::number(n / 10) + QLatin1Char('.') + QString::number(n % 10);
}

// The class of a race's youngest condition; "" for "000".
QString conditionClass(const QString& jyoken, KakoForm form)
{
    struct Row {
        const char* code;
        const char* text;
    };
    static constexpr Row kClasses[] = {
        {"005", "1勝C"},    {"010", "2勝C"},   {"016", "3勝C"},   {"701", "　新馬"},
        {"702", "未出走"}, {"703", "未勝利"}, {"999", "　ＯＰ"}, {"000", ""},
    };
    for (const Row& r : kClasses)
        if (jyoken == QLatin1String(r.code)) {
            const QString text = QString::fromUtf8(r.text);
            const bool wins = jyoken == "005" || jyoken == "010" || jyoken == "016";
            // In the horizontal form only the three win classes get an extra leading blank.
            return form == KakoForm::Horizontal && wins ? QLatin1Char(' ') + text : text;
        }
    // A condition code missing from the table is taken as a prize limit in units of 100: a value
    // of 15 gives "1500万", padded to four places.
    return QString::number(std::llround(Val(jyoken) * 100)).rightJustified(4, QLatin1Char(' '))
           + QStringLiteral("万");
}

} // namespace

QString circledNumber(int n)
{
    // Circled one is U+2460 and the following circled numbers are consecutive, so n maps to an
    // offset of n - 1.
    return n >= 1 && n <= 18 ? QString(QChar(0x2460 + n - 1)) : QString();
}

void Corner_Edit(int Jun)
{
    if (Jun == 0)
        CornerMark = QStringLiteral("・");
    else if (Jun >= 1 && Jun <= 18)
        CornerMark = circledNumber(Jun);
}

QString storedNumber(const QString& text)
{
    // Only whole numbers lose their padding and leading zeros: "007" gives "7", while "12.5" stays
    // as stored.
    return isWholeNumber(text) ? QString::number(text.trimmed().toLongLong()) : text;
}

QString numberIn(const QString& text, int width)
{
    return storedNumber(text).rightJustified(width, QLatin1Char(' '));
}

QString kakoDate(const RaceUmaRec& run)
{
    return run.Year.right(2) + "/" + run.MonthDay.left(2) + "/" + run.MonthDay.mid(2, 2);
}

bool kakoShowsPlace(const RaceUmaRec& run)
{
    return run.IJyoCD == "0" || run.IJyoCD == "6" || run.IJyoCD == "7";
}

QString kakoPlace(const RaceUmaRec& run)
{
    return kakoShowsPlace(run) ? numberIn(run.KakuteiJyuni, 2) : code("2101", run.IJyoCD, 5);
}

QString kakoMeeting(const RaceUmaRec& run, const RaceRec& race, bool raceFound)
{
    QString text = numberIn(run.Kaiji, 2) + code("2001", run.JyoCD, 3) + storedNumber(run.Nichiji);
    if (raceFound)
        text += code("2010", race.SibaBabaCD == "0" ? race.DirtBabaCD : race.SibaBabaCD, 4);
    return text;
}

QString kakoRaceName(const RaceRec& race)
{
    const QString name = trimBlanks(race.Ryakusyo3);
    if (!name.isEmpty())
        return name;
    const QString& k = race.KigoCD;
    if (within(k, "020", "024") || within(k, "A20", "A24") || within(k, "N20", "N24"))
        return QStringLiteral(" (牝)");
    if (within(k, "B00", "B04"))
        return QStringLiteral(" (父)");
    return {};
}

KakoLabel kakoClass(const RaceRec& race, KakoForm form)
{
    const QString label = Grade_Edit("4", race.DataKubun, race.Year, race.KigoCD, race.GradeCD, race.Ryakusyo6);
    const QString blankLabel = QStringLiteral("　") + label;
    const QString& g = race.GradeCD;
    if (g == "A")
        return {blankLabel, FKColor[1]};
    if (g == "B")
        return {blankLabel, FKColor[2]};
    if (g == "C")
        return {blankLabel, kDarkGreen};
    if (g == "D")
        return {form == KakoForm::Horizontal ? blankLabel : label, 0};
    if (g == "F" || g == "G" || g == "H")
        return {label, 0};
    if (g == "L")
        return {blankLabel, 0};
    // A grade code not listed above falls back to the class of the race's youngest condition,
    // uncoloured.
    return {conditionClass(race.JyokenCD[5], form), 0};
}

QString kakoDistance(const RaceRec& race)
{
    return race.Kyori + code("2009", race.TrackCD, 2).left(1);
}

QString kakoTime(const RaceUmaRec& run)
{
    const QString n = storedNumber(run.Time);
    // A time of "0000" reduces to "0", is blanked, and is then padded to four blanks.
    return (n == "0" ? QString() : n).rightJustified(4, QLatin1Char(' '));
}

bool kakoRecord(const RaceUmaRec& run)
{
    return run.RecordUpKubun == "2";
}

QString kakoWeight(const RaceUmaRec& run)
{
    const QString decimal = run.Futan.mid(2, 1);
    // A Futan of "575" gives "57.5" and "570" gives "57".
    return run.Futan.left(2) + (decimal == "0" ? QString() : "." + decimal);
}

QString kakoTwo(const QString& stored)
{
    return numberIn(stored, 2);
}

QString kakoBodyWeight(const RaceUmaRec& run)
{
    // The values "000" and "999" both mean unknown, and the three blanks keep the column width.
    return run.BaTaijyu == "000" || run.BaTaijyu == "999" ? QStringLiteral("   ") : run.BaTaijyu;
}

QString kakoChange(const RaceUmaRec& run)
{
    const QString& sa = run.ZogenSa;
    if (sa == "000")
        return QStringLiteral("(±0)");
    if (sa == "   " || sa == "999")
        return QStringLiteral("(     )");
    const double kg = Val(sa);
    // A ZogenFugo of "+" with "004" gives "(+ 4) ", including the trailing blank, while "012"
    // gives "(+12)".
    return "(" + run.ZogenFugo + numberIn(sa, 2) + ")" + (kg >= 1 && kg <= 9 ? " " : "");
}

QString kakoOdds(const RaceUmaRec& run)
{
    // Odds are stored in tenths: 56 gives " 5.6". From 1000 upward they print as whole numbers, so
    // 1234 gives 123.
    const long long n = std::llround(Val(run.Odds));
    if (n < 1000)
        return tenths(n).rightJustified(4, QLatin1Char(' '));
    return QString::number((n + 5) / 10).rightJustified(3, QLatin1Char(' '));   // halves away from zero
}

QString kakoCorners(const RaceUmaRec& run)
{
    QString marks;
    for (const QString* jyuni : {&run.Jyuni1c, &run.Jyuni2c, &run.Jyuni3c, &run.Jyuni4c}) {
        // Each call overwrites CornerMark, except that a position outside 0..18 repeats the
        // previous corner's mark.
        Corner_Edit(static_cast<int>(Val(*jyuni)));
        marks += CornerMark;
    }
    return marks;
}

QString kakoLast3F(const RaceUmaRec& run)
{
    const QString text = run.HaronTimeL3.left(2) + "." + run.HaronTimeL3.mid(2, 1);
    // A stored "999" reads as "99.9", which marks an unknown time.
    return text == "99.9" ? QStringLiteral(" 00.0") : text;
}

QString kakoMargin(const RaceUmaRec& run)
{
    if (run.TimeDiff == "9999")
        return QStringLiteral("   ");
    // The first character is dropped and the next three are read as tenths, so "012" after it
    // gives 12 and then " 1.2".
    return tenths(std::llround(Val(run.TimeDiff.mid(1, 3)))).rightJustified(4, QLatin1Char(' '));
}

long kakoTint(const RaceRec& race, bool raceFound, const QString& now)
{
    if (!raceFound)
        return kNoTint;
    if (race.DataKubun == "A" || race.DataKubun == "B")
        return kLocalGreen;
    const QString& k = race.JyokenCD[5];
    // The same class, or a printed newcomers' or maiden race (701 to 703), means no tint before
    // any comparison is made. The order of the checks below matters: open class and newcomers'
    // codes are settled before the plain code order is used.
    if (now == k || within(now, "701", "703"))
        return kNoTint;
    if (now == "999" || within(k, "701", "703"))
        return kLowerYellow;
    if (k == "999")
        return kHigherCyan;
    // Codes are compared as strings: with "010" printed, a past "005" is lower (yellow) and a past
    // "016" is higher (cyan).
    return k < now ? kLowerYellow : kHigherCyan;
}

QDate kakoDay(const QString& year, const QString& monthDay)
{
    // Fields that do not form a real date give an invalid QDate, and kakoRest then reports no
    // rest.
    return QDate(static_cast<int>(Val(year)), static_cast<int>(Val(monthDay.left(2))),
                 static_cast<int>(Val(monthDay.mid(2, 2))));
}

bool kakoRest(const QDate& runDay, const QDate& newerDay)
{
    // For example, a run on 1 January with a newer day of 1 April in a non-leap year is 90 days
    // apart, which counts as a rest.
    return runDay.isValid() && newerDay.isValid() && runDay.daysTo(newerDay) >= 90;
}

QString birthDateText(const UmaRec& uma)
{
    return uma.BirthDate.Year + "." + uma.BirthDate.Month + "." + uma.BirthDate.Day + QStringLiteral("生");
}

QString birthPlaceText(const UmaRec& uma)
{
    return uma.SanchiName.left(5);
}

int Kako_Walk(const QString& KettoNum, const std::function<void(const PastBox&)>& drawBox)
{
    Recordset runs = pastRunsOf(KettoNum);
    QDate newer = kakoDay(NowRace.Year, NowRace.MonthDay);
    int k = 0;
    // The loop stops after five boxes or at the end of the runs; k ends as the number of boxes
    // drawn.
    for (runs.MoveFirst(); k < 5 && !runs.Eof(); runs.MoveNext()) {
        PastBox box;
        box.k = ++k;
        box.run = raceUmaOf(runs);
        KakoRace_Read(box.run.Year, box.run.MonthDay, box.run.JyoCD, box.run.RaceNum);
        box.raceFound = KakoRaceFound;
        const QDate day = kakoDay(box.run.Year, box.run.MonthDay);
        box.rest = kakoRest(day, newer);
        // The next, older box measures its rest against this run's day.
        newer = day;
        drawBox(box);
    }
    return k;
}
