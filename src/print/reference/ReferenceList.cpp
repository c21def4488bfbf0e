/*
 * Prints a reference list of the meeting day, one course after another, for each course ticked in
 * the job. For each course, CoursePage reads its races in number order and each race's runners,
 * and lays them out in two columns of runner lines under a header, closing each race with a dashed
 * rule. The job's kind picks the runner line: Syusso prints sex, age, weight, apprentice mark and
 * jockey, with changes applied; the other kind prints owner and silks. printReferenceList clears
 * each course's tick after it prints and starts a new page between courses. A course without races
 * or a race without runners shows a message, ends the run and leaves the document ended with what
 * was printed.
 */
#include "print/reference/ReferenceList.h"

#include "access/CodeConv.h"
#include "access/GradeEdit.h"
#include "access/RaceReaders.h"
#include "access/SharedState.h"
#include "platform/db/Recordset.h"
#include "platform/printer/Printer.h"
#include "platform/text/Text.h"
#include "platform/ui/MsgBox.h"

#include <QImage>
#include <QVariantList>
#include <QtMath>

#include <optional>
#include <vector>

namespace {

const QString kMincho = QStringLiteral("ＭＳ 明朝");
const QString kPGothic = QStringLiteral("ＭＳ Ｐゴシック");
const QString kLegend = QStringLiteral("馬名前の表示:地は角地,外は角外 馬名末尾の＊は10文字以上");

// Code texts of the race line: a code and its text.
struct CodeText {
    const char* code;
    const char* text;
};

// Looked up by SyubetuCD; an unlisted code adds nothing to the race text.
constexpr CodeText kSyubetu[] = {
    {"11", "２歳"}, {"12", "３歳"}, {"13", "３歳上"}, {"14", "４歳上"}, {"18", "障害３歳上"}, {"19", "障害４歳上"},
};

// Looked up by element 5 of JyokenCD; an unlisted code prints as its number times 100, so "030"
// would give "3000".
constexpr CodeText kJyoken[] = {
    {"005", "1勝C"}, {"010", "2勝C"}, {"016", "3勝C"}, {"701", "新馬"}, {"702", "未出走"}, {"703", "未勝利"}, {"999", "OP"},
};

// By the first character of KigoCD.
constexpr CodeText kKigoFirst[] = {
    {"A", " 混"},       {"B", " 父"},       {"C", " 市"},          {"D", "(抽)"},         {"E", "[抽]"},
    {"F", "(抽)市"},    {"G", "(抽)関西"}, {"H", "(抽)関東"},     {"I", "[抽]関西"},     {"J", "[抽]関東"},
    {"K", "(抽)市 関西"}, {"L", "(抽)市 関東"}, {"M", " 九州"}, {"N", " 国際"},
};

// By the third character of KigoCD.
constexpr CodeText kKigoThird[] = {{"1", "(指)"}, {"2", "若手"}, {"3", "[指]"}, {"4", " 特指"}};

// Looked up by JyuryoCD.
constexpr CodeText kJyuryo[] = {{"1", " H"}, {"2", " 別"}, {"3", " 齢"}, {"4", " 定"}};

// A linear search for an exact match on the code; null when none matches, so callers can tell an
// unlisted code from an empty text.
template <std::size_t N>
const char* codeText(const CodeText (&table)[N], const QString& code)
{
    for (const CodeText& c : table)
        if (code == QLatin1String(c.code))
            return c.text;
    return nullptr;
}

template <std::size_t N>
QString codeTextOrNothing(const CodeText (&table)[N], const QString& code)
{
    const char* text = codeText(table, code);
    return text ? QString::fromUtf8(text) : QString();
}

// A number without leading zeros right-aligned in two characters; 0 gives two blanks.
QString twoWide(const QString& value)
{
    // "07" gives " 7" and "12" gives "12".
    const int n = static_cast<int>(Val(value));
    return n == 0 ? QStringLiteral("  ") : QString::number(n).rightJustified(2, QLatin1Char(' '));
}

bool resultStage(const QString& dataKubun)
{
    // The result stages are DataKubun "3" to "7", compared as text.
    return dataKubun >= QLatin1String("3") && dataKubun <= QLatin1String("7");
}

bool cardStage(const QString& dataKubun)
{
    // The race-card stages; a DataKubun in neither this range nor the result range leaves the post
    // time off the course text.
    return dataKubun == QLatin1String("1") || dataKubun == QLatin1String("2");
}

// The announced change of the race in a change table; empty when none or out of range.
QString announced(const ChangeTable& table, const RaceRec& race)
{
    // The tables are indexed from 1, up to course 10 and race 12; for example JyoCD "05" and
    // RaceNum "11" read table[5][11].
    const int jyo = static_cast<int>(Val(race.JyoCD));
    const int num = static_cast<int>(Val(race.RaceNum));
    if (jyo < 1 || jyo > 10 || num < 1 || num > 12)
        return {};
    return table[jyo][num];
}

// The local or foreign-bred mark of a horse.
QString horseMark(const QString& umaKigoCD)
{
    // The codes are compared as text; the legend line explains both marks.
    if (umaKigoCD >= QLatin1String("21") && umaKigoCD <= QLatin1String("25"))
        return QStringLiteral("地");
    if (umaKigoCD == QLatin1String("26") || umaKigoCD == QLatin1String("27"))
        return QStringLiteral("外");
    return {};
}

QString scratchWord(const QString& dataKubun)
{
    // DataKubun "1" gives the withdrawal word; any other value gives the exclusion word.
    return dataKubun == QLatin1String("1") ? QStringLiteral("出 走 取 消") : QStringLiteral("競 走 除 外");
}

// How far below the top of its line the text of a runner line is set so that the frame
// rules at the lines' tops clear it: the substitute faces fill their line with no leading,
// the kana's voicing marks reaching nearer its top than the kanji reach its bottom. The
// ink of a kana with its mark and of a kanji, as the printer draws them, is centred in
// the line, measured at twice the size for a precision of half a printer dot.
double inkCentringDrop(const QString& fontName, double fontSize)
{
    static const QString probe = QStringLiteral("ダ翔");
    QImage line;
    // A printer drawing into the image; the image is sized from the probe's measured box before
    // anything is printed into it.
    Printer device(line);
    device.setFontName(fontName);
    device.setFontSize(2 * fontSize);
    const double dotsPerTwip = 1 / device.TwipsPerPixelY();
    line = QImage(qCeil(device.TextWidth(probe) * dotsPerTwip), qCeil(device.TextHeight(probe) * dotsPerTwip),
                  QImage::Format_RGB32);
    device.Print(probe);
    device.EndDoc();
    // A row is inked when any of its pixels is darker than mid-grey.
    const auto inked = [&line](int y) {
        for (int x = 0; x < line.width(); ++x)
            if (qGray(line.pixel(x, y)) < 128)
                return true;
        return false;
    };
    int above = 0, below = 0;
    while (above < line.height() && !inked(above))
        ++above;
    // This scan stops at the rows already counted as blank from the top, so no row is counted
    // twice.
    while (below < line.height() - above && !inked(line.height() - 1 - below))
        ++below;
    // Half the difference centres the ink, and halving again undoes the doubled size. With 3 blank
    // rows above and 7 below, the drop is one dot at the real size, converted to twips.
    return (below - above) / 4.0 / dotsPerTwip;
}

// The values of a list's layout that are not measured.
struct ListLayout {
    // The x of the left column, in twips.
    double left;
    // The number of dashes in a column's rule; the rule's width sets the column width.
    int ruleLength;
    int blanks;            // between the two columns
    double courseOffset;   // of the course and post-time text from the column start
    // The number of characters of the race text that are kept.
    int raceTextLength;
    // Appended to the meeting text in the header.
    const char* title;
};

ListLayout layoutOf(ReferenceKind kind, bool landscape)
{
    // In both orientations the Syusso list starts at x 1000, with shorter rules than the other
    // kind, and twice the blanks between its columns in landscape.
    if (kind == ReferenceKind::Syusso)
        return {1000, 53, landscape ? 20 : 10, landscape ? 3600.0 : 2800.0, 20, ""};
    return {landscape ? 1000.0 : 500.0, 73, landscape ? 10 : 5, landscape ? 5400.0 : 4200.0, 32, "  服色データ参照用"};
}

// The fields of a runner row that the lines print.
struct Runner {
    QString Wakuban, Umaban, UmaKigoCD, Bamei, SexCD, Barei, TozaiCD, Futan, MinaraiCD, KisyuRyakusyo, BanusiName,
        Fukusyoku;
};

Runner runnerOf(const Recordset& rs)
{
    return {rs.Text("Wakuban"),  rs.Text("Umaban"),  rs.Text("UmaKigoCD"), rs.Text("Bamei"),
            rs.Text("SexCD"),    rs.Text("Barei"),   rs.Text("TozaiCD"),   rs.Text("Futan"),
            rs.Text("MinaraiCD"), rs.Text("KisyuRyakusyo"), rs.Text("BanusiName"), rs.Text("Fukusyoku")};
}

// A list's pages of one course.
class CoursePage {
public:
    // Any nonzero PrnMuki means landscape; the layout is fixed here for every page of the course.
    CoursePage(Printer& p, const ReferenceJob& job, const QString& jyoCD)
        : p_(p), job_(job), jyoCD_(jyoCD), landscape_(job.PrnMuki != 0),
          layout_(layoutOf(job.kind, landscape_))
    {
    }

