/*
 * Builds the texts the result window shows for one race, from a RaceRec and the UMA_RACE and HARAI
 * tables. titleTexts makes the header labels, seisekiTable the runner table, halonRows the lap,
 * half-race and corner lines, and racePayoutRows the payout and refund rows. Code values become
 * names through CodeConv.GetCodeName, called by code() with a code-table number and a name-form
 * index. The two table readers query DataCn with the shared KaisaiYear and KaisaiMonthDay plus the
 * venue and race passed in, so those shared values must be set before either is called.
 */
#include "results/SeisekiTables.h"

#include "access/GradeEdit.h"
#include "access/SharedState.h"
#include "platform/db/Recordset.h"
#include "platform/text/Text.h"
#include "results/BetTypes.h"
#include "results/DisplayMasks.h"

#include <algorithm>

// Row 0 of every non-empty SeisekiTable. Its column order is the one runnerRow fills.
const SeisekiRow kSeisekiHeadings = {"着順", "枠",     "馬番", "記号", "馬  名", "性",   "齢",   "負担",  "   騎 手",
                                     " タイム", "上3F", "着差", "秒差", "馬体重", "増減", "調教師", "人気"};

namespace {

// table is the code table's number as text, and name picks which form of the name is returned.
QString code(const char* table, const QString& value, int name)
{
    return CodeConv.GetCodeName(table, value, name);
}

QString meetingNumber(const QString& stored)
{
    return trimBlanks(twoPlaces(stored));
}

// A DataKubun not in the list gives an empty stage label.
const char* stageText(const QString& dataKubun)
{
    static const struct {
        const char* kubun;
        const char* text;
    } kStages[] = {{"3", "３着まで確定"}, {"4", "５着まで確定"}, {"5", "全馬着順確定"},
                   {"6", "全馬着順、コーナー通過順確定"}, {"7", "確定成績"}};
    for (const auto& s : kStages) {
        if (dataKubun == QLatin1String(s.kubun))
            return s.text;
    }
    return "";
}

} // namespace

// lblRnm and lblRnm3 depend on each other. When the race name (edition, title and grade) is empty,
// the kind and the condition go onto lblRnm and lblRnm3 starts empty. Otherwise the kind starts
// lblRnm3 and the condition follows it there. The mark is then added to lblRnm3 with a blank. If
// lblRnm3 is then only " ", the weight rule replaces it; otherwise the weight rule is added with a
// blank.
SeisekiTitle titleTexts(const RaceRec& race, const QString& meetingDate)
{
    SeisekiTitle t;
    t.lblYMD = meetingDate + "  " + meetingNumber(race.Kaiji) + "回" + code("2001", race.JyoCD, 3)
               + meetingNumber(race.Nichiji) + "日";
    t.lblRNo = twoPlaces(race.RaceNum) + "R ";
    t.lblRnm = editionText(race.Nkai) + trimBlanks(race.Hondai)
                + Grade_Edit("2", race.DataKubun, race.Year, race.KigoCD, race.GradeCD, race.Ryakusyo6);
    const QString kind = code("2005", race.SyubetuCD, 3);
    if (t.lblRnm.isEmpty())
        t.lblRnm += kind;
    else
        t.lblRnm3 = kind;
    // The condition is read from element 5 of JyokenCD.
    const QString condition = code("2007", race.JyokenCD[5], 1);
    if (!t.lblRnm3.isEmpty())
        t.lblRnm3 += condition + " ";
    else
        t.lblRnm += condition;
    t.lblRnm3 += code("2006", race.KigoCD, 1) + " ";
    const QString weightRule = code("2008", race.JyuryoCD, 1);
    if (t.lblRnm3 == QLatin1String(" "))
        t.lblRnm3 = weightRule;
    else
        t.lblRnm3 += weightRule + " ";
    t.lblRnm2 = code("2009", race.TrackCD, 2) + "   " + race.Kyori + "ｍ";
    t.lblDataKubun = QString::fromUtf8(stageText(race.DataKubun));
    t.lblTenko = "天候：" + code("2011", race.TenkoCD, 1);
    // A going is added only for a surface whose code is not "0".
    if (race.SibaBabaCD != QLatin1String("0"))
        t.lblTenko += "  芝：" + code("2010", race.SibaBabaCD, 1);
    if (race.DirtBabaCD != QLatin1String("0"))
        t.lblTenko += "  ダート：" + code("2010", race.DirtBabaCD, 1);
    return t;
}

