// The odds sheets: text printed column by column from the odds window's grids, each column
// starting where the previous one started plus the width of a probe text in the font in force.
#include "print/odds/frmOddsPrint.h"

#include "access/SharedState.h"
#include "platform/printer/Printer.h"
#include "platform/printer/Printers.h"
#include "platform/text/Text.h"
#include "platform/ui/FlexGrid.h"
#include "print/odds/OddsSheetWindow.h"

#include <QCheckBox>
#include <QRadioButton>

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

const QString kGothicP = QStringLiteral("ＭＳ Ｐゴシック");
const QString kMincho = QStringLiteral("ＭＳ 明朝");
const QString kMinchoP = QStringLiteral("ＭＳ Ｐ明朝");

int runners()
{
    return std::clamp(static_cast<int>(Val(NowRace.TorokuTosu)), 0, 18);
}

// A cell of the grid; empty outside it.
QString cell(const FlexGrid& g, int row, int col)
{
    if (row < 0 || col < 0 || row >= g.Rows() || col >= g.Cols())
        return {};
    return g.TextMatrix(row, col);
}

bool isNumber(const QString& text)
{
    bool ok = false;
    text.trimmed().toDouble(&ok);
    return ok;
}

// "#0" then "@@": a number without leading zeros right-aligned in two characters.
QString twoWide(const QString& text)
{
    const QString shown = isNumber(text) ? QString::number(std::lround(Val(text))) : text;
    return shown.rightJustified(2, QLatin1Char(' '));
}

// "##0.0" then "@@@@@": odds with one decimal right-aligned in five; other texts kept.
QString fiveWide(const QString& text)
{
    const QString shown = isNumber(text) ? QString::number(Val(text), 'f', 1) : text;
    return shown.rightJustified(5, QLatin1Char(' '));
}

QString fullWidthNumber(int n)
{
    return toFullWidthDigits(QString::number(n));
}

// The width of a probe text in the font in force, in whole twips.
double probe(const Printer& p, const QString& text)
{
    return std::round(p.TextWidth(text));
}


// An odds cell at the current position, which is where its runner number ends; it ends
// where a cell of `field` would. A cell the odds fill to its first character would touch
// the number: it starts one blank later, condensed into the room left.
void printOdds(Printer& p, const QString& odds, const QString& field)
{
    const double room = p.TextWidth(field);
    if (odds.isEmpty() || odds.front() == QLatin1Char(' ')) {
        p.PrintFit(odds, room, PrintEnd::StayOnLine);
        return;
    }
    const double blank = p.TextWidth(" ");
    p.setCurrentX(p.CurrentX() + blank);
    p.PrintFit(odds, room - blank, PrintEnd::StayOnLine);
}

// One line of column pairs of a quinella, wide, exacta or trio grid, from x 500: each
// pair's number cell right-aligned in two, then its odds cell, ending inside `oddsField`;
// at a pair's label row (when `labelRow` is given) its label instead, when the line below
// it holds odds.
void printPairs(Printer& p, const FlexGrid& g, int row, int firstPair, int lastPair, const QString& oddsProbe,
                const QString& oddsField, const std::function<int(int)>& labelRow,
                const std::function<QString(int)>& label)
{
    double x = 500;
    p.setCurrentX(x);
    for (int k = firstPair; k <= lastPair; ++k) {
        const bool atLabel = labelRow && row == labelRow(k);
        if (!atLabel)
            p.Print(twoWide(cell(g, row, 2 * k - 1)), PrintEnd::StayOnLine);
        x += probe(p, "12");
        p.setCurrentX(x);
        if (!atLabel)
            printOdds(p, cell(g, row, 2 * k), oddsField);
        else if (!cell(g, row + 1, 2 * k).isEmpty())
            p.Print(label(k), PrintEnd::StayOnLine);
        x += probe(p, oddsProbe);
        p.setCurrentX(x);
    }
}

} // namespace

// ---- what every sheet shares ----

void frmOddsPrint::openJob()
{
    fontBeforeJob_ = p.FontName();
    const double x = p.CurrentX();
    const double y = p.CurrentY();
    p.Print();
    p.setCurrentX(x);
    p.setCurrentY(y);
}

