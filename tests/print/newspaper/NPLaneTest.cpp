// The lanes of the vertical newspaper sheet, printed to PDF and read back: what each lane
// shows of its runner, its horse, the day's changes and its past runs, and where.
#include "NewspaperFixture.h"

#include "access/SharedState.h"
#include "card/CardState.h"
#include "platform/printer/PrinterDC.h"
#include "platform/printer/Printers.h"
#include "platform/ui/MsgBox.h"
#include "print/newspaper/NPLane.h"
#include "print/newspaper/NPPrintSub1.h"
#include "silks/SilksPalette.h"
#include "support/CardWeek.h"
#include "support/QStringPrint.h"
#include "support/TableRows.h"

#include <QCoreApplication>
#include <QDir>

namespace {

using Values = QMap<QString, QString>;

QString u(const char* text)
{
    return QString::fromUtf8(text);
}

// Layout x of lane i's left edge, and of its name reference.
double L(int i)
{
    return 3610 - 195 * i;
}
double X(int i)
{
    return L(i) + 135;
}

class NPLaneTest : public NewspaperTest {
protected:
    NPLaneTest()
    {
        cardweek::writeRace(cn, 18);
        cardweek::chooseRace();
        PrtKeisiki = 2;
        PrtLayout = 1;
        FKColor = standardPalette();
    }
    ~NPLaneTest() override { setTestResolution(360); }

    // The sheet of the race at the resolution.
    PdfText print(int dpi = 360)
    {
        setTestResolution(dpi);
        {
            PrinterDC dc(vbPRORLandscape);
            dc.StartDoc(QStringLiteral("MorlinPRO 新聞印刷"));
            NPPrintSub1(dc, {title, silks}, [](const QString&) {});
            dc.EndDoc();
        }
        return pdfText(pdf());
    }

    // Columns of the runner row of slot i, of its horse, of the race.
    void runner(int i, const Values& values) { update("UMA_RACE", values, i); }
    void horse(int i, const Values& values)
    {
        for (auto v = values.begin(); v != values.end(); ++v)
            cn.Execute("UPDATE UMA SET " + v.key() + " = ? WHERE KettoNum = ?", {v.value(), kettoOf(i)});
    }
    void race(const Values& values)
    {
        for (auto v = values.begin(); v != values.end(); ++v)
            cn.Execute("UPDATE RACE SET " + v.key() + " = ? WHERE Year = ? AND MonthDay = ? AND RaceNum = ?",
                       {v.value(), cardweek::kYear, cardweek::kMonthDay, "11"});
    }
    static QString kettoOf(int i) { return "20230" + cardweek::twoDigits(i) + "110"; }

    // A row of the race keys in a change table.
    void change(const QString& table, int i, Values values)
    {
        values.insert({{"Year", cardweek::kYear}, {"MonthDay", cardweek::kMonthDay}, {"JyoCD", cardweek::kJyoCD},
                       {"RaceNum", "11"}, {"Umaban", cardweek::twoDigits(i)}});
        insertValues(cn, table, values);
    }

    // The words in the lane of slot i between the layout y values.
    static QList<PdfWord> inLane(const PdfText& t, int i, double y0, double y1)
    {
        QList<PdfWord> found;
        for (const PdfWord& w : t.wordsOn(1))
            if (w.xMin >= pointsOf(L(i)) - 1 && w.xMin < pointsOf(L(i) + 195) && w.yMin >= pointsOf(y0) - 1
                && w.yMin < pointsOf(y1))
                found << w;
        return found;
    }
    static QString laneText(const PdfText& t, int i, double y0, double y1)
    {
        QString s;
        for (const PdfWord& w : inLane(t, i, y0, y1))
            s += w.text;
        return s;
    }

    // The horse of slot i runs only these past runs: its UMA_RACE row of each run (day as
    // yyyymmdd) and, unless `race` is empty, the RACE row of that race.
    void clearRuns(int i) { cn.Execute("DELETE FROM UMA_RACE WHERE KettoNum = ? AND DataKubun = '7'", {kettoOf(i)}); }
    void pastRun(int i, const QString& day, Values run, Values race = {})
    {
        static int raceNum = 0;
        const Values key{{"Year", day.left(4)}, {"MonthDay", day.mid(4)}, {"JyoCD", "05"},
                         {"RaceNum", cardweek::twoDigits(++raceNum % 100)}};
        run.insert(key);
        run.insert({{"KettoNum", kettoOf(i)}, {"Kaiji", "02"}, {"Nichiji", "08"}});
        for (const char* column : {"DataKubun", "IJyoCD"})
            if (!run.contains(column))
                run.insert(column, column == QLatin1String("DataKubun") ? "7" : "0");
        insertValues(cn, "UMA_RACE", run);
        if (race.isEmpty())
            return;
        race.insert(key);
        for (const auto& [column, value] : {std::pair{"DataKubun", "7"}, {"JyokenCD5", "999"}, {"Kyori", "1600"},
                                            {"TrackCD", "17"}, {"TorokuTosu", "16"}, {"SibaBabaCD", "1"},
                                            {"DirtBabaCD", "0"}, {"Ryakusyo3", "テスト"}})
            if (!race.contains(column))
                race.insert(column, value);
        insertValues(cn, "RACE", race);
    }
    // x0 of slot i's block and the y origin of box k, layout units.
    static double x0(int i) { return 3418 - 195 * (i - 1); }
    static double boxY(int k) { return 2479 - 273 * (k - 1); }
    // The words of box k of lane i.
    static QList<PdfWord> inBox(const PdfText& t, int i, int k) { return inLane(t, i, boxY(k) - 4, boxY(k) + 270); }
    static PdfWord find(const QList<PdfWord>& words, const QString& text)
    {
        for (const PdfWord& w : words)
            if (w.text == text)
                return w;
        return PdfWord{0, {}, 0, 0, 0, 0};
    }

