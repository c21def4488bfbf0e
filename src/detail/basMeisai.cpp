/*
 * Fills the runner detail window for the selected runner from shared state: the header picture,
 * the profile labels, the result-count grids and the past-performance list. Meisai_Disp reads the
 * runner into NowUma with a reader chosen by CardKubun, then reads the horse master into UmaInfo
 * and sets UmaFound. It resets the window and then runs the header, odds and profile steps. The
 * master-only steps run only when UmaFound is true. Kako_Edit then rewrites the KAKO table in a
 * transaction, with rest rows and race rows newest first, binds the grid to it and tints it.
 * Joken_Init prepares the captions and the highlighted rows of the four count grids. Database
 * errors leave the window in its no-data state and are rethrown.
 */
#include "detail/basMeisai.h"

#include "access/GradeEdit.h"
#include "access/HorseReader.h"
#include "access/NameLookups.h"
#include "access/RaceReaders.h"
#include "access/RunnerReaders.h"
#include "access/SharedState.h"
#include "card/CardState.h"
#include "card/CardLayout.h"
#include "card/MainView.h"
#include "detail/frmMeisai.h"
#include "access/MainState.h"
#include "platform/db/Recordset.h"
#include "platform/text/Text.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/PictureView.h"
#include "silks/SilksRenderer.h"
#include "silks/basSyobu1.h"

#include <QCheckBox>
#include <QDate>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include <cmath>
#include <exception>

