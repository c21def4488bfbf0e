/*
 * Tests printReferenceList by seeding a meeting day in the tables, printing through the fixture's
 * PDF route and reading the result back. Word positions come from PdfText, drawn rules from a
 * rendered page image, and font faces from pdftohtml's XML output. Positions are compared with
 * points() of layout twips, mostly within a point, so a column that moves fails its test. Tests
 * that print more than once first delete the rows the writers added, because the writers only add
 * rows.
 */
#include "ReferenceDay.h"

#include "access/SharedState.h"
#include "platform/printer/Printer.h"
#include "platform/printer/Printers.h"
#include "platform/ui/MsgBox.h"
#include "print/reference/ReferenceList.h"
#include "support/PdfPages.h"

#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QFileInfo>
#include <QDateTime>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace referenceday;

namespace {

class ReferenceList : public ReferenceDayTest {
protected:
    // Prints the courses (1 to 3) in the layout and returns the job as it ended.
    ReferenceJob print(ReferenceKind kind, int muki, std::initializer_list<int> courses = {1},
                       Printer& printer = systemPrinter())
    {
        // chkJo indexes 1 to 3 mark the courses to print. printReferenceList clears the flag of
        // each course it finishes, so a flag left true means that course was not completed (see
        // the last two tests).
        ReferenceJob job{kind, muki, "ＭＳ ゴシック", 7, {}};
        for (int c : courses)
            job.chkJo[c] = true;
        // Only 0 means portrait; any other muki prints landscape.
        printer.setOrientation(muki == 0 ? vbPRORPortrait : vbPRORLandscape);
        printReferenceList(printer, job);
        return job;
    }