    // Whether a pixel of the word's box on page 1 has the colour.
    bool holds(const PdfWord& w, QRgb color) const
    {
        const QImage p = page(1);
        for (int y = qRound(w.yMin * 5); y < qRound(w.yMax * 5); ++y)
            for (int x = qRound(w.xMin * 5); x < qRound(w.xMax * 5); ++x)
                if (p.pixel(x, y) == color)
                    return true;
        return false;
    }

private:
    void update(const QString& table, const Values& values, int i)
    {
        for (auto v = values.begin(); v != values.end(); ++v)
            cn.Execute("UPDATE " + table + " SET " + v.key()
                           + " = ? WHERE Year = ? AND MonthDay = ? AND RaceNum = ? AND Umaban = ?",
                       {v.value(), cardweek::kYear, cardweek::kMonthDay, "11", cardweek::twoDigits(i)});
    }
};

} // namespace

TEST_F(NPLaneTest, MarksInCirclesAndSquares)
{
    const char* const codes[] = {"00", "02", "25", "41"};
    for (int i = 1; i <= 4; ++i)
        runner(i, {{"UmaKigoCD", codes[i - 1]}});
    const PdfText t = print();
    const QImage p = page(1);
    EXPECT_TRUE(inLane(t, 1, 195, 245).isEmpty());

    struct Mark {
        int lane;
        const char* text;
        double left;   // of the frame, from X
        bool square;
    };
    const Mark marks[] = {
        {2, "抽", -50, true},   {3, "父", -103, false}, {3, "市", -50, false}, {3, "地", 3, true},
        {4, "父", -103, false}, {4, "外", -50, false},  {4, "地", 3, true},
    };
    for (const Mark& m : marks) {
        SCOPED_TRACE(std::to_string(m.lane) + " " + m.text);
        const double x = X(m.lane) + m.left;
        PdfWord found{};
        for (const PdfWord& w : inLane(t, m.lane, 195, 245))
            if (w.text == u(m.text) && std::abs(w.xMin - pointsOf(x + 8)) < 1.5)
                found = w;
        EXPECT_EQ(found.text, u(m.text));
        EXPECT_NEAR(found.yMin, pointsOf(208), 1.5);
        // Both frames have their left and right sides; only a square has its corners.
        EXPECT_TRUE(isBlack(at(p, x, 223)));
        EXPECT_TRUE(isBlack(at(p, x + 43, 223)));
        EXPECT_EQ(isBlack(at(p, x, 204)), m.square);
        EXPECT_EQ(isBlack(at(p, x + 43, 242)), m.square);
    }
}

TEST_F(NPLaneTest, NamesFitAboveTheSilksAtEveryResolution)
{
    struct Case {
        int lane;
        const char* name;
        double points;   // after narrowing to the 470 units above the silks
        double dx;
        bool fits;
    };
    const Case cases[] = {
        {1, "アオゾラノキセキ", 11, 0, true},                      // 8 characters at 11 points
        {2, "アオゾラノキセキヨ", 10, 0, true},                    // 9: from 11 points to 10
        {3, "ミッドナイトベルサウンド", 7, -10, true},             // 12: from 9 points by two steps
        {4, "キタノハヤテキタノハヤテキタノハヤテ", 6, -10, false},  // 18: from 8, still too long at 6
    };
    for (const Case& c : cases)
        runner(c.lane, {{"Bamei", u(c.name)}});
    for (int dpi : {360, 600}) {
        const PdfText t = print(dpi);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::to_string(dpi) + " dpi, lane " + std::to_string(c.lane));
            const QList<PdfWord> column = inLane(t, c.lane, 245, 720);
            PdfWord first{};
            for (const PdfWord& w : column)
                if (w.text.startsWith(u(c.name).left(1)) && (first.text.isEmpty() || w.yMin < first.yMin))
                    first = w;
            ASSERT_FALSE(first.text.isEmpty());
            EXPECT_NEAR(first.yMax - first.yMin, c.points, 0.6);
            EXPECT_NEAR((first.xMin + first.xMax) / 2, pointsOf(X(c.lane) + c.dx) - c.points / 2, 1);
            double bottom = 0;
            for (const PdfWord& w : column)
                if (std::abs((w.xMin + w.xMax) / 2 - (first.xMin + first.xMax) / 2) < 2)
                    bottom = std::max(bottom, w.yMax);
            EXPECT_EQ(bottom <= pointsOf(720), c.fits);
        }
    }
}