namespace {

constexpr long kBlue = 0xFF0000;
constexpr long kBlack = 0x000000;

long long wholeValue(const QString& text)
{
    // Any fraction that Val returns is dropped by the cast toward zero.
    return static_cast<long long>(Val(text));
}

QString twoDigits(int n)
{
    return QString::number(n).rightJustified(2, QLatin1Char('0'));
}

QString code(const char* table, const QString& value, int name)
{
    return CodeConv.GetCodeName(QLatin1String(table), value, name);
}

// Text order without regard to letter case, as the fill compares.
int compareText(const QString& a, const QString& b)
{
    return QString::compare(a, b, Qt::CaseInsensitive);
}

// ---- header picture ----

// The runner number, the mark icons, the English name, the name, sex and age. May set
// UmaFound to false for a registrant of a local or foreign horse.
void headerFirstPart(frmMeisai& w)
{
    PictureBox& pic = w.picDtlBox;
    const PictureBox& marks = mainView()->markPicture();
    // Card kinds "T" and "1" print no runner number. Instead the pen moves right by 40, so the
    // later parts keep their place.
    const bool numbered = CardKubun != "T" && CardKubun != "1";
    pic.setForeColor(kBlack);
    pic.setCurrentX(60);
    pic.setCurrentY(15);
    pic.setFontSize(16);
    pic.setFontBold(true);
    if (numbered)
        pic.Print(QString::number(SelUmaban).rightJustified(2), PrintEnd::StayOnLine);
    else
        pic.setCurrentX(pic.CurrentX() + 40);
    pic.setCurrentX(pic.CurrentX() + 10);
    pic.setCurrentY(18);

    QString mark = NowUma.UmaKigoCD;
    // For a registrant without a horse master, running-style kind "1" or "2" picks the mark code
    // to draw.
    if (CardKubun == "T" && !UmaFound) {
        if (NowUma.KyakusituKubun == "1")
            mark = "21";
        else if (NowUma.KyakusituKubun == "2")
            mark = "26";
    }
    const std::vector<MarkCell> cells = markCells(mark);
    // Up to three 15-pixel icons are drawn at these offsets. The pen then advances by
    // advance[count]: two icons move it 25.
    static constexpr int offsets[] = {0, 16, 31};
    static constexpr int advance[] = {0, 10, 25, 40};
    const int x = static_cast<int>(pic.CurrentX());
    for (std::size_t k = 0; k < cells.size() && k < 3; ++k)
        pic.BitBlt(x + offsets[k], 18, 15, 15, marks, cells[k].x, cells[k].y, SRCAND);
    pic.setCurrentX(pic.CurrentX() + advance[std::min<std::size_t>(cells.size(), 3)]);

    // The range test compares text, not numbers. A one-character code such as "3" also falls
    // between "21" and "59".
    if (CardKubun == "T" && compareText(NowUma.UmaKigoCD, "21") >= 0 && compareText(NowUma.UmaKigoCD, "59") <= 0)
        UmaFound = false;

    QString english;
    if (UmaFound) {
        english = UmaInfo.BameiEng.left(60);
        // A "(JPN" suffix is cut off the English name: "ABC(JPN)" shows "ABC". Other countries
        // keep their suffix.
        const int open = english.indexOf('(');
        if (open >= 0 && english.mid(open + 1, 3).compare("JPN", Qt::CaseInsensitive) == 0)
            english = english.left(open);
    }
    const int x0 = static_cast<int>(pic.CurrentX());
    pic.setCurrentX(x0 + 15);
    pic.setCurrentY(1);
    pic.setFontSize(9);
    pic.setFontBold(false);
    pic.Print(trimBlanks(english));

    const QString name = trimBlanks(NowUma.Bamei);
    pic.setCurrentX(x0 + 10);
    pic.setCurrentY(15);
    // Names longer than 11 characters print at 14 points so that they fit before the sex and age.
    pic.setFontSize(name.size() > 11 ? 14 : 16);
    pic.setFontBold(true);
    pic.Print(name, PrintEnd::StayOnLine);
    pic.setFontSize(9);
    pic.setFontBold(false);
    MeisaiBamei = name;

    if (CardKubun == "T") {
        const QString birthYear = UmaFound ? UmaInfo.BirthDate.Year : NowUma.KettoNum.left(4);
        // The age is TokuYear minus the birth year, for example 2024 − 2021 gives "3". An unknown
        // birth year "0000" shows a blank.
        NowUma.Barei = birthYear == "0000" ? " " : QString::number(wholeValue(TokuYear) - wholeValue(birthYear));
    }
    QString sexAge;
    // A registrant without a master and of running-style kind "1" or "2" prints no sex or age.
    if (!(CardKubun == "T" && (NowUma.KyakusituKubun == "1" || NowUma.KyakusituKubun == "2") && !UmaFound)) {
        bool number = false;
        // A numeric age loses its leading zeros ("03" gives "3"). Other text is printed as it
        // stands.
        NowUma.Barei.trimmed().toInt(&number);
        const QString age = number ? plainNumber(NowUma.Barei) : NowUma.Barei;
        sexAge = code("2202", NowUma.SexCD, 4) + age.rightJustified(2) + "歳";
    }
    pic.setCurrentX(450);
    pic.setFontSize(12);
    pic.Print(sexAge, PrintEnd::StayOnLine);
}

QString weightText(const QString& v)
{
    // "550" gives "55" and "555" gives "55.5", so a zero tenths digit is dropped.
    return v.mid(2, 1) != "0" ? v.left(2) + "." + v.mid(2, 1) : v.left(2);
}

// The carried weight with the apprentice mark, and the jockey; blue where changed.
void headerSecondPart(frmMeisai& w)
{
    PictureBox& pic = w.picDtlBox;
    pic.setCurrentX(500);
    pic.setCurrentY(15);
    pic.setFontSize(12);
    if (CardKubun == "T") {
        QString weight = weightText(NowUma.Futan);
        // "000" becomes "00" and is shown as a full-width blank.
        if (weight == "00")
            weight = "　";
        pic.Print(weight + "   ");
    } else {
        // Up to DataKubun "4", the runner is compared with the card's own arrays. Later kinds
        // compare each Before field, where "0", "000" and "00000" mean that there was no earlier
        // value.
        const bool early = compareText(NowUma.DataKubun, "4") <= 0;
        const QString mark = UmaMinarai[SelUmaban];
        const bool markChanged = early ? code("2303", NowUma.MinaraiCD, 1) != mark
                                       : NowUma.MinaraiCD != NowUma.MinaraiCDBefore && NowUma.MinaraiCDBefore != "0";
        const bool weightChanged = early ? UmaFutan[SelUmaban] != NowUma.Futan
                                         : NowUma.FutanBefore != "000" && NowUma.FutanBefore != NowUma.Futan;
        pic.setForeColor(markChanged || weightChanged ? kBlue : kBlack);
        pic.Print(mark + "   ", PrintEnd::StayOnLine);
        // The weight printed is the card's UmaFutan value. The colour shows whether NowUma differs
        // from it.
        pic.Print(weightText(UmaFutan[SelUmaban]), PrintEnd::StayOnLine);
        const bool jockeyChanged = early ? UmaKisyuCode[SelUmaban] != NowUma.KisyuCode
                                         : NowUma.KisyuCodeBefore != "00000";
        pic.setForeColor(jockeyChanged ? kBlue : kBlack);
        pic.Print(" " + UmaKisyu[SelUmaban] + " ");   // a blank between the weight and the jockey
    }
    pic.setForeColor(kBlack);
    pic.setFontSize(9);
    w.picDtl->Refresh();
}

// ---- profile ----

QString yenText(double hundreds)
{
    // Amounts arrive in hundreds of yen. 12345.67 becomes 1234567 and then "1,234,567", with
    // commas placed from the right that stop before a minus sign, padded to 14 places and followed
    // by 円.
    QString digits = QString::number(static_cast<long long>(std::llround(hundreds * 100)));
    for (int at = digits.size() - 3; at > 0 && digits[at - 1] != '-'; at -= 3)
        digits.insert(at, ',');
    return digits.rightJustified(14) + "円";
}

QString classLabel()
{
    const QString& kind = NowRace.SyubetuCD;
    // Obstacle races (kinds "18" and "19") use only count [7][1]: zero gives 障害未勝利, anything else
    // gives 障害ＯＰ.
    if (kind == "18" || kind == "19")
        return Val(UmaInfo.BaChakukaisu[7][1]) == 0 ? "障害未勝利" : "障害ＯＰ";
    // e is the flat earnings divided by 100. For e = 800, kind "11" gives オープン and other kinds
    // give 2勝C.
    const double e = Val(UmaInfo.RuikeiSyutokuHeichi) / 100;
    if (e == 0) {
        if (kind == "11" || kind == "12")
            return UmaInfo.RaceCount == "000" ? "未出走" : "未勝利";
        return "1勝C(未勝利)";
    }
    if (e <= 500)
        return "1勝C";
    if (e <= 1000)
        return kind == "11" ? "オープン" : "2勝C";
    if (e <= 1600)
        return kind == "11" || kind == "12" ? "オープン" : "3勝C";
    return "オープン";
}

void setColor(QLabel* label, long color)
{
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, QColor(toQRgb(color)));
    label->setPalette(p);
}

