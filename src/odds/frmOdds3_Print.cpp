// The print of the trifecta tab: the grid as it is shown, three bands of five blocks a page.
#include "odds/frmOdds3.h"

#include "access/GradeEdit.h"
#include "access/SharedState.h"
#include "odds/OddsWork.h"
#include "oddstext/OddsText.h"
#include "platform/printer/Printer.h"
#include "platform/printer/PrintReporting.h"
#include "platform/printer/PrinterError.h"
#include "platform/text/Text.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/MsgBox.h"
#include "print/odds/OddsSheetWindow.h"

#include <QCheckBox>
#include <QRadioButton>
#include <QStringList>

#include <cmath>

namespace {

// Font names the title print switches between: Gothic for the date line, Mincho for the race line.
const QString kGothic = QStringLiteral("ＭＳ Ｐゴシック");
const QString kMincho = QStringLiteral("ＭＳ 明朝");

// True only when the trimmed text parses as a double; blank or non-numeric cells fail, so the
// print leaves the number column empty and prints odds text unchanged.
bool isNumber(const QString& text)
{
    bool ok = false;
    text.trimmed().toDouble(&ok);
    return ok;
}

// The horses chosen in a row, "1,5,7".
QString chosenList(const std::array<int, 19>& sel)
{
    // Index 0 of the selection array is skipped and horses run from 1 to runnerCount(); with
    // nothing chosen the result is an empty string.
    QStringList horses;
    for (int i = 1; i <= runnerCount(); ++i)
        if (sel[i] == 1)
            horses << QString::number(i);
    return horses.join(',');
}

} // namespace

// The lambdas capture this, so the returned bundle must not call its fill callbacks after this
// window is deleted.
OddsSheetWindow frmOdds3::sheetWindow()
{
    return {header_.ymd, header_.kaisai, header_.rno, header_.rnm, OddsHappyoTime, OddsKubunNm,
            *flexOddsSel, *flexOddsWaku, *flexOddsUmaren, *flexOddsWide, *flexOddsUmatan, *flexOddsSanren,
            *chkURNinki, *chkWDNinki, *chkUTNinki,
            [this] { Waku_Disp(); }, [this] { Umaren_Disp(); }, [this] { Wide_Disp(); }, [this] { Umatan_Disp(); },
            [this](int Umaban) { Sanren_Disp(Umaban); },
            WakuGridFilled, WakuShown, UmarenShown[0], WideShown, UmatanShown[0]};
}

void frmOdds3::SanTan_Print()
{
    Printer& p = systemPrinter();
    const OrientationWhile portrait(p, vbPRORPortrait);
    try {
        // An empty print stays on the line, then the saved position is put back, so the pen ends
        // where it stood before the print began.
        const double x = p.CurrentX();
        const double y = p.CurrentY();
        p.Print({}, PrintEnd::StayOnLine);
        p.setCurrentX(x);
        p.setCurrentY(y);
        p.setCurrentX(500);
        p.setFontSize(10);
        p.Print();

        const FlexGrid& g = *flexOddsSanrenTan;
        // Grid columns from 1 come in threes: number, combination, odds. With the popularity list
        // shown, printing stops at column 45, fifteen blocks of three.
        int last = g.Cols() - 1;
        if (OddsWindow.SanTanNinkiShown)
            last = std::min(45, last);
        // A band spans columns s to t, fifteen columns or five blocks. For example, with last 45
        // the bands are 1–15, 16–30 and 31–45, and a fourth band would start a new page.
        int s = 1;
        int t = std::min(15, last);
        int bands = 0;
        for (;;) {
            if (bands == 3) {
                p.NewPage();
                bands = 0;
            }
            if (bands == 0)
                SanTan_Title_Print();
            // Each band prints grid rows 0 to 19.
            for (int line = 0; line < 20; ++line) {
                p.setFontSize(9);
                double x0 = 500;
                p.setCurrentX(x0);
                for (int q = s; q <= t; q += 3) {
                    const QString number = g.TextMatrix(line, q);
                    p.setFontBold(true);
                    // The number prints bold, rounded to an integer and right-aligned to width 3.
                    p.Print(rightAligned(isNumber(number) ? QString::number(std::lround(Val(number))) : QString(), 3),
                            PrintEnd::StayOnLine);
                    p.setFontBold(false);
                    // Column offsets are measured from sample strings in the current font, so
                    // every block lines up with the one above it.
                    const double x1 = x0 + std::round(p.TextWidth("123 "));
                    p.setCurrentX(x1);
                    p.Print(g.TextMatrix(line, q + 1), PrintEnd::StayOnLine);
                    const double x2 = x1 + std::round(p.TextWidth("12345678 "));
                    p.setCurrentX(x2);
                    const QString odds = g.TextMatrix(line, q + 2);
                    p.Print(rightAligned(isNumber(odds) ? QString::number(Val(odds), 'f', 1) : odds, 8),
                            PrintEnd::StayOnLine);
                    x0 = x2 + std::round(p.TextWidth("12345678  "));
                    p.setCurrentX(x0);
                }
                p.setFontSize(10);
                p.Print();
            }
            // The band that reaches the last column ends the print; otherwise two blank lines
            // separate it from the next band.
            if (t >= last)
                break;
            p.Print();
            p.Print();
            ++bands;
            s += 15;
            t = std::min(t + 15, last);
        }
        // On success the document is ended; on a PrinterError it is killed and the message shown.
        // Either way the font size is set back to 9.
        p.EndDoc();
    } catch (const PrinterError& e) {
        p.KillDoc();
        MsgBox(printFailureText(e), vbOKOnly | vbExclamation);
    }
    p.setFontSize(9);
}