TEST_F(NPLaneTest, PedigreeSexAgeAndCoat)
{
    horse(1, {{"Ketto3InfoBamei1", "Fenwick"}, {"Ketto3InfoBamei5", "Sadie'sFieldsXYZ"}});
    horse(2, {{"Ketto3InfoBamei1", u("アイウエオカキクケコサシスセソタチツテト")},
              {"Ketto3InfoBamei5", u("ナニヌネノハヒフヘホマミムメ")}});
    horse(3, {{"DelKubun", "1"}});
    runner(1, {{"SexCD", "3"}, {"Barei", "10"}});
    runner(2, {{"SexCD", "2"}, {"Barei", "03"}});
    const PdfText t = print();

    // A 6-point column's text, top to bottom, from the words centred 3 points left of x.
    auto column = [&](int lane, double x, double y0, double y1) {
        QList<PdfWord> words;
        for (const PdfWord& w : inLane(t, lane, y0, y1))
            if (std::abs((w.xMin + w.xMax) / 2 - pointsOf(x) + 3) < 1.5)
                words << w;
        std::sort(words.begin(), words.end(), [](const PdfWord& a, const PdfWord& b) { return a.yMin < b.yMin; });
        QString s;
        for (const PdfWord& w : words)
            s += w.text;
        return s;
    };
    EXPECT_EQ(column(1, X(1) + 55, 270, 640), u("Ｆｅｎｗｉｃｋ"));   // widened, lying on its side
    EXPECT_EQ(column(1, X(1) - 95, 315, 640), "(Sadie'sField)");   // as stored, cut to 12
    // Cut to 15 and condensed down its column to end above the sex line at 645.
    EXPECT_EQ(column(2, X(2) + 55, 270, 760).remove(u("牝3")), u("アイウエオカキクケコサシスセソ"));
    double sireEnd = 0;
    for (const PdfWord& w : inLane(t, 2, 270, 640))
        if (std::abs((w.xMin + w.xMax) / 2 - pointsOf(X(2) + 55) + 3) < 1.5)
            sireEnd = std::max(sireEnd, w.yMax);
    EXPECT_LE(sireEnd, pointsOf(645));
    EXPECT_GT(sireEnd, pointsOf(640));   // not shorter than it needs
    // So does a dam's sire of 12 characters above the coat line.
    EXPECT_EQ(column(2, X(2) - 95, 315, 640), u("(ナニヌネノハヒフヘホマミ)"));
    double damSireEnd = 0;
    for (const PdfWord& w : inLane(t, 2, 315, 640))
        if (std::abs((w.xMin + w.xMax) / 2 - pointsOf(X(2) - 95) + 3) < 1.5)
            damSireEnd = std::max(damSireEnd, w.yMax);
    EXPECT_LE(damSireEnd, pointsOf(645));
    EXPECT_EQ(column(2, X(2) - 60, 270, 640), u("ハルノソヨカゼ"));

    // No live master row: no pedigree, breeder, prizes, counts or runs; the rest is there.
    EXPECT_EQ(column(3, X(3) + 55, 270, 640), "");
    EXPECT_EQ(column(3, X(3) - 60, 270, 640), "");
    EXPECT_EQ(laneText(t, 3, 1055, 2750), "");
    EXPECT_EQ(laneText(t, 3, 925, 965), u("ロラン"));
    EXPECT_EQ(laneText(t, 3, 970, 1005), u("美浦・香川"));
    EXPECT_EQ(laneText(t, 3, 1010, 1045), u("（有）サン"));
    EXPECT_EQ(column(3, X(3) - 90, 640, 718), u("芦毛"));

    // Sex and age; the 7-point lines touch, so the text tool reads one word for lane 1.
    EXPECT_NEAR(wordBeginning(t, 1, u("ｾﾝ10")).xMin, pointsOf(X(1) + 15), 1);
    const QImage p = page(1);
    bool ageInk = false;
    for (double y = 680; y < 708; y += 2)
        ageInk = ageInk || isBlack(at(p, X(1) + 24, y)) || isBlack(at(p, X(1) + 26, y));
    EXPECT_TRUE(ageInk);
    // Lane 2's lines touch as well now that the sire ends above them.
    PdfWord sex{};
    for (const PdfWord& w : inLane(t, 2, 640, 690))
        if (w.text.startsWith(u("牝")))
            sex = w;
    EXPECT_NEAR(sex.xMin, pointsOf(X(2) + 20), 1);
    EXPECT_NEAR(sex.yMin, pointsOf(642), 1.5);
    bool secondAgeInk = false;
    for (double y = 680; y < 708; y += 2)
        secondAgeInk = secondAgeInk || isBlack(at(p, X(2) + 34, y)) || isBlack(at(p, X(2) + 36, y));
    EXPECT_TRUE(secondAgeInk);
    // Below the age line (7 points from 678) down to the band rule nothing of the sire is left.
    for (double y = 715; y < 717; y += 1)
        for (double x = X(2) + 25; x < X(2) + 55; x += 1)
            ASSERT_TRUE(isWhite(at(p, x, y))) << x << " " << y;
    const QString shown = QCoreApplication::applicationDirPath() + "/screenshots";
    QDir().mkpath(shown);
    const double margin = kPdfMarginPoints * dpi / 72, scale = dpi / 360.0;
    p.copy(QRectF(margin + (X(2) - 160) * scale, margin + 180 * scale, 250 * scale, 560 * scale).toRect())
        .save(shown + "/lane_sire_of_fifteen.png");
}

// Every coat of three characters, printed down from the sex line, ends above the silks
// band's rule at 718, whole.
TEST_F(NPLaneTest, ThreeCharacterCoatsEndAboveTheSilks)
{
    const char* coats[] = {"02", "04", "05", "08", "09", "10"};
    for (int i = 1; i <= 6; ++i)
        runner(i, {{"KeiroCD", coats[i - 1]}});
    const PdfText t = print();
    for (int i = 1; i <= 6; ++i) {
        const QString coat = CodeConv.GetCodeName("2203", coats[i - 1], 4);
        SCOPED_TRACE(coat.toStdString());
        ASSERT_EQ(coat.size(), 3);
        QList<PdfWord> column;
        for (const PdfWord& w : inLane(t, i, 640, 760))
            if (std::abs((w.xMin + w.xMax) / 2 - pointsOf(X(i) - 90) + 3.5) < 2) {
                column << w;
                EXPECT_LE(w.yMax, pointsOf(718)) << w.text.toStdString();
            }
        std::sort(column.begin(), column.end(), [](const PdfWord& a, const PdfWord& b) { return a.yMin < b.yMin; });
        QString printed;
        for (const PdfWord& w : column)
            printed += w.text;
        EXPECT_EQ(printed, coat);
    }
    const QString shown = QCoreApplication::applicationDirPath() + "/screenshots";
    QDir().mkpath(shown);
    const double margin = kPdfMarginPoints * dpi / 72, scale = dpi / 360.0;
    page(1).copy(QRectF(margin + L(6) * scale, margin + 600 * scale, 6 * 195 * scale, 300 * scale).toRect())
        .save(shown + "/lane_three_character_coats.png");
}