void kihonFirstHalf(frmMeisai& w)
{
    w.lblSexCD->setText(" " + code("2202", NowUma.SexCD, 4));
    w.lblBarei->setText(" " + rightNumber(NowUma.Barei, 2) + "歳");
    // The class is added only with a horse master and a mark code other than "27" or "26".
    if (UmaFound && NowUma.UmaKigoCD != "27" && NowUma.UmaKigoCD != "26")
        w.lblBarei->setText(w.lblBarei->text() + "・" + classLabel());
    w.lblKeiroCD->setText(" " + code("2203", CardKubun == "T" ? UmaInfo.KeiroCD : NowUma.KeiroCD, 1));
    for (QLabel* l : {w.lblBirthDate, w.lblSanchiName, w.lblSyutoku, w.lblHonsyo, w.lblFuka})
        l->clear();
    if (UmaFound) {
        const DateParts& b = UmaInfo.BirthDate;
        if (!b.Year.isEmpty())
            w.lblBirthDate->setText(" " + b.Year + "年" + rightNumber(b.Month, 2) + "月" + rightNumber(b.Day, 2) + "日");
        w.lblSanchiName->setText(" " + UmaInfo.SanchiName);
        const bool obstacle = NowRace.SyubetuCD == "18" || NowRace.SyubetuCD == "19";
        w.lblSyutoku->setText(yenText(Val(obstacle ? UmaInfo.RuikeiSyutokuSyogai : UmaInfo.RuikeiSyutokuHeichi)));
        w.lblHonsyo->setText(yenText(Val(UmaInfo.RuikeiHonsyoHeiti) + Val(UmaInfo.RuikeiHonsyoSyogai)));
        w.lblFuka->setText(yenText(Val(UmaInfo.RuikeiFukaHeichi) + Val(UmaInfo.RuikeiFukaSyogai)));
    }

    const QString affiliation = code("2301", NowUma.TozaiCD, 3);
    Chokyo_Read(NowUma.ChokyosiCode);
    // A blank ChokyoSyotai falls back to the affiliation name. When both parts are empty, the
    // result " ・" is cleared.
    WorkStr = " " + (trimBlanks(ChokyoSyotai).isEmpty() ? affiliation : ChokyoSyotai) + "・" + ChokyoName;
    if (WorkStr == " ・")
        WorkStr.clear();
    w.lblChokyosiName->setText(WorkStr);
    w.lblBanusiName->setText(" " + trimBlanks(CardKubun == "T" ? UmaInfo.BanusiName : NowUma.BanusiName));

    if (CardKubun != "T") {
        const QString silks = trimBlanks(NowUma.Fukusyoku);
        // When the silks differ from the card's UmaFuku entry, the card's text is shown in blue.
        const bool changed = silks != UmaFuku[SelUmaban];
        w.lblFukusyoku->setText(" " + (changed ? UmaFuku[SelUmaban] : silks));
        setColor(w.lblFukusyoku, changed ? kBlue : kBlack);
    } else {
        const int n = static_cast<int>(wholeValue(TokuUmaNum));
        // Only entries 1 to 300 of TokuFuku are read. Any other number shows a blank.
        w.lblFukusyoku->setText(" " + (n >= 1 && n <= 300 ? TokuFuku[n] : QString()));
    }
}

void kihonSecondHalf(frmMeisai& w)
{
    w.lblBreederName->setText(" " + trimBlanks(UmaInfo.BreederName).left(25));
    Origin_Read(NowUma.KettoNum);
    QString origin = OriginText;
    // An origin longer than 25 characters breaks onto an indented second line.
    if (origin.size() > 25)
        origin = origin.left(25) + "\n  " + origin.mid(25);
    w.lblOrigin->setText(" " + origin);
    // Pedigree labels 0 to 14 take Ketto3Info[1..14]. The first two are preceded by two line
    // breaks, the next four by one and the rest by a blank.
    for (int i = 0; i < 14; ++i) {
        const QString name = trimBlanks(UmaInfo.Ketto3Info[i + 1].Bamei);
        QString text;
        if (i <= 1) {
            text = "\n\n  " + name;
        } else if (i <= 5) {
            const QString first = toFullWidth(name.left(1)).toUpper();
            // In the second generation, a name whose first character maps to a full-width A–Z
            // letter keeps its full length. Other names are cut to 11 characters.
            const bool latin = first.size() == 1 && first[0] >= QChar(0xFF21) && first[0] <= QChar(0xFF3A);
            text = "\n  " + (latin ? name : name.left(11));
        } else {
            text = " " + name;
        }
        w.lblBamei[i]->setText(text);
    }
}

// What a fill writes only from a live horse master, emptied for a horse without one.
void clearMasterTexts(frmMeisai& w)
{
    for (QLabel* l : {w.lblBreederName, w.lblOrigin})
        l->clear();
    for (QLabel* l : w.lblBamei)
        l->clear();
    // Starting at 1 keeps the captions in row 0 and column 0.
    for (FlexGrid* g : {w.flexBaba, w.flexKyori, w.flexJyotai, w.flexSogo})
        for (int r = 1; r < g->Rows(); ++r)
            for (int c = 1; c < g->Cols(); ++c)
                g->setTextMatrix(r, c, {});
    for (QLabel* l : w.lblKyakusitu) {
        l->clear();
        l->setStyleSheet("background: #FFFFFF; border: 1px solid black;");
    }
}

// ---- results by condition ----

struct JokenGrid {
    // A pointer to member lets one table drive all four grids of the window.
    FlexGrid* frmMeisai::*grid;
    const char* captions[13];
};

const JokenGrid kJokenGrids[] = {
    {&frmMeisai::flexBaba, {" 馬場別", " 芝直", " 芝右", " 芝左", "", " ダ右", " ダ左", " 障害"}},
    {&frmMeisai::flexKyori, {" 距離別", " 芝16下", " 芝22下", " 芝22超", " ダ16下", " ダ22下", " ダ22超", ""}},
    {&frmMeisai::flexJyotai,
     {"馬場状態", " 芝良", " 芝稍", " 芝重", " 芝不", " ダ良", " ダ稍", " ダ重", " ダ不", " 障良", " 障稍", " 障重",
      " 障不"}},
    {&frmMeisai::flexSogo, {" 合　計", " 総　合", " 中　央", "地方海外"}},
};

QString rateText(long long firsts, long long seconds, long long total)
{
    if (total == 0)
        return "0";
    // The top-two rate is (firsts + seconds) / total to three places, with the leading zero
    // removed: 3 and 2 of 20 give " .250". A total of 0 or a rate of 0 gives "0".
    const double q = static_cast<double>(firsts + seconds) / static_cast<double>(total);
    if (q == 0)
        return "0";
    QString text = QString::number(q, 'f', 3);
    if (text.startsWith("0"))
        text.remove(0, 1);
    return text.rightJustified(5);
}