    PdfText text() const { return pdfText(pdf()); }
};

QList<PdfWord> all(const PdfText& t, const QString& w)
{
    QList<PdfWord> found;
    for (const PdfWord& word : t.words)
        if (word.text == w)
            found << word;
    return found;
}

// The words of the line that holds the word (same page, overlapping in y), left to right.
QStringList lineOf(const PdfText& t, const PdfWord& at)
{
    // Each edge is shrunk by one point, so a word on the line above or below that only touches
    // this line's band is left out.
    QList<PdfWord> line;
    for (const PdfWord& w : t.words)
        if (w.page == at.page && w.yMin < at.yMax - 1 && w.yMax > at.yMin + 1)
            line << w;
    // Sorting by x puts both portrait columns into one list, so the first test's race line reads
    // "１Ｒ … 10:05 ７Ｒ … 10:05".
    std::sort(line.begin(), line.end(), [](const PdfWord& a, const PdfWord& b) { return a.xMin < b.xMin; });
    QStringList words;
    for (const PdfWord& w : line)
        words << w.text;
    return words;
}

// The share of dark pixels in a row of the picture between two x.
double darkShare(const QImage& page, int y, int x0, int x1)
{
    // A pixel counts as dark when its gray value is below 128. x1 must be greater than x0, since
    // the width divides the count.
    int dark = 0;
    for (int x = x0; x < x1; ++x)
        dark += qGray(page.pixel(x, y)) < 128 ? 1 : 0;
    return double(dark) / (x1 - x0);
}

// Whether a rule runs across the column somewhere between two heights (points).
bool ruleBetween(const QString& pdf, int pageNo, double y0, double y1, double x0, double x1)
{
    // At 300 dpi, k converts points to pixels: 72 points become 300 pixels, so k is about 4.17.
    const int dpi = 300;
    // One picture of a page serves every look at it.
    static QString seen;
    static QImage page;
    // The key holds the page number and the file's modification time, so a new print to the same
    // path is rendered again. The static image is shared by every call.
    const QString key = QStringLiteral("%1:%2:%3").arg(pdf).arg(pageNo).arg(
        QFileInfo(pdf).lastModified().toMSecsSinceEpoch());
    if (key != seen) {
        page = pdfPage(pdf, pageNo, dpi);
        seen = key;
    }
    const double k = dpi / 72.0;
    // The x range is inset by 2 pixels on each side to ignore column edges. A pixel row counts as
    // a rule when more than 90% of it is dark, and the first such row in the y range returns true.
    for (int y = int(y0 * k); y <= int(y1 * k); ++y)
        if (darkShare(page, y, int(x0 * k) + 2, int(x1 * k) - 2) > 0.9)
            return true;
    return false;
}

// The face of the first run of text that holds the text (pdftohtml joins the text of one
// face on a line into runs); empty when none holds it.
QString faceOf(const QString& pdf, const QString& text)
{
    QProcess run;
    // waitForFinished waits for up to 30 seconds. If pdftohtml cannot run, the output is empty, no
    // run matches and the result is empty.
    run.start("pdftohtml", {"-xml", "-stdout", "-i", "-q", pdf});
    run.waitForFinished();
    const QString xml = QString::fromUtf8(run.readAllStandardOutput());
    QMap<QString, QString> faces;
    // Maps each fontspec id to its family, so a text run's font id can be resolved to a face name.
    static const QRegularExpression spec(R"re(<fontspec id="(\d+)"[^>]*family="([^"]+)")re");
    for (auto m = spec.globalMatch(xml); m.hasNext();) {
        const auto f = m.next();
        faces[f.captured(1)] = f.captured(2);
    }
    // "." does not cross newlines, so each match stays within one line of the XML. The first run
    // in document order whose text contains the needle decides, so a short needle is found inside
    // a longer run.
    static const QRegularExpression run_(R"re(<text [^>]*font="(\d+)">(.*)</text>)re");
    for (auto m = run_.globalMatch(xml); m.hasNext();) {
        const auto t = m.next();
        if (t.captured(2).contains(text))
            return faces.value(t.captured(1));
    }
    return {};
}

TEST_F(ReferenceList, PortraitPutsTheSecondHalfOfTheDayLevelWithTheFirst)
{
    // Twelve races of two runners: races 1–6 fill the left column, 7–12 the right one from the
    // same top, and 12 × 2 gives the "24頭" on the meeting line.
    writeCourse("06", 12);
    print(ReferenceKind::Syusso, 0);
    const PdfText t = text();
    ASSERT_EQ(t.pages.size(), 1);
    const PdfWord first = t.word("１Ｒ");
    const PdfWord sixth = t.word("６Ｒ");
    const PdfWord seventh = t.word("７Ｒ");
    ASSERT_FALSE(first.text.isEmpty());
    ASSERT_FALSE(seventh.text.isEmpty());
    EXPECT_NEAR(first.yMin, seventh.yMin, 0.5);          // from the column top
    EXPECT_GT(sixth.yMin, first.yMin);
    EXPECT_NEAR(sixth.xMin, first.xMin, 0.5);
    EXPECT_GT(seventh.xMin, first.xMin + 150);            // the right column

    const PdfWord meeting = t.word("1回中山8日");
    // points(1000) is 50 points plus the printer's edge; the meeting text starts there.
    EXPECT_NEAR(meeting.xMin, points(1000), 1);
    EXPECT_EQ(lineOf(t, meeting), QStringList({"1回中山8日", "1月", "5日(日)", "登録", "24頭",
                                               "馬名前の表示:地は角地,外は角外", "馬名末尾の＊は10文字以上"}));
    // The race line: a blank, the race text, the course text at +2800.
    EXPECT_NEAR(first.xMin, points(1000) + 3.5, 1);
    const PdfWord course = t.word("ダ1200ｍ");
    // The course text sits 2800 twips after the column start: 3800 twips, that is 190 points plus
    // the edge.
    EXPECT_NEAR(course.xMin, points(1000 + 2800), 1);
    EXPECT_EQ(lineOf(t, first), QStringList({"１Ｒ", "テスト特別", "３歳上1勝C", "齢", "ダ1200ｍ", "10:05",
                                             "７Ｒ", "テスト特別", "３歳上1勝C", "齢", "ダ1200ｍ", "10:05"}));
}

TEST_F(ReferenceList, LandscapePrintsTheSecondHalfOnASecondSheet)
{
    // Six landscape races fit one sheet; the second print with twelve must need two.
    writeCourse("06", 6);
    print(ReferenceKind::Syusso, 1);
    EXPECT_EQ(text().pages.size(), 1);

    // The rows of the first print are deleted, otherwise writeCourse would add a second set of
    // races 1–6.
    DataCn.Execute("DELETE FROM RACE");
    DataCn.Execute("DELETE FROM UMA_RACE");
    writeCourse("06", 12);
    print(ReferenceKind::Syusso, 1);
    const PdfText t = text();
    ASSERT_EQ(t.pages.size(), 2);
    EXPECT_GT(t.pages[0].width(), t.pages[0].height());
    // Sheet 1: 1-3 left, 4-6 right from the column top; sheet 2 the same with 7-12.
    const PdfWord r1 = t.word("１Ｒ"), r4 = t.word("４Ｒ"), r7 = t.word("７Ｒ"), r10 = t.word("１０Ｒ");
    EXPECT_EQ(r1.page, 1);
    EXPECT_EQ(r4.page, 1);
    EXPECT_EQ(r7.page, 2);
    EXPECT_EQ(r10.page, 2);
    EXPECT_NEAR(r1.yMin, r4.yMin, 0.5);
    EXPECT_NEAR(r7.yMin, r1.yMin, 0.5);
    EXPECT_NEAR(r10.yMin, r7.yMin, 0.5);
    EXPECT_NEAR(r7.xMin, r1.xMin, 0.5);
    const PdfWord course = all(t, "ダ1200ｍ").front();
    // In landscape the course text is 3600 twips into the column, 800 more than in portrait.
    EXPECT_NEAR(course.xMin, points(1000 + 3600), 1);
    // The second sheet repeats the meeting text and the legend, not the registrations.
    const QList<PdfWord> meetings = all(t, "1回中山8日");
    ASSERT_EQ(meetings.size(), 2);
    EXPECT_EQ(meetings[1].page, 2);
    EXPECT_EQ(lineOf(t, meetings[1]), QStringList({"1回中山8日", "1月", "5日(日)", "馬名前の表示:地は角地,外は角外",
                                                    "馬名末尾の＊は10文字以上"}));
}

TEST_F(ReferenceList, TheLargerHalfOfTheRegistrationsShrinksThePortraitFont)
{
    struct Case {
        int late;     // registrations of races 7 to 12, the larger half
        double size;
    };
    // `late` is the registration total of races 7 and 8: (late − 90) + 90. Race 1 adds 10 more, so
    // the meeting line shows late + 10, as checked below. 98 keeps 7 points, 99 to 102 give 6.5,
    // and 103 gives 6.
    const Case cases[] = {{98, 7}, {99, 6.5}, {102, 6.5}, {103, 6}};
    double legendX = -1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.late);
        DataCn.Execute("DELETE FROM RACE");
        DataCn.Execute("DELETE FROM UMA_RACE");
        writeRace("06", 1, {{"TorokuTosu", "10"}});
        writeRunner("06", 1, 1);
        writeRace("06", 7, {{"TorokuTosu", QString::number(c.late - 90)}});
        writeRace("06", 8, {{"TorokuTosu", "90"}});
        for (int num : {7, 8})
            writeRunner("06", num, 1);
        print(ReferenceKind::Syusso, 0);
        const PdfText t = text();
        const PdfWord meeting = t.word("1回中山8日");
        const PdfWord legend = t.word("馬名前の表示:地は角地,外は角外");
        const PdfWord r1 = t.word("１Ｒ");
        ASSERT_FALSE(r1.text.isEmpty());
        // Meeting text at 7 points always; the rest in the size of the page.
        EXPECT_NEAR((legend.yMax - legend.yMin) / (meeting.yMax - meeting.yMin), c.size / 7, 0.03);
        EXPECT_NEAR((r1.yMax - r1.yMin) / (meeting.yMax - meeting.yMin), c.size / 7, 0.03);
        // The first case fixes legendX; every later case must place the legend within 0.3 points
        // of it, whatever the font size.
        if (legendX < 0)
            legendX = legend.xMin;
        EXPECT_NEAR(legend.xMin, legendX, 0.3);   // the columns stay where they were measured
        EXPECT_EQ(all(t, QString("%1頭").arg(c.late + 10)).size(), 1);
    }
}

TEST_F(ReferenceList, PrinterTakesHalfPointSizes)
{
    Printer& p = systemPrinter();
    p.setFontName("ＭＳ ゴシック");
    p.setFontSize(6.5);
    // TextHeight is in twips: 6.5 points × 20 = 130 and 7 × 20 = 140, so half sizes are not
    // rounded.
    EXPECT_DOUBLE_EQ(p.TextHeight("ア"), 130);
    p.setFontSize(7);
    EXPECT_DOUBLE_EQ(p.TextHeight("ア"), 140);
}

TEST_F(ReferenceList, ThePrinterCanDrawTheListOnAPicture)
{
    writeCourse("06", 12);
    QImage page(4961, 7016, QImage::Format_RGB32);
    // The picture starts black, so white at (10, 10) shows that the printer painted the paper.
    page.fill(Qt::black);
    Printer picture(page);
    print(ReferenceKind::Syusso, 0, {1}, picture);
    // Drawing on a picture writes no PDF and leaves the printer without an open document.
    EXPECT_FALSE(QFile::exists(pdf()));
    EXPECT_FALSE(picture.hasDocument());
    // White paper with the meeting text at (1000, 0) twips, 600 dots an inch.
    EXPECT_EQ(page.pixel(10, 10), qRgb(255, 255, 255));
    int dark = 0;
    // At 600 dpi, 1000 twips is about 417 pixels, so x from 420 starts just inside the meeting
    // text. The 60 rows cover about 144 twips from the top.
    for (int y = 0; y < 60; ++y)
        for (int x = 420; x < 1200; ++x)
            dark += qGray(page.pixel(x, y)) < 128 ? 1 : 0;
    EXPECT_GT(dark, 500);
}

TEST_F(ReferenceList, AllRunnersLinesShowChangesAndScratches)
{
    // Runners 1–6 below cover, in turn: a mark, a ten-character name with the other sex,
    // affiliation and weight, two kinds of scratch, a changed jockey with a later user change, and
    // a jockey change that keeps the weight.
    writeRace("06", 1, {{"TorokuTosu", "08"}});
    const Row runners[] = {
        {{"Bamei", "アイウエオカキクケ"}, {"UmaKigoCD", "21"}},
        {{"Bamei", "アイウエオカキクケコ"}, {"UmaKigoCD", "26"}, {"SexCD", "3"}, {"TozaiCD", "4"}, {"Futan", "545"}},
        {{"Bamei", "トリケシ"}},
        {{"Bamei", "ジョガイ"}, {"UmaKigoCD", "20"}},
        {{"Bamei", "ノリカエ"}, {"SexCD", "5"}, {"Barei", "04"}, {"TozaiCD", "2"}, {"MinaraiCD", "3"}},
        {{"Bamei", "オモサダケ"}, {"UmaKigoCD", "27"}},
    };
    int umaban = 0;
    for (const Row& r : runners)
        writeRunner("06", 1, ++umaban, r);
    // DataKubun "1" prints as "出走取消" and "2" as "競走除外", each in place of the runner's sex,
    // affiliation, weight and jockey.
    writeChange("TORIKESI_JYOGAI", "06", 1, 3, {{"DataKubun", "1"}});
    writeChange("TORIKESI_JYOGAI", "06", 1, 4, {{"DataKubun", "2"}});
    writeChange("KISYU_CHANGE", "06", 1, 5,
                {{"HappyoTime", "01050930"}, {"AtoFutan", "570"}, {"MaeFutan", "570"}, {"AtoKisyuName", "柴田"},
                 {"AtoMinaraiCD", "0"}});
    // Runner 5 gets two KISYU_CHANGE rows. The line shows 560 as "56" and the trimmed name cut to
    // six characters after "☆".
    writeChange("KISYU_CHANGE", "06", 1, 5,
                {{"HappyoTime", "99999999"}, {"AtoFutan", "560"}, {"MaeFutan", "570"},
                 {"AtoKisyuName", " 長い名前の騎手です "}, {"AtoMinaraiCD", "1"}});
    writeChange("KISYU_CHANGE", "06", 1, 6,
                {{"HappyoTime", "01050930"}, {"AtoFutan", "570"}, {"MaeFutan", "570"}, {"AtoKisyuName", "横山"},
                 {"AtoMinaraiCD", "0"}});
    print(ReferenceKind::Syusso, 0);
    const PdfText t = text();

    // Number, mark and name stand without a gap.
    EXPECT_EQ(lineOf(t, t.word("1地アイウエオカキクケ")), QStringList({"1", "1地アイウエオカキクケ", "牡3", "東", "57", "青木"}));
    // A ten-character name prints as its first nine plus "*". Futan is in tenths of a kilogram:
    // 545 prints as 54.5 and 570 as 57.
    EXPECT_EQ(lineOf(t, t.word("2外アイウエオカキクケ*")),
              QStringList({"2", "2外アイウエオカキクケ*", "ｾﾝ3", "招", "54.5", "青木"}));
    EXPECT_EQ(lineOf(t, t.word("トリケシ")), QStringList({"3", "3", "トリケシ", "出", "走", "取", "消"}));
    EXPECT_EQ(lineOf(t, t.word("ジョガイ")), QStringList({"4", "4", "ジョガイ", "競", "走", "除", "外"}));
    // The user's change wins over the announced one: its weight, mark and jockey.
    EXPECT_EQ(lineOf(t, t.word("ノリカエ")), QStringList({"5", "5", "ノリカエ", "4", "西", "56", "☆長い名前の騎"}));
    EXPECT_EQ(lineOf(t, t.word("6外オモサダケ")), QStringList({"6", "6外オモサダケ", "牡3", "東", "57", "横山"}));

    // Columns stay in place whatever the mark, sex and apprentice texts.
    EXPECT_NEAR(t.word("ノリカエ").xMin, t.word("トリケシ").xMin, 0.3);
    EXPECT_NEAR(t.word("西").xMin, t.word("東").xMin, 0.3);   // after a blank sex
    EXPECT_NEAR(t.word("横山").xMin, all(t, "青木").front().xMin, 0.3);
    // The scratch word starts in the affiliation column and the line is struck through.
    EXPECT_NEAR(t.word("出").xMin, t.word("招").xMin, 0.3);
    EXPECT_NEAR(t.word("競").xMin, t.word("招").xMin, 0.3);
    const PdfWord scratched = t.word("トリケシ");
    // The strike-through is sought across the band 1 point above and below the line's middle, from
    // the column start to the end of "出".
    const double left = points(1000), right = t.word("消").xMax + 30;
    EXPECT_TRUE(ruleBetween(pdf(), 1, (scratched.yMin + scratched.yMax) / 2 - 1, (scratched.yMin + scratched.yMax) / 2 + 1,
                            left + 1, std::min(right, t.word("出").xMax)));
    const PdfWord running = t.word("オモサダケ");
    // The inset of 1 point keeps the rules above and below a running horse's line out of its band,
    // so only a strike inside the band would match.
    EXPECT_FALSE(ruleBetween(pdf(), 1, running.yMin + 1, running.yMax - 1, left + 1, t.word("出").xMax));

    // Day-of values in Mincho, the rest in the list's face.
    EXPECT_EQ(faceOf(pdf(), "出 走 取 消"), "IPAMincho");
    EXPECT_EQ(faceOf(pdf(), "競 走 除 外"), "IPAMincho");
    EXPECT_EQ(faceOf(pdf(), "56"), "IPAMincho");
    EXPECT_EQ(faceOf(pdf(), "☆長い名前の騎"), "IPAMincho");
    EXPECT_EQ(faceOf(pdf(), "横山"), "IPAMincho");
    EXPECT_EQ(faceOf(pdf(), "オモサダケ"), "IPAGothic");
    // Runner 6's change keeps weight 570, so "57" stays in the list's face and only its jockey
    // prints in Mincho.
    EXPECT_EQ(faceOf(pdf(), "牡3 東 57"), "IPAGothic");   // the weight kept: the list's face
}

TEST_F(ReferenceList, FramesRuleOffTheirRunnersOnceDrawn)
{
    writeRace("06", 1, {{"TorokuTosu", "04"}});
    // Race 1's frames are 1, 1, 2, 3, so rules are expected after runners 2 and 3 but not between
    // runners 1 and 2.
    const char* const frames[] = {"1", "1", "2", "3"};
    for (int u = 1; u <= 4; ++u)
        writeRunner("06", 1, u, {{"Wakuban", frames[u - 1]}});
    // Before the draw: name order, no frame or number, no rules.
    writeRace("06", 2, {{"TorokuTosu", "03"}});
    const char* const names[] = {"ハナコ", "アオバ", "ツキ"};
    for (int u = 1; u <= 3; ++u)
        writeRunner("06", 2, u, {{"Wakuban", "0"}, {"Umaban", "00"}, {"Bamei", names[u - 1]}});
    print(ReferenceKind::Syusso, 0);
    const PdfText t = text();
    // The rows are collected in name order, so index i is runner i + 1 of race 1.
    const QList<PdfWord> rows = all(t, "ウマ1") + all(t, "ウマ2") + all(t, "ウマ3") + all(t, "ウマ4");
    ASSERT_EQ(rows.size(), 4);
    // The scan stops where the jockey column begins, so only the frame, number and name span is
    // searched for rules.
    const double left = points(1000) + 1, right = t.word("青木").xMin;
    EXPECT_FALSE(ruleBetween(pdf(), 1, rows[0].yMax, rows[1].yMin, left, right));   // frame 1 stays together
    EXPECT_TRUE(ruleBetween(pdf(), 1, rows[1].yMax - 1, rows[2].yMin + 1, left, right));
    EXPECT_TRUE(ruleBetween(pdf(), 1, rows[2].yMax - 1, rows[3].yMin + 1, left, right));

    const PdfWord aoba = t.word("アオバ"), hanako = t.word("ハナコ"), tsuki = t.word("ツキ");
    EXPECT_LT(aoba.yMin, tsuki.yMin);
    EXPECT_LT(tsuki.yMin, hanako.yMin);
    EXPECT_EQ(lineOf(t, aoba).front(), "アオバ");
    // With no frame or number printed, the undrawn name starts at the same x as race 1's names.
    EXPECT_NEAR(aoba.xMin, rows[0].xMin, 0.3);
    EXPECT_FALSE(ruleBetween(pdf(), 1, aoba.yMax - 1, hanako.yMin + 1, left, right));
}

// The dark pixels of each row of the picture between two x.
std::vector<int> inkRows(const QImage& page, int x0, int x1)
{
    // One count per pixel row of the whole picture; pixels with gray below 128 count.
    std::vector<int> rows(page.height());
    for (int y = 0; y < page.height(); ++y)
        for (int x = x0; x < x1; ++x)
            rows[y] += qGray(page.pixel(x, y)) < 128 ? 1 : 0;
    return rows;
}

// The frame rules of every line having its own frame clear the glyphs of the lines they
// part: the rows just above and below each rule are white. The runners' texts hold the
// tallest and deepest glyphs of the list's faces (kana with voicing marks, kanji, the
// full-width comma) and kanji in Mincho for the day's changes.
TEST_F(ReferenceList, FrameRulesClearTheGlyphsOfTheLinesTheyPart)
{
    for (const ReferenceKind kind : {ReferenceKind::Syusso, ReferenceKind::FukuData}) {
        SCOPED_TRACE(kind == ReferenceKind::Syusso ? "all runners" : "silks data");
        // The tables and the PDF are cleared so that each kind is measured on its own print only.
        DataCn.Execute("DELETE FROM RACE");
        DataCn.Execute("DELETE FROM UMA_RACE");
        DataCn.Execute("DELETE FROM KISYU_CHANGE");
        DataCn.Execute("DELETE FROM FUKU_CHANGE");
        QFile::remove(pdf());
        writeRace("06", 1, {{"TorokuTosu", "08"}});
        // Eight runners get frames 1 to 8 from writeRunner, so each line has its own frame and
        // seven rules part them.
        for (int u = 1; u <= 8; ++u)
            writeRunner("06", 1, u, {{"Bamei", "ダイジゲン亀翔"}, {"KisyuRyakusyo", "亀翔郎ジ"},
                                     {"BanusiName", "亀翔郎ジ鑑"}, {"Fukusyoku", "亀，翔ジ鑑ダイヤ"}});
        for (const int u : {3, 6}) {
            writeChange("KISYU_CHANGE", "06", 1, u,
                        {{"HappyoTime", "01050930"}, {"AtoFutan", "560"}, {"MaeFutan", "570"},
                         {"AtoKisyuName", "亀翔郎"}, {"AtoMinaraiCD", "1"}});
            writeChange("FUKU_CHANGE", "06", 1, u, {{"AtoFukusyoku", "亀翔郎"}});
        }
        print(kind, 0);
        // At the printer's resolution and at twice it.
        for (const int dpi : {kPrinterDpi, 2 * kPrinterDpi}) {
            SCOPED_TRACE(dpi);
            const double k = dpi / 72.0;
            // The first 3500 twips of the column, down to below the race's closing rule.
            const int left = int(points(kind == ReferenceKind::Syusso ? 1000 : 500) * k) + 4;
            const QImage page = pdfPage(pdf(), 1, dpi, false, QRect(left, 0, int(points(3500) * k), dpi * 2));
            const std::vector<int> rows = inkRows(page, 0, page.width());
            const auto isRule = [&](int y) { return rows[y] > 0.9 * page.width(); };
            std::vector<int> rules;
            // Only the first row of each rule is kept; y starts at 1 so that row y − 1 exists.
            for (int y = 1; y < int(rows.size()); ++y)
                if (isRule(y) && !isRule(y - 1))
                    rules.push_back(y);
            ASSERT_EQ(rules.size(), 7u);
            for (const int top : rules) {
                int below = top;
                while (isRule(below))
                    ++below;
                // The row just above a rule's first row and the row just after its last must hold
                // no ink at all.
                EXPECT_EQ(rows[top - 1], 0) << "glyphs touch the rule at row " << top << " from above";
                EXPECT_EQ(rows[below], 0) << "glyphs touch the rule at row " << top << " from below";
            }
            // The last runner's line ends above the race's closing rule of hyphens.
            const PdfText t = text();
            // The closing rule is 53 hyphens on the all-runners list and 73 on the silks list; the
            // second such word is taken as this race's closing rule.
            const QList<PdfWord> closing = all(t, QString(kind == ReferenceKind::Syusso ? 53 : 73, '-'));
            ASSERT_GE(closing.size(), 2);
            // Steps down from pdftotext's top to the first inked row of the hyphens, then up
            // through white rows to the last ink above them.
            int hyphenTop = int(closing[1].yMin * k);
            while (rows[hyphenTop] == 0)
                ++hyphenTop;
            int lastInk = hyphenTop - 1;
            while (rows[lastInk] == 0)
                --lastInk;
            // At least two white rows must separate the last line from the hyphens.
            EXPECT_LT(lastInk, hyphenTop - 2);
            // The ink must lie more than half a 7-point line below the last rule, so it belongs to
            // the last runner's text, not to the rule itself. With k = dpi / 72, at 144 dpi that
            // is 7 pixels.
            EXPECT_GT(lastInk, rules.back() + int(0.5 * 7 * k));   // the last line's own ink
        }
        keepPdfPages(pdf(), QCoreApplication::applicationDirPath() + "/screenshots/reference_frame_rules_"
                                + (kind == ReferenceKind::Syusso ? "syusso" : "fukudata"), 200, 1);
    }
}

TEST_F(ReferenceList, SilksLinesShowOwnerAndSilksOrTheDayOfChange)
{
    const QString longName = "アイウエオカキクケコサシスセソタチツテトナニヌネノハヒフヘホ";
    // The 30-character race text prints as its first 29 characters on the silks list.
    writeRace("06", 1, {{"TorokuTosu", "04"}, {"Ryakusyo10", longName}});
    writeRunner("06", 1, 1, {{"Bamei", "アイウエオカキクケ"}, {"UmaKigoCD", "25"},
                             {"BanusiName", "あいうえおかきくけこさしすせ"},
                             {"Fukusyoku", "  赤，白星散，青袖黄一本輪，黄帽白星散り模様 "}});
    writeRunner("06", 1, 2, {{"Bamei", "アイウエオカキクケコ"}});
    writeRunner("06", 1, 3, {{"Bamei", "トリケシ"}});
    writeRunner("06", 1, 4, {{"Bamei", "フクカエ"}, {"Fukusyoku", "緑，白襷"}});
    writeChange("TORIKESI_JYOGAI", "06", 1, 3, {{"DataKubun", "1"}});
    writeChange("FUKU_CHANGE", "06", 1, 3, {{"AtoFukusyoku", "黒，赤袖"}});
    writeChange("FUKU_CHANGE", "06", 1, 4, {{"AtoFukusyoku", "  紫，白星散 "}});
    print(ReferenceKind::FukuData, 0);
    const PdfText t = text();

    const PdfWord meeting = t.word("1回中山8日");
    EXPECT_NEAR(meeting.xMin, points(500), 1);
    EXPECT_EQ(lineOf(t, meeting), QStringList({"1回中山8日", "1月", "5日(日)", "服色データ参照用", "登録", "4頭",
                                               "馬名前の表示:地は角地,外は角外", "馬名末尾の＊は10文字以上"}));
    // The right column after the 73-character rule and five blanks.
    EXPECT_NEAR(t.word("馬名前の表示:地は角地,外は角外").xMin, points(500 + 78 * 70), 1);
    EXPECT_EQ(all(t, QString(73, '-')).size(), 3);
    EXPECT_NEAR(t.word("ダ1200ｍ").xMin, points(500 + 4200), 1);
    EXPECT_EQ(lineOf(t, t.word("１Ｒ")), QStringList({"１Ｒ", longName.left(29), "ダ1200ｍ", "10:05"}));

    EXPECT_EQ(lineOf(t, t.word("1地アイウエオカキクケ")),
              QStringList({"1", "1地アイウエオカキクケ", "あいうえおかきくけこさ", "赤，白星散，青袖黄一本輪，黄帽白星"}));
    // The scratched runner's silks change is not shown; "出走取消" takes the silks column instead.
    EXPECT_EQ(lineOf(t, t.word("トリケシ")).mid(4), QStringList({"出", "走", "取", "消"}));
    // A FUKU_CHANGE replaces the silks with its trimmed text, and neither the old silks nor the
    // scratched runner's new silks appear.
    EXPECT_EQ(lineOf(t, t.word("フクカエ")).last(), "紫，白星散");
    EXPECT_EQ(t.word("緑，白襷").text, "");
    EXPECT_EQ(t.word("黒，赤袖").text, "");
    const PdfWord cut = t.word("アイウエオカキクケ*");
    EXPECT_FALSE(cut.text.isEmpty());
    // The owner and silks columns stay put after short and cut names.
    EXPECT_NEAR(t.word("出").xMin, t.word("紫，白星散").xMin, 0.3);
    EXPECT_NEAR(t.word("出").xMin, t.word("赤，白星散，青袖黄一本輪，黄帽白星").xMin, 0.3);
    const PdfWord scratched = t.word("トリケシ");
    const double mid = (scratched.yMin + scratched.yMax) / 2;
    EXPECT_TRUE(ruleBetween(pdf(), 1, mid - 1, mid + 1, points(500) + 1, t.word("消").xMax));

    EXPECT_EQ(faceOf(pdf(), "紫，白星散"), "IPAMincho");
    EXPECT_EQ(faceOf(pdf(), "出 走 取 消"), "IPAMincho");
    EXPECT_EQ(faceOf(pdf(), "赤，白星散，青袖"), "IPAPGothic");
}

// Names of the widest characters fill their columns and still leave a blank's gap, in the
// face they print in, before the next column, which stays where it stands for any name.
TEST_F(ReferenceList, SilksLinesKeepABlankBetweenTheirColumns)
{
    writeRace("06", 1, {{"TorokuTosu", "02"}});
    writeRunner("06", 1, 1, {{"Bamei", "ズンーズンーズンーズン"}, {"BanusiName", "ンーズンーズンーズンー"},
                             {"Fukusyoku", "赤，白星散"}});
    writeRunner("06", 1, 2, {{"Bamei", "アイ"}, {"BanusiName", "あい"}, {"Fukusyoku", "青，白襷"}});
    print(ReferenceKind::FukuData, 0);
    const PdfText t = text();

    Printer measure;
    measure.setFontName("ＭＳ Ｐゴシック");
    measure.setFontSize(7);
    // TextWidth is in twips, so dividing by 20 gives the blank in points, in the proportional face
    // the columns print in.
    const double blank = measure.TextWidth(" ") / 20;
    const PdfWord frame = t.word("1");
    const PdfWord name = t.word("ズンーズンーズンー*");
    const PdfWord owner = t.word("ンーズンーズンーズンー");
    const PdfWord silks = t.word("赤，白星散");
    ASSERT_FALSE(name.text.isEmpty()) << qPrintable(lineOf(t, frame).join('|'));
    ASSERT_FALSE(owner.text.isEmpty()) << qPrintable(lineOf(t, frame).join('|'));
    ASSERT_FALSE(silks.text.isEmpty()) << qPrintable(lineOf(t, frame).join('|'));
    // Each gap must be at least 90% of a blank, allowing for pdftotext's rounding of word edges.
    EXPECT_GE(owner.xMin - name.xMax, blank * 0.9);
    EXPECT_GE(silks.xMin - owner.xMax, blank * 0.9);
    EXPECT_NEAR(owner.xMin, t.word("あい").xMin, 0.3);
    EXPECT_NEAR(silks.xMin, t.word("青，白襷").xMin, 0.3);
}

TEST_F(ReferenceList, SilksListLandscapeLayout)
{
    // Seven landscape silks races need two sheets.
    writeCourse("06", 7);
    print(ReferenceKind::FukuData, 1);
    const PdfText t = text();
    ASSERT_EQ(t.pages.size(), 2);
    const QList<PdfWord> meetings = all(t, "1回中山8日");
    ASSERT_EQ(meetings.size(), 2);
    EXPECT_NEAR(meetings[0].xMin, points(1000), 1);
    EXPECT_EQ(lineOf(t, meetings[1]), QStringList({"1回中山8日", "1月", "5日(日)", "服色データ参照用",
                                                    "馬名前の表示:地は角地,外は角外", "馬名末尾の＊は10文字以上"}));
    // The right column starts 83 characters of 90 twips after the column start: 1000 + 7470 = 8470
    // twips.
    EXPECT_NEAR(t.word("馬名前の表示:地は角地,外は角外").xMin, points(1000 + 83 * 90), 1);
    // The race line starts 4.5 points right of the column start, the width of the blank before
    // "４Ｒ".
    EXPECT_NEAR(t.word("４Ｒ").xMin, points(1000 + 83 * 90) + 4.5, 1);
    EXPECT_NEAR(all(t, "ダ1200ｍ").front().xMin, points(1000 + 5400), 1);
}

TEST_F(ReferenceList, TheAllRunnersRaceTextIsCutToTwenty)
{
    writeRace("06", 1, {{"Ryakusyo10", "アイウエオカキクケコサシスセソタチツテトナニヌネノハヒフヘホ"}});
    writeRunner("06", 1, 1);
    print(ReferenceKind::Syusso, 0);
    const PdfText t = text();
    EXPECT_EQ(lineOf(t, t.word("１Ｒ")), QStringList({"１Ｒ", "アイウエオカキクケコサシスセソタチ", "ダ1200ｍ", "10:05"}));
}

TEST_F(ReferenceList, CoursesPrintInBoxOrderEachOnANewPage)
{
    writeCourse("06", 2);
    writeCourse("05", 1);
    writeCourse("08", 1);
    // Boxes 1 and 3 print, each starting a new page, and box 2's course stays unprinted although
    // it has rows. Every finished course's flag is cleared.
    const ReferenceJob job = print(ReferenceKind::Syusso, 0, {1, 3});
    const PdfText t = text();
    ASSERT_EQ(t.pages.size(), 2);
    EXPECT_EQ(t.word("1回中山8日").page, 1);
    EXPECT_EQ(t.word("1回東京8日").page, 2);
    EXPECT_TRUE(t.word("1回京都8日").text.isEmpty());
    EXPECT_FALSE(job.chkJo[1] || job.chkJo[2] || job.chkJo[3]);
}

TEST_F(ReferenceList, MissingRowsEndTheDocumentWithThePagesMade)
{
    struct Case {
        const char* name;
        bool runnersOfRace2;
        const char* message;
        int pages;
    };
    // Both cases stop at course 2. Without race rows, course 1 completes and two pages exist. When
    // race 2 lacks runners, course 1 stops with one page and keeps its flag.
    const Case cases[] = {
        {"a course without races", true, "レースデータが見つかりません！", 2},
        {"a race without runners", false, "馬毎レースデータが見つかりません！", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DataCn.Execute("DELETE FROM RACE");
        DataCn.Execute("DELETE FROM UMA_RACE");
        QFile::remove(pdf());
        writeCourse("06", 1);
        writeRace("06", 2);
        if (c.runnersOfRace2)
            writeRunner("06", 2, 1);
        writeCourse("05", 1);
        // Captures message boxes instead of showing them. The one expected box is an exclamation
        // with the case's text.
        MsgBoxScript boxes;
        const ReferenceJob job = print(ReferenceKind::Syusso, 0, {1, 2, 3});
        EXPECT_EQ(boxes.prompts(), QStringList({c.message}));
        EXPECT_EQ(boxes.flags().front(), vbExclamation);
        // The document is ended even on failure, so the PDF holds the pages made so far and can be
        // read below.
        EXPECT_FALSE(systemPrinter().hasDocument());
        const PdfText t = text();
        EXPECT_EQ(t.pages.size(), c.pages);
        EXPECT_FALSE(t.word("１Ｒ").text.isEmpty());
        EXPECT_TRUE(t.word("1回東京8日").text.isEmpty());   // course 3 is not printed
        EXPECT_EQ(job.chkJo[1], !c.runnersOfRace2);
        // Course 3 is never reached, so its flag stays set in both cases.
        EXPECT_TRUE(job.chkJo[3]);
    }
}

} // namespace