TEST_F(NPLaneTest, SilksFromTheRowOrItsChange)
{
    runner(1, {{"Fukusyoku", " "}});
    runner(2, {{"Fukusyoku", u("黒・白星散")}});
    runner(3, {{"Fukusyoku", u("黒・白星散，赤袖")}});
    change("FUKU_CHANGE", 4, {{"AtoFukusyoku", u(" 赤 ")}});
    const PdfText t = print();
    const QImage p = page(1);
    EXPECT_EQ(UmaFuku[1], "");
    EXPECT_EQ(UmaFuku[2], u("黒，白星散"));
    EXPECT_EQ(UmaFuku[3], u("白"));
    EXPECT_EQ(UmaFuku[4], u("赤"));
    EXPECT_EQ(UmaFuku[5], u("薄紫，白四ツ割，袖白一本輪"));
    // The body at the middle of the picture (170 x 158 units at L + 13, 720).
    for (int i : {1, 3})
        EXPECT_TRUE(isWhite(at(p, L(i) + 98, 830))) << i;
    EXPECT_TRUE(isBlack(at(p, L(2) + 98, 830)));
    EXPECT_EQ(at(p, L(4) + 98, 830), qRgb(255, 0, 0));
}

TEST_F(NPLaneTest, WeightsTheirChangesAndBlinkers)
{
    runner(1, {{"Futan", "550"}, {"Blinker", "1"}});
    runner(2, {{"Futan", "545"}});
    runner(3, {{"DataKubun", "7"}, {"FutanBefore", "000"}});
    runner(4, {{"DataKubun", "7"}, {"FutanBefore", "560"}});
    change("KISYU_CHANGE", 5, {{"HappyoTime", "01051000"}, {"AtoFutan", "540"}, {"AtoMinaraiCD", "3"},
                               {"AtoKisyuName", u("山田　花子")}});
    change("KISYU_CHANGE", 6, {{"HappyoTime", "01051000"}, {"AtoFutan", "000"}, {"AtoKisyuName", u("川上")}});
    const PdfText t = print();
    const QImage p = page(1);
    const QRgb blue = qRgb(0, 120, 255);

    struct Case {
        int lane;
        const char* text;
        double x;   // from L
        QRgb ink;
    };
    const Case cases[] = {
        {1, "55", 15 + 60, qRgb(0, 0, 0)}, {2, "54.5", 15 + 60, qRgb(0, 0, 0)}, {3, "56", 15 + 60, qRgb(0, 0, 0)},
        {4, "56", 15 + 60, blue},          {5, "54", 15 + 60, blue},            {6, "56", 15 + 60, qRgb(0, 0, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lane);
        const QList<PdfWord> words = inLane(t, c.lane, 878, 920);
        PdfWord w{};
        for (const PdfWord& candidate : words)
            if (candidate.text == c.text)
                w = candidate;
        ASSERT_EQ(w.text, c.text);
        EXPECT_NEAR(w.xMin, pointsOf(L(c.lane) + c.x), 1.5);   // after a full-width and a half-width blank
        EXPECT_NEAR(w.yMin, pointsOf(880), 1.5);
        EXPECT_EQ(inkOf(w), c.ink);
    }
    // The apprentice mark of the change stands before its weight, in its colour.
    const PdfWord mark = inLane(t, 5, 878, 920).value(0);
    EXPECT_EQ(mark.text, u("▲"));
    EXPECT_NEAR(mark.xMin, pointsOf(L(5) + 15), 1);
    EXPECT_EQ(inkOf(mark), blue);
    // Blinkers: a white B on a black box right of the weight.
    PdfWord b{};
    for (const PdfWord& w : inLane(t, 1, 878, 920))
        if (w.text == "B")
            b = w;
    EXPECT_NEAR(b.xMin, pointsOf(L(1) + 15 + 150), 1.5);
    EXPECT_TRUE(isBlack(at(p, L(1) + 15 + 147, 900)));
    EXPECT_TRUE(isBlack(at(p, L(1) + 15 + 160, 922)));
    EXPECT_TRUE(isWhite(at(p, L(1) + 15 + 160, 935)));
    for (int i = 2; i <= 5; ++i)
        EXPECT_TRUE(isWhite(at(p, L(i) + 15 + 147, 900))) << i;
}

// A weight with its tenth and the widest mark, a full-width one, ends left of the blinkers
// box at 600 dots an inch, in its own width: a white column stands between them.
TEST_F(NPLaneTest, WeightsWithATenthEndLeftOfTheBlinkersBox)
{
    for (int i = 1; i <= 18; ++i)
        runner(i, {{"Futan", "555"}, {"Blinker", "1"}, {"MinaraiCD", i % 2 ? "0" : "3"}});
    useResolution(600);
    const PdfText t = print(600);
    const QImage p = page(1);
    const double margin = kPdfMarginPoints * dpi / 72;
    auto px = [&](double layout) { return qRound(margin + layout * dpi / 360); };
    for (int i = 1; i <= 18; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(laneText(t, i, 878, 920).remove(' '), i % 2 ? "55.5B" : u("▲55.5B"));
        const double xw = L(i) + 15;
        // The box's left edge: from inside it, left of its "B", leftwards while black.
        int boxLeft = 0;
        for (int y = px(885); y < px(924); ++y) {
            int x = px(xw + 147);
            while (isBlack(p.pixel(x - 1, y)))
                --x;
            boxLeft = std::max(boxLeft, x);
        }
        ASSERT_NEAR(boxLeft, px(xw + 145), 2);
        bool gap = true, ink = false;
        for (int y = px(885); y < px(924); ++y) {
            gap = gap && isWhite(p.pixel(boxLeft - 1, y));
            for (int x = boxLeft - 20; x < boxLeft - 1; ++x)
                ink = ink || isBlack(p.pixel(x, y));
        }
        EXPECT_TRUE(ink) << "the weight's last digit ends near the box";
        EXPECT_TRUE(gap) << "no white column between the weight and the box";
    }
    const QString shown = QCoreApplication::applicationDirPath() + "/screenshots";
    QDir().mkpath(shown);
    p.copy(QRect(px(L(16)), px(870), px(L(14)) - px(L(16)), px(935) - px(870))).save(shown + "/lane_weight_blinkers_600.png");
}

TEST_F(NPLaneTest, JockeysOwnOrChanged)
{
    runner(1, {{"DataKubun", "7"}, {"KisyuCodeBefore", "01010"}});
    change("KISYU_CHANGE", 1, {{"HappyoTime", "01051000"}, {"AtoFutan", "000"}, {"AtoKisyuName", u("川上　一")}});
    runner(2, {{"DataKubun", "7"}});
    change("KISYU_CHANGE", 3, {{"HappyoTime", "01050900"}, {"AtoFutan", "000"}, {"AtoKisyuName", u("古い騎手")}});
    change("KISYU_CHANGE", 3, {{"HappyoTime", "01051100"}, {"AtoFutan", "000"}, {"AtoKisyuName", u("新しい騎手")}});
    change("KISYU_CHANGE", 4, {{"HappyoTime", "01051000"}, {"AtoFutan", "000"}, {"AtoKisyuName", u("Ｊ．スミスン")}});
    change("KISYU_CHANGE", 5, {{"HappyoTime", "01051000"}, {"AtoFutan", "000"}, {"AtoKisyuName", u("山田　花子")}});
    change("KISYU_CHANGE", 6, {{"HappyoTime", "01051000"}, {"AtoFutan", "000"}, {"AtoKisyuName", u("Ｋ．")}});
    const PdfText t = print();
    const QRgb blue = qRgb(0, 120, 255), black = qRgb(0, 0, 0);

    struct Case {
        int lane;
        const char* text;
        QRgb ink;
    };
    const Case cases[] = {
        {1, "青木", blue},        // results: its own, blue for the change it records
        {2, "森川", black},       // results, unchanged
        {3, "新しい騎", blue},    // the newest of two announcements, four characters
        {4, "スミスン", blue},    {5, "山田花子", blue}, {6, "", black}, {7, "梅田", black},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lane);
        EXPECT_EQ(laneText(t, c.lane, 925, 965), u(c.text));
        if (*c.text) {
            const PdfWord w = inLane(t, c.lane, 925, 965).value(0);
            EXPECT_NEAR(w.xMin, pointsOf(L(c.lane) + 15), 1);
            EXPECT_EQ(inkOf(w), c.ink);
        }
    }
}