// Columns 1 to 6 of a row from the six counts of a group.
void writeCounts(FlexGrid& g, int row, const std::array<long long, 7>& c)
{
    // Counts 4 to 6 are shown together as 着外.
    const long long others = c[4] + c[5] + c[6];
    const long long total = c[1] + c[2] + c[3] + others;
    for (int k = 1; k <= 3; ++k)
        g.setTextMatrix(row, k, QString::number(c[k]));
    g.setTextMatrix(row, 4, QString::number(others));
    g.setTextMatrix(row, 5, QString::number(total));
    g.setTextMatrix(row, 6, rateText(c[1], c[2], total));
}

std::array<long long, 7> countsOf(const ChakukaisuRec& group)
{
    std::array<long long, 7> c{};
    for (int k = 1; k <= 6; ++k)
        c[k] = wholeValue(group[k]);
    return c;
}

void Joken_Edit(frmMeisai& w)
{
    if (!UmaFound)
        return;
    for (int r : {1, 2, 3, 5, 6, 7})
        writeCounts(*w.flexBaba, r, countsOf(UmaInfo.BaChakukaisu[r]));
    for (int r = 1; r <= 6; ++r)
        writeCounts(*w.flexKyori, r, countsOf(UmaInfo.KyoriChakukaisu[r]));
    for (int r = 1; r <= 12; ++r)
        writeCounts(*w.flexJyotai, r, countsOf(UmaInfo.JyotaiChakukaisu[r]));
    writeCounts(*w.flexSogo, 1, countsOf(UmaInfo.SogoChakukaisu));
    writeCounts(*w.flexSogo, 2, countsOf(UmaInfo.ChuoChakukaisu));
    std::array<long long, 7> local{};
    for (int k = 1; k <= 5; ++k) {
        // Row 3 is row 1 minus row 2 in each of columns 1 to 5. Its rate uses those differences,
        // with column 5 as the total.
        local[k] = wholeValue(w.flexSogo->TextMatrix(1, k)) - wholeValue(w.flexSogo->TextMatrix(2, k));
        w.flexSogo->setTextMatrix(3, k, QString::number(local[k]));
    }
    w.flexSogo->setTextMatrix(3, 6, rateText(local[1], local[2], local[5]));

    // Every running style tied at the highest non-zero count is marked.
    const std::array<bool, 4> marked = largestStyles(UmaInfo.Kyakusitu);
    for (int i = 0; i < 4; ++i) {
        w.lblKyakusitu[i]->setText(plainNumber(UmaInfo.Kyakusitu[i + 1]) + "回 ");
        w.lblKyakusitu[i]->setStyleSheet(QString("background: %1; border: 1px solid black;")
                                             .arg(marked[i] ? "#FFE0E0" : "#FFFFFF"));
    }
}

// ---- past performances ----

// Months between two dates from their years and months alone.
int monthsBetween(const QDate& later, const QDate& earlier)
{
    // Days are ignored: 31 January to 1 March counts as 2 months.
    return 12 * (later.year() - earlier.year()) + later.month() - earlier.month();
}

QDate dateOf(const QString& year, const QString& monthDay)
{
    // monthDay is four digits, month then day.
    return QDate(static_cast<int>(Val(year)), static_cast<int>(Val(monthDay.left(2))),
                 static_cast<int>(Val(monthDay.mid(2, 2))));
}

// The half-width form of a condition name, without the parts that name a sum of money.
QString cleanConditionName(QString name)
{
    auto isWideDigit = [](QChar c) { return c >= QChar(0xFF10) && c <= QChar(0xFF19); };
    // A name that starts with a full-width digit gives an empty result. The caller then keeps the
    // short name alone.
    if (!name.isEmpty() && isWideDigit(name[0]))
        return {};
    const int blank = toFullWidth(name).indexOf(QChar(0x3000));
    // Text after the first ideographic space is dropped when it begins with a full-width digit.
    if (blank >= 0 && blank + 1 < name.size() && isWideDigit(toFullWidth(name.mid(blank + 1, 1)).at(0)))
        name = name.left(blank);
    if (name.startsWith("サラ系"))
        name = name.mid(3);
    return toHalfWidth(name);
}

} // namespace

QString composedRaceName()
{
    const RaceRec& k = KakoRace;
    const QString shortName = trimBlanks(k.Ryakusyo6);
    QString name = shortName;
    // A non-empty grade makes the name "short(grade". The closing part is added further down.
    const QString grade = Grade_Edit("4", k.DataKubun, k.Year, k.KigoCD, k.GradeCD, k.Ryakusyo6);
    if (!grade.isEmpty()) {
        name = shortName + "(" + grade;
    } else {
        QString condition = code("2007", k.JyokenCD[5], 3);
        // A condition that ends with 下 loses its last two characters.
        if (condition.endsWith("下"))
            condition.chop(2);
        if (condition == "オープン")
            condition = "OP";
        if (code("2005", k.SyubetuCD, 3).startsWith("障害") && (condition == "OP" || condition == "未勝利"))
            condition = "障害" + condition;
        const QString kind = code("2005", k.SyubetuCD, 5);
        // The opening is chosen in this order: no short name gives kind and condition, DataKubun
        // "B" gives the short name alone, a known condition is appended, and otherwise the cleaned
        // condition name is used.
        if (shortName.isEmpty()) {
            name = kind + condition + "(";
        } else if (k.DataKubun == "B") {
            name = shortName + "(";
        } else if (!condition.isEmpty()) {
            name = shortName + "(" + kind + condition;
        } else {
            name = shortName + "(";
            if (!trimBlanks(k.JyokenName).isEmpty()) {
                const QString cleaned = cleanConditionName(trimBlanks(k.JyokenName));
                if (!cleaned.isEmpty())
                    name = shortName + "(" + cleaned;
            }
        }
    }
    const QString kigo = k.KigoCD;
    // The marks taken from the first letter of KigoCD are added only when the race has no short
    // name.
    if (shortName.isEmpty()) {
        const QString first = kigo.left(1);
        if (first == "A")
            name += "混";
        else if (first == "C" || first == "F" || first == "K" || first == "L")
            name += "市";
        else if (first == "M")
            name += "九";
        else if (first == "N")
            name += "国";
        if (QStringList{"D", "E", "G", "H", "J"}.contains(first))
            name += "抽";
        if (kigo == "002" || kigo == "A02")
            name += "若";
    }
    // Like the other range checks here, these compare text without regard to case, not numbers.
    auto between = [&kigo](const char* low, const char* high) {
        return compareText(kigo, QLatin1String(low)) >= 0 && compareText(kigo, QLatin1String(high)) <= 0;
    };
    if (between("020", "024") || between("A20", "A24") || between("N20", "N24"))
        name += "牝";
    else if (between("B00", "B04"))
        name += "父";
    name += code("2008", k.JyuryoCD, 3) == "H" ? "H)" : ")";
    // Empty parentheses are removed: "Name()" becomes "Name".
    if (name.endsWith("()"))
        name.chop(2);
    return name;
}

