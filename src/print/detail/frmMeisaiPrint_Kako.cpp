// The same-distance table and the past performances of a detail sheet, over as many
// pages as they take.
#include "print/detail/frmMeisaiPrint.h"

#include "access/RaceReaders.h"
#include "access/RunnerReaders.h"
#include "access/SharedState.h"
#include "card/CardState.h"
#include "card/MainView.h"
#include "platform/db/Recordset.h"
#include "platform/printer/Printer.h"
#include "platform/text/Text.h"
#include "print/detail/DetailSheetText.h"

#include <QDate>

#include <iterator>

namespace {

// Fill colour of the past-performance head strip, passed to setFillColor.
constexpr long kHeaderYellow = 0xC0FFFF;
// Fill colour of the band behind a run that finished first.
constexpr long kWonPink = 0xE0E0FF;
// The x positions, in twips, of the vertical rules between the past-performance columns. kakoClose
// draws them from the head strip down to the table's bottom.
constexpr double kColumnRules[] = {810, 1770, 2700, 4780, 5400, 5690, 5980, 6270,
                                   6600, 7400, 7830, 8480, 8900, 9900, 10550, 10710};
// The heads of the columns from the left edge at 500 and of every rule: each stands 20
// twips right of its column's left line.
constexpr const char* kKakoHeads[] = {"走", "年月日", "開催馬場", "レース名", "コース", "頭",     "馬",  "着", "人",
                                      "騎手", "負担", "タイム",   "上3F",     "ｺｰﾅｰ通過", "馬体重", "B", "秒差"};
// Keeps the heads in step with the rules: one head for the left edge plus one for each rule.
static_assert(std::size(kKakoHeads) == std::size(kColumnRules) + 1);

QString code(const char* table, const QString& value, int name)
{
    return CodeConv.GetCodeName(QLatin1String(table), value, name);
}

// MonthDay is "MMDD": its first two characters are the month and the next two the day.
QDate dateOf(const QString& year, const QString& monthDay)
{
    return QDate(static_cast<int>(Val(year)), static_cast<int>(Val(monthDay.left(2))),
                 static_cast<int>(Val(monthDay.mid(2, 2))));
}

// Counts calendar months and ignores days: month 2 to month 5 of the same year gives 3, whether
// the days are 1 and 28 or 28 and 1.
int monthsBetween(const QDate& later, const QDate& earlier)
{
    return 12 * (later.year() - earlier.year()) + later.month() - earlier.month();
}

// Codes "1", "2" and "3" count as no start. Any other code counts as a start, an empty one
// included.
bool didStart(const Recordset& run)
{
    const QString ijyo = run.Text("IJyoCD");
    return ijyo != "1" && ijyo != "2" && ijyo != "3";
}

// Built the same way as CourseKey, so the two can be compared directly.
QString courseText(const RaceRec& race)
{
    return code("2009", race.TrackCD, 2).left(1) + race.Kyori;
}

void setFace(Printer& p, const char* name, double size, bool bold = false)
{
    p.setFontName(QString::fromUtf8(name));
    p.setFontSize(size);
    p.setFontBold(bold);
}

} // namespace

// Counts only runs at today's distance, in the same-distance table. Row 1 takes runs on tracks
// whose group (name 5 of code table 2009) is "0"; row 2 takes all others.
void frmMeisaiPrint::countSameDistance(const Recordset& run)
{
    KakoRace_Read(run.Text("Year"), run.Text("MonthDay"), run.Text("JyoCD"), run.Text("RaceNum"));
    if (!KakoRaceFound || KakoRace.Kyori != NowRace.Kyori)
        return;   // a run without its race row is not counted
    const int r = code("2009", KakoRace.TrackCD, 5) == "0" ? 1 : 2;
    const double place = Val(run.Text("KakuteiJyuni"));
    // Places 1 to 3 go to their own columns. Any other place, including 0 or text that is not a
    // number, goes to column 4. Column 5 is the total: a second place in row 1 adds 1 to [1][2]
    // and 1 to [1][5].
    const int c = place == 1 ? 1 : place == 2 ? 2 : place == 3 ? 3 : 4;
    SeisekiTbl[r][c] += 1;
    SeisekiTbl[r][5] += 1;
}

void frmMeisaiPrint::Kyori_Edit(const QString& lnk_KettoNum)
{
    Recordset rs = pastRunsOf(lnk_KettoNum);
    // Cleared first, because SeisekiTbl still holds the career figures that Seiseki_Print counted.
    SeisekiTbl = {};
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext())
        countSameDistance(rs);
}

