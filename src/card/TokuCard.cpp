/*
 * Draws the registrant pages of a special race from table TOKU. DispToku queries one page's rows
 * in number order and has a RegistrantColumn draw each at the current anchors, which moveAnchors
 * then advances. Each column also counts the horse's registrations within a seven-day window. On a
 * first page every registrant, including those past eNum, is tallied into TokuLabel and the count
 * line. DispToku2 then walks the same numbers with the silks texts saved in TokuFuku, drawing each
 * silks picture and its text.
 */
#include "card/TokuCard.h"

#include "access/HorseReader.h"
#include "access/NameLookups.h"
#include "access/SharedState.h"
#include "card/CardDrawing.h"
#include "card/CardLayout.h"
#include "card/CardState.h"
#include "card/CardText.h"
#include "platform/db/Recordset.h"
#include "platform/text/Text.h"
#include "silks/SilksParser.h"
#include "silks/SilksRenderer.h"

#include <QCoreApplication>
#include <QDate>

#include <vector>

namespace {

constexpr long kBlack = 0x000000;
constexpr long kWhite = 0xFFFFFF;
const QString kNoHorse = QStringLiteral("0000000000");

QString wholeNumber(const QString& text)
{
    return QString::number(static_cast<long long>(Val(text)));
}

bool exchangeRace(const QString& koryu)
{
    // Koryu 1 or 2 marks an exchange race: such columns get their own mark code, a blank sex and
    // no trainer row.
    return koryu == "1" || koryu == "2";
}

// The registrations of a horse within the window, this race's own among them, ordered by
// venue and day. None for a horse without a registration number.
Recordset otherRegistrations(const QString& kettoNum)
{
    if (kettoNum == kNoHorse)
        return {};
    // Year || MonthDay joins into yyyymmdd text to compare with the window bounds; the race's own
    // row lies in the window, so a horse registered only here counts 1.
    return Recordset(DataCn,
                     "SELECT Year, MonthDay, JyoCD, Nichiji, RaceNum FROM TOKU WHERE KettoNum = ?"
                     " AND Year || MonthDay BETWEEN ? AND ? ORDER BY JyoCD, Year, MonthDay, RaceNum",
                     {kettoNum, TokuDayFrom, TokuDayTo});
}

QString labelOf(int registrations)
{
    // One or no registration gives "0", two or three give "1", four or more give "2"; for example
    // 3 gives "1".
    return registrations <= 1 ? "0" : registrations <= 3 ? "1" : "2";
}

// Horses registered here only and those registered in other special races too.
struct Counts {
    int here = 0;
    int elsewhere = 0;

    void count(int num, int registrations)
    {
        ++(registrations <= 1 ? here : elsewhere);
        // TokuLabel holds numbers 1 to kTokuMaxNum; other numbers are counted but not labelled.
        if (num >= 1 && num <= kTokuMaxNum)
            TokuLabel[num] = labelOf(registrations);
    }
};

struct RaceKey {
    QString year;
    QString monthDay;
    QString jyoCD;
    QString raceNum;
};

// One column of the page: registration UmaIdx on the current TOKU row.
class RegistrantColumn {
public:
    RegistrantColumn(CardPictures& pictures, const Recordset& row, const RaceKey& race)
        : pic_(pictures), canvas_(pictures.Picture4), row_(row), race_(race)
    {
    }

    // Returns the number of registrations of the horse in the window (0 for none known).
    int draw()
    {
        const QString kettoNum = text("KettoNum");
        // Must come first: it sets UmaInfo and UmaFound, which sireAndDam, sexLine and ownerRow
        // read.
        TokuFuku[UmaIdx] = registeredSilks(kettoNum);   // reads the horse into UmaInfo
        frame();
        const int registrations = otherLines(kettoNum);
        number();
        QString code = text("UmaKigoCD");
        if (text("Koryu") == "1")
            code = "21";
        else if (text("Koryu") == "2")
            code = "26";
        paintMarks(canvas_, pic_.picUKigo, code);
        horseName();
        if (UmaFound)
            sireAndDam();
        sexLine(kettoNum);
        weightCarried();
        // Text rows restart at the first slot; trainerRow and ownerRow each advance DspLine,
        // stepping 15 pixels left.
        DspLine = 0;
        if (!exchangeRace(text("Koryu")))
            trainerRow();
        if (UmaFound)
            ownerRow();
        return registrations;
    }

private:
    QString text(const char* column) const { return row_.Text(QLatin1String(column)); }