void insertKako(const QMap<QString, QString>& cells)
{
    QStringList names, marks;
    QVariantList values;
    for (auto it = cells.begin(); it != cells.end(); ++it) {
        // Column names are quoted and values are bound as parameters. QMap iterates in key order,
        // so names and values stay paired.
        names << '"' + it.key() + '"';
        marks << "?";
        values << it.value();
    }
    DataCn.Execute("INSERT INTO KAKO (" + names.join(",") + ") VALUES (" + marks.join(",") + ")", values);
}

QString kaisaiText(const Recordset& rs)
{
    const QString jyo = rs.Text("JyoCD");
    // Venue codes that sort below "A0" show kaiji, venue and nichiji. The others show the venue's
    // first name column cut to four characters.
    if (compareText(jyo, "A0") < 0)
        return rightNumber(rs.Text("Kaiji"), 2) + code("2001", jyo, 3) + rightNumber(rs.Text("Nichiji"), 2);
    return code("2001", jyo, 1).left(4);
}

QString goingText()
{
    // Turf going is used unless its code is "0", and the dirt going otherwise.
    QString going = code("2010", KakoRace.SibaBabaCD != "0" ? KakoRace.SibaBabaCD : KakoRace.DirtBabaCD, 4);
    const QString weather = code("2011", KakoRace.TenkoCD, 1);
    if (!weather.isEmpty())
        going += "(" + weather + ")";
    return going.isEmpty() ? "　" : going;
}

namespace {

QMap<QString, QString> restRow(const QString& text, const QString& ymd)
{
    // The blank placeholders fill the visible columns of a rest row.
    return {{"年月日", text}, {"開催", " "}, {"R", " "}, {"着順", " "}, {"馬番", " "}, {"YMD", ymd}};
}

QString timeText(const QString& t)
{
    // "1345" gives "1.34.5", that is minutes, seconds and tenths.
    return t.left(1) + "." + t.mid(1, 2) + "." + t.mid(3, 1);
}

} // namespace

QString cornerText(const Recordset& rs)
{
    QString text;
    for (const char* c : {"Jyuni1c", "Jyuni2c", "Jyuni3c"}) {
        // Corners with a position of 0 are skipped, and the fourth corner always takes two places.
        // For 3, 0, 5 and 4 the text is " 3- 5- 4".
        const long long n = wholeValue(rs.Text(QLatin1String(c)));
        if (n != 0)
            text += QString::number(n).rightJustified(2) + "-";
    }
    const long long last = wholeValue(rs.Text("Jyuni4c"));
    return text + (last == 0 ? QString("  ") : QString::number(last).rightJustified(2));
}

namespace {

QString winnerText(const QString& bamei1)
{
    // The first nine characters are made half-width and capped at 12. A star follows when the
    // trimmed name is longer than nine.
    QString name = toHalfWidth(bamei1.left(9));
    if (name.size() > 12)
        name = name.left(12);
    if (trimBlanks(bamei1).size() > 9)
        name += "*";
    return name;
}

} // namespace

QString marginText(const QString& d)
{
    // "+" is dropped and any other sign is kept: "-005" gives "-0.5" and "+012" gives "1.2".
    const QString sign = d.left(1) == "+" ? QString() : d.left(1);
    return sign + QString::number(wholeValue(d.mid(1, 2))) + "." + d.mid(3, 1);
}