    // False after the message of a course without races or a race without runners.
    bool print()
    {
        // The list font must be in force before the races are read, because startPage measures the
        // rule and the column gap in it.
        startPage();
        std::vector<RaceRec> races;
        for (Recordset rs(DataCn, "SELECT * FROM RACE WHERE Year = ? AND MonthDay = ? AND JyoCD = ? ORDER BY RaceNum",
                          {KaisaiYear, KaisaiMonthDay, jyoCD_});
             !rs.Eof(); rs.MoveNext())
            races.push_back(raceOf(rs));
        if (races.empty()) {
            MsgBox("レースデータが見つかりません！", vbExclamation);
            return false;
        }
        courseHeader(races);
        for (std::size_t i = 0; i < races.size(); ++i) {
            const RaceRec& race = races[i];
            const double start = columnStart(race.RaceNum);
            p_.setCurrentX(start);
            // Landscape race 07 opens a new sheet through breakBefore, so the header is repeated
            // before the race.
            if (landscape_ && race.RaceNum == QLatin1String("07"))
                repeatedHeader(meeting_);
            raceLine(race, start);
            if (!runnerLines(race, start))
                return false;
            p_.setCurrentX(start);
            p_.Print(rule_);
            // The break uses the next race's number, so the position moves before that race prints
            // and never after the last race.
            if (i + 1 < races.size())
                breakBefore(races[i + 1].RaceNum);
        }
        return true;
    }

private:
    void setFont(const QString& name) { p_.setFontName(name); }

