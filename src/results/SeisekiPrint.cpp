/*
 * Prints one race's result sheet on a single portrait page from a SeisekiPrintSource.
 * SheetPrint::run calls header, resultTable, payouts and laps in that order. Each part starts at a
 * fixed y (1600, 6000 and 6300) and moves down by the rows it prints. The payouts and laps both
 * start at y 6300 and stand side by side, the payouts from x 500 to 4250 and the laps from 4500 to
 * 11000. Every table row ends through endRow, and each table is closed by ruledFrame, whose bottom
 * edge follows the print position left by the last row.
 */
#include "results/SeisekiPrint.h"

#include "platform/printer/Printer.h"
#include "platform/text/Text.h"
#include "results/DisplayMasks.h"
#include "results/PrintPage.h"

namespace {

const char* const kPGothic = "ＭＳ Ｐゴシック";
const char* const kGothic = "ＭＳ ゴシック";

// The result table's columns: where the text stands and the blanks before a runner's cell.
struct SheetColumn {
    // X at which the column's text starts.
    double x;
    // Blanks printed before a runner's cell. The heading row gets none; blanksBefore makes the
    // exceptions.
    int blanks;
};

// One entry for each of the 17 result columns, in the order of kSeisekiHeadings.
constexpr SheetColumn kSheetColumns[] = {
    {550, 1},  {1000, 1}, {1250, 1}, {1650, 0}, {2600, 0}, {4250, 0},  {4500, 0}, {4800, 0}, {5200, 0},
    {6300, 1}, {6900, 1}, {7350, 0}, {8300, 1}, {8700, 3}, {9300, 1},  {9750, 0}, {10600, 2},
};

// The vertical rules of the result table, each just left of a column's x.
const std::vector<double> kTableRules = {930,  1200, 1600, 2550, 4200, 4480, 4750, 5170,
                                         6250, 6850, 7300, 8280, 8680, 9250, 9680, 10550};

// Column-0 texts for a runner without a placing. These print with no leading blank.
bool isAbnormal(const QString& place)
{
    for (const char* text : {"取消", "発除", "競除", "中止", "失格"}) {
        if (place == QString::fromUtf8(text))
            return true;
    }
    return false;
}

bool isRefundKind(const QString& kind)
{
    // The kind texts of the refund rows that racePayoutRows appends.
    return kind == QLatin1String("馬番") || kind == QLatin1String("枠番") || kind == QLatin1String("同枠");
}

// A row or column outside the grid gives an empty text.
QString cellAt(const std::vector<QStringList>& rows, std::size_t r, int c)
{
    return r < rows.size() && c < rows[r].size() ? rows[r][c] : QString();
}

class SheetPrint {
public:
    SheetPrint(Printer& p, const SeisekiPrintSource& s) : p_(p), s_(s) {}

    void run()
    {
        beginPage(p_, vbPRORPortrait);
        header();
        resultTable();
        payouts();
        laps();
        p_.EndDoc();
        p_.setFontSize(9);
    }

private:
    void font(const char* name, double size, bool bold = false) { setPrinterFont(p_, name, size, bold); }

    void on(const QString& text) { p_.Print(text, PrintEnd::StayOnLine); }
    void at(double x, const QString& text)
    {
        p_.setCurrentX(x);
        on(text);
    }

    // Header lines at fixed x positions, from y 500. The position ends at y 1600, where
    // resultTable starts.
    void header()
    {
        font(kPGothic, 10);
        p_.setCurrentY(500);
        at(500, s_.lblYMD);
        font(kPGothic, 12, true);
        at(3500, s_.lblRNo);
        at(4000, s_.lblRnm);
        font(kPGothic, 12);
        p_.Print();
        p_.setFontSize(10);
        at(500, s_.lblTenko);
        at(4050, s_.lblRnm3);
        p_.Print();
        at(4050, s_.lblRnm2);
        p_.Print();
        p_.Print();
        at(500, s_.lblDataKubun);
        p_.setFontSize(8);
        // Twelve full-width blanks (U+3000) set the note off after the data-stage label.
        on(QString(12, QChar(0x3000)) + "馬名末尾の＊は１０文字以上");
        p_.setFontSize(10);
        p_.Print();
        p_.setFontSize(9);
        p_.setCurrentY(1600);
    }

