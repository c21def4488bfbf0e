/*
 * Prints the payout list held in a HaraiPrintSource as landscape pages on the system printer.
 * ListPrint::run walks the grid rows in order: pageHead starts each page, line prints one row, and
 * frame closes the page with its ruled box. A race is the run of rows from one whose renban cell
 * is "1" to the next such row, and a race that will not fit below the lines already on a page
 * moves to the next page. kPrintColumns gives each printed column's positions and how its payout
 * cell splits into combination and amount, and gridColumn maps each column onto the grid, which
 * has no trifecta column when sanTan is false. The steps pass their layout to each other through
 * the printer's CurrentX and CurrentY, so the order of the Print and Line calls decides where
 * everything lands.
 */
#include "results/HaraiPrint.h"

#include "platform/printer/Printer.h"
#include "platform/text/Text.h"
#include "results/DisplayMasks.h"
#include "results/HaraiList.h"
#include "results/PrintPage.h"

namespace {

const char* const kMincho = "ＭＳ 明朝";
const char* const kPGothic = "ＭＳ Ｐゴシック";
const char* const kGothic = "ＭＳ ゴシック";

// A printed column: the grid column it shows, its head, where its cells stand, and how a
// payout cell is split (the blank searched from `from`) and written.
struct PrintColumn {
    // The list column the cell text is read from; gridColumn turns it into the index in the row
    // for the layout in use.
    HaraiJyoColumn column;
    double runX;          // a head run starts here (0: it follows the head before)
    const char* head;
    // X at which this column's cell starts on every line.
    double cellX;
    // payoutCell searches for the blank that ends the combination from index from - 1, so a blank
    // before that position stays part of the combination.
    int from;             // 0 for a text cell
    bool horse;           // the combination is a runner number
    // Only used when horse is false: a combination whose second character is this separator gets a
    // leading blank.
    const char* separator;
    // Width that the grouped amount is right-aligned in by rightIn.
    int amountPlaces;
    bool once;            // equal neighbours of a race print once
};

// Listed in print order, left to right. The heads print one after another on one line, so their
// trailing blanks place the next head; a runX above 0 puts a head at that absolute x instead.
constexpr PrintColumn kPrintColumns[] = {
    {colTansyo, 0, "単 勝       ", 1200, 1, true, "", 7, true},
    {colFukusyo, 0, "複 勝          ", 2400, 1, true, "", 7, false},
    {colWakuren, 0, "枠 連         ", 3600, 1, false, "", 7, true},
    {colUmaren, 0, "馬 連          ", 4800, 5, false, "-", 7, true},
    {colWide, 0, "ワイド            ", 6300, 5, false, "-", 7, false},
    {colUmatan, 8200, "馬 単              ", 7700, 5, false, "→", 9, true},
    {colSanrenpuku, 0, "３連複                ", 9400, 8, false, "-", 9, true},
    {colSanrentan, 0, "３連単           ", 11300, 8, false, "→", 10, true},
    {colHenkan, 13500, "返還    ", 13450, 0, false, "", 0, true},
    {colRaceName, 0, "レース名", 14100, 0, false, "", 0, true},
};

constexpr double kLeft = 500;
constexpr double kRight = 15300;
// Top edge of the frame; the column heads print at y 1300, just inside it.
constexpr double kFrameTop = 1280;

// The grid column of a list column: layout B has no trifecta column.
int gridColumn(HaraiJyoColumn column, bool sanTan)
{
    // The column value itself is the layout-A index, so in layout B every column after the
    // trifecta one moves one to the left; for example, colHenkan maps to colHenkan - 1.
    return sanTan || column < colSanrentan ? column : column - 1;
}

bool printed(const PrintColumn& c, bool sanTan)
{
    // Only the trifecta column is ever left out, and only in layout B. pageHead and line both
    // check this.
    return sanTan || c.column != colSanrentan;
}

// Holds the printer and the source for one job. run prints the whole document, from beginPage to
// EndDoc.
class ListPrint {
public:
    ListPrint(Printer& p, const HaraiPrintSource& s) : p_(p), s_(s) {}