    // The page begins with the list's font; the layout is measured in it.
    void startPage()
    {
        // The position is saved around the empty Print, so that call leaves CurrentX and CurrentY
        // where they were.
        const double x = p_.CurrentX(), y = p_.CurrentY();
        p_.Print();
        p_.setCurrentX(x);
        p_.setCurrentY(y);
        setFont(job_.PrnFontName);
        // Landscape always prints at 9 points; portrait uses the job's size.
        p_.setFontSize(landscape_ ? 9 : job_.PrnFontSize);
        rule_ = QString(layout_.ruleLength, QLatin1Char('-'));
        // The right column starts after the rule plus the blanks: with left 500 and a measured
        // 7000, right_ is 7500. width_ bounds the frame lines and the scratch strike-through.
        const double between = p_.TextWidth(rule_ + QString(layout_.blanks, QLatin1Char(' ')));
        right_ = qRound(layout_.left + between);
        width_ = qRound(p_.TextWidth(rule_));
    }

    double columnStart(const QString& raceNum) const
    {
        static const QStringList landscapeLeft = {"01", "02", "03", "07", "08", "09"};
        // Landscape puts races 01–03 and 07–09 on the left. Portrait puts races up to "06" on the
        // left, compared as two-digit text.
        const bool left = landscape_ ? landscapeLeft.contains(raceNum) : raceNum <= QLatin1String("06");
        return left ? layout_.left : right_;
    }

