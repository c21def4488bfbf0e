/*
 * Builds the text pieces of a detail sheet: right-aligned numbers and yen amounts, a runner's
 * class from its earnings, the mark of a runner code with its frame digits, a past race's name
 * with its grade or condition and marks, its meeting text and a signed margin. Names come from
 * code tables through CodeConv.GetCodeName, given a table id, a code and a name column. The
 * functions keep no state of their own and work only on the values passed and the shared code
 * tables.
 */
#include "print/detail/DetailSheetText.h"

#include "access/GradeEdit.h"
#include "access/SharedState.h"
#include "platform/text/Text.h"

#include <QLocale>

#include <cmath>

namespace {

QString code(const char* table, const QString& value, int name)
{
    return CodeConv.GetCodeName(QLatin1String(table), value, name);
}

bool within(const QString& k, const char* low, const char* high)
{
    // Compares by UTF-16 code units, so within(k, "020", "024") holds for "022" but not for "02A",
    // since 'A' sorts above '4'.
    return k >= QLatin1String(low) && k <= QLatin1String(high);   // character codes, case-sensitive
}

bool isWideDigit(QChar c)
{
    return c >= QChar(0xFF10) && c <= QChar(0xFF19);
}

// The condition name reduced to its half-width form, without the parts that name money.
QString reducedCondition(QString j)
{
    j = trimBlanks(j);
    // A name that begins with a full-width digit gives nothing, and one with an ideographic space
    // followed by a full-width digit is cut at that space, which drops the part after it.
    if (!j.isEmpty() && isWideDigit(j[0]))
        return {};
    const int blank = j.indexOf(QChar(0x3000));
    if (blank >= 0 && blank + 1 < j.size() && isWideDigit(j[blank + 1]))
        j = j.left(blank);
    if (j.startsWith(QStringLiteral("サラ系")))
        j = j.mid(3);
    return toHalfWidth(j);
}

struct MarkRow {
    const char* code;
    const char* text;
    const char* frames;
};

// Each frames string has one digit for each character of its text; code 25 gives 父市地 with 112.
// Codes 13 and 14 are not listed, so runnerMark gives an empty mark for them.
constexpr MarkRow kMarks[] = {
    {"01", "抽", "1"},    {"02", "抽", "2"},    {"03", "父", "1"},    {"04", "市", "1"},
    {"05", "地", "1"},    {"06", "外", "1"},    {"07", "父抽", "11"}, {"08", "父市", "11"},
    {"09", "父地", "11"}, {"10", "市地", "11"}, {"11", "外地", "11"}, {"12", "父市地", "111"},
    {"15", "招", "1"},    {"16", "招外", "11"}, {"17", "招父", "11"}, {"18", "招市", "11"},
    {"19", "招父市", "111"}, {"20", "父外", "11"}, {"21", "地", "2"},   {"22", "外地", "12"},
    {"23", "父地", "12"}, {"24", "市地", "12"}, {"25", "父市地", "112"}, {"26", "外", "2"},
    {"27", "父外", "12"},
};

} // namespace

QString alignedNumber(const QString& text, int width, bool blankZero)
{
    // Rounds the value, and a text wider than width is kept whole, not cut: "7" at width 3 gives "
    // 7", and 0 with blankZero gives three blanks.
    const long long n = std::llround(Val(text));
    const QString digits = blankZero && n == 0 ? QString() : QString::number(n);
    return digits.rightJustified(width, QLatin1Char(' '));
}

QString yenText(double hundreds)
{
    // The value is in hundreds of yen: 1234.5 becomes 123450, shown as 123,450 with English
    // grouping and right-aligned in 14 places before 円.
    const QString yen = QLocale(QLocale::English).toString(static_cast<qlonglong>(std::llround(hundreds * 100)));
    return yen.rightJustified(14, QLatin1Char(' ')) + QStringLiteral("円");
}

QString classLabel(const QString& umaKigoCD, const QString& syubetuCD, const UmaRec& uma)
{
    if (umaKigoCD == "26" || umaKigoCD == "27")
        return {};
    // Types 18 and 19 take the jump class from BaChakukaisu[7][1], where zero means 障害未勝利.
    if (syubetuCD == "18" || syubetuCD == "19")
        return Val(uma.BaChakukaisu[7][1]) == 0 ? QStringLiteral("障害未勝利") : QStringLiteral("障害ＯＰ");
    // s is the earnings over 100, with class bounds at 500, 1000 and 1600. At 800, type 11 shows
    // オープン and other types show 2勝C; at 1200, types 11 and 12 show オープン and others 3勝C.
    const double s = Val(uma.RuikeiSyutokuHeichi) / 100;
    const bool young = syubetuCD == "11" || syubetuCD == "12";
    if (s == 0) {
        if (!young)
            return QStringLiteral("1勝C(未勝利)");
        // Young types with nothing earned tell a runner that never started (RaceCount "000") from
        // a maiden.
        return uma.RaceCount == "000" ? QStringLiteral("未出走") : QStringLiteral("未勝利");
    }
    if (s <= 500)
        return QStringLiteral("1勝C");
    if (s <= 1000)
        return syubetuCD == "11" ? QStringLiteral("オープン") : QStringLiteral("2勝C");
    if (s <= 1600)
        return young ? QStringLiteral("オープン") : QStringLiteral("3勝C");
    return QStringLiteral("オープン");
}

