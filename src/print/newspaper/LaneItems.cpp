/*
 * Turns a runner's stored columns into the short texts its lane prints: marks looked up by code,
 * name sizes, pedigree names, sex and age, silks, weight, a changed jockey, prizes,
 * finishing-count lines and scratch texts. The functions keep no state of their own, so callers
 * may use them in any order. The count helpers build on countField and othersField, and both prize
 * texts on hundredsToManYen.
 */
#include "print/newspaper/LaneItems.h"

#include "platform/text/Text.h"
#include "print/newspaper/PastRunItems.h"

#include <cmath>

namespace {

// One row per mark code: the code, one to three mark characters in UTF-8, and one frame digit for
// each character, so text and frames have the same length in every row.
struct MarkRow {
    int code;
    const char* text;
    const char* frames;
};

// sheetMarks scans this table in order. Codes 13, 14 and 28 to 39 have no row, so those codes give
// no marks.
constexpr MarkRow kMarks[] = {
    {1, "抽", "1"},      {2, "抽", "2"},      {3, "父", "1"},      {4, "市", "1"},      {5, "地", "1"},
    {6, "外", "1"},      {7, "父抽", "11"},   {8, "父市", "11"},   {9, "父地", "11"},   {10, "市地", "11"},
    {11, "外地", "11"},  {12, "父市地", "111"}, {15, "招", "1"},    {16, "招外", "11"},  {17, "招父", "11"},
    {18, "招市", "11"},  {19, "招父市", "111"}, {20, "父外", "11"}, {21, "地", "2"},     {22, "外地", "12"},
    {23, "父地", "12"},  {24, "市地", "12"},  {25, "父市地", "112"}, {26, "外", "2"},    {27, "父外", "12"},
    {40, "父外地", "111"}, {41, "父外地", "112"},
};

bool isLatinName(const QString& name)
{
    return !name.isEmpty() && name[0] >= QChar(0xFF21) && name[0] <= QChar(0xFF5A);   // "Ａ" to "ｚ"
}

// A Latin name comes back whole and flagged sideways. Any other name is cut to uprightChars, so a
// 17-character name cut at 15 keeps its first 15.
PedigreeName pedigree(const QString& name, int uprightChars)
{
    if (isLatinName(name))
        return {name, true};
    return {name.left(uprightChars), false};
}

// Floors hundreds of yen to units of ten thousand: 12345 / 100 = 123.45, which becomes 123.
long long hundredsToManYen(double hundreds)
{
    return static_cast<long long>(std::floor(hundreds / 100));
}

QString countField(const QString& stored)
{
    return numberIn(stored, 3);
}

QString othersField(double others)
{
    // Rounds to the nearest whole, then pads on the left to three characters. rightJustified does
    // not cut, so a count of 1000 or more makes the line longer.
    return QString::number(std::llround(others)).rightJustified(3, QLatin1Char(' '));
}

} // namespace

SheetMarks sheetMarks(const QString& umaKigoCD)
{
    // Only a trimmed string made entirely of ASCII digits is looked up. Empty, blank-only or
    // signed text gives no marks, and toInt is never reached; " 07 " becomes "07" and then 7.
    const QString t = umaKigoCD.trimmed();
    bool number = !t.isEmpty();
    for (QChar c : t)
        number = number && c >= '0' && c <= '9';
    if (!number)
        return {};
    // A digit string too long for int makes toInt return 0, which matches no row.
    const int code = t.toInt();
    for (const MarkRow& m : kMarks)
        if (m.code == code)
            return {QString::fromUtf8(m.text), QString::fromLatin1(m.frames)};
    return {};
}

int nameStartPoints(int n)
{
    // For example, n 0 gives 11, n 10 gives 10, n 12 gives 9 and n 13 gives 8.
    return n <= 9 ? 11 : n <= 11 ? 10 : n == 12 ? 9 : 8;
}

PedigreeName parentName(const QString& bamei)
{
    // Unlike damSireName, the trimmed name passes through toFullWidth before the Latin test and
    // the 15-character cut.
    return pedigree(toFullWidth(trimBlanks(bamei)), 15);
}

PedigreeName damSireName(const QString& bamei)
{
    PedigreeName name = pedigree(trimBlanks(bamei), 12);
    // The brackets go on after the 12-character cut, so the printed text can reach 14 characters.
    name.text = "(" + name.text + ")";
    return name;
}

QString sexText(const QString& sexCD)
{
    if (sexCD == "1")
        return QStringLiteral("牡");
    if (sexCD == "2")
        return QStringLiteral("牝");
    if (sexCD == "3")
        return QStringLiteral("ｾﾝ");
    // Any other code, empty included, gives one full-width blank.
    return QStringLiteral("　");
}

QString ageText(const QString& barei)
{
    // Val and then rounding drop leading zeros: "03" becomes 3.
    return QString::number(std::llround(Val(barei)));
}

QString laneSilksText(const QString& fukusyoku)
{
    QString text = trimBlanks(fukusyoku);
    // A text holding both separators is replaced outright by "白". Otherwise each "・" becomes "，",
    // so "青・赤" becomes "青，赤".
    if (text.contains(QStringLiteral("・")) && text.contains(QStringLiteral("，")))
        text = QStringLiteral("白");
    return text.replace(QStringLiteral("・"), QStringLiteral("，"));
}

QString weightText(const QString& minaraiMark, const QString& futan, bool tenthShown)
{
    const QString head = minaraiMark.isEmpty() ? QStringLiteral("　 ") : minaraiMark + " ";
    // futan is read as kilograms in its first two characters and the tenth in its third. "575"
    // with the tenth gives "57.5"; "570" without it gives "57" plus two blanks, the same width.
    return head + futan.left(2) + (tenthShown ? "." + futan.mid(2, 1) : QStringLiteral("  "));
}