namespace {

// One race row of the list from a result row and its race (KakoRace).
QMap<QString, QString> raceRow(const Recordset& rs, const QString& ymd, int& runNumber)
{
    QMap<QString, QString> row;
    const QString jyo = rs.Text("JyoCD");
    const QString ijyo = rs.Text("IJyoCD");
    // runNumber counts down from the newest run. Rows with IJyoCD "1" to "3" get a blank 走 and an
    // increment, so Kako_Edit's following decrement leaves the count unchanged for the next row.
    row["走"] = QString::number(runNumber);
    row["YMD"] = ymd;
    row["DataKubun"] = rs.Text("DataKubun");
    row["年月日"] = ymd;
    row["開催"] = kaisaiText(rs);
    // KakoRace_Read sets KakoRace and KakoRaceFound for the race. The columns taken from the race
    // itself are written only when it was found.
    KakoRace_Read(rs.Text("Year"), rs.Text("MonthDay"), jyo, rs.Text("RaceNum"));
    row["R"] = rightNumber(rs.Text("RaceNum"), 2);
    if (KakoRaceFound) {
        row["馬場"] = goingText();
        row["レース名"] = composedRaceName();
        row["競走条件"] = KakoRace.JyokenCD[5];
        row["頭数"] = plainNumber(KakoRace.SyussoTosu);
    }
    row["コース"] = code("2009", KakoRace.TrackCD, 2).left(1) + KakoRace.Kyori + " " + jyo;
    row["枠"] = rs.Text("Wakuban");
    row["馬番"] = plainNumber(rs.Text("Umaban"));
    row["着順"] = plainNumber(rs.Text("KakuteiJyuni"));
    // An IJyoCD other than "0", "6" or "7" replaces the finishing place with that code's name.
    if (ijyo != "0" && ijyo != "6" && ijyo != "7")
        row["着順"] = code("2101", ijyo, 2);
    if (ijyo == "1" || ijyo == "2" || ijyo == "3") {
        row["走"] = "  ";
        ++runNumber;
    }
    if (rs.Text("Ninki") != "00")
        row["人気"] = plainNumber(rs.Text("Ninki"));
    row["騎手"] = rs.Text("KisyuRyakusyo");
    row["負担"] = threeDigitTenths(rs.Text("Futan"));
    const QString time = rs.Text("Time");
    QString shownTime = time != "0000" ? timeText(time) : QString();
    if (rs.Text("RecordUpKubun") == "2")
        shownTime = "R" + shownTime;
    row["タイム"] = shownTime;
    const QString l3 = rs.Text("HaronTimeL3");
    if (l3 != "000" && l3 != "999")
        row["上3F"] = threeDigitTenths(l3);
    if (time != "0000")
        row["コーナー通過"] = cornerText(rs);
    const QString weight = rs.Text("BaTaijyu");
    if (weight != "000" && weight != "999")
        row["馬体重"] = weight;
    if (rs.Text("ZogenSa") != "999")
        row["増減"] = rs.Text("ZogenFugo") + plainNumber(rs.Text("ZogenSa"));
    if (rs.Text("Blinker") == "1")
        row["B"] = "B";
    row["1(2)着馬"] = winnerText(rs.Text("Bamei1"));
    const QString diff = rs.Text("TimeDiff");
    if (diff != "0000" && diff != "9999")
        row["秒差"] = marginText(diff);
    return row;
}

} // namespace

QString shownCourse(const QString& course)
{
    // This cuts the trailing venue code that raceRow appends to each course, so the course can be
    // compared with today's.
    const qsizetype blank = course.lastIndexOf(' ');
    return blank < 0 ? course : course.left(blank);
}

