// The first page of a detail sheet: header, silks block, number and mark, profile,
// pedigree and the statistics tables.
#include "print/detail/frmMeisaiPrint.h"

#include "access/NameLookups.h"
#include "access/SharedState.h"
#include "card/CardState.h"
#include "card/CardText.h"
#include "card/MainView.h"
#include "platform/printer/Printer.h"
#include "platform/text/Text.h"
#include "platform/ui/PictureBox.h"
#include "print/detail/DetailSheetText.h"
#include "silks/SilksPalette.h"
#include "silks/SilksParser.h"
#include "silks/SilksRenderer.h"
#include "silks/basSyobu1.h"

#include <QCheckBox>

#include <algorithm>
#include <iterator>
#include <cmath>
#include <vector>

namespace {

// Fill colour of the profile label column and the statistics head strips.
constexpr long kLabelYellow = 0xC0FFFF;

// The rules between the columns of a statistics table, from its left edge (twips), and
// the heads of the columns right of the first; a head stands 20 twips right of its rule,
// as the first does right of the edge.
constexpr double kTableRules[] = {400, 750, 1100, 1450, 1850, 2270};
constexpr const char* kTableHeads[] = {"１着", "２着", "３着", "着外", "合計", "連対率"};
constexpr double kHeadInset = 20;

// The name of a code value in the given table, by name number.
QString code(const char* table, const QString& value, int name)
{
    return CodeConv.GetCodeName(QLatin1String(table), value, name);
}

ShownRace shown()
{
    return mainView() ? mainView()->shownRace() : ShownRace{};
}

void setFace(Printer& p, const char* name, double size, bool bold = false)
{
    p.setFontName(QString::fromUtf8(name));
    p.setFontSize(size);
    p.setFontBold(bold);
}

// Moves the cursor to x, y and prints there.
void printAt(Printer& p, double x, double y, const QString& text, PrintEnd end)
{
    p.setCurrentX(x);
    p.setCurrentY(y);
    p.Print(text, end);
}

// The silks of registrant n as the list holds them; none beyond the list, never those of
// the last registrant it holds.
QString registrantSilks(int n)
{
    return n >= 1 && n <= kTokuMaxNum ? TokuFuku[n] : QString();
}

// Rounds to three decimals: 0.66666 gives 0.667.
double round3(double v)
{
    return std::round(v * 1000) / 1000;
}

// "###.000" for a rate, "######0" for none, right-aligned in 7.
QString rateText(double v)
{
    // 0 prints as "0". A rate drops its leading zero: 0.5 gives "   .500" and 1 gives "  1.000".
    QString t = v == 0 ? QStringLiteral("0") : QString::number(v, 'f', 3);
    if (t.startsWith(QStringLiteral("0.")))
        t.remove(0, 1);
    return t.rightJustified(7, QLatin1Char(' '));
}

} // namespace

void frmMeisaiPrint::Header_Print()
{
    const ShownRace s = shown();
    setFace(prn, "ＭＳ Ｐゴシック", 10);
    // The page heading starts at the top edge. Each size-7 empty line after a heading line adds a
    // small gap.
    printAt(prn, 500, 0, s.txtYMD + "  ", PrintEnd::StayOnLine);
    prn.Print(s.txtKaisai + "  ");
    prn.setFontSize(7);
    prn.Print();
    setFace(prn, "ＭＳ Ｐ明朝", 12, true);
    prn.setCurrentX(500);
    prn.Print(s.txtRno + "  ", PrintEnd::StayOnLine);
    prn.Print(s.txtRnm, PrintEnd::StayOnLine);
    prn.setFontSize(8);
    prn.setFontBold(false);
    // The third name line drops 50 twips below the race name, set in a smaller size on the same
    // line.
    prn.setCurrentY(prn.CurrentY() + 50);
    prn.Print("    " + s.txtRnm3 + " ", PrintEnd::StayOnLine);
    prn.Print(code("2009", NowRace.TrackCD, 2) + NowRace.Kyori + "ｍ", PrintEnd::StayOnLine);
    prn.setFontSize(7);
    prn.Print();
}