bool ownTenthShown(const QString& futan)
{
    // The third character is taken as a number: "575" shows its tenth, "570" does not.
    return Val(futan.mid(2, 1)) != 0;
}

bool changedTenthShown(const QString& atoFutan)
{
    // This is a character comparison, so a blank or missing third character also counts as shown.
    return atoFutan.mid(2, 1) != "0";
}

QString changedJockeyName(const QString& atoKisyuName)
{
    QString name = trimBlanks(atoKisyuName);
    const qsizetype stop = name.indexOf(QStringLiteral("．"));
    if (stop >= 0)
        name = name.mid(stop + 1);
    return name.remove(QStringLiteral("　")).left(4);
}

QString earnedPrizeText(const UmaRec& uma, bool jumpRace)
{
    const QString& earned = jumpRace ? uma.RuikeiSyutokuSyogai : uma.RuikeiSyutokuHeichi;
    // 12345 hundreds gives 123, then "123.", padded to "  123.".
    return (QString::number(hundredsToManYen(Val(earned))) + ".").rightJustified(6, QLatin1Char(' '));
}

QString totalPrizeText(const UmaRec& uma)
{
    // The four totals are summed before flooring, so 50 plus 50 hundreds gives 1, where flooring
    // each one would give 0.
    const double sum = Val(uma.RuikeiHonsyoHeiti) + Val(uma.RuikeiHonsyoSyogai) + Val(uma.RuikeiFukaHeichi)
                       + Val(uma.RuikeiFukaSyogai);
    return QString::number(hundredsToManYen(sum)).rightJustified(5, QLatin1Char(' '));
}

QString countLine(const ChakukaisuRec& c)
{
    // Firsts, seconds and thirds are printed as stored; columns 4 to 6 are summed into one figure,
    // so 4 + 5 + 4 gives " 13".
    return countField(c[1]) + countField(c[2]) + countField(c[3]) + othersField(Val(c[4]) + Val(c[5]) + Val(c[6]));
}

QString countLine(const ChakukaisuRec& a, const ChakukaisuRec& b)
{
    QString line;
    // Each place is summed across both records, because a going row joins two groups.
    for (int place = 1; place <= 3; ++place)
        line += othersField(Val(a[place]) + Val(b[place]));
    return line + othersField(Val(a[4]) + Val(a[5]) + Val(a[6]) + Val(b[4]) + Val(b[5]) + Val(b[6]));
}

std::vector<CountRow> countRows(const UmaRec& uma, const QString& group)
{
    // The overall line always comes first, at y 1133. The course rows that follow depend on the
    // group.
    std::vector<CountRow> rows{{1133, countLine(uma.SogoChakukaisu)}};
    const auto& ba = uma.BaChakukaisu;
    const auto& going = uma.JyotaiChakukaisu;
    if (group == "0")
        rows.insert(rows.end(), {{1163, countLine(ba[2])}, {1193, countLine(ba[3])}});
    else if (group == "1")
        rows.insert(rows.end(), {{1163, countLine(ba[5])}, {1193, countLine(ba[6])}});
    else if (group == "2")
        rows.push_back({1163, countLine(ba[7])});
    const int first = group == "1" ? 4 : 1;   // the dirt bands, else the turf bands
    // Three distance rows follow, at 1230, 1260 and 1290.
    for (int band = 0; band < 3; ++band)
        rows.push_back({1230 + 30 * band, countLine(uma.KyoriChakukaisu[first + band])});
    // Going pairs start at 1, 5 or 9, and each row adds neighbouring records: group "1" gives 5+6
    // and 7+8. Any other group still gets the overall row and the three turf distance rows, but no
    // going rows.
    const int pair = group == "0" ? 1 : group == "1" ? 5 : group == "2" ? 9 : 0;
    if (pair != 0)
        rows.insert(rows.end(), {{1323, countLine(going[pair], going[pair + 1])},
                                 {1353, countLine(going[pair + 2], going[pair + 3])}});
    return rows;
}

QString popularityMark(double ninki)
{
    // A fraction, anything below 1 or anything above 18 gives empty text; 3.0 gives the circled 3.
    if (ninki != std::floor(ninki) || ninki < 1 || ninki > 18)
        return {};
    return circledNumber(static_cast<int>(ninki));
}

bool oddsWithoutMark(const QString& oddsStr)
{
    // Only three exact strings match: five blanks, and the half-width text with a blank before it
    // or after it.
    return oddsStr == "     " || oddsStr == QStringLiteral(" ﾄﾘｹｼ") || oddsStr == QStringLiteral("ﾄﾘｹｼ ");
}

QString finalScratchState(const QString& ijyoCD)
{
    // Codes "2" and "3" map to states "3" and "2", the numbering scratchText reads. Any other
    // code, empty included, gives "0" for a runner that runs.
    if (ijyoCD == "1")
        return QStringLiteral("1");
    if (ijyoCD == "2")
        return QStringLiteral("3");
    if (ijyoCD == "3")
        return QStringLiteral("2");
    return QStringLiteral("0");
}

QString scratchText(const QString& k)
{
    if (k == "1")
        return QStringLiteral("出　走　取　消");
    if (k == "2")
        return QStringLiteral("競　走　除　外");
    if (k == "3")
        return QStringLiteral("発　走　除　外");
    // State "0" and any unknown state give empty text.
    return {};
}