    void courseHeader(const std::vector<RaceRec>& races)
    {
        // Counts the registered runners of races 1–6 and of races 7 and later, one count for each
        // column.
        int total = 0, early = 0, late = 0;
        for (const RaceRec& r : races) {
            const int n = static_cast<int>(Val(r.TorokuTosu));
            total += n;
            (Val(r.RaceNum) > 6 ? late : early) += n;
        }
        meeting_ = referenceMeetingText(races.front()) + QString::fromUtf8(layout_.title);
        p_.setCurrentX(layout_.left);
        p_.setCurrentY(0);
        p_.Print(meeting_, PrintEnd::StayOnLine);
        const int larger = std::max(early, late);
        // A portrait column with more than 102 runners drops to 6 points, and one with 99 to 102
        // runners drops to 6.5 points. The size applies from the registrations text on, after the
        // meeting text has printed.
        if (!landscape_ && larger > 102)
            p_.setFontSize(6);
        else if (!landscape_ && larger >= 99)
            p_.setFontSize(6.5);
        // Measured after the size is settled, because the drop depends on it.
        textDrop_ = inkCentringDrop(job_.PrnFontName, p_.FontSize());
        p_.setCurrentX(p_.CurrentX() + 200);
        p_.setCurrentY(0);
        p_.Print(QStringLiteral("登録 %1頭").arg(total), PrintEnd::StayOnLine);
        p_.setCurrentX(right_);
        p_.Print(kLegend);
        rules();
        // Each column's first race goes back to this y, just under the rules.
        columnTop_ = p_.CurrentY();
    }

    // The head of the landscape second sheet, without the registrations.
    void repeatedHeader(const QString& meeting)
    {
        p_.setCurrentX(layout_.left);
        p_.setCurrentY(0);
        p_.Print(meeting, PrintEnd::StayOnLine);
        p_.setCurrentX(right_);
        p_.Print(kLegend);
        rules();
        p_.setCurrentX(layout_.left);
    }

    void rules()
    {
        p_.setCurrentX(layout_.left);
        p_.Print(rule_, PrintEnd::StayOnLine);
        p_.setCurrentX(right_);
        p_.Print(rule_, PrintEnd::StayOnLine);
        // The blank ends the line after both rules.
        p_.Print(QStringLiteral(" "));
    }

    void raceLine(const RaceRec& race, double start)
    {
        p_.setCurrentX(start);
        p_.Print(" " + referenceRaceText(race).left(layout_.raceTextLength), PrintEnd::StayOnLine);
        // The course text starts at a fixed offset, whatever the length of the race text.
        p_.setCurrentX(start + layout_.courseOffset);
        p_.Print(referenceCourseText(race));
    }

    void breakBefore(const QString& next)
    {
        // Portrait moves to the right column at race 07. Landscape moves to the right column at
        // races 04 and 10 and starts the second sheet at race 07.
        if (!landscape_) {
            if (next == QLatin1String("07"))
                p_.setCurrentY(columnTop_);
        } else if (next == QLatin1String("04") || next == QLatin1String("10")) {
            p_.setCurrentY(columnTop_);
        } else if (next == QLatin1String("07")) {
            p_.NewPage();
        }
    }

    // The values follow the order of the queries' placeholders.
    QVariantList raceKey(const RaceRec& race) const { return {KaisaiYear, KaisaiMonthDay, jyoCD_, race.RaceNum}; }

    QVariantList runnerKey(const RaceRec& race, const Runner& r) const
    {
        QVariantList key = raceKey(race);
        key << r.Umaban;
        return key;
    }

    // Runners by number once the frames are drawn, by name before the draw.
    std::vector<Runner> runnersOf(const RaceRec& race) const
    {
        const QString where = QStringLiteral(
            "SELECT * FROM UMA_RACE WHERE Year = ? AND MonthDay = ? AND JyoCD = ? AND RaceNum = ?");
        // Only the first row ordered by number is read here: a frame of "0" means the draw has not
        // been made, and the runners are then read again ordered by name.
        const Recordset probe(DataCn, where + " ORDER BY Umaban", raceKey(race));
        std::vector<Runner> runners;
        if (probe.Eof())
            return runners;
        const bool drawn = probe.Text("Wakuban") != QLatin1String("0");
        for (Recordset rs(DataCn, where + (drawn ? " ORDER BY RaceNum, Umaban" : " ORDER BY RaceNum, Bamei"),
                          raceKey(race));
             !rs.Eof(); rs.MoveNext())
            runners.push_back(runnerOf(rs));
        return runners;
    }