namespace {

// For example, "1345" becomes "1.34.5". "0000" gives no time, and RecordUpKubun "2" puts "R" in
// front of whatever text results.
QString raceTime(const Recordset& rs)
{
    const QString time = rs.Text("Time");
    QString text;
    if (time != QLatin1String("0000"))
        text = time.mid(0, 1) + "." + time.mid(1, 2) + "." + time.mid(3, 1);
    return rs.Text("RecordUpKubun") == QLatin1String("2") ? "R" + text : text;
}

// When IJyoCD is "7", the text is the finishing place wrapped in the demotion text. Otherwise the
// non-blank margins among ChakusaCDPP and ChakusaCDP come first, in that order, each followed by
// "+", and then ChakusaCD. wideMargin is set only by a non-blank ChakusaCDP.
QString margin(const Recordset& rs, bool& wideMargin)
{
    if (rs.Text("IJyoCD") == QLatin1String("7"))
        return "(" + rightIn(wholeNumberOrEmpty(rs.Text("NyusenJyuni")), 2) + "位降着)";
    QString text;
    for (const char* column : {"ChakusaCDPP", "ChakusaCDP"}) {
        const QString c = rs.Text(column);
        if (trimBlanks(c).isEmpty())
            continue;
        text += code("2102", c, 2) + "+";
        if (QLatin1String(column) == QLatin1String("ChakusaCDP"))
            wideMargin = true;
    }
    return text + code("2102", rs.Text("ChakusaCD"), 2);
}

SeisekiRow runnerRow(const Recordset& rs, SeisekiTable& table)
{
    SeisekiRow row;
    const QString ijyo = rs.Text("IJyoCD");
    // IJyoCD 0, 6 and 7 show the placing. Any other value shows its code name, which the sheet
    // prints without a leading blank.
    row[0] = ijyo == QLatin1String("0") || ijyo == QLatin1String("6") || ijyo == QLatin1String("7")
                 ? twoPlaces(rs.Text("KakuteiJyuni"))
                 : code("2101", ijyo, 2);
    row[1] = rs.Text("Wakuban");
    row[2] = twoPlaces(rs.Text("Umaban"));
    row[3] = code("2204", rs.Text("UmaKigoCD"), 1);
    // longestMark ends as the longest mark among all the rows built.
    table.longestMark = std::max<int>(table.longestMark, row[3].size());
    const QString name = rs.Text("Bamei");
    // Names longer than 9 characters are cut to 9 and marked "*". For example, a 12-character name
    // shows its first 9 followed by "*".
    row[4] = name.size() > 9 ? name.left(9) + "*" : name;
    row[5] = code("2202", rs.Text("SexCD"), 4);
    row[6] = twoPlaces(rs.Text("Barei"));
    const QString futan = rs.Text("Futan");
    // For example, "560" becomes "56.0".
    row[7] = futan.mid(0, 2) + "." + futan.mid(2, 1);
    const QString minarai = code("2303", rs.Text("MinaraiCD"), 1);
    // With no mark, a full-width and a half-width blank come before the jockey name instead.
    row[8] = (minarai.isEmpty() ? QString("　 ") : minarai) + rs.Text("KisyuRyakusyo");
    row[9] = raceTime(rs);
    const QString l3 = rs.Text("HaronTimeL3");
    // "000" and "999" leave the cell empty.
    if (l3 != QLatin1String("000") && l3 != QLatin1String("999"))
        row[10] = tenthsText(l3);
    row[11] = margin(rs, table.wideMargin);
    const QString diff = rs.Text("TimeDiff");
    // Only a time difference that is not "0000" or "9999" and does not start with "-" is shown,
    // using the three characters after the first.
    if (diff != QLatin1String("0000") && diff != QLatin1String("9999") && !diff.startsWith(QLatin1Char('-')))
        row[12] = tenthsText(diff.mid(1, 3));
    row[13] = rightIn(wholeNumberOrEmpty(rs.Text("BaTaijyu")), 3);
    // "999" leaves the weight change empty.
    if (rs.Text("ZogenSa") != QLatin1String("999"))
        row[14] = rs.Text("ZogenFugo") + twoPlaces(rs.Text("ZogenSa"));
    row[15] = rs.Text("ChokyosiRyakusyo");
    row[16] = rightIn(wholeNumberOrEmpty(rs.Text("Ninki")), 2);
    return row;
}

} // namespace