    void frame()
    {
        // White fills the number cell, then the thick outline spans the whole column and the rules
        // split it into cells at the listed offsets.
        canvas_.Line(DspX1 - 20, DspY1 - 5, DspX1 + 35, DspY1 + 25, kWhite, LineKind::BoxFilled);
        thickBox(canvas_, DspX1 - 20, DspY1 - 5, DspX1 + 35, DspY1 + 540, kBlack);
        for (int dy : {26, 55, 127, 339, 356})
            canvas_.Line(DspX1 - 20, DspY1 + dy, DspX1 + 35, DspY1 + dy, kBlack);
    }

    // Up to three of the horse's other registrations in the top cell.
    int otherLines(const QString& kettoNum)
    {
        const OtherRegistrations others =
            otherRegistrationLines(kettoNum, race_.year, race_.monthDay, race_.jyoCD, race_.raceNum);
        canvas_.setForeColor(kBlack);
        canvas_.setFontSize(8);
        // Lines stack 10 pixels apart from DspY1 - 3; one wider than 8 bytes starts 3 pixels
        // further left.
        for (int k = 1; k <= others.lines.size(); ++k) {
            const QString& line = others.lines[k - 1];
            canvas_.setCurrentX(lenB(line) <= 8 ? DspX2 - 5 : DspX2 - 8);
            canvas_.setCurrentY(DspY1 - 13 + 10 * k);
            canvas_.Print(line);
        }
        return others.count;
    }

    void number()
    {
        canvas_.setForeColor(kBlack);
        canvas_.setFontSize(18);
        // Shifts left for missing digits: UmaIdx 7 prints "  7" at DspX2 - 12, 42 at DspX2 - 7,
        // 105 at DspX2.
        canvas_.setCurrentX(UmaIdx < 10 ? DspX2 - 12 : UmaIdx < 100 ? DspX2 - 7 : DspX2);
        canvas_.setCurrentY(DspY2);
        canvas_.Print(QString::number(UmaIdx).rightJustified(3, QLatin1Char(' ')));
    }

    void horseName()
    {
        printHorseName(canvas_, trimBlanks(text("Bamei")));
        canvas_.setFontBold(false);
    }

    void sireAndDam()
    {
        canvas_.setFontSize(8);
        // Parent 1 goes 24 pixels right of DspX3 and parent 2 12 pixels left, both starting 15
        // below DspY3.
        for (const auto& [parent, dx] : {std::pair{1, 24}, std::pair{2, -12}}) {
            canvas_.setCurrentY(DspY3 + 15);
            VerticalText_Print(canvas_, toFullWidth(trimBlanks(UmaInfo.Ketto3Info[parent].Bamei)), DspX3 + dx, 2,
                               false, 13);
        }
    }

    void sexLine(const QString& kettoNum)
    {
        canvas_.setCurrentX(DspX6 - 5);
        canvas_.setCurrentY(DspY6 - 13);
        canvas_.setFontSize(9);
        canvas_.Print(exchangeRace(text("Koryu")) ? QStringLiteral("　") : CodeConv.GetCodeName("2202", text("SexCD"), 4),
                      PrintEnd::StayOnLine);
        QString age;
        // Age is the special race's year minus the birth year; without a master row the first four
        // digits of the registration number stand in for the birth year unless they are zeros.
        if (UmaFound)
            age = QString::number(static_cast<long long>(Val(TokuYear) - Val(UmaInfo.BirthDate.Year)));
        else if (kettoNum.left(4) != "0000")
            age = QString::number(static_cast<long long>(Val(TokuYear) - Val(kettoNum.left(4))));
        canvas_.setFontSize(10);
        canvas_.setCurrentY(canvas_.CurrentY() - 1);
        canvas_.Print(age, PrintEnd::StayOnLine);
        canvas_.setCurrentY(canvas_.CurrentY() + 1);
        // A one-digit or missing age is followed by a small space before the coat.
        if (age.isEmpty() || Val(age) < 10) {
            canvas_.setFontSize(5);
            canvas_.Print(" ", PrintEnd::StayOnLine);
        }
        canvas_.setFontSize(9);
        // The coat ends a pixel clear of the column's thick right border.
        canvas_.PrintFit(UmaFound ? CodeConv.GetCodeName("2203", UmaInfo.KeiroCD, 4) : QString(),
                         DspX1 + 33 - canvas_.CurrentX());
    }

