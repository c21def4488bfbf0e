#pragma once
#include "access/RaceRec.h"
#include "access/RaceUmaRec.h"
#include "access/UmaRec.h"

#include <QDate>
#include <QString>

#include <functional>

// The items of a past-performance box of the newspaper sheets, as texts: one past run (its
// UMA_RACE row) and the RACE row of that race (KakoRace). Both forms of the block print
// them, the vertical sheet's nine items a box and the horizontal sheet's six lines.
//
// The race's items (going, race name, class, distance, field size, tint) exist only when
// the race's row was found; a run without it still shows its own items.

// The circled form of a corner position: "・" for 0, "①" to "⑱" for 1 to 18; any other
// position leaves CornerMark as it was.
extern QString CornerMark;
void Corner_Edit(int Jun);
// "①" to "⑱" for 1 to 18, empty for any other number.
QString circledNumber(int n);

// The form of the block whose texts differ.
enum class KakoForm { Vertical, Horizontal };

// A stored field taken as a number, without its leading zeros; a text that is no number
// stays as stored. Right-aligned in `width` characters (a longer text is kept whole).
QString storedNumber(const QString& text);
QString numberIn(const QString& text, int width);

// ① "24/05/26": the last two digits of the year, month and day of the run.
QString kakoDate(const RaceUmaRec& run);
// ① The finishing position is shown (IJyoCD "0", "6", "7"; right-aligned in two) or else
// the abnormal result's name (code 2101, name 5).
bool kakoShowsPlace(const RaceUmaRec& run);
QString kakoPlace(const RaceUmaRec& run);
// ② Meeting number in two, venue, day, then the going of the race (turf, or dirt when the
// turf's is "0"), which a run without its race row leaves out.
QString kakoMeeting(const RaceUmaRec& run, const RaceRec& race, bool raceFound);
// ③ The short race name, or " (牝)" / " (父)" by the race symbol when it has none.
QString kakoRaceName(const RaceRec& race);
// ③ The grade label, or the class of the race's youngest condition, in its colour.
struct KakoLabel {
    QString text;
    long color = 0;
};
KakoLabel kakoClass(const RaceRec& race, KakoForm form);
// ④ Distance and the first character of the track's name ("1600芝").
QString kakoDistance(const RaceRec& race);
// ④ The time right-aligned in four, four blanks for "0000"; kakoRecord: a course record.
QString kakoTime(const RaceUmaRec& run);
bool kakoRecord(const RaceUmaRec& run);
// ⑤ The carried weight, "57" or "57.5".
QString kakoWeight(const RaceUmaRec& run);
// ⑥ A count right-aligned in two characters (field size, runner number, popularity),
// printed as exactly two bytes.
QString kakoTwo(const QString& stored);
// ⑦ The body weight (three blanks when unknown), its change "(+ 4)", "(±0)", "(-12)",
// "(     )" (one more blank after a change of 1 to 9), and the win odds " 5.6", "123".
QString kakoBodyWeight(const RaceUmaRec& run);
QString kakoChange(const RaceUmaRec& run);
QString kakoOdds(const RaceUmaRec& run);
// ⑧ The four corner positions circled ("・⑤③②"); the last three furlongs "34.5", " 00.0"
// when unknown.
QString kakoCorners(const RaceUmaRec& run);
QString kakoLast3F(const RaceUmaRec& run);
// ⑨ The time margin in seconds right-aligned in four (" 1.2"), three blanks when unknown.
QString kakoMargin(const RaceUmaRec& run);

// The tint of a past run's box against the printed race's class `nowJyokenCD5`: light
// green for a local or overseas race, light yellow for a lower class, light cyan for a
// higher one; kNoTint for the same class, for a printed newcomers' or maiden race, and for
// a run without its race row.
constexpr long kNoTint = -1;
long kakoTint(const RaceRec& race, bool raceFound, const QString& nowJyokenCD5);

// The day of a run (Year and MonthDay); a rest of 90 days or more before the newer day.
QDate kakoDay(const QString& year, const QString& monthDay);
bool kakoRest(const QDate& runDay, const QDate& newerDay);

// The birth lines of a horse with fewer than five runs: "2019.04.12生" and the first
// five characters of its birthplace.
QString birthDateText(const UmaRec& uma);
QString birthPlaceText(const UmaRec& uma);

// One box of the block: box k (1 the newest run) with its run, whether KakoRace holds the
// run's race, and whether a rest of 90 days or more follows the run (box 1 counted to
// the printed race's day NowRace, each further box to the run of the box before).
struct PastBox {
    int k = 0;
    RaceUmaRec run;
    bool raceFound = false;
    bool rest = false;
};
// The horse's five newest past runs, newest first, each race read into KakoRace before
// its box is drawn; returns the number of boxes drawn (fewer than five: the birth lines
// are due). The runs include the printed race and later ones when they are stored.
int Kako_Walk(const QString& KettoNum, const std::function<void(const PastBox&)>& drawBox);