void frmOddsPrint::printTitle()
{
    p.setFontName(kGothicP);
    p.setFontSize(9);
    p.setCurrentX(3000);
    p.setCurrentY(0);
    p.Print(window_->txtYMD + "  " + window_->txtKaisai + "  " + window_->OddsHappyoTime + "  "
            + window_->OddsKubunNm);
    p.setFontSize(7);
    p.Print();
    p.setCurrentX(3000);
    p.setFontName(kMincho);
    p.setFontSize(12);
    p.setFontBold(true);
    p.Print(window_->txtRno + "  " + window_->txtRnm);
    p.setFontSize(7);
    p.Print();
}

void frmOddsPrint::endJob()
{
    p.EndDoc();
    p.setFontName(fontBeforeJob_);
    p.setFontSize(9);
    p.setFontBold(false);
}

// ---- win, place, bracket quinella, quinella and wide ----

void frmOddsPrint::Tansyo_Print()
{
    const OddsSheetWindow& w = *window_;
    const int n = runners();
    const OrientationWhile portrait(p, vbPRORPortrait);
    openJob();
    printTitle();
    const double blockTop = std::round(p.CurrentY());

    p.setFontSize(10);
    p.setCurrentX(500);
    p.Print("［単勝・複勝］   ", PrintEnd::StayOnLine);
    p.setFontBold(false);
    p.setFontSize(8);
    p.Print("馬名末尾の＊は１０文字以上", PrintEnd::StayOnLine);
    p.setFontSize(10);
    p.Print();

    p.setFontSize(9);
    p.setFontName(kMincho);
    p.setCurrentX(500);
    for (const char* heading : {"枠 ", "馬 ", "馬　名　　　　　　  ", "単勝     "})
        p.Print(QString::fromUtf8(heading), PrintEnd::StayOnLine);
    p.Print("複勝  ");
    const FlexGrid& sel = w.flexOddsSel;
    for (int r = 1; r <= std::min(n, sel.Rows() - 1); ++r) {
        p.setFontSize(9);
        p.setCurrentX(500);
        p.Print(" " + cell(sel, r, 0) + " ", PrintEnd::StayOnLine);
        double x = std::round(p.CurrentX());
        p.setCurrentX(x);
        const QString number = cell(sel, r, 1);
        p.Print(Val(number) <= 9 ? " " + number + " " : number + " ", PrintEnd::StayOnLine);
        x += probe(p, "10 ");
        p.setCurrentX(x);
        const QString name = cell(sel, r, 2);
        p.Print(name.left(9) + (name.size() >= 10 ? "*" : " "), PrintEnd::StayOnLine);
        x += probe(p, "アアアアアアアアア ");
        p.setCurrentX(x);
        p.Print(fiveWide(cell(sel, r, 3)) + " ", PrintEnd::StayOnLine);
        x += probe(p, "12345 ");
        p.setCurrentX(x);
        p.Print(cell(sel, r, 4), PrintEnd::StayOnLine);
        p.setFontSize(10);
        p.Print();
    }
    const double selBottom = std::round(p.CurrentY());

    // Bracket quinella beside it, from the same top.
    if (!w.WakuFilled)
        w.Waku_Disp();
    p.setFontSize(9);
    p.setCurrentX(6000);
    p.setCurrentY(blockTop);
    p.setFontBold(true);
    p.setFontSize(10);
    p.Print("［枠 連］");
    p.setFontBold(false);
    double wakuBottom = 0;
    if (!w.WakuShown) {
        p.setCurrentX(6000);
        p.setFontSize(9);
        p.Print(" ");
        p.setCurrentX(6000);
        p.Print("  発売なし");
    } else {
        p.setCurrentX(6000);
        p.setFontSize(9);
        for (int k = 1; k <= 4; ++k)
            p.Print("  " + fullWidthNumber(k) + "枠    ", k < 4 ? PrintEnd::StayOnLine : PrintEnd::EndLine);
        // The label of the lower frame of each pair, and the pairing that must hold odds.
        const struct {
            const char* label;
            int row, col;
        } lower[] = {{nullptr, 0, 0}, {" ８枠", 11, 2}, {" ７枠", 11, 4}, {" ６枠", 10, 6}, {" ５枠", 9, 8}};
        const FlexGrid& waku = w.flexOddsWaku;
        for (int r = 1; r <= 11; ++r) {
            p.setFontSize(9);
            double x = 6000;
            p.setCurrentX(x);
            for (int k = 1; k <= 4; ++k) {
                const bool atLabel = r == 11 - k;
                if (!atLabel)
                    p.Print(cell(waku, r, 2 * k - 1), PrintEnd::StayOnLine);
                x += probe(p, "1");
                p.setCurrentX(x);
                if (!atLabel)
                    printOdds(p, cell(waku, r, 2 * k), "123456");
                else if (!cell(waku, lower[k].row, lower[k].col).isEmpty())
                    p.Print(QString::fromUtf8(lower[k].label), PrintEnd::StayOnLine);
                x += probe(p, "123456   ");
                p.setCurrentX(x);
            }
            p.setFontSize(10);
            p.Print();
        }
        wakuBottom = std::round(p.CurrentY());
    }
    const double upperBottom = std::max(selBottom, wakuBottom);

    // Quinella and wide below, in number order.
    const auto labelRow = [](int k) { return k >= 2 ? 20 - k : -1; };
    if (!w.UmarenShown) {
        if (w.chkURNinki.isChecked())
            w.chkURNinki.setChecked(false);
        else
            w.Umaren_Disp();
    }
    const bool umaren = w.UmarenShown;
    if (umaren) {
        p.setFontSize(9);
        p.setCurrentY(upperBottom);
        for (int i = 0; i < 3; ++i)
            p.Print();
        p.setCurrentX(500);
        p.setFontBold(true);
        p.setFontSize(10);
        p.Print("［馬 連］");
        p.setFontBold(false);
        p.setCurrentX(500);
        p.setFontSize(9);
        for (int k = 1; k <= (n >= 10 ? 9 : 8); ++k)
            p.Print("   " + fullWidthNumber(k) + "番     ", PrintEnd::StayOnLine);
        p.setFontSize(10);
        p.Print();
        for (int r = 1; r <= 19; ++r) {
            p.setFontSize(9);
            printPairs(p, w.flexOddsUmaren, r, 1, 9, "1234567   ", "1234567", labelRow,
                       [](int k) { return "  " + QString::number(19 - k) + "番"; });
            p.setFontSize(10);
            p.Print();
        }
    }

    if (!w.WideShown) {
        if (w.chkWDNinki.isChecked())
            w.chkWDNinki.setChecked(false);
        else
            w.Wide_Disp();
    }
    if (w.WideShown) {
        p.setFontSize(9);
        if (!umaren)
            p.setCurrentY(upperBottom);
        for (int i = 0; i < 3; ++i)
            p.Print();
        p.setCurrentX(500);
        p.setFontBold(true);
        p.setFontSize(10);
        p.Print("［ワイド］");
        p.setFontBold(false);
        p.setFontName(kMinchoP);
        p.setCurrentX(500);
        p.setFontSize(8);
        for (int k = 1; k <= (n >= 10 ? 9 : 8); ++k) {
            const double start = std::round(p.CurrentX());
            p.Print("         " + fullWidthNumber(k) + "番", PrintEnd::StayOnLine);
            if (k < 9)
                p.setCurrentX(start + probe(p, "123456789012345"));
        }
        p.setFontSize(10);
        p.Print();
        for (int r = 1; r <= 19; ++r) {
            p.setFontSize(8);
            printPairs(p, w.flexOddsWide, r, 1, 9, "1234567890123", "123456789012", labelRow,
                       [](int k) { return "   " + QString::number(19 - k) + "番"; });
            p.setFontSize(10);
            p.Print();
        }
    }
    endJob();
}