// With no runners, the table has no rows at all, not even headings.
SeisekiTable seisekiTable(const RaceRec& race, const QString& JyoCD, const QString& RaceNum)
{
    SeisekiTable table;
    // ORDER BY KakuteiJyuni puts the "00" runners first, so the loop moves them to the end. Within
    // each group they stay in Umaban order.
    Recordset rs(DataCn,
                 "SELECT * FROM UMA_RACE WHERE DataKubun = ? AND Year = ? AND MonthDay = ? AND JyoCD = ?"
                 " AND RaceNum = ? ORDER BY KakuteiJyuni, Umaban",
                 {race.DataKubun, KaisaiYear, KaisaiMonthDay, JyoCD, RaceNum});
    if (rs.RecordCount() == 0)
        return table;
    std::vector<SeisekiRow> placed;
    std::vector<SeisekiRow> unplaced;   // "00" sorts first; these go to the bottom
    for (; !rs.Eof(); rs.MoveNext()) {
        SeisekiRow row = runnerRow(rs, table);
        (rs.Text("KakuteiJyuni") == QLatin1String("00") ? unplaced : placed).push_back(std::move(row));
    }
    table.rows.push_back(kSeisekiHeadings);
    table.rows.insert(table.rows.end(), placed.begin(), placed.end());
    table.rows.insert(table.rows.end(), unplaced.begin(), unplaced.end());
    return table;
}

namespace {

// A lap line of the sections from `first` to `last`, ending at the first without a time.
QString lapLine(const RaceRec& race, int first, int last)
{
    QString line;
    for (int i = first; i <= last && race.LapTime[i] != QLatin1String("000"); ++i)
        line += (i == first ? QString() : QString(" - ")) + tenthsText(race.LapTime[i]);
    return line;
}

QString tenthsOrBlanks(const QString& time)
{
    // A missing time keeps its width as four blanks.
    return time == QLatin1String("000") ? QString("    ") : tenthsText(time);
}

QString halfText(const char* firstLabel, const QString& first, const char* secondLabel, const QString& second)
{
    // With both times missing, the row's text is empty. With only one missing, four blanks take
    // its place.
    if (first == QLatin1String("000") && second == QLatin1String("000"))
        return {};
    return QString(firstLabel) + tenthsOrBlanks(first) + secondLabel + tenthsOrBlanks(second);
}

} // namespace

// The rows come in a fixed order: the mile time when it is set, otherwise up to three lap lines
// (sections 1–10, 11–20, 21–25); then an empty row, the first and last half times, another empty
// row, and 4 corner rows.
std::vector<HalonRow> halonRows(const RaceRec& race)
{
    std::vector<HalonRow> rows;
    const QString mile = race.SyogaiMileTime;
    if (mile != QLatin1String("0000")) {
        rows.push_back({"マイルタイム", mile.mid(0, 1) + "." + mile.mid(1, 2) + "." + mile.right(1)});
    } else {
        // When section 1 has no time, this line is empty, but sections 11 and 21 are still
        // checked.
        rows.push_back({"ハロンタイム", race.LapTime[1] != QLatin1String("000") ? lapLine(race, 1, 10) : QString()});
        for (int first : {11, 21}) {
            if (race.LapTime[first] == QLatin1String("000"))
                continue;
            // A continued lap line ends the line before it with " - ".
            rows.back()[1] += " - ";
            rows.push_back({QString(), lapLine(race, first, first == 11 ? 20 : 25)});
        }
    }
    rows.push_back({});
    rows.push_back({"ラップ　前半", halfText(" 3F  ", race.HaronTimeS3, " -  4F  ", race.HaronTimeS4)});
    rows.push_back({"ラップ　上り", halfText(" 4F  ", race.HaronTimeL4, " -  3F  ", race.HaronTimeL3)});
    rows.push_back({});
    std::array<QString, 5> titles = {"", "１コーナー", "２コーナー", "３コーナー", "４コーナー"};
    std::array<QString, 5> orders;
    for (int k = 1; k <= 4; ++k) {
        const CornerRec& slot = race.CornerInfo[k];
        // Corner says which corner this slot fills. A value outside 1–4 is skipped, and a corner
        // no slot names keeps its title with an empty order.
        const int m = static_cast<int>(Val(slot.Corner));
        if (m >= 1 && m <= 4) {
            orders[m] = slot.Jyuni;
            if (slot.Syukaisu == QLatin1String("2") || slot.Syukaisu == QLatin1String("3"))
                titles[m] += " " + slot.Syukaisu + "周";
        }
        // Row k is added right after slot k is read.
        rows.push_back({titles[k], orders[k]});
    }
    return rows;
}