void frmMeisaiPrint::Kyori_Print()
{
    tableFrame(7100);
    setFace(prn, "ＭＳ Ｐ明朝", 9);
    tableHeads(7100, QStringLiteral("距離"));
    // The row labels show the distance in hundreds of metres: "1600" gives "16".
    const QString hundreds = NowRace.Kyori.left(2);
    for (const char* label : {"芝", "ダ"}) {
        prn.setCurrentX(7120);
        prn.Print(QString::fromUtf8(label), PrintEnd::StayOnLine);
        prn.setCurrentX(7300);
        prn.Print(hundreds);
    }
    // The labels have moved the cursor two lines down. Going back to the head line and ending it
    // puts the first count row level with the first label.
    prn.setCurrentY(4000);
    prn.Print();
    for (int r = 1; r <= 2; ++r) {
        auto& row = SeisekiTbl[r];
        // The rate here is not rounded before printing: 1 win and 1 second out of 4 runs gives
        // 0.5, printed as ".500".
        row[6] = row[5] != 0 ? (row[1] + row[2]) / row[5] : 0;
        tableRowPrint(r, 7100);
    }
}

void frmMeisaiPrint::kakoHeader(double top)
{
    // Fill style 0 fills the strip with the colour. Style 1 is set back afterwards so later boxes
    // are drawn as outlines only.
    prn.setFillStyle(0);
    prn.setFillColor(kHeaderYellow);
    prn.Line(500, top, 11200, top + 210, LineKind::Box);
    prn.setFillStyle(1);
    setFace(prn, "ＭＳ Ｐ明朝", 9, true);
    prn.setCurrentY(top + 20);
    for (std::size_t k = 0; k < std::size(kKakoHeads); ++k) {
        prn.setCurrentX((k == 0 ? 500 : kColumnRules[k - 1]) + 20);
        prn.Print(QString::fromUtf8(kKakoHeads[k]), PrintEnd::StayOnLine);
    }
    prn.setFontBold(false);
    // A size-10 line end gives the head row the same height as the data rows, which also end in
    // size 10. Size 9 is then set for the rows' text.
    prn.setFontSize(10);
    prn.Print();
    prn.setFontSize(9);
}

void frmMeisaiPrint::kakoClose(double top)
{
    // The table ends 10 twips above the cursor, on the rule drawn under the last row.
    const double bottom = prn.CurrentY() - 10;
    prn.setDrawWidth(2);
    prn.Line(500, top, 11200, bottom, LineKind::Box);
    prn.setDrawWidth(1);
    for (double x : kColumnRules)
        prn.Line(x, top, x, bottom);
    prn.setDrawWidth(2);
    // The heavy line sits under the head strip, which is 210 twips tall.
    prn.Line(500, top + 212, 11200, top + 212);
    prn.setDrawWidth(1);
}

// Draws a rule above a rest note and prints the note on a line of its own. X is left at the
// table's left text edge for the next row.
void frmMeisaiPrint::restLine(const QString& text)
{
    prn.Line(500, prn.CurrentY() - 10, 11200, prn.CurrentY() - 10);
    prn.setCurrentX(520);
    prn.Print(text);
    prn.setCurrentX(520);
}

void frmMeisaiPrint::countLine(bool more)
{
    ++KakoLineCnt;
    // A page break happens only after the 50th line on the first page and the 119th overall, and
    // only while more lines follow. A table that ends exactly there is closed by Kako_Print
    // instead.
    if ((KakoLineCnt == 50 || KakoLineCnt == 119) && more)
        PageNew_Print();
}