// ---- exacta ----

void frmOddsPrint::UmaTan_Print()
{
    const OddsSheetWindow& w = *window_;
    if (!w.UmatanShown) {
        if (w.chkUTNinki.isChecked())
            w.chkUTNinki.setChecked(false);
        else
            w.Umatan_Disp();
    }
    if (!w.UmatanShown)
        return;   // no exacta odds: no document
    const int n = runners();
    const FlexGrid& g = w.flexOddsUmatan;
    openJob();
    printTitle();
    p.setFontSize(9);
    p.Print();
    p.setCurrentX(500);
    p.setFontBold(true);
    p.setFontSize(10);
    p.Print("［馬 単］");
    p.setFontBold(false);

    // A band of first horses: their headings, then eighteen lines of second horses.
    const auto band = [&](int first, int last) {
        p.setCurrentX(500);
        p.setFontSize(9);
        for (int f = first; f <= last; ++f) {
            const QString number = f <= 9 ? fullWidthNumber(f) : QString::number(f);
            p.Print("   " + number + "番     ", PrintEnd::StayOnLine);
        }
        p.setFontSize(10);
        p.Print();
        const int lastShown = std::min(last, (g.Cols() - 1) / 2);
        for (int r = 1; r <= 18; ++r) {
            p.setFontSize(9);
            printPairs(p, g, r, first, lastShown, "1234567   ", "1234567", {}, {});
            p.setFontSize(10);
            p.Print();
        }
    };
    band(1, std::min(n, 9));
    if (n > 9) {
        p.Print();
        p.Print();
        band(10, n);
    }
    endJob();
}