RunnerMark runnerMark(const QString& umaKigoCD)
{
    for (const MarkRow& m : kMarks)
        if (umaKigoCD == QLatin1String(m.code))
            return {QString::fromUtf8(m.text), QString::fromLatin1(m.frames)};
    return {};
}

QString pastRaceName(const RaceRec& k)
{
    const QString n = trimBlanks(k.Ryakusyo6);
    const QString kigo = k.KigoCD;
    const QString grade = Grade_Edit("4", k.DataKubun, k.Year, k.KigoCD, k.GradeCD, k.Ryakusyo6);
    QString name;
    bool marks = true;
    // A grade text comes before the condition: the name becomes the short name, a bracket and the
    // grade.
    if (!grade.isEmpty()) {
        name = n + "(" + grade;
    } else {
        QString q = code("2007", k.JyokenCD[5], 3);
        // A condition name ending in 下 loses its last two characters.
        if (q.endsWith(QStringLiteral("下")))
            q.chop(2);
        if (q == QStringLiteral("オープン"))
            q = QStringLiteral("OP");
        if (code("2005", k.SyubetuCD, 3).startsWith(QStringLiteral("障害"))
            && (q == QStringLiteral("未勝利") || q == QStringLiteral("OP")))
            q = QStringLiteral("障害") + q;
        const QString s = code("2005", k.SyubetuCD, 5);
        // Without a short name, the type and condition alone open the bracket. Data kind B keeps
        // only the short name and takes no marks. Otherwise the condition code's name is used, or
        // failing that the reduced condition name.
        if (n.isEmpty()) {
            name = s + q + "(";
        } else if (k.DataKubun == "B") {
            name = n + "(";
            marks = false;
        } else if (!q.isEmpty()) {
            name = n + "(" + s + q;
        } else {
            name = n + "(";
            if (const QString j = reducedCondition(k.JyokenName); !j.isEmpty())
                name += j;
        }
    }
    if (marks) {
        // The marks chosen by the first letter of the code are added only when there is no short
        // name; the filly and sire marks below come with any name.
        if (n.isEmpty()) {
            const QChar first = kigo.isEmpty() ? QChar() : kigo[0];
            if (first == 'A')
                name += QStringLiteral("混");
            else if (QStringLiteral("CFKL").contains(first) && !first.isNull())
                name += QStringLiteral("市");
            else if (first == 'M')
                name += QStringLiteral("九");
            else if (first == 'N')
                name += QStringLiteral("国");
            else if (QStringLiteral("DEGHJ").contains(first) && !first.isNull())
                name += QStringLiteral("抽");
            if (kigo == "002" || kigo == "A02")
                name += QStringLiteral("若");
        }
        if (within(kigo, "020", "024") || within(kigo, "A20", "A24") || within(kigo, "N20", "N24"))
            name += QStringLiteral("牝");
        else if (within(kigo, "B00", "B04"))
            name += QStringLiteral("父");
    }
    // A weight code whose column-3 name is H appends H.
    if (code("2008", k.JyuryoCD, 3) == "H")
        name += QLatin1Char('H');
    name += QLatin1Char(')');
    // An empty bracket is removed: short name X of kind B with no H gives X, not X().
    if (name.endsWith(QStringLiteral("()")))
        name.chop(2);
    return name;
}

QString pastMeetingText(const QString& jyoCD, const QString& kaiji, const QString& nichiji)
{
    // Codes below "A0" by character codes get round, track and day, each number in two places;
    // others get a blank and at most four characters of the column-1 name.
    if (jyoCD < QLatin1String("A0"))
        return alignedNumber(kaiji, 2) + code("2001", jyoCD, 3) + alignedNumber(nichiji, 2);
    return QLatin1Char(' ') + code("2001", jyoCD, 1).left(4);
}

QString signedMargin(const QString& d)
{
    // d holds a sign, two digits and a tenth, and a plus is shown as a blank: "-015" gives -1.5
    // and "+123" gives " 12.3".
    const QString sign = d.startsWith(QLatin1Char('+')) ? QStringLiteral(" ") : d.left(1);
    return sign + QString::number(std::llround(Val(d.mid(1, 2)))) + QLatin1Char('.') + d.mid(3, 1);
}