void frmMeisaiPrint::kakoRow(const Recordset& run, int runNumber)
{
    const double y = prn.CurrentY();
    const bool won = Val(run.Text("KakuteiJyuni")) == 1;
    if (won) {
        prn.setFillStyle(0);
        prn.setFillColor(kWonPink);
        // The band starts 10 twips above the row's text and covers 192 twips, so it meets the
        // rules above and below the row.
        prn.Line(500, y - 10, 11200, y + 182, LineKind::Box);
        prn.setFillStyle(1);
    }
    prn.setFontSize(9);
    // Each item resets Y to the row's line, so that items printed with StayOnLine in mixed fonts
    // and sizes stay on one baseline.
    auto item = [this, y](double x, const char* face, const QString& text) {
        prn.setFontName(QString::fromUtf8(face));
        prn.setCurrentX(x);
        prn.setCurrentY(y);
        prn.Print(text, PrintEnd::StayOnLine);
    };
    const char* const mincho = "ＭＳ 明朝";
    const char* const pMincho = "ＭＳ Ｐ明朝";
    const char* const pGothic = "ＭＳ Ｐゴシック";

    // Counted down from the master row's career total, a number below 1 means that row
    // counts fewer starts than the list holds; such a run shows none rather than 0 or -1.
    if (runNumber > 0)
        item(520, pMincho, alignedNumber(QString::number(runNumber), 3));
    const QString monthDay = run.Text("MonthDay");
    item(840, pMincho, run.Text("Year") + "/" + alignedNumber(monthDay.left(2), 2) + "/"
                           + alignedNumber(monthDay.mid(2, 2), 2));
    const QString jyo = run.Text("JyoCD");
    // The venue is set in gothic when the run was at today's venue.
    item(1770, jyo == NowRace.JyoCD ? pGothic : pMincho,
         pastMeetingText(jyo, run.Text("Kaiji"), run.Text("Nichiji")));
    KakoRace_Read(run.Text("Year"), monthDay, jyo, run.Text("RaceNum"));
    const QString course = courseText(KakoRace);
    // The course text is still built when the race row is missing, but it is only printed and
    // compared inside this block.
    if (KakoRaceFound) {   // without its race row the race's columns stay blank
        item(2450, pMincho, code("2010", KakoRace.SibaBabaCD != "0" ? KakoRace.SibaBabaCD : KakoRace.DirtBabaCD, 4));
        item(2720, won ? pGothic : pMincho, pastRaceName(KakoRace));
        item(4800, course == CourseKey ? pGothic : pMincho, course);
        item(5450, mincho, alignedNumber(KakoRace.SyussoTosu, 2));
    }
    item(5740, mincho, alignedNumber(run.Text("Umaban"), 2));
    const QString ijyo = run.Text("IJyoCD");
    item(6030, "ＭＳ ゴシック",
         ijyo == "0" || ijyo == "6" || ijyo == "7" ? alignedNumber(run.Text("KakuteiJyuni"), 2)
                                                    : code("2101", ijyo, 2));
    if (run.Text("Ninki") != "00")
        item(6320, mincho, alignedNumber(run.Text("Ninki"), 2));
    item(6650, pMincho, run.Text("KisyuRyakusyo"));
    const QString futan = run.Text("Futan");
    // "550" gives "55.0".
    item(7450, pMincho, futan.left(2) + "." + futan.mid(2, 1));
    const QString time = run.Text("Time");
    if (time != "0000") {
        // "1345" gives "1.34.5". With "R" the text starts 110 twips further left, so the R stands
        // before the column.
        const QString t = time.left(1) + "." + time.mid(1, 2) + "." + time.mid(3, 1);
        prn.setFontBold(KakoRaceFound && course == CourseKey);
        if (run.Text("RecordUpKubun") == "2")
            item(7850, pMincho, "R" + t);
        else
            item(7960, pMincho, t);
        prn.setFontBold(false);
    }
    const QString l3 = run.Text("HaronTimeL3");
    if (l3 != "000" && l3 != "999")
        item(8530, pMincho, l3.left(2) + "." + l3.mid(2, 1));
    if (time != "0000") {
        static const char* const corners[] = {"Jyuni1c", "Jyuni2c", "Jyuni3c", "Jyuni4c"};
        for (int c = 0; c < 4; ++c) {
            const QString corner = run.Text(QLatin1String(corners[c]));
            // A zero corner prints nothing. A dash follows each non-zero corner among the first
            // three.
            item(8950 + 250 * c, pMincho, alignedNumber(corner, 2, true));
            if (c < 3 && Val(corner) != 0)
                item(9130 + 250 * c, pMincho, "-");
        }
    }
    if (run.Text("BaTaijyu") != "000")
        item(9950, pMincho, run.Text("BaTaijyu"));
    if (run.Text("ZogenSa") != "999")
        item(10250, mincho, (run.Text("ZogenFugo") + alignedNumber(run.Text("ZogenSa"), 1)).rightJustified(3));
    if (run.Text("Blinker") == "1")
        item(10600, mincho, "B");
    const QString diff = run.Text("TimeDiff");
    if (diff != "0000" && diff != "9999")
        item(10750, mincho, signedMargin(diff));
    // The row ends with P Mincho set, the face that the next rest note or row starts from.
    prn.setFontName(QString::fromUtf8(pMincho));
}