namespace {

void tintKako(FlexGrid& g)
{
    g.setRedraw(false);
    // Today's course is built the same way as the コース column, without the venue code.
    const QString todayCourse = code("2009", NowRace.TrackCD, 2).left(1) + NowRace.Kyori;
    const QString u = NowRace.JyokenCD[5];
    auto in = [](const QString& v, const char* low, const char* high) {
        return compareText(v, QLatin1String(low)) >= 0 && compareText(v, QLatin1String(high)) <= 0;
    };
    for (int r = 1; r < g.Rows(); ++r) {
        g.setCellBackColor(r, cRun, kButtonFaceColor);
        if (g.TextMatrix(r, cYmdText) == " 連　闘")
            g.setCellBackColor(r, cYmdText, kTintPink);
        if (!KaisaiJyoName.isEmpty() && g.TextMatrix(r, cKaisai).mid(2, 2) == KaisaiJyoName)
            g.setCellBackColor(r, cKaisai, kTintPink);
        const QString course = g.TextMatrix(r, cCourse);
        if (course.contains(' ') && shownCourse(course) == todayCourse) {
            g.setCellBackColor(r, cCourse, kTintPink);
            g.setCellBackColor(r, cTime, kTintPink);
        }
        const QString place = g.TextMatrix(r, cJyuni);
        if (place == "1")
            g.setCellBackColor(r, cJyuni, kTintPink);
        else if (place == "2")
            g.setCellBackColor(r, cJyuni, kTintBlue);
        else if (place == "3")
            g.setCellBackColor(r, cJyuni, kTintYellow);
        if (!g.TextMatrix(r, cName).isEmpty()) {
            const QString kubun = g.TextMatrix(r, cDataKubun);
            const QString p = g.TextMatrix(r, cJyoken);
            long tint = -1;
            // Data kinds "B" and "A" are green and the same condition is pink. When today is
            // 701–703, other conditions get no tint. When today is 999, they are yellow. For other
            // days, a past 701–703 is yellow, a past 999 is blue, and otherwise a lower code is
            // yellow and a higher code is blue.
            if (kubun == "B" || kubun == "A")
                tint = kTintGreen;
            else if (compareText(p, u) == 0)
                tint = kTintPink;
            else if (in(u, "701", "703"))
                tint = -1;
            else if (u == "999")
                tint = kTintYellow;
            else if (in(p, "701", "703"))
                tint = kTintYellow;
            else if (p == "999")
                tint = kTintBlue;
            else
                tint = compareText(p, u) < 0 ? kTintYellow : kTintBlue;
            if (tint >= 0)
                g.setCellBackColor(r, cName, tint);
        }
        if (g.TextMatrix(r, cTime).startsWith("R")) {
            g.setCellForeColor(r, cTime, 0x0000FF);
            g.setCellBackColor(r, cTime, 0xFFFFFF);
        }
    }
    g.setColAlignment(cRun, flexAlignCenterCenter);
    for (int c : {cTosu, cWaku, cUmaban, cJyuni, cNinki, cTime, cL3, cCorner, cWeight, cZogen, cDiff})
        g.setColAlignment(c, flexAlignRightCenter);
    g.setRow(0);
    g.setCol(0);
    g.setRedraw(true);
}

void Kako_Edit(frmMeisai& w)
{
    QDate previousDate = dateOf(NowRace.Year, NowRace.MonthDay);
    // The runs arrive newest first, so the runs and the rest gaps read backwards in time.
    const Recordset rs(DataCn, pastRunsSql(" ORDER BY Year DESC, MonthDay DESC"), {NowUma.KettoNum});
    if (rs.RecordCount() == 0) {
        w.flexKako->hide();
        w.lblKakoMsg->show();
        RsUma.Close();
        return;
    }
    // The runs count back from the horse's starts; never below the runs listed, so that
    // no run is numbered below 1 (without a horse master they are all there is).
    int listed = 0;
    Recordset counted = rs;
    for (counted.MoveFirst(); !counted.Eof(); counted.MoveNext()) {
        const QString ijyo = counted.Text("IJyoCD");
        if (ijyo != "1" && ijyo != "2" && ijyo != "3")
            ++listed;
    }
    int runNumber = 0;
    if (UmaFound)
        for (int k = 1; k <= 6; ++k)
            runNumber += static_cast<int>(wholeValue(UmaInfo.SogoChakukaisu[k]));
    // A master that counts 5 starts with 7 runs listed numbers from 7.
    runNumber = std::max(runNumber, listed);
    // The delete and all inserts are committed together. On a database error they are rolled back
    // and the error is rethrown.
    DataCn.BeginTrans();
    try {
        DataCn.Execute("DELETE FROM KAKO");
        Recordset runs = rs;
        bool first = true;
        for (runs.MoveFirst(); !runs.Eof(); runs.MoveNext()) {
            const QString ymd = slashDate(runs.Text("Year"), runs.Text("MonthDay"));
            const QDate date = dateOf(runs.Text("Year"), runs.Text("MonthDay"));
            if (first) {
                // Only the newest run is compared with today's race. A gap of 1 to 10 days adds
                // 連闘, unless that run's IJyoCD is "1" to "3".
                const qint64 days = date.daysTo(previousDate);
                const QString ijyo = runs.Text("IJyoCD");
                if (days <= 10 && days != 0 && ijyo != "1" && ijyo != "2" && ijyo != "3")
                    insertKako(restRow(" 連　闘", ymd));
                first = false;
            }
            const int months = monthsBetween(previousDate, date);
            // A gap of three or more months adds a rest row between the later run and this one.
            if (months >= 3)
                insertKako(restRow(" " + QString::number(months) + "ヶ月休養", ymd));
            previousDate = date;
            insertKako(raceRow(runs, ymd, runNumber));
            --runNumber;
        }
        DataCn.CommitTrans();
    } catch (const DbError&) {
        DataCn.RollbackTrans();
        throw;
    }
    RsUma.Close();
    w.flexKako->setRedraw(false);
    // The grid is bound to the freshly written KAKO rows.
    w.flexKako->setDataSource(Recordset(DataCn, "SELECT * FROM KAKO"));
    w.flexKako->show();
    w.lblKakoMsg->hide();
    tintKako(*w.flexKako);
}

// ---- the fill ----

// Shows the window without a runner: no profile, no past performances, no counts.
void showNoData(frmMeisai& w)
{
    w.frameKihon->hide();
    w.flexKako->hide();
    w.frameJoken->show();
    w.lblKakoMsg->show();
}

void clearRunnerTexts(frmMeisai& w)
{
    for (QLabel* l : {w.lblSexCD, w.lblBarei, w.lblKeiroCD, w.lblBirthDate, w.lblSanchiName, w.lblSyutoku,
                      w.lblHonsyo, w.lblFuka, w.lblChokyosiName, w.lblBanusiName, w.lblFukusyoku, w.lblTansyo,
                      w.lblBataijyu})
        l->clear();
    clearMasterTexts(w);
}

void runnerButtons(frmMeisai& w)
{
    const int registered = static_cast<int>(Val(NowRace.TorokuTosu));
    for (int i = 1; i <= 18; ++i) {
        QPushButton* b = w.runnerButton(i);
        // At most 18 buttons exist. Buttons past the registered count are hidden, and all of them
        // are hidden for card kinds "T" and "1".
        if (i > registered || CardKubun == "T" || CardKubun == "1") {
            b->hide();
        } else {
            b->setText(QString::number(i));
            b->show();
        }
    }
}

void copySilks(frmMeisai& w)
{
    FukuY = 85;
    FukuX = CardDirection == 1 ? 941 : 6;
    // Each runner's silks sit 55 pixels apart on the card canvas. With direction 1, runner 3 is
    // copied from 941 − 110 = 831.
    const int x = CardDirection == 1 ? FukuX - 55 * (SelUmaban - 1) : FukuX + 55 * (SelUmaban - 1);
    Pic_Copy(w.picFukuBox, 0, 0, 53, 49, mainView()->cardCanvas(), x, 85, SRCCOPY);
    w.picFuku->Refresh();
}

void oddsAndWeight(frmMeisai& w)
{
    const QString& odds = UmaOddsStr[SelUmaban];
    if (odds.isEmpty() || CardKubun == "T")
        w.lblTansyo->clear();
    else if (UmaTanOdds[SelUmaban] == "****" || UmaTanOdds[SelUmaban] == "----")
        w.lblTansyo->setText("ﾄﾘｹｼ");
    else if (odds == "0")
        w.lblTansyo->clear();
    else
        w.lblTansyo->setText(odds + "倍");
    const QString& weight = UmaTaijyu[SelUmaban];
    w.lblBataijyu->setText(!weight.isEmpty() && CardKubun != "T" ? weight : QString());
}

} // namespace

QString shortName(const QString& name)
{
    return name.size() > 9 ? name.left(9) + "*" : name;
}

QString slashDate(const QString& year, const QString& monthDay)
{
    // Parts are padded with blanks, not zeros: month-day "0512" gives "/ 5/12".
    return year + "/" + rightNumber(monthDay.left(2), 2) + "/" + rightNumber(monthDay.mid(2, 2), 2);
}