    void weightCarried()
    {
        const QString weight = weightText(text("Futan"));
        // A four-character weight text prints smaller and further left; "00" prints blank.
        const bool tenths = weight.size() == 4;
        canvas_.setForeColor(kBlack);
        canvas_.setFontSize(tenths ? 12 : 14);
        canvas_.setCurrentX(tenths ? DspX6 - 10 : DspX6 - 6);
        canvas_.setCurrentY(tenths ? DspY6 + 1 : DspY6);
        canvas_.Print(QStringLiteral("　"), PrintEnd::StayOnLine);
        canvas_.Print(weight == "00" ? QStringLiteral("　") : weight);
    }

    void trainerRow()
    {
        QString prefix = CodeConv.GetCodeName("2301", text("TozaiCD"), 3) + "・";
        const QString name = trimBlanks(text("ChokyosiRyakusyo"));
        // With no trainer name and no region name the lone separator is dropped, so nothing
        // prints.
        if (name.isEmpty() && prefix == "・")
            prefix.clear();
        const int x = DspLineX - 15 * DspLine;
        canvas_.setFontSize(9);
        canvas_.setCurrentY(DspLineY);
        canvas_.setCurrentX(x);
        // The prefix's first character prints plainly, its second vertically, and a third only
        // when the prefix is three long.
        canvas_.Print(prefix.left(1));
        VerticalText_Print(canvas_, prefix.mid(1, 1), x, 3, false, 1);
        if (prefix.size() == 3) {
            canvas_.setCurrentX(x);
            canvas_.Print(prefix.mid(2, 1));
        }
        VerticalText_Print(canvas_, name, x, 3, true, 9);
        ++DspLine;
    }

    void ownerRow()
    {
        canvas_.setFontSize(9);
        canvas_.setCurrentY(DspLineY);
        VerticalText_Print(canvas_, trimBlanks(UmaInfo.BanusiName), DspLineX - 15 * DspLine, 3, true, 15);
        ++DspLine;
    }

    CardPictures& pic_;
    PictureBox& canvas_;
    const Recordset& row_;
    const RaceKey& race_;
};

} // namespace

OtherRegistrations otherRegistrationLines(const QString& kettoNum, const QString& year, const QString& monthDay,
                                          const QString& jyoCD, const QString& raceNum)
{
    Recordset others = otherRegistrations(kettoNum);
    // The count includes this race's own row, so one or fewer means no other registration and no
    // lines.
    OtherRegistrations found{others.RecordCount(), {}};
    if (found.count <= 1)
        return found;
    // Skips the race's own row and stops at three lines; for example with count 5 the first three
    // other rows become lines and the third gets the star.
    for (; !others.Eof() && found.lines.size() < 3; others.MoveNext()) {
        if (others.Text("Year") == year && others.Text("MonthDay") == monthDay && others.Text("JyoCD") == jyoCD
            && others.Text("RaceNum") == raceNum)
            continue;
        // Venue short name, the day's last two digits as a number and the race: Nichiji "08" with
        // RaceNum "11" gives "<venue>8.11R".
        QString line = CodeConv.GetCodeName("2001", others.Text("JyoCD"), 2) + wholeNumber(others.Text("Nichiji").right(2))
                       + "." + wholeNumber(others.Text("RaceNum")) + "R";
        if (found.lines.size() == 2 && found.count > 3)
            line += "*";
        found.lines.append(line);
    }
    return found;
}

QString registeredSilks(const QString& kettoNum)
{
    Uma_Read(kettoNum);
    if (!UmaFound)
        return {};
    Banusi_Read(UmaInfo.BanusiCode);
    return trimBlanks(BanusiFuku);
}

DayWindow otherRegistrationWindow(const QString& year, const QString& monthDay)
{
    const QDate day(static_cast<int>(Val(year)), static_cast<int>(Val(monthDay.left(2))),
                    static_cast<int>(Val(monthDay.right(2))));
    // A date that is no day leaves both bounds empty.
    if (!day.isValid())
        return {};
    // For example 20240301 gives 20240227 to 20240304.
    return {day.addDays(-3).toString("yyyyMMdd"), day.addDays(3).toString("yyyyMMdd")};
}

