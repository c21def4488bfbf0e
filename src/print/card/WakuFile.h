#pragma once
#include <QString>

#include <optional>
#include <vector>

// The frame-only card's input files in the data folder, CP932 text with CR LF line ends and
// "," between fields (no quoting; the last field runs to the line end):
// - data/Waku.dat: per race number one race line (race, "0", runner count, race name,
//   track index, distance index) and the runner lines (race, runner, horse, jockey, reading
//   initial, silks, central flag, owner);
// - data/Wakukisi.dat: the jockeys of the frame card with their silks (reading, jockey, silks),
//   sorted by the whole line.
// Readers pass over a line that cannot be cut into its fields; rewrites keep such a line as
// it stands. Race numbers are matched by their stored bytes: a line whose race number does
// not decode belongs to no race and is kept as it stands, and a race number that CP932
// cannot hold is not written. The owner field is written and read for a central flag that
// is not 0. Every rewrite writes a whole new file that replaces the old one in one step;
// when that fails the old file stays as it was and a critical message names the file.

struct WakuRaceLine {
    QString RaceNo;
    QString Tosu;   // runner count as text; a stored count outside 5 to 18 reads as "10"
    QString RName;
    int Trk = 0;    // 0 none, 1 芝, 2 ダート
    int Kyori = 0;  // 0 none, k: 700 + 100 k metres (1 to 29)
};

struct WakuRunnerLine {
    QString RaceNo;
    int Umaban = 0;
    QString Bamei, Kisyu, Yomi, Fuku;
    QString Chuou;   // "1" centrally registered, else "0"
    QString Banusi;  // read and written only for a flag that is not 0
};

struct WakuKisiLine {
    QString Yomi, Kisyu, Fuku;
};

QString WakuDatPath();
QString WakuKisiPath();

// The race line of the race number (compared as text): the first one in the file.
std::optional<WakuRaceLine> readWakuRaceLine(const QString& raceNo);
// The runner lines of the race with runner numbers 1 to `tosu`, in file order (a later line
// of a runner replaces an earlier one when the caller fills its arrays in this order).
std::vector<WakuRunnerLine> readWakuRunners(const QString& raceNo, int tosu);
// Whether the file holds a race line or a runner line of the race.
bool wakuRaceHasLines(const QString& raceNo);

// Replaces the race line of line.RaceNo (at the end of the file). False after the message.
bool saveWakuRaceLine(const WakuRaceLine& line);
// Drops the runner lines of the race, keeping its race line; nothing to do without a file.
bool discardWakuRunners(const QString& raceNo);
// Replaces the runner lines of the race by `runners`, written in the given order at the end.
bool replaceWakuRunners(const QString& raceNo, const std::vector<WakuRunnerLine>& runners);

// The jockeys in file order.
std::vector<WakuKisiLine> readWakuKisi();
// Files the jockey: every line of the same jockey name is replaced by the new one (added when
// there is none), and the file is written sorted.
bool fileWakuKisi(const WakuKisiLine& line);

// Values brought into range as they are loaded: a runner count outside 5 to 18 gives "10",
// copies outside 1 to 50 give "1", a race number outside 0 to 12 gives "1".
QString loadedWakuTosu(const QString& stored);
QString loadedWakuBusu(const QString& stored);
QString loadedWakuRNo(const QString& stored);