    void run()
    {
        beginPage(p_, vbPRORLandscape);
        pageHead();
        // With no rows, last is -1, the loop never runs, and the page gets only its head and an
        // empty frame.
        const int last = static_cast<int>(s_.rows.size()) - 1;
        int linesOnPage = 0;
        for (int i = 0; i <= last; ++i) {
            // A race that does not fit under the lines printed starts the next page, so
            // that its number stays with it; a race longer than a page breaks where it must.
            const int needed = linesOnPage > 0 && raceStarts(i) ? raceLines(i, last) : 1;
            // lineHeight measures the 11-point Gothic that each line ends with, so needed lines
            // times it matches the advance that line() makes.
            if (p_.CurrentY() + needed * lineHeight() > p_.ScaleHeight() - 20) {
                // frame reads CurrentY for its bottom edge, so it has to run before NewPage resets
                // the position.
                frame();
                p_.NewPage();
                pageHead();
                linesOnPage = 0;
            }
            line(i, last);
            ++linesOnPage;
        }
        frame();
        p_.EndDoc();
        p_.setFontSize(9);
    }

private:
    // A renban of "1" marks the first row of a race.
    bool raceStarts(int i) const { return cell(i, colRenban) == QLatin1String("1"); }

    // The lines of the race whose first line is i.
    int raceLines(int i, int last) const
    {
        // Counts rows until the next race starts or the list ends. For renban cells 1, 2, 3, 1,
        // raceLines(0, 3) is 3.
        int n = 1;
        while (i + n <= last && !raceStarts(i + n))
            ++n;
        return n;
    }

    // Saves and restores the font, so the measurement changes nothing in the printer's state.
    double lineHeight()
    {
        const QString name = p_.FontName();
        const double size = p_.FontSize();
        p_.setFontName(kGothic);
        p_.setFontSize(11);
        const double h = p_.TextHeight("あ");
        p_.setFontName(name);
        p_.setFontSize(size);
        return h;
    }

    void font(const char* name, double size, bool bold = false) { setPrinterFont(p_, name, size, bold); }

    void pageHead()
    {
        font(kMincho, 12, true);
        p_.setCurrentX(500);
        p_.setCurrentY(300);
        p_.Print("払戻金一覧");
        // The empty Print at 10 point advances one 10-point line below the title.
        p_.setFontSize(10);
        p_.Print();
        font(kPGothic, 10);
        p_.setCurrentX(500);
        p_.Print(s_.txtYMD + "  " + s_.lblJo + QString(24, QLatin1Char(' ')) + s_.lblTyui);
        p_.Print();
        font(kGothic, 9);
        p_.setCurrentX(550);
        p_.setCurrentY(1300);
        // The blanks after this heading place the first column head.
        p_.Print("レース    ", PrintEnd::StayOnLine);
        for (const PrintColumn& c : kPrintColumns) {
            if (!printed(c, s_.sanTan))
                continue;
            if (c.runX > 0)
                p_.setCurrentX(c.runX);
            p_.Print(c.head, PrintEnd::StayOnLine);
        }
        // Ends the head line at 11 point, like every list line, before rule draws the line above
        // the first row.
        p_.setFontSize(11);
        p_.Print();
        rule();
    }

    void rule()
    {
        // The position is truncated to whole units before it is used. The rule is drawn 20 above
        // it, and the print position is then set back to x 0 and this y.
        const double y = static_cast<int>(p_.CurrentY());
        p_.Line(kLeft, y - 20, kRight, y - 20);
        p_.setCurrentX(0);
        p_.setCurrentY(y);
    }

    QString cell(int i, HaraiJyoColumn column) const
    {
        // A row shorter than the column gives an empty text instead of reading past its end.
        const QStringList& row = s_.rows[i];
        const int g = gridColumn(column, s_.sanTan);
        return g < row.size() ? row[g] : QString();
    }