QString DispToku(CardPictures& pictures, const QString& year, const QString& monthDay, const QString& jyoCD,
                 const QString& raceNum, const QString& sNum, const QString& eNum)
{
    pictures.Picture4.Cls();
    // Resets anchors, saved silks and the column count; cardColumns later tells DispToku2 how many
    // columns to walk.
    startAnchors();
    UmaFuku.fill({});
    cardColumns = 0;

    // The window must be set before any column calls otherRegistrations.
    const DayWindow window = otherRegistrationWindow(year, monthDay);
    TokuDayFrom = window.from;
    TokuDayTo = window.to;
    const RaceKey race{year, monthDay, jyoCD, raceNum};
    Recordset rows(DataCn,
                   "SELECT * FROM TOKU WHERE Year = ? AND MonthDay = ? AND JyoCD = ? AND RaceNum = ?"
                   " AND Num BETWEEN ? AND ? ORDER BY Num",
                   {year, monthDay, jyoCD, raceNum, sNum, eNum});
    HorseMasterOpen horses;
    Counts counts;

    // One column a row, numbered from sNum on, while rows and numbers remain.
    const int first = static_cast<int>(Val(sNum));
    // Caps the page at kCardMaxColumns and kTokuMaxNum; UmaIdx counts up from the start number,
    // one per row read.
    const int last = std::min({static_cast<int>(Val(eNum)), first + kCardMaxColumns - 1, kTokuMaxNum});
    for (UmaIdx = std::max(first, 1); UmaIdx <= last && !rows.Eof(); ++UmaIdx, rows.MoveNext()) {
        const int registrations = RegistrantColumn(pictures, rows, race).draw();
        if (!TokuKubun)
            counts.count(UmaIdx, registrations);
        ++cardColumns;
        moveAnchors(columnStep(CardDirection));
        QCoreApplication::processEvents();
    }
    // A later page (TokuKubun set) skips the full classification and returns no count line.
    if (TokuKubun)
        return {};

    // The registrants after the first page, classified by the same rule.
    Recordset later(DataCn,
                    "SELECT Num, KettoNum FROM TOKU WHERE Year = ? AND MonthDay = ? AND JyoCD = ? AND RaceNum = ?"
                    " AND Num > ? ORDER BY Num",
                    {year, monthDay, jyoCD, raceNum, eNum});
    // Registrants past eNum are classified by their own Num without being drawn.
    for (; !later.Eof(); later.MoveNext())
        counts.count(static_cast<int>(Val(later.Text("Num"))), otherRegistrations(later.Text("KettoNum")).RecordCount());
    // For example 20 horses here only and 5 also elsewhere give "   （20頭 ＋ 兼5頭）".
    return "   （" + QString::number(counts.here) + "頭 ＋ 兼" + QString::number(counts.elsewhere) + "頭）";
}

void DispToku2(CardPictures& pictures, const QString& sNum)
{
    PictureBox& canvas = pictures.Picture4;
    const bool direction2 = CardDirection == 2;
    // Direction 2 starts the silks and text columns near the left edge, any other direction near
    // the right.
    FukuX = direction2 ? 6 : 941;
    FukuY = 85;
    DspLineX = direction2 ? 40 : 975;
    DspLineY = 367;
    const int first = std::max(static_cast<int>(Val(sNum)), 1);
    for (UmaIdx = first; UmaIdx < first + cardColumns && UmaIdx <= kTokuMaxNum; ++UmaIdx) {
        // Indexing by UmaIdx matches the numbers DispToku drew only when sNum is the same.
        const QString& silks = TokuFuku[UmaIdx];
        FukuStr = trimBlanks(silks);
        // Empty silks draw as white, and the middle dot becomes a full-width comma before
        // FukuDisp.
        if (FukuStr.isEmpty())
            FukuStr = "白";
        FukuStr.replace("・", "，");
        FukuDisp(canvas);

        // Only a stored text of exactly "白" skips the text column; an empty one passes with no
        // characters.
        if (silks != "白") {
            canvas.setForeColor(kBlack);
            canvas.setFontSize(9);
            DspLine = 2;
            const int x = DspLineX - 30;
            std::vector<ColumnLine> lines;
            // At most 16 characters: commas are nudged 8 pixels right, and the long-vowel mark
            // becomes a vertical bar.
            for (int k = 0; k < 16 && k < silks.size(); ++k) {
                const QString c = silks.mid(k, 1);
                if (c == "，")
                    lines.push_back({c, x + 8.0, 5});
                else
                    lines.push_back({c == "ー" ? QStringLiteral("｜") : c, double(x)});
            }
            // Down to the column's bottom rule (two pixels from DspY1 + 539).
            canvas.setCurrentY(DspLineY);
            canvas.PrintColumnFit(lines, DspY1 + 539);
        }
        DspLineX += columnStep(CardDirection);
        QCoreApplication::processEvents();
    }
}