TEST_F(NPLaneTest, TrainerOwnerBreederAndPrizes)
{
    runner(1, {{"BanusiName", u("サンプルホールディングス")}});
    horse(1, {{"BreederName", u("ノーブルファーム早来")}, {"RuikeiSyutokuHeichi", "000012345"},
              {"RuikeiSyutokuSyogai", "000000000"}, {"RuikeiHonsyoHeiti", "001000000"},
              {"RuikeiHonsyoSyogai", "000250000"}, {"RuikeiFukaHeichi", "000000000"}, {"RuikeiFukaSyogai", "0"}});
    horse(2, {{"RuikeiSyutokuHeichi", "000000000"}, {"RuikeiHonsyoHeiti", "000000099"}});
    const PdfText t = print();
    EXPECT_EQ(laneText(t, 1, 970, 1005), u("美浦・田村"));
    EXPECT_EQ(laneText(t, 1, 1010, 1045), u("サンプルホ"));
    EXPECT_EQ(laneText(t, 1, 1050, 1090), u("ノーブルフ"));

    struct Prize {
        int lane;
        const char* text;
        double x;   // of the text, blanks included, from L
        bool padded;
    };
    const Prize prizes[] = {{1, "123.", 5, true}, {1, "12500", 105, false}, {2, "0.", 5, true}, {2, "0", 105, true}};
    for (const Prize& pz : prizes) {
        SCOPED_TRACE(pz.text);
        PdfWord w{};
        for (const PdfWord& c : inLane(t, pz.lane, 1092, 1125))
            if (c.text == pz.text && c.xMin >= pointsOf(L(pz.lane) + pz.x) - 1
                && c.xMin < pointsOf(L(pz.lane) + pz.x + 60))
                w = c;
        ASSERT_EQ(w.text, pz.text);
        if (pz.padded)
            EXPECT_GT(w.xMin, pointsOf(L(pz.lane) + pz.x) + 2);
        else
            EXPECT_NEAR(w.xMin, pointsOf(L(pz.lane) + pz.x), 1);
    }
}