void frmMeisaiPrint::Fuku_Print(int i)
{
    // Outline of the silks block. The picture is painted 20 twips inside it.
    prn.Line(580, 740, 1300, 1650, LineKind::Box);
    PictureBox block(53, 69, 0xFFFFFF);
    // When printing all registrants, silks are drawn from the loaded list, with "・" made "，" and
    // an empty entry taken as "白". The 49-pixel drawing lands 20 pixels down in the 69-pixel
    // block.
    if (CardKubun == "T" && chkAll->isChecked()) {
        FukuStr = registrantSilks(i);
        FukuStr.replace(QStringLiteral("・"), QStringLiteral("，"));
        if (FukuStr.isEmpty())
            FukuStr = QStringLiteral("白");
        PictureBox scratch(53, 49, CardBackColor);
        FukuDisp2(scratch);
        Pic_Copy(block, 0, 20, 53, 49, scratch, 0, 0, SRCCOPY);
    } else if (mainView()) {
        // Other cards copy the slot's silks from the main card's canvas, with columns 55 pixels
        // apart. Direction 1 counts from the right, so slot 3 is at 941 - 110 = 831; otherwise
        // slot 3 is at 6 + 110 = 116.
        const int n = CardKubun == "T" ? SelUmaban : i;
        const int x = CardDirection == 1 ? 941 - 55 * (n - 1) : 6 + 55 * (n - 1);
        Pic_Copy(block, 0, 0, 53, 69, mainView()->cardCanvas(), x, 65, SRCCOPY);
    }
    // The 53 × 69 pixel block is scaled to 684 × 876 twips. Without a main view and outside the
    // list case, it stays white.
    prn.PaintPicture(block.image(), 600, 750, 684, 876);
}

void frmMeisaiPrint::Umaban_Print(int i)
{
    // The face is set even when no number is printed.
    setFace(prn, "ＭＳ ゴシック", 16);
    if (CardKubun != "1" && CardKubun != "T")
        printAt(prn, 1700, 1000, alignedNumber(QString::number(i), 2), PrintEnd::StayOnLine);
}

void frmMeisaiPrint::Kigo_Print()
{
    struct Place {
        double textY, circleY, boxTop, boxBottom;
    };
    // Positions by mark count: one mark is centred, two are split around the centre, and three are
    // stacked 260 twips apart. Row 0 is empty, so an empty mark prints nothing.
    static constexpr Place kPlaces[4][3] = {
        {},
        {{1050, 1150, 1040, 1250}},
        {{920, 1020, 910, 1120}, {1180, 1280, 1170, 1380}},
        {{790, 890, 780, 990}, {1050, 1150, 1040, 1250}, {1310, 1410, 1300, 1510}},
    };
    const RunnerMark mark = runnerMark(NowUma.UmaKigoCD);
    const int count = static_cast<int>(mark.text.size());
    setFace(prn, "ＭＳ 明朝", 10);
    for (int k = 0; k < count; ++k) {
        const Place& at = kPlaces[count][k];
        printAt(prn, 2200, at.textY, mark.text.mid(k, 1), PrintEnd::StayOnLine);
        // Frame digit "1" draws a circle of radius 130 around the character. Any other digit draws
        // a box.
        if (mark.frames[k] == QLatin1Char('1'))
            prn.Circle(2300, at.circleY, 130);
        else
            prn.Line(2180, at.boxTop, 2420, at.boxBottom, LineKind::Box);
    }
}