    // For columns marked once, a value that repeats down a race prints on one line only. On a
    // race's first line (renban "1") it prints only if the next line differs; on a line with
    // renban "2" it always prints; on later lines it prints only if the line before differs. Equal
    // values on renban 1, 2 and 3 therefore print once, on the second line.
    bool printsHere(const PrintColumn& c, int i, int last) const
    {
        if (!c.once)
            return true;
        const QString renban = cell(i, colRenban);
        const QString text = cell(i, c.column);
        if (renban == QLatin1String("1"))
            return i == last || cell(i + 1, c.column) != text;
        if (renban == QLatin1String("2"))
            return true;
        return i == 0 || cell(i - 1, c.column) != text;
    }

    // Splits a cell into combination and amount, then prints them as one string. A cell with no
    // blank after from prints as it is.
    void payoutCell(const PrintColumn& c, const QString& stored)
    {
        const QString text = trimBlanks(stored);
        if (text.isEmpty())
            return;
        // For example, with from 5 and the text "1-12 4560", the search starts at index 4 and
        // finds the blank there.
        const int blank = text.indexOf(QLatin1Char(' '), c.from - 1);
        if (blank < 0) {
            p_.Print(text, PrintEnd::StayOnLine);   // nothing to split
            return;
        }
        const QString kumi = text.left(blank);
        const QString amount = trimBlanks(text.mid(blank + 1));
        QString combination;
        if (c.horse)
            combination = twoPlaces(kumi) + " ";
        else
            combination = (kumi.mid(1, 1) == QLatin1String(c.separator) && *c.separator ? " " : "") + kumi + " ";
        p_.Print(combination + rightIn(groupedNumber(amount), c.amountPlaces), PrintEnd::StayOnLine);
    }

    void line(int i, int last)
    {
        font(kPGothic, 10);
        p_.setCurrentX(600);
        // The race number prints in bold at x 600, only on a line whose renban is "2", and not on
        // the list's first or last line.
        if (i != 0 && i != last && cell(i, colRenban) == QLatin1String("2")) {
            p_.setFontBold(true);
            p_.Print(cell(i, colRace), PrintEnd::StayOnLine);
            p_.setFontBold(false);
        }
        font(kGothic, 9);
        for (const PrintColumn& c : kPrintColumns) {
            if (!printed(c, s_.sanTan) || !printsHere(c, i, last))
                continue;
            p_.setCurrentX(c.cellX);
            // Columns with from 0 (the refund and race-name columns) print their trimmed text
            // without splitting.
            if (c.from == 0)
                p_.Print(trimBlanks(cell(i, c.column)), PrintEnd::StayOnLine);
            else
                payoutCell(c, cell(i, c.column));
        }
        // The line ends at 11 point, the height lineHeight reports.
        p_.setFontSize(11);
        p_.Print();
        // A rule separates races. Nothing is drawn after the last line, where the frame's bottom
        // edge closes the list.
        if (i != last && cell(i + 1, colRenban) == QLatin1String("1"))
            rule();
    }

    void frame()
    {
        std::vector<double> rules;
        // The x of each vertical rule, each a little left of a column's cellX. 11200 is the rule
        // before the trifecta column.
        for (double x : {1150, 2250, 3450, 4750, 6150, 7650, 9300, 11200, 13350, 14000}) {
            if (x != 11200 || s_.sanTan)   // layout B has no trifecta column
                rules.push_back(x);
        }
        ruledFrame(p_, kLeft, kFrameTop, kRight, rules);
    }

    Printer& p_;
    const HaraiPrintSource& s_;
};

} // namespace

// The ListPrint object lives only for this call and holds references to the printer and the
// source.
void HaraiList_Print(const HaraiPrintSource& source)
{
    ListPrint(systemPrinter(), source).run();
}