TEST_F(NPLaneTest, FinishingCountsByTheRacesSurface)
{
    Values counts{{"SogoChakukaisu1", "003"}, {"SogoChakukaisu2", "001"}, {"SogoChakukaisu3", "000"},
                  {"SogoChakukaisu4", "002"}, {"SogoChakukaisu5", "001"}, {"SogoChakukaisu6", "010"}};
    // Each group g holds g first places, so a row tells which group it shows.
    for (int g = 1; g <= 7; ++g)
        counts.insert("Ba" + QString::number(g) + "Chakukaisu1", QString::number(g + 10));
    for (int g = 1; g <= 6; ++g)
        counts.insert("Kyori" + QString::number(g) + "Chakukaisu1", QString::number(g + 20));
    for (int g = 1; g <= 12; ++g)
        counts.insert("Jyotai" + QString::number(g) + "Chakukaisu1", QString::number(g));
    horse(1, counts);

    struct Case {
        const char* name;
        const char* track;
        std::vector<std::pair<double, const char*>> rows;   // y, the line's words joined
    };
    // A single group's line leaves the stored blanks blank ("12" and the others' 0).
    const Case cases[] = {
        {"turf", "17",
         {{1133, "31013"}, {1163, "120"}, {1193, "130"}, {1230, "210"}, {1260, "220"}, {1290, "230"},
          {1323, "3000"}, {1353, "7000"}}},
        {"dirt", "24",
         {{1133, "31013"}, {1163, "150"}, {1193, "160"}, {1230, "240"}, {1260, "250"}, {1290, "260"},
          {1323, "11000"}, {1353, "15000"}}},
        {"jump", "54",
         {{1133, "31013"}, {1163, "170"}, {1193, ""}, {1230, "210"}, {1260, "220"}, {1290, "230"},
          {1323, "19000"}, {1353, "23000"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        race({{"TrackCD", c.track}});
        const PdfText t = print();
        for (const auto& [y, line] : c.rows) {
            SCOPED_TRACE(y);
            EXPECT_EQ(laneText(t, 1, y - 2, y + 20), line);
        }
        // The line is four fields of three characters from L + 5: "  3  1  0 13".
        const QList<PdfWord> total = inLane(t, 1, 1131, 1153);
        ASSERT_EQ(total.size(), 4);
        const double digit = total[0].xMax - total[0].xMin;   // the fixed face's half width
        EXPECT_NEAR(total[0].xMin, pointsOf(L(1) + 5) + 2 * digit, 0.5);
        EXPECT_NEAR(total[3].xMin, pointsOf(L(1) + 5) + 10 * digit, 0.5);
        EXPECT_EQ(total[3].text, "13");
    }
}

TEST_F(NPLaneTest, WinOddsAndPopularity)
{
    cn.Execute("UPDATE ODDS_TANPUKU SET TanOdds = '0015', TanNinki = '01' WHERE Umaban = '01'");
    cn.Execute("UPDATE ODDS_TANPUKU SET TanOdds = '----', TanNinki = '00' WHERE Umaban = '02'");
    cn.Execute("UPDATE ODDS_TANPUKU SET TanOdds = '0000', TanNinki = '00' WHERE Umaban = '03'");
    cn.Execute("UPDATE ODDS_TANPUKU SET TanOdds = '1234', TanNinki = '18' WHERE Umaban = '04'");
    cn.Execute("UPDATE ODDS_TANPUKU SET TanOdds = '0567', TanNinki = '19' WHERE Umaban = '05'");
    {
        const PdfText t = print();
        struct Case {
            int lane;
            const char* odds;
            const char* mark;
        };
        const Case cases[] = {{1, "1.5", "①"}, {2, "ﾄﾘｹｼ", ""}, {3, "", ""}, {4, "123.4", "⑱"}, {5, "56.7", ""}};
        for (const Case& c : cases) {
            SCOPED_TRACE(c.lane);
            EXPECT_EQ(laneText(t, c.lane, 2755, 2795), u(c.odds) + u(c.mark));
            if (*c.mark) {
                const QList<PdfWord> words = inLane(t, c.lane, 2755, 2795);
                EXPECT_NEAR(words.last().xMin, pointsOf(L(c.lane) + 150), 1);
            }
        }
        // Five characters from L + 35: "123.4" fills them.
        EXPECT_NEAR(inLane(t, 4, 2755, 2795).value(0).xMin, pointsOf(L(4) + 35), 1);
        keepPdf(pdf(), "printer", keptName);
    }
    keptName += "-without-odds";
    cn.Execute("DELETE FROM ODDS_TANPUKU");
    const PdfText t = print();
    for (int i = 1; i <= 18; ++i)
        EXPECT_EQ(laneText(t, i, 2755, 2795), "") << i;
    EXPECT_FALSE(wordOn(t, 1, u("単勝オッズ")).text.isEmpty());
}

TEST_F(NPLaneTest, ScratchedRunnersStruckThroughInRed)
{
    runner(1, {{"DataKubun", "7"}, {"IJyoCD", "2"}});
    runner(2, {{"DataKubun", "7"}, {"IJyoCD", "3"}});
    runner(3, {{"DataKubun", "7"}, {"IJyoCD", "4"}});
    runner(4, {{"DataKubun", "7"}, {"IJyoCD", "0"}});
    change("TORIKESI_JYOGAI", 4, {{"DataKubun", "1"}});   // a result's row ignores the table
    change("TORIKESI_JYOGAI", 5, {{"DataKubun", "1"}});
    change("TORIKESI_JYOGAI", 7, {{"DataKubun", "2"}});
    const PdfText t = print();
    const QImage p = page(1);

    struct Case {
        int lane;
        const char* text;
    };
    const Case cases[] = {{1, "発走除外"}, {2, "競走除外"}, {3, ""}, {4, ""}, {5, "出走取消"}, {6, ""}, {7, "競走除外"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lane);
        const bool marked = *c.text;
        for (double y : {160, 1400, 2100, 2790}) {
            EXPECT_EQ(isBlack(at(p, L(c.lane) + 120, y)), marked) << y;
            EXPECT_EQ(isBlack(at(p, L(c.lane) + 86, y)), marked) << y;
        }
        EXPECT_FALSE(isBlack(at(p, L(c.lane) + 120, 2805)));
        EXPECT_FALSE(isBlack(at(p, L(c.lane) + 120, 152)));   // the rules begin at 155
        // The reason, one 14-point character a line, hanging from (L + 140, 1133).
        QList<PdfWord> column;
        for (const PdfWord& w : inLane(t, c.lane, 1125, 1700))
            if (std::abs((w.xMin + w.xMax) / 2 - pointsOf(L(c.lane) + 140) + 7) < 2
                && std::abs(w.yMax - w.yMin - 14) < 1)
                column << w;
        std::sort(column.begin(), column.end(), [](const PdfWord& a, const PdfWord& b) { return a.yMin < b.yMin; });
        QString text;
        for (const PdfWord& w : column)
            text += w.text;
        EXPECT_EQ(text.remove(u("　")), u(c.text));
        if (marked) {
            EXPECT_NEAR(column.first().yMin, pointsOf(1133), 1);
            EXPECT_TRUE(holds(column.first(), qRgb(255, 0, 0)));
        }
    }
}

TEST_F(NPLaneTest, FiveNewestRunsOrBirthLines)
{
    clearRuns(1);
    for (int n = 1; n <= 7; ++n)
        pastRun(1, "2026" + cardweek::twoDigits(13 - n) + "01", {}, {{"Ryakusyo3", "R" + QString::number(n)}});
    clearRuns(2);
    for (int n = 1; n <= 3; ++n)
        pastRun(2, "2026" + cardweek::twoDigits(13 - n) + "01", {}, {});
    horse(2, {{"BirthDate", "20190412"}, {"SanchiName", u("新ひだか町静内")}});
    const PdfText t = print();

    for (int k = 1; k <= 5; ++k) {
        SCOPED_TRACE(k);
        const PdfWord date = find(inBox(t, 1, k), "26/" + cardweek::twoDigits(13 - k) + "/01");
        EXPECT_NEAR(date.xMin, pointsOf(x0(1)), 1);
        EXPECT_NEAR(date.yMin, pointsOf(boxY(k)), 1.5);
        EXPECT_FALSE(find(inBox(t, 1, k), "R" + QString::number(k)).text.isEmpty());
    }
    EXPECT_TRUE(find(inLane(t, 1, 1380, 2760), "26/06/01").text.isEmpty());   // the sixth run
    EXPECT_TRUE(find(inLane(t, 1, 1380, 2760), u("新ひだか町")).text.isEmpty());

    for (int k = 1; k <= 3; ++k)
        EXPECT_FALSE(find(inBox(t, 2, k), "26/" + cardweek::twoDigits(13 - k) + "/01").text.isEmpty()) << k;
    EXPECT_TRUE(inBox(t, 2, 4).isEmpty());
    const PdfWord born = find(inBox(t, 2, 5), u("2019.04.12生"));
    EXPECT_NEAR(born.xMin, pointsOf(x0(2) + 15), 1);
    EXPECT_NEAR(born.yMin, pointsOf(1484), 1.5);
    const PdfWord place = find(inBox(t, 2, 5), u("新ひだか町"));
    EXPECT_NEAR(place.xMin, pointsOf(x0(2) + 20), 1);
    EXPECT_NEAR(place.yMin, pointsOf(1534), 1.5);
}

TEST_F(NPLaneTest, RestRulesAndTints)
{
    // Rests: 90 days before the printed race (2027-01-05), then 89, then 90.
    clearRuns(3);
    pastRun(3, "20261007", {}, {{"JyokenCD5", "016"}});
    pastRun(3, "20260710", {}, {{"JyokenCD5", "016"}});
    pastRun(3, "20260411", {}, {{"JyokenCD5", "016"}});
    // Classes against the printed race's 016.
    race({{"JyokenCD5", "016"}});
    clearRuns(4);
    pastRun(4, "20261201", {{"DataKubun", "A"}}, {{"DataKubun", "A"}, {"JyokenCD5", "016"}});
    pastRun(4, "20261101", {}, {{"JyokenCD5", "010"}});
    pastRun(4, "20261001", {}, {{"JyokenCD5", "999"}});
    pastRun(4, "20260901", {}, {{"JyokenCD5", "016"}});
    pastRun(4, "20260801", {}, {});   // no race row: no tint
    print();
    const QImage p = page(1);

    const double x = x0(3) + 180;
    EXPECT_TRUE(isBlack(at(p, x, 2754)));    // box 1: 90 days
    EXPECT_TRUE(isWhite(at(p, x, 2481)));    // box 2: 89 days
    EXPECT_TRUE(isBlack(at(p, x, 2208)));    // box 3: 90 days
    EXPECT_TRUE(isWhite(at(p, x, 1935)));    // no run before

    const QRgb green = qRgb(0xE0, 0xFF, 0xE0), yellow = qRgb(0xFF, 0xFF, 0xE0), cyan = qRgb(0xE0, 0xFF, 0xFF);
    const QRgb tints[] = {green, yellow, cyan, qRgb(255, 255, 255), qRgb(255, 255, 255)};
    for (int k = 1; k <= 5; ++k)
        EXPECT_EQ(at(p, x0(4) + 100, boxY(k) + 262), tints[k - 1]) << k;
}

TEST_F(NPLaneTest, TheItemsOfARunAndOfARunWithoutItsRace)
{
    clearRuns(5);
    const Values items{{"IJyoCD", "0"},         {"KakuteiJyuni", "03"}, {"Time", "1345"},    {"RecordUpKubun", "2"},
                       {"Futan", "575"},        {"KisyuRyakusyo", u("鈴木")}, {"Blinker", "1"}, {"Umaban", "07"},
                       {"Ninki", "02"},         {"BaTaijyu", "486"},    {"ZogenFugo", "+"}, {"ZogenSa", "004"},
                       {"Odds", "1235"},        {"Jyuni1c", "00"},      {"Jyuni2c", "05"},  {"Jyuni3c", "03"},
                       {"Jyuni4c", "02"},       {"HaronTimeL3", "345"}, {"Bamei1", u("アイウエオカキク")},
                       {"TimeDiff", "+012"}};
    pastRun(5, "20261206", items,
            {{"GradeCD", "A"}, {"Ryakusyo3", u("冬凪")}, {"SibaBabaCD", "2"}, {"Kyori", "2500"}});
    Values scratched = items;
    scratched.insert({{"IJyoCD", "3"}, {"RecordUpKubun", "1"}, {"Blinker", "0"}});
    pastRun(5, "20261115", scratched, {{"JyokenCD5", "004"}});
    pastRun(5, "20261025", items, {});
    const PdfText t = print();
    const QImage p = page(1);
    const QRgb red = qRgb(255, 0, 0);

    struct Item {
        int box;
        const char* text;
        double dx, dy;   // of the item from the box origin
        bool padded;     // its text begins with blanks
    };
    const Item items1[] = {
        {1, "26/12/06", 0, 0, false},   {1, "3", 130, 0, true},        {1, "2東京8稍", 0, 30, true},
        {1, "冬凪", 0, 60, false},      {1, "JⅠ", 95, 60, true},       {1, "2500芝", 5, 90, false},
        {1, "R1345", 95, 88, false},    {1, "57.5", 5, 120, false},    {1, "B", 170, 120, false},
        {1, "16", 5, 150, false},       {1, "7", 60, 150, true},       {1, "2", 120, 150, true},
        {1, "頭", 37, 156, false},      {1, "ﾜｸ", 92, 156, false},     {1, "人気", 150, 156, false},
        {1, "486(+", 5, 180, false},    {1, "倍", 170, 186, false},    {1, "・⑤③②", 5, 210, false},
        {1, "34.5", 130, 210, false},   {1, "アイウエオカ", 5, 240, false}, {1, "1.2", 135, 236, true},
        {2, "除外", 135, 5, false},     {2, "400万", 95, 60, true},    {2, "1345", 110, 88, false},
        // Without its race row the run keeps its own items only.
        {3, "26/10/25", 0, 0, false},   {3, "2東京8", 0, 30, true},    {3, "R1345", 95, 88, false},
        {3, "57.5", 5, 120, false},     {3, "7", 60, 150, true},       {3, "・⑤③②", 5, 210, false},
        {3, "1.2", 135, 236, true},
    };
    for (const Item& item : items1) {
        SCOPED_TRACE(std::to_string(item.box) + " " + item.text);
        const PdfWord w = find(inBox(t, 5, item.box), u(item.text));
        ASSERT_FALSE(w.text.isEmpty());
        const double x = pointsOf(x0(5) + item.dx);
        if (item.padded) {
            EXPECT_GT(w.xMin, x + 0.5);
            EXPECT_LT(w.xMin, x + 6);   // a full-width blank at most
        } else {
            EXPECT_NEAR(w.xMin, x, 1);
        }
        EXPECT_NEAR(w.yMin, pointsOf(boxY(item.box) + item.dy), 1.2);
    }
    // The abnormal result, 10 points bold, is condensed to end inside the box's tint at 187.
    EXPECT_LE(find(inBox(t, 5, 2), u("除外")).xMax, pointsOf(x0(5) + 187) + 0.5);
    const QString shown = QCoreApplication::applicationDirPath() + "/screenshots";
    QDir().mkpath(shown);
    const double margin = kPdfMarginPoints * dpi / 72, scale = dpi / 360.0;
    p.copy(QRectF(margin + (x0(5) - 20) * scale, margin + (boxY(2) - 20) * scale, 450 * scale, 320 * scale).toRect())
        .save(shown + "/lane_abnormal_result.png");
    // White between the tint and the lane's 5-unit rule at 189, and right of the rule.
    for (double y = boxY(2) + 8; y < boxY(2) + 50; y += 1)
        for (double x : {187, 188, 194, 195})
            ASSERT_TRUE(isWhite(at(p, x0(5) + x, y))) << x << " " << y;
    EXPECT_EQ(laneText(t, 5, boxY(1) + 175, boxY(1) + 205), "486(+4)124倍");
    EXPECT_TRUE(holds(find(inBox(t, 5, 1), u("JⅠ")), red));
    EXPECT_TRUE(isBlack(at(p, x0(5) + 168, boxY(1) + 145)));   // the blinkers box
    EXPECT_TRUE(find(inBox(t, 5, 2), "B").text.isEmpty());
    for (const char* race : {"テスト", "1600芝", "16", "良"}) {
        SCOPED_TRACE(race);
        EXPECT_TRUE(find(inBox(t, 5, 3), u(race)).text.isEmpty());
    }
    EXPECT_EQ(at(p, x0(5) + 100, boxY(3) + 262), qRgb(255, 255, 255));
}

TEST_F(NPLaneTest, BadValuesPrintWhatTheyCan)
{
    // A runner row of blanks and texts that are no numbers, without a horse master row.
    runner(1, {{"KettoNum", "0000000000"}, {"UmaKigoCD", "x"}, {"Bamei", " "}, {"SexCD", ""}, {"Barei", "  "},
               {"KeiroCD", "99"}, {"Fukusyoku", u("・")}, {"Futan", ""}, {"MinaraiCD", "9"}, {"Blinker", " "},
               {"KisyuRyakusyo", ""}, {"TozaiCD", ""}, {"BanusiName", ""}, {"DataKubun", "Z"}});
    // A horse whose master row and past run hold blanks and no numbers.
    horse(2, {{"BirthDate", ""}, {"SanchiName", ""}, {"RuikeiSyutokuHeichi", "abc"}, {"SogoChakukaisu1", "x"}});
    clearRuns(2);
    pastRun(2, "20261206",
            {{"IJyoCD", "9"}, {"KakuteiJyuni", "xx"}, {"Time", "abcd"}, {"Futan", ""}, {"Odds", "----"},
             {"ZogenSa", "+x"}, {"Jyuni1c", "99"}, {"Jyuni2c", "-1"}, {"HaronTimeL3", ""}, {"TimeDiff", ""}},
            {{"JyokenCD5", "abc"}, {"GradeCD", "Z"}, {"Kyori", ""}, {"TrackCD", "99"}, {"TorokuTosu", "x"}});
    // A registration number with a quote in it still finds its horse and its runs.
    const QString quoted = "2023'03110";
    cn.Execute("UPDATE UMA SET KettoNum = ? WHERE KettoNum = ?", {quoted, kettoOf(3)});
    cn.Execute("UPDATE UMA_RACE SET KettoNum = ? WHERE KettoNum = ?", {quoted, kettoOf(3)});
    MsgBoxScript boxes;
    const PdfText t = print();
    ASSERT_EQ(t.pages.size(), 1);
    EXPECT_EQ(boxes.prompts(), QStringList{});
    EXPECT_EQ(laneText(t, 1, 670, 690), "0");     // the age of blanks
    EXPECT_EQ(laneText(t, 1, 1050, 2750), "");    // no horse master row
    EXPECT_TRUE(isWhite(at(page(1), L(1) + 98, 830)));   // silks the renderer cannot read: white
    EXPECT_FALSE(find(inBox(t, 2, 1), "26/12/06").text.isEmpty());
    EXPECT_FALSE(find(inBox(t, 3, 1), "26/12/06").text.isEmpty());
    EXPECT_FALSE(find(inBox(t, 3, 2), "26/11/15").text.isEmpty());
    EXPECT_EQ(laneText(t, 3, 1050, 1090), u("サンプル牧"));
}
