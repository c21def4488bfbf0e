#pragma once
#include "access/UmaRec.h"

#include <QString>

#include <vector>

// The texts of a runner's lane on the vertical newspaper sheet that follow from the rows
// alone: marks, name size, pedigree, sex and age, silks text, weight, changed jockey,
// prizes, finishing counts, popularity and scratch texts.

// The horse's marks by UmaKigoCD taken as a whole number: up to three characters, each
// framed by a circle ('1') or a square ('2'); none for a code outside the table.
struct SheetMarks {
    QString text;
    QString frames;   // one digit a character
};
SheetMarks sheetMarks(const QString& umaKigoCD);

// The starting size in points of a horse name of n characters: 11 up to 9, 10 for 10 and
// 11, 9 for 12, 8 for more.
int nameStartPoints(int n);

// A pedigree name as printed: sire and dam widened and cut to 15 characters, the dam's sire
// as stored, cut to 12 and in "(" ")"; a name in (full-width) Latin letters is set sideways
// in the horizontal face and kept whole.
struct PedigreeName {
    QString text;
    bool sideways = false;
};
PedigreeName parentName(const QString& bamei);
PedigreeName damSireName(const QString& bamei);

// "牡", "牝", "ｾﾝ" or "　" by SexCD; the age without leading zeros.
QString sexText(const QString& sexCD);
QString ageText(const QString& barei);

// The silks text given to the renderer: the runner's own or the change's, white when it
// holds both "・" and "，", each "・" then a "，".
QString laneSilksText(const QString& fukusyoku);

// The weight text: the apprentice mark and a blank ("　 " without one), the kilograms and
// "." with the tenth, or two blanks for a whole weight. `tenthShown` decides the tenth.
QString weightText(const QString& minaraiMark, const QString& futan, bool tenthShown);
// The tenth of a runner's own weight is shown when it is, as a number, not 0; that of a
// changed weight when it is not the character "0".
bool ownTenthShown(const QString& futan);
bool changedTenthShown(const QString& atoFutan);

// A changed jockey's name: after the first "．", without full-width blanks, four characters.
QString changedJockeyName(const QString& atoKisyuName);

// Earned prize ("  123." for 12345 hundreds of yen, six characters) and total prize
// ("12500", five characters) in units of ten thousand yen.
QString earnedPrizeText(const UmaRec& uma, bool jumpRace);
QString totalPrizeText(const UmaRec& uma);

// A finishing-count line of one group ("  3  1  0 13"), and of two groups added (the
// going rows).
QString countLine(const ChakukaisuRec& counts);
QString countLine(const ChakukaisuRec& a, const ChakukaisuRec& b);

// The finishing-count rows of the race's surface group ("0" turf, "1" dirt, "2" jumps,
// anything else none): the line of each row at its y (layout units).
struct CountRow {
    int y;
    QString line;
};
std::vector<CountRow> countRows(const UmaRec& uma, const QString& surfaceGroup);

// "①" to "⑱" for a popularity of 1 to 18, else empty.
QString popularityMark(double ninki);
// The odds text that stands alone, without a popularity mark.
bool oddsWithoutMark(const QString& oddsStr);

// The scratch state of a runner at the final result by IJyoCD ("1" withdrawn, "2"
// excluded, "3" excluded at the start, "0" runs), and the red text of a state.
QString finalScratchState(const QString& ijyoCD);
QString scratchText(const QString& torikesiKubun);