namespace {

// How the race's grid shows each bet type, in the order of kBetTypes.
struct GridType {
    int width;    // places of the amount
    long color;   // of the type's rows
};

// Indexed like kBetTypes.
constexpr GridType kGridTypes[kBetTypeCount] = {
    {7, 0xFFFFE0}, {7, 0xE0E0FF}, {9, 0xFFFFE0}, {9, 0xE0FFE0}, {9, 0xE0E0FF}, {10, 0xE0FFE0}, {10, 0xC0FFFF}, {10, 0xC0FFFF},
};

// The refund rows: title, kind, flag columns and how a flagged number is written.
struct RefundKind {
    const char* title;
    const char* kind;
    const char* flag;
    int count;
    const char* mark;   // after the number
    bool pair;          // the number twice, "5-5"
};

// Each kind reads the flag fields flag1 to flag(count) of the HARAI record.
constexpr RefundKind kRefundKinds[] = {
    {"返還", "馬番", "HenkanUma", 18, "番 ", false},
    {"", "枠番", "HenkanWaku", 8, "枠 ", false},
    {"", "同枠", "HenkanDoWaku", 8, " ", true},
};

QString refundText(const Recordset& rs, const RefundKind& kind)
{
    // The text starts with one blank, so a size above 1 means at least one flag was set. For
    // example, HenkanUma3 and HenkanUma7 give " 3番 7番 ", and HenkanDoWaku5 gives " 5-5  ".
    QString text = " ";
    for (int i = 1; i <= kind.count; ++i) {
        if (rs.Text(kind.flag + QString::number(i)) != QLatin1String("1"))
            continue;
        const QString n = QString::number(i);
        text += (kind.pair ? n + "-" + n : n) + kind.mark;
    }
    return text;
}

} // namespace

bool racePayoutRows(const QString& JyoCD, const QString& RaceNum, std::vector<RacePayoutRow>& rows)
{
    // rows is cleared first, so rows from a race read earlier never stay behind, even when this
    // returns false.
    rows.clear();
    Recordset rs(DataCn, "SELECT * FROM HARAI WHERE Year = ? AND MonthDay = ? AND JyoCD = ? AND RaceNum = ?",
                 {KaisaiYear, KaisaiMonthDay, JyoCD, RaceNum});
    if (rs.RecordCount() == 0)
        return false;
    for (int t = 0; t < kBetTypeCount; ++t) {
        const BetType& type = kBetTypes[t];
        // Entries 1 to stored are read, and reading stops at the first entry that is not present.
        // The title goes only on the first row.
        for (int i = 1; i <= type.stored && entryPresent(rs, type, i); ++i) {
            RacePayoutRow row;
            row.cells[0] = i == 1 ? QString(type.title) : QString();
            const QString combination = combinationText(numberField(rs, type, i), type);
            // Frame combinations get one leading blank.
            row.cells[1] = type.combination == Combination::Frame ? " " + combination : combination;
            row.cells[2] = rightIn(groupedNumber(payField(rs, type, i)), kGridTypes[t].width) + "円";
            row.cells[3] = twoPlaces(ninkiField(rs, type, i)) + "人気";
            row.color = kGridTypes[t].color;
            rows.push_back(row);
        }
    }
    for (const RefundKind& kind : kRefundKinds) {
        const QString text = refundText(rs, kind);
        if (text.size() > 1)
            rows.push_back({{QString(kind.title), QString(kind.kind), text, QString()}, -1});
    }
    return true;
}