void frmMeisaiPrint::Kako_Print()
{
    Recordset runs = pastRunsOf(NowUma.KettoNum);
    // Without a horse master row the table is counted from the listed runs, and drawn in
    // its place on the first page as with one.
    if (UmaFound || runs.RecordCount() > 0) {
        Kyori_Edit(NowUma.KettoNum);
        Kyori_Print();
    }
    // With no runs, a note replaces the table and the sheet ends on a new page.
    if (runs.RecordCount() == 0) {
        prn.setCurrentX(520);
        prn.setCurrentY(5100);
        prn.Print("過去成績データなし");
        prn.NewPage();
        return;
    }
    // The runs count down from the horse's starts; without its master row, from the runs
    // listed that started.
    int runNumber = careerTotal;
    if (!UmaFound) {
        runNumber = 0;
        for (runs.MoveFirst(); !runs.Eof(); runs.MoveNext())
            runNumber += didStart(runs) ? 1 : 0;
    }
    const QDate today = dateOf(NowRace.Year, NowRace.MonthDay);
    // Rest gaps are measured from today to the first run listed, then from each run to the next
    // one listed.
    QDate previous = today;
    bool first = true;
    KakoLineCnt = 0;
    kakoHeader(5080);
    for (runs.MoveFirst(); !runs.Eof();) {
        prn.setFontBold(false);
        prn.setCurrentX(520);
        const QDate date = dateOf(runs.Text("Year"), runs.Text("MonthDay"));
        const bool started = didStart(runs);
        if (first) {
            first = false;
            const qint64 days = date.daysTo(today);
            // A back-to-back note appears only for the first run listed, and only when that run
            // started within 1 to 10 days before today.
            if (days != 0 && days <= 10 && started) {
                restLine(QStringLiteral("      連　闘"));
                countLine(true);
            }
        }
        const int months = monthsBetween(previous, date);
        // For example, today in month 6 and the run in month 2 of the same year print "4ヶ月休養".
        if (months >= 3) {
            restLine("      " + QString::number(months) + "ヶ月休養");
            countLine(true);
        }
        previous = date;
        // A run that did not start is passed 0, so it shows no number and does not take one away
        // from the countdown.
        kakoRow(runs, started ? runNumber : 0);
        prn.Line(500, prn.CurrentY() - 10, 11200, prn.CurrentY() - 10);
        prn.setFontSize(10);
        prn.Print();
        prn.setFontSize(9);
        if (started)
            --runNumber;
        runs.MoveNext();
        // The cursor has already moved past the run, so a page break is asked for only when
        // another run follows.
        countLine(!runs.Eof());
    }
    // A list of 50 lines or fewer stays on the first page, under the head at 5080. A longer one is
    // closed under the follow-on page's head at 1480.
    kakoClose(KakoLineCnt <= 50 ? 5080 : 1480);
    prn.NewPage();
}

void frmMeisaiPrint::PageNew_Print()
{
    kakoClose(KakoLineCnt == 50 ? 5080 : 1480);
    prn.NewPage();
    // The follow-on heading repeats the first page's date, meeting, race and runner, set 1000
    // twips further right.
    const ShownRace s = mainView() ? mainView()->shownRace() : ShownRace{};
    setFace(prn, "ＭＳ Ｐゴシック", 10);
    prn.setCurrentX(1500);
    prn.setCurrentY(0);
    prn.Print(s.txtYMD + "  ", PrintEnd::StayOnLine);
    prn.Print(s.txtKaisai + "  ");
    prn.setFontSize(7);
    prn.Print();
    setFace(prn, "ＭＳ 明朝", 12, true);
    prn.setCurrentX(1500);
    prn.Print(s.txtRno + "  ", PrintEnd::StayOnLine);
    prn.Print(s.txtRnm);
    prn.setFontSize(7);
    prn.Print();
    setFace(prn, "ＭＳ ゴシック", 16, true);
    prn.setCurrentX(1700);
    prn.setCurrentY(900);
    // As on the first page, the horse number is printed only on cards other than registrants and
    // "1".
    if (CardKubun != "T" && CardKubun != "1")
        prn.Print(alignedNumber(QString::number(UmaIdx), 2), PrintEnd::StayOnLine);
    prn.Print(" " + trimBlanks(NowUma.Bamei), PrintEnd::StayOnLine);
    kakoHeader(1480);
}