    bool runnerLines(const RaceRec& race, double start)
    {
        const std::vector<Runner> runners = runnersOf(race);
        if (runners.empty()) {
            MsgBox("馬毎レースデータが見つかりません！", vbExclamation);
            return false;
        }
        for (std::size_t i = 0; i < runners.size(); ++i) {
            p_.setCurrentX(start);
            // The drop applies only while the line prints, so each line's top and the frame lines
            // stay at line boundaries.
            p_.setCurrentY(p_.CurrentY() + textDrop_);
            if (job_.kind == ReferenceKind::Syusso)
                syussoLine(race, runners[i], start);
            else
                fukuDataLine(race, runners[i], start);
            p_.setCurrentY(p_.CurrentY() - textDrop_);
            // A frame line goes under the last runner of a frame when the next runner's frame
            // differs; the last runner of the race gets the race's rule instead.
            if (i + 1 < runners.size() && Val(runners[i + 1].Wakuban) != Val(runners[i].Wakuban)) {
                const double y = p_.CurrentY();
                p_.Line(start, y, start + width_, y);
            }
        }
        return true;
    }

    // Prints on the line and moves to where the next field starts: this field's start
    // plus the width of the probe text in the face in use.
    void field(const QString& text, const QString& probe)
    {
        // The next field is placed from this field's start, not from where its text ended, so
        // short texts still line up in columns.
        const double x0 = p_.CurrentX();
        p_.Print(text, PrintEnd::StayOnLine);
        p_.setCurrentX(x0 + p_.TextWidth(probe));
    }

    // A field that keeps at least a blank, in the face it prints in, before the next one:
    // a text wider than its room is condensed into it, and the next field stays where the
    // probe puts it.
    void fieldBeforeABlank(const QString& text, const QString& probe)
    {
        const double x0 = p_.CurrentX();
        // The room is the probe's width less one blank.
        p_.PrintFit(text, p_.TextWidth(probe) - p_.TextWidth(QStringLiteral(" ")), PrintEnd::StayOnLine);
        p_.setCurrentX(x0 + p_.TextWidth(probe));
    }

    // Frame, number and mark, at the start of every runner line.
    void numberFields(const Runner& r)
    {
        p_.Print(twoWide(r.Wakuban), PrintEnd::StayOnLine);
        field(twoWide(r.Umaban), QStringLiteral("10"));
        field(horseMark(r.UmaKigoCD), QStringLiteral("父"));
    }

    // The scratch word from the position reached, the line struck through, the position
    // on the next line.
    void scratched(const QString& dataKubun, double start)
    {
        // y0 is cut to whole twips.
        const double x0 = p_.CurrentX(), y0 = static_cast<int>(p_.CurrentY());
        setFont(kMincho);
        p_.Print(scratchWord(dataKubun));
        const double h = p_.TextHeight(QStringLiteral("ア"));
        // The strike goes half a kana height above the line below, through the middle of the word
        // just printed.
        const double y = p_.CurrentY() - h / 2;
        p_.Line(start, y, start + width_, y);
        p_.setCurrentX(x0);
        p_.setCurrentY(y0);
        // Back at the word's start, the empty Print moves down one line.
        p_.Print(QString());
        setFont(job_.PrnFontName);
    }

    // The DataKubun of the runner's scratch row; none when the runner runs.
    std::optional<QString> scratchOf(const RaceRec& race, const Runner& r) const
    {
        const Recordset rs(DataCn,
                           "SELECT DataKubun FROM TORIKESI_JYOGAI"
                           " WHERE Year = ? AND MonthDay = ? AND JyoCD = ? AND RaceNum = ? AND Umaban = ?",
                           runnerKey(race, r));
        // Any row for the runner in TORIKESI_JYOGAI marks the runner as scratched.
        if (rs.Eof())
            return std::nullopt;
        return rs.Text("DataKubun");
    }