void frmOdds3::SanTan_Title_Print()
{
    Printer& p = systemPrinter();
    // Each page's title starts at the top, at X 3000.
    p.setFontName(kGothic);
    p.setFontSize(9);
    p.setCurrentX(3000);
    p.setCurrentY(0);
    p.Print(header_.ymd + "  " + header_.kaisai + "  " + OddsHappyoTime + "  " + OddsKubunNm);
    p.setFontSize(7);
    p.Print();
    p.setCurrentX(3000);
    p.setFontName(kMincho);
    p.setFontSize(12);
    p.setFontBold(true);
    QString race = header_.rno + "  ";
    const QString shortName = trimBlanks(NowRace.Ryakusyo10);
    // Without a short name the header's race name is used; otherwise the short name is followed by
    // the graded suffix from Grade_Edit.
    if (shortName.isEmpty())
        race += header_.rnm + "  ";
    else
        race += shortName + " "
                + Grade_Edit("2", NowRace.DataKubun, NowRace.Year, NowRace.KigoCD, NowRace.GradeCD, NowRace.Ryakusyo6);
    p.Print(race);
    p.setFontSize(7);
    p.Print();
    p.setFontSize(9);
    p.Print();

    p.setCurrentX(500);
    p.setFontBold(true);
    p.setFontSize(10);
    QString title = "［３連単］";
    if (OddsWindow.SanTanNinkiShown) {
        title += "　人気順　上位300";
    } else {
        const SanTanMethod m = method();
        // names is indexed by the method's value, so its order must follow SanTanMethod's: Nagasi1
        // to Nagasi3, Box, Formation.
        const char* const names[] = {"　１着ながし", "　２着ながし", "　３着ながし", "　ボックス", "　フォーメーション"};
        title += QString::fromUtf8(names[static_cast<int>(m)]);
        if (chkMulti->isChecked())
            title += "　マルチ";
        if (chkSTNinki->isChecked())
            title += "　人気順";
        // A row whose all-horses box is checked prints 全通り instead of its chosen list.
        const QString row1 = chkA1->isChecked() ? "全通り" : chosenList(OddsWindow.SelUma1);
        const QString row2 = chkA2->isChecked() ? "全通り" : chosenList(OddsWindow.SelUma2);
        const QString row3 = chkA3->isChecked() ? "全通り" : chosenList(OddsWindow.SelUma3);
        // In the three nagasi cases the fixed horse is NagasiUma and the partners come from row 2.
        const QString fixed = " " + QString::number(OddsWindow.NagasiUma) + " ";
        switch (m) {
        case SanTanMethod::Nagasi1:
            title += "　１着：" + fixed + "　相手：" + row2;
            break;
        case SanTanMethod::Nagasi2:
            title += "　２着：" + fixed + "　相手：" + row2;
            break;
        case SanTanMethod::Nagasi3:
            title += "　３着：" + fixed + "　相手：" + row2;
            break;
        case SanTanMethod::Box:
            title += "　馬番：" + row1;
            break;
        case SanTanMethod::Formation:
            title += "　１着：" + row1 + "　２着：" + row2 + "　３着：" + row3;
            break;
        }
    }
    p.Print(title);
    p.setFontBold(false);
    p.Print();
}