// ---- trio by axis horse ----

void frmOddsPrint::Sanren_Print()
{
    const OddsSheetWindow& w = *window_;
    const int n = runners();
    QList<int> axes;
    for (int i = 1; i <= n; ++i) {
        const bool chosen = optJiku[0]->isChecked() ? !UmaOddsStr[i].isEmpty() && UmaOddsStr[i] != "0"
                                                    : chkJiku[i]->isChecked();
        if (chosen)
            axes << i;
    }
    const OrientationWhile portrait(p, vbPRORPortrait);
    if (axes.isEmpty()) {   // no runner with win odds: an empty page
        openJob();
        endJob();
        return;
    }

    FlexGrid& g = w.flexOddsSanren;
    const auto holdsOdds = [&g] {
        for (int r = 1; r < g.Rows(); ++r)
            for (int c = 2; c < g.Cols(); c += 2)
                if (!g.TextMatrix(r, c).isEmpty())
                    return true;
        return false;
    };
    int blocks = 0;
    int lastPrinted = 0;
    for (const int axis : axes) {
        // An axis without trio odds gets no block, never the grid of the horse before it.
        g.Clear();
        w.Sanren_Disp(axis);
        if (!holdsOdds())
            continue;
        if (lastPrinted == 0)
            openJob();
        if (blocks == 3) {
            p.NewPage();
            blocks = 0;
        }
        if (blocks == 0) {
            printTitle();
            p.setFontSize(9);
            p.setCurrentX(500);
            p.setFontBold(true);
            p.setFontSize(10);
            p.Print("［３連複］");
            p.setFontBold(false);
            p.Print();
        }
        Sanren_Odds_Print(axis);
        ++blocks;
        lastPrinted = axis;
    }
    if (lastPrinted == 0)
        return;   // the race has no trio odds: no document
    if (lastPrinted != axes.last())
        w.Sanren_Disp(lastPrinted);   // the window shows the last horse printed
    endJob();
}

void frmOddsPrint::Sanren_Odds_Print(int Umaban)
{
    const FlexGrid& g = window_->flexOddsSanren;
    const int n = runners();
    p.setCurrentX(500);
    p.setFontBold(true);
    p.setFontSize(12);
    p.Print(QString::number(Umaban) + "番　" + UmaBamei[Umaban]);
    p.setFontBold(false);
    p.setFontSize(10);
    p.Print();

    p.setCurrentX(500);
    p.setFontSize(9);
    for (int k = 1; k <= std::min(n, 10) - 2; ++k)
        p.Print("   " + toFullWidthDigits(trimBlanks(cell(g, 0, 2 * k - 1))) + "番     ", PrintEnd::StayOnLine);
    p.setFontSize(10);
    p.Print();

    for (int r = 1; r <= 19; ++r) {
        p.setFontSize(9);
        printPairs(p, g, r, 1, 8, "1234567   ", "1234567", [](int k) { return 19 - k; },
                   [&g](int k) { return toFullWidthDigits(trimBlanks(cell(g, 19 - k, 2 * k - 1))) + "番     "; });
        p.setFontSize(10);
        p.Print();
    }
    p.Print();
    p.Print();
}