    // Ends a row at the font size; a rule 20 twips above the next row unless `last`.
    void endRow(double size, double left, double right, bool last)
    {
        p_.setFontSize(size);
        p_.Print();
        // Truncated like the rows of the payout list. Skipping the rule on the last row leaves
        // that edge to ruledFrame.
        const double y = static_cast<int>(p_.CurrentY());
        if (!last) {
            p_.Line(left, y - 20, right, y - 20);
            p_.setCurrentX(0);
        }
        p_.setCurrentY(y);
    }

    void resultTable()
    {
        p_.setDrawWidth(1);
        const std::size_t rows = s_.seiseki.size();
        for (std::size_t r = 0; r < rows; ++r) {
            p_.setFontSize(9);
            for (int c = 0; c < 17; ++c) {
                const QString text = cellAt(s_.seiseki, r, c);
                p_.setCurrentX(kSheetColumns[c].x);
                // Row 0 holds the headings, which print without leading blanks.
                if (r >= 1)
                    on(QString(blanksBefore(c, text), QLatin1Char(' ')));
                if (c == 0)
                    p_.setFontBold(true);
                on(text);
                p_.setFontBold(false);
            }
            endRow(11, 500, 11000, r + 1 == rows);
        }
        // Top 1580 is 20 above the first row at 1600, the same offset as the rules between rows.
        ruledFrame(p_, 500, 1580, 11000, kTableRules);
    }

    // For example, a place text such as "取消" in column 0 gets no blank, a time starting with "R"
    // (a record, see raceTime) gets none, and a weight change of exactly "  0" gets two instead of
    // one.
    static int blanksBefore(int c, const QString& text)
    {
        if (c == 0 && isAbnormal(text))
            return 0;
        if (c == 9 && text.startsWith(QLatin1Char('R')))
            return 0;
        if (c == 14 && text == QLatin1String("  0"))
            return 2;
        return kSheetColumns[c].blanks;
    }

    void payouts()
    {
        p_.setDrawWidth(1);
        p_.setCurrentX(550);
        p_.setCurrentY(6000);
        font(kGothic, 11);
        p_.Print("払戻金");
        p_.setCurrentY(6300);
        const std::size_t rows = s_.harai.size();
        for (std::size_t r = 0; r < rows; ++r) {
            p_.setFontSize(9);
            at(550, cellAt(s_.harai, r, 0));
            const QString kind = cellAt(s_.harai, r, 1);
            // Refund rows keep Gothic 9 for their kind. Every other kind prints in PGothic 10.
            const bool refund = isRefundKind(kind);
            if (!refund)
                font(kPGothic, 10);
            at(1200, kind);
            font(kGothic, 9);
            const QString s = trimBlanks(cellAt(s_.harai, r, 2));
            // Refund numbers are right-aligned to 11 by lenB. Amounts are grouped and
            // right-aligned in 10 places.
            at(2300, refund ? QString(std::max(0, 11 - lenB(s)), QLatin1Char(' ')) + s
                            : rightIn(groupedNumber(s), 10));
            const QString pop = trimBlanks(cellAt(s_.harai, r, 3));
            if (!pop.isEmpty())
                at(3450, rightIn(wholeNumber(pop.chopped(std::min<int>(2, pop.size()))), 4) + pop.right(2));
            // A rule goes only above a row whose column 0 is filled. racePayoutRows fills it on
            // each bet type's first row and on the first refund row.
            const bool ruled = r + 1 < rows && !cellAt(s_.harai, r + 1, 0).isEmpty();
            endRow(11, 500, 4250, !ruled);
        }
        ruledFrame(p_, 500, 6280, 4250, {1150, 2230, 3400});
    }

    // Starts at the same y as payouts, so the laps print to its right.
    void laps()
    {
        p_.setCurrentY(6300);
        const std::size_t rows = s_.halon.size();
        for (std::size_t r = 0; r < rows; ++r) {
            p_.setFontSize(9);
            p_.setFontName(kPGothic);
            at(4550, cellAt(s_.halon, r, 0));
            at(5850, cellAt(s_.halon, r, 1));
            endRow(11, 4500, 11000, r + 1 == rows);
        }
        ruledFrame(p_, 4500, 6280, 11000, {5750});
    }

    Printer& p_;
    const SeisekiPrintSource& s_;
};

} // namespace

void Seiseki_Print(const SeisekiPrintSource& source)
{
    SheetPrint(systemPrinter(), source).run();
}