void frmMeisaiPrint::Profile_Print(int i)
{
    const bool registrant = CardKubun == "T";
    // Names: the English name above the horse name, the meaning below.
    QString english;
    if (UmaFound) {
        // The English name is cut before its first "(": "NAME (IRE)" gives "NAME".
        const int paren = UmaInfo.BameiEng.indexOf(QLatin1Char('('));
        english = trimBlanks(paren < 0 ? UmaInfo.BameiEng : UmaInfo.BameiEng.left(paren));
    }
    setFace(prn, "ＭＳ ゴシック", 8);
    printAt(prn, 2750, 800, english, PrintEnd::EndLine);
    setFace(prn, "ＭＳ ゴシック", 16, true);
    printAt(prn, 2700, 1000, trimBlanks(NowUma.Bamei), PrintEnd::StayOnLine);
    Origin_Read(NowUma.KettoNum);
    setFace(prn, "ＭＳ ゴシック", 8);
    printAt(prn, 2800, 1450, OriginText, PrintEnd::EndLine);

    // Sex and age, weight and jockey.
    if (registrant)
        NowUma.Barei = QString::number(static_cast<long long>(Val(TokuYear) - Val(UmaInfo.BirthDate.Year)));
    setFace(prn, "ＭＳ 明朝", 12);
    printAt(prn, 4900, 1900, code("2202", NowUma.SexCD, 4) + alignedNumber(NowUma.Barei, 2) + "歳",
            PrintEnd::StayOnLine);
    prn.setCurrentX(prn.CurrentX() + 300);
    if (registrant) {
        QString weight = weightText(NowUma.Futan);
        // A weight of "00" is shown as a full-width blank.
        if (weight == "00")
            weight = QStringLiteral("　");
        prn.Print("   " + weight);
    } else {
        // Race runners take the apprentice mark, weight and jockey from the card's slot arrays.
        prn.Print(UmaMinarai[i], PrintEnd::StayOnLine);
        prn.Print(weightText(UmaFutan[i]), PrintEnd::StayOnLine);
        prn.Print("  " + UmaKisyu[i]);
    }

    // The frame, then the rows.
    prn.setFillStyle(0);
    prn.setFillColor(kLabelYellow);
    // The label column, from 500 to 1270, is filled first. The heavy outline and the rules are
    // drawn over it, with the rule at 2620 under the first four rows.
    prn.Line(500, 1855, 1270, 3700, LineKind::Box);
    prn.setFillStyle(1);
    prn.setDrawWidth(2);
    prn.Line(500, 1855, 4500, 3700, LineKind::Box);
    prn.setDrawWidth(1);
    prn.Line(1270, 1855, 1270, 3700);
    prn.Line(500, 2620, 4500, 2620);

    setFace(prn, "ＭＳ Ｐ明朝", 9);
    prn.setCurrentY(1900);
    // Each row prints its label at 520 and its value at 1300, then ends the line.
    auto row = [this](const char* label, const QString& value) {
        prn.setCurrentX(520);
        prn.Print(QString::fromUtf8(label), PrintEnd::StayOnLine);
        prn.setCurrentX(1300);
        prn.Print(value);
    };
    Chokyo_Read(NowUma.ChokyosiCode);
    const QString affiliation =
        trimBlanks(ChokyoSyotai).isEmpty() ? code("2301", NowUma.TozaiCD, 3) : trimBlanks(ChokyoSyotai);
    row("調教師", trimBlanks(affiliation + "・" + ChokyoName.left(16)));
    row("馬主", trimBlanks((registrant ? UmaInfo.BanusiName : NowUma.BanusiName).left(18)));
    if (registrant) {
        // A registrant's silks come from the loaded list: slot i when printing all, otherwise the
        // registrant shown.
        const int n = chkAll->isChecked() ? i : static_cast<int>(Val(TokuUmaNum));
        row("服色", trimBlanks(registrantSilks(n)).left(18));
    } else {
        row("服色", UmaFuku[i].left(18));
    }
    row("生産者", UmaFound ? trimBlanks(UmaInfo.BreederName.left(18)) : QString());
    row("毛色", code("2203", registrant ? UmaInfo.KeiroCD : NowUma.KeiroCD, 1));
    // Without a master row, only the birth date label is printed and the amounts are left out.
    if (!UmaFound) {
        prn.setCurrentX(520);
        prn.Print("生年月日", PrintEnd::StayOnLine);
        return;
    }
    const DateParts& b = UmaInfo.BirthDate;
    row("生年月日", b.Year.isEmpty() ? QString()
                                     : b.Year + "年" + alignedNumber(b.Month, 2) + "月" + alignedNumber(b.Day, 2) + "日");
    row("産地", UmaInfo.SanchiName);
    // The amount rows are set in the fixed face, which keeps their amounts aligned; their
    // labels are condensed to the width that the face of the rows above gives them, so that
    // the label column reads as one.
    auto amountRow = [this](const char* label, const QString& value, PrintEnd end) {
        const QString text = QString::fromUtf8(label);
        // The label's room is measured in the proportional face and the label is then fitted into
        // it in the fixed face, so the amount starts where it would under the rows above.
        prn.setFontName(QStringLiteral("ＭＳ Ｐ明朝"));
        const double room = prn.TextWidth(text);
        prn.setFontName(QStringLiteral("ＭＳ 明朝"));
        prn.setCurrentX(520);
        prn.PrintFit(text, room, PrintEnd::StayOnLine);
        prn.setCurrentX(1300);
        prn.Print(value, end);
    };
    // Race kinds "18" and "19" take the obstacle earned money. All others take the flat figure.
    const bool jump = NowRace.SyubetuCD == "18" || NowRace.SyubetuCD == "19";
    // The class label follows on the same line, after "ｸﾗｽ:".
    amountRow("収得賞金", yenText(Val(jump ? UmaInfo.RuikeiSyutokuSyogai : UmaInfo.RuikeiSyutokuHeichi)) + "　ｸﾗｽ:",
              PrintEnd::StayOnLine);
    prn.Print(classLabel(NowUma.UmaKigoCD, NowRace.SyubetuCD, UmaInfo));
    amountRow("本賞金", yenText(Val(UmaInfo.RuikeiHonsyoHeiti) + Val(UmaInfo.RuikeiHonsyoSyogai)), PrintEnd::EndLine);
    amountRow("付加賞金", yenText(Val(UmaInfo.RuikeiFukaHeichi) + Val(UmaInfo.RuikeiFukaSyogai)), PrintEnd::EndLine);
}