QString plainNumber(const QString& text)
{
    return QString::number(wholeValue(text));
}

QString rightNumber(const QString& text, int width)
{
    return plainNumber(text).rightJustified(width);
}

QString threeDigitTenths(const QString& digits)
{
    return digits.left(2) + "." + digits.mid(2, 1);
}

std::array<bool, 4> largestStyles(const std::array<QString, 5>& kyakusitu)
{
    std::array<bool, 4> marked{};
    long long most = 0;
    for (int i = 0; i < 4; ++i) {
        const long long n = wholeValue(kyakusitu[i + 1]);
        // Ties are kept and a zero count is never marked: 3, 5, 5 and 1 mark the second and third
        // styles.
        if (n != 0 && n >= most) {
            if (n > most)
                marked.fill(false);
            most = n;
            marked[i] = true;
        }
    }
    return marked;
}

bool isGradedCode(const QString& gradeCD)
{
    static const QStringList graded{"A", "B", "C", "D", "F", "G", "H"};
    return graded.contains(gradeCD);
}

QString pastRunsSql(const QString& order)
{
    // The order clause is appended as given. The pedigree number is the one bound parameter.
    return "SELECT * FROM UMA_RACE WHERE DataKubun IN ('7', 'A', 'B') AND KettoNum = ?" + order;
}

void Joken_Init(frmMeisai& w)
{
    // r is the numeric value that code() gives for the track code. It picks the going row, the
    // distance row (turf for r ≤ 3, dirt three rows lower otherwise) and the group of four
    // going-state rows.
    const int r = static_cast<int>(Val(code("2009", NowRace.TrackCD, 4)));
    const double d = Val(NowRace.Kyori);
    // 1600 m or less is band 1, up to 2200 m band 2, longer band 3: 1800 m gives 2.
    const int band = d <= 1600 ? 1 : d <= 2200 ? 2 : 3;
    for (const JokenGrid& j : kJokenGrids) {
        FlexGrid& g = *(w.*j.grid);
        static const char* const heads[] = {"１着", "２着", "３着", "着外", "合計", "連対率"};
        for (int c = 1; c <= 6; ++c)
            g.setTextMatrix(0, c, QString::fromUtf8(heads[c - 1]));
        for (int row = 0; row < g.Rows(); ++row)
            g.setTextMatrix(row, 0, QString::fromUtf8(j.captions[row]));
        g.setColWidth(0, 800);
        for (int c = 1; c <= 5; ++c)
            g.setColWidth(c, 450);
        g.setColWidth(6, 650);
        g.setColAlignment(6, flexAlignRightCenter);
        std::vector<int> tinted;
        if (j.grid == &frmMeisai::flexBaba)
            tinted = {r};
        else if (j.grid == &frmMeisai::flexKyori)
            tinted = {r <= 3 ? band : band + 3};
        else if (j.grid == &frmMeisai::flexJyotai)
            tinted = r <= 3 ? std::vector<int>{1, 2, 3, 4} : r <= 6 ? std::vector<int>{5, 6, 7, 8}
                                                                     : std::vector<int>{9, 10, 11, 12};
        for (int row : tinted)
            if (row >= 1 && row < g.Rows())
                for (int c = 0; c <= 6; ++c)
                    g.setCellBackColor(row, c, kTintPink);
        g.setRow(0);
        g.setCol(0);
        // The current cell is moved to the top-left corner and given the yellow tint.
        g.setCellBackColor(kTintYellow);
    }
}

void Meisai_Disp(frmMeisai& w)
{
    // A read failure is held so that the window is reset to its no-data state before the error is
    // rethrown.
    std::exception_ptr unreadable;
    try {
        NowUma = {};
        // Card kind "1" reads by pedigree number, "T" by registrant number, and the others by
        // two-digit runner number.
        if (CardKubun == "1")
            RaceUma_Read(UmaKettoNum[SelUmaban]);
        else if (CardKubun == "T")
            TokuUma_Read(TokuUmaNum);
        else
            RaceUma_Read(twoDigits(SelUmaban));
        UmaInfo = {};
        UmaFound = false;
        // RsUma is opened here and closed by Kako_Edit.
        RsUma.Open(DataCn);
        if (!NowUma.KettoNum.isEmpty())
            Uma_Read(NowUma.KettoNum);
    } catch (const DbError&) {
        NowUma = {};   // an unreadable runner shows as none, then the handler's guard says why
        unreadable = std::current_exception();
    }

    w.picDtlBox.Cls();
    w.frameKihon->show();
    w.frameJoken->hide();
    w.chkTaisen->setChecked(false);   // the past runs are the runner's own again
    w.ViewKey = {};
    w.cmdView->setEnabled(false);
    copySilks(w);
    runnerButtons(w);
    clearRunnerTexts(w);
    if (NowUma.KettoNum.isEmpty()) {
        MeisaiBamei.clear();
        w.picDtl->Refresh();
        showNoData(w);
        if (unreadable)
            std::rethrow_exception(unreadable);
        return;
    }

    headerFirstPart(w);
    // A registrant without a horse master shows only the header.
    if (CardKubun == "T" && !UmaFound) {
        w.picDtl->Refresh();
        showNoData(w);
        return;
    }
    headerSecondPart(w);
    oddsAndWeight(w);
    try {
        kihonFirstHalf(w);
        if (UmaFound) {
            kihonSecondHalf(w);
            Joken_Edit(w);
        }
        // Kako_Edit runs even without a master, and then it numbers the runs from the listed rows.
        Kako_Edit(w);
    } catch (const DbError&) {
        // a list that cannot be built is not shown half-built; the handler's guard says why
        w.flexKako->hide();
        w.lblKakoMsg->show();
        throw;
    }
}