    void syussoLine(const RaceRec& race, const Runner& r, double start)
    {
        const std::optional<QString> scratch = scratchOf(race, r);
        numberFields(r);
        // A name longer than nine characters is cut to nine and marked "*", as the legend says.
        const bool cut = r.Bamei.size() > 9;
        field(r.Bamei.left(9) + (cut ? "*" : " "), QStringLiteral("アアアアアアアアア "));
        field(QStringLiteral(" "), QStringLiteral("B"));
        if (scratch) {
            // Skips the room that sex and age would take, so the scratch word starts at the same x
            // on every scratched line.
            p_.setCurrentX(p_.CurrentX() + p_.TextWidth(QStringLiteral("ｾﾝ10")));
            scratched(*scratch, start);
            return;
        }
        static const char* const kSex[] = {"　", "牡", "牝", "ｾﾝ"};
        const int sex = static_cast<int>(Val(r.SexCD));
        // SexCD values outside 1–3 print a full-width blank.
        field(QString::fromUtf8(sex >= 1 && sex <= 3 ? kSex[sex] : kSex[0]), QStringLiteral("ｾﾝ"));
        field(QString::number(static_cast<int>(Val(r.Barei))), QStringLiteral("10"));
        QString tozai;
        if (r.TozaiCD == QLatin1String("1"))
            tozai = QStringLiteral("東 ");
        else if (r.TozaiCD == QLatin1String("2"))
            tozai = QStringLiteral("西 ");
        else if (r.TozaiCD == QLatin1String("3") || r.TozaiCD == QLatin1String("4"))
            tozai = QStringLiteral("招 ");
        field(tozai, QStringLiteral("東 "));

        // The latest announcement comes first, and only that row is read.
        const Recordset change(DataCn,
                               "SELECT AtoFutan, MaeFutan, AtoMinaraiCD, AtoKisyuName FROM KISYU_CHANGE"
                               " WHERE Year = ? AND MonthDay = ? AND JyoCD = ? AND RaceNum = ? AND Umaban = ?"
                               " ORDER BY HappyoTime DESC",
                               runnerKey(race, r));
        const bool changed = !change.Eof();
        const QString w = changed ? change.Text("AtoFutan") : r.Futan;
        // The weight prints in Mincho only when the announced weight differs from MaeFutan.
        if (changed && change.Text("MaeFutan") != w)
            setFont(kMincho);
        // The weight is read as three digits: "550" prints "55" and "555" prints "55.5".
        const QString tenth = w.mid(2, 1);
        field(w.left(2) + (Val(tenth) != 0 ? "." + tenth : QString()), QStringLiteral("55.5"));
        field(CodeConv.GetCodeName("2303", changed ? change.Text("AtoMinaraiCD") : r.MinaraiCD, 1),
              QStringLiteral("☆"));
        setFont(job_.PrnFontName);
        // A changed jockey's name prints in Mincho, cut to six characters; either branch ends the
        // line.
        if (changed) {
            setFont(kMincho);
            p_.Print(trimBlanks(change.Text("AtoKisyuName")).left(6));
        } else {
            p_.Print(trimBlanks(r.KisyuRyakusyo));
        }
        setFont(job_.PrnFontName);
    }

    void fukuDataLine(const RaceRec& race, const Runner& r, double start)
    {
        numberFields(r);
        setFont(kPGothic);
        // Unlike the Syusso line, an uncut name gets no trailing blank here.
        fieldBeforeABlank(r.Bamei.left(9) + (r.Bamei.size() > 9 ? "*" : ""), QStringLiteral("アアアアアアアアア  "));
        fieldBeforeABlank(r.BanusiName.left(11), QStringLiteral("アアアアアアアアアアア "));
        // Looked up after the name and owner, so a scratched runner keeps both before the scratch
        // word.
        const std::optional<QString> scratch = scratchOf(race, r);
        if (scratch) {
            scratched(*scratch, start);
            return;
        }
        const Recordset change(DataCn,
                               "SELECT AtoFukusyoku FROM FUKU_CHANGE"
                               " WHERE Year = ? AND MonthDay = ? AND JyoCD = ? AND RaceNum = ? AND Umaban = ?",
                               runnerKey(race, r));
        QString silks = r.Fukusyoku;
        // Changed silks print in Mincho.
        if (!change.Eof()) {
            setFont(kMincho);
            silks = change.Text("AtoFukusyoku");
        }
        p_.Print(trimBlanks(silks).left(17));
        setFont(job_.PrnFontName);
    }