void frmMeisaiPrint::Ketto_Print()
{
    struct Place {
        double x, y;   // y < 0: the line below the entry before
        bool shortened;
    };
    // Entries 1 and 2 fill the first column, 3 to 6 the second and 7 to 14 the third. A y of -1
    // keeps the cursor on the line after the entry before.
    static constexpr Place kPlaces[15] = {
        {},
        {4900, 2500, true}, {4900, 3250, true}, {6800, 2350, true}, {6800, 2700, true}, {6800, 3050, true},
        {6800, 3400, true}, {8600, 2250, false}, {8600, -1, false}, {8600, -1, false}, {8600, -1, false},
        {8600, -1, false}, {8600, -1, false}, {8600, -1, false}, {8600, -1, false},
    };
    prn.setFontName(QStringLiteral("ＭＳ Ｐ明朝"));
    for (int e = 1; e <= 14; ++e) {
        const Place& at = kPlaces[e];
        prn.setFontSize(9);
        prn.setCurrentX(at.x);
        if (at.y >= 0)
            prn.setCurrentY(at.y);
        // Odd entries are printed in bold.
        prn.setFontBold(e % 2 == 1);
        const QString name = UmaInfo.Ketto3Info[e].Bamei;
        // A name counts as long when its first character takes two bytes and it has more than 10
        // characters. It is then printed at size 8, and in the first two columns it is cut to 11
        // characters.
        const bool longName = !name.isEmpty() && lenB(name.left(1)) == 2 && name.size() > 10;
        if (longName) {
            prn.setFontSize(8);
            prn.Print(trimBlanks(at.shortened ? name.left(11) : name));
        } else {
            prn.Print(trimBlanks(name));
        }
    }
    prn.setFontBold(false);
    prn.setDrawWidth(2);
    // The grid is drawn after the names: column rules at 6780 and 8580, and row rules splitting
    // the columns into 2, 4 and 8 cells.
    prn.Line(4880, 2205, 10500, 3700, LineKind::Box);
    prn.setDrawWidth(1);
    prn.Line(6780, 2205, 6780, 3700);
    prn.Line(8580, 2205, 8580, 3700);
    prn.Line(4880, 2980, 10500, 2980);
    prn.Line(6780, 2610, 10500, 2610);
    prn.Line(6780, 3330, 10500, 3330);
}

void frmMeisaiPrint::tableFrame(double left)
{
    prn.setFillStyle(0);
    prn.setFillColor(kLabelYellow);
    // A 2900-twip-wide table: the head strip from 3965 to 4185 and three data rows down to 4730.
    prn.Line(left, 3965, left + 2900, 4185, LineKind::Box);
    prn.setFillStyle(1);
    prn.setDrawWidth(2);
    prn.Line(left, 3965, left + 2900, 4730, LineKind::Box);
    prn.setDrawWidth(1);
    for (double y : {4185, 4355, 4540})
        prn.Line(left, y, left + 2900, y);
    for (double dx : kTableRules)
        prn.Line(left + dx, 3965, left + dx, 4730);
}

// The head row of a table in the font in force, each head in its own column; the next
// line begins below it.
void frmMeisaiPrint::tableHeads(double left, const QString& first)
{
    printAt(prn, left + kHeadInset, 4000, first, PrintEnd::StayOnLine);
    for (std::size_t k = 0; k < std::size(kTableRules); ++k)
        printAt(prn, left + kTableRules[k] + kHeadInset, 4000, QString::fromUtf8(kTableHeads[k]),
                k + 1 < std::size(kTableRules) ? PrintEnd::StayOnLine : PrintEnd::EndLine);
}

void frmMeisaiPrint::tableRow(int r, const QString& c1, const QString& c2, const QString& c3, const QString& c4,
                              const QString& c5, const QString& c6)
{
    auto& row = SeisekiTbl[r];
    row[1] = Val(c1);
    row[2] = Val(c2);
    row[3] = Val(c3);
    // Column 4 sums the last three counts. For example, "2","1","0","3","1","0" gives 2, 1, 0, 4,
    // a total of 7 and a rate of 3 / 7 = 0.429.
    row[4] = std::trunc(Val(c4) + Val(c5) + Val(c6));
    row[5] = row[4] + std::trunc(Val(c1)) + std::trunc(Val(c2)) + std::trunc(Val(c3));
    row[6] = row[5] == 0 ? 0 : round3((row[1] + row[2]) / row[5]);
}

void frmMeisaiPrint::tableRowPrint(int r, double left)
{
    const auto& row = SeisekiTbl[r];
    // Each count is right-aligned in 4 characters of the fixed face, starting 300 twips into the
    // table. The total stands a further 50 twips right.
    auto count = [](double v) { return QString::number(std::llround(v)).rightJustified(4, QLatin1Char(' ')); };
    prn.setCurrentX(left + 300);
    prn.setFontName(QStringLiteral("ＭＳ 明朝"));
    for (int c = 1; c <= 4; ++c)
        prn.Print(count(row[c]), PrintEnd::StayOnLine);
    prn.setCurrentX(prn.CurrentX() + 50);
    prn.Print(count(row[5]), PrintEnd::StayOnLine);
    prn.Print(rateText(row[6]));
}

void frmMeisaiPrint::Seiseki_Print()
{
    // The career: all races, central races, and the difference.
    tableFrame(500);
    SeisekiTbl = {};
    const auto& sogo = UmaInfo.SogoChakukaisu;
    const auto& chuo = UmaInfo.ChuoChakukaisu;
    tableRow(1, sogo[1], sogo[2], sogo[3], sogo[4], sogo[5], sogo[6]);
    tableRow(2, chuo[1], chuo[2], chuo[3], chuo[4], chuo[5], chuo[6]);
    for (int c = 1; c <= 5; ++c)
        SeisekiTbl[3][c] = SeisekiTbl[1][c] - SeisekiTbl[2][c];
    SeisekiTbl[3][6] = std::trunc(SeisekiTbl[3][5]) == 0
                           ? 0
                           : round3((SeisekiTbl[3][1] + SeisekiTbl[3][2]) / std::trunc(SeisekiTbl[3][5]));
    // Kako_Print counts the past runs down from this all-races total.
    careerTotal = static_cast<int>(SeisekiTbl[1][5]);
    setFace(prn, "ＭＳ Ｐ明朝", 9);
    tableHeads(500, QStringLiteral("合計"));
    for (const char* label : {"総合", "中央", "地外"}) {
        prn.setCurrentX(520);
        prn.Print(QString::fromUtf8(label));
    }
    // The labels have moved the cursor down. Going back to the head line and ending it lines the
    // first row up with the first label.
    prn.setCurrentY(4000);
    prn.Print();
    for (int r = 1; r <= 3; ++r)
        tableRowPrint(r, 500);

    // Today's surface by direction.
    tableFrame(3800);
    SeisekiTbl = {};
    // Row 4 is skipped. Each of rows 1 to 3 and 5 to 7 is filled from the matching record of the
    // horse row.
    for (int k : {1, 2, 3, 5, 6, 7}) {
        const auto& ba = UmaInfo.BaChakukaisu[k];
        tableRow(k, ba[1], ba[2], ba[3], ba[4], ba[5], ba[6]);
    }
    setFace(prn, "ＭＳ Ｐ明朝", 9);
    tableHeads(3800, QStringLiteral("馬場"));
    struct Surface {
        const char* group;
        std::vector<std::pair<const char*, int>> rows;
    };
    static const Surface kSurfaces[] = {
        {"0", {{"芝直", 1}, {"芝右", 2}, {"芝左", 3}}},
        {"1", {{"ダ右", 5}, {"ダ左", 6}}},
        {"2", {{"障害", 7}}},
    };
    // Only the rows for today's surface group are labelled and printed. A group not in the list
    // leaves just the frame and the heads.
    const QString group = code("2009", NowRace.TrackCD, 5);
    const Surface* surface = nullptr;
    for (const Surface& s : kSurfaces)
        if (group == QLatin1String(s.group))
            surface = &s;
    if (surface)
        for (const auto& [label, r] : surface->rows) {
            prn.setCurrentX(3820);
            prn.Print(QString::fromUtf8(label));
        }
    prn.setCurrentY(4000);
    prn.Print();
    if (surface)
        for (const auto& [label, r] : surface->rows)
            tableRowPrint(r, 3800);
}