    Printer& p_;
    const ReferenceJob& job_;
    QString jyoCD_;
    bool landscape_;
    ListLayout layout_;
    QString rule_;
    QString meeting_;
    double right_ = 0;
    double width_ = 0;
    double columnTop_ = 0;
    // How far below the top of its line a runner line's text is set, in the size of the
    // course's lines.
    double textDrop_ = 0;
};

int firstChosen(const ReferenceJob& job)
{
    // The lowest ticked course among 1 to 3, or 0 when none is ticked.
    for (int i = 1; i <= 3; ++i)
        if (job.chkJo[i])
            return i;
    return 0;
}

} // namespace

QString referenceMeetingText(const RaceRec& race)
{
    const auto twoRight = [](const QString& digits) {
        return QString::number(static_cast<int>(Val(digits))).rightJustified(2, QLatin1Char(' '));
    };
    // MonthDay "0105" gives " 1月 5日", followed by the weekday name in parentheses.
    return meetingText(race.Kaiji, race.JyoCD, race.Nichiji) + "  " + twoRight(race.MonthDay.left(2)) + "月"
           + twoRight(race.MonthDay.mid(2, 2)) + "日(" + CodeConv.GetCodeName("2002", race.YoubiCD, 2) + ")";
}

QString referenceRaceText(const RaceRec& race)
{
    // The race number without leading zeros and "R ", made full-width.
    QString text = toFullWidth(QString::number(static_cast<int>(Val(race.RaceNum))) + "R ");
    text += trimBlanks(race.Ryakusyo10);
    text += " " + Grade_Edit("3", race.DataKubun, race.Year, race.KigoCD, race.GradeCD, race.Ryakusyo6);
    text += codeTextOrNothing(kSyubetu, race.SyubetuCD);
    const QString jyoken = race.JyokenCD[5];
    const char* named = codeText(kJyoken, jyoken);
    text += named ? QString::fromUtf8(named) : QString::number(static_cast<long>(Val(jyoken)) * 100);
    // A "2" in the second character of KigoCD adds the fillies mark.
    if (race.KigoCD.mid(1, 1) == QLatin1String("2"))
        text += " 牝";
    text += codeTextOrNothing(kKigoFirst, race.KigoCD.left(1));
    text += codeTextOrNothing(kKigoThird, race.KigoCD.mid(2, 1));
    text += codeTextOrNothing(kJyuryo, race.JyuryoCD);
    return text;
}

QString referenceCourseText(const RaceRec& race)
{
    QString text;
    QString track = race.TrackCD;
    QString kyori = race.Kyori;
    // At the result stages a star marks a track or distance that differs from its default value.
    // At the card stages an announced change replaces the track (its first two characters) and the
    // distance (its last four) and adds the star.
    if (resultStage(race.DataKubun)) {
        if (race.TrackCDBefore != QLatin1String("00") || race.KyoriBefore != QLatin1String("0000"))
            text += "*";
    } else if (cardStage(race.DataKubun)) {
        const QString change = announced(CourseChange, race);
        if (!change.isEmpty()) {
            track = change.left(2);
            kyori = change.right(4);
            text += "*";
        }
    }
    // Code-table entry 2009 decides between dirt and turf for the track.
    text += CodeConv.GetCodeName("2009", track, 5) == QLatin1String("1") ? "ダ" : "芝";
    text += kyori + "ｍ";
    QString time = race.HassoTime;
    if (resultStage(race.DataKubun)) {
        text += race.HassoTimeBefore != QLatin1String("0000") ? "*" : " ";
    } else if (cardStage(race.DataKubun)) {
        const QString change = announced(HassoChange, race);
        if (!change.isEmpty())
            time = change;
        text += change.isEmpty() ? " " : "*";
    } else {
        if (race.DataKubun == QLatin1String("9"))
            text += "*中 止";
        return text;
    }
    // "1540" gives "15:40".
    return text + time.left(2) + ":" + time.mid(2, 2);
}

void printReferenceList(Printer& p, ReferenceJob& job)
{
    // firstChosen is asked again after each course, because the tick of a printed course is
    // cleared.
    for (int i = firstChosen(job); i != 0; i = firstChosen(job)) {
        // On failure the loop stops with that course still ticked, and the document is ended with
        // what was printed.
        if (!CoursePage(p, job, KaisaiJyoCD[i]).print())
            break;
        job.chkJo[i] = false;
        if (firstChosen(job) != 0)
            p.NewPage();
    }
    p.EndDoc();
}
