/*
 * Tests the update button of frmHenkojoho against a scripted JVLink. The fixture runs the window
 * modally: an event filter queues the next step each time the window is shown. The steps read the
 * lists and press cmdKosin, then read them again and press cmdEnd. A sleep handler records each
 * wait together with whether the splash and the window were visible. The record builders make raw
 * records for one race key, which the tests feed through the link before checking prompts, waits,
 * lists and arrays.
 */
#include "HenkoDay.h"

#include "access/Connections.h"
#include "access/SharedState.h"
#include "changes/frmHenkojoho.h"
#include "platform/jvlink/JVLink.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/Sleep.h"
#include "platform/ui/frmSplash.h"
#include "support/RecordBuilder.h"
#include "support/ScriptedJVLink.h"

#include <QEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

#include <functional>

#include <gtest/gtest.h>

using namespace henkoday;

namespace {

QString u8(const char* s)
{
    return QString::fromUtf8(s);
}

// The fixed text after kYear and kMonthDay; each builder appends the race number to it.
const QString kRaceKey = kYear + kMonthDay + "050506";

QByteArray scratchRecord(const QString& raceNum, const QString& umaban, const QString& happyoTime,
                         const QString& bamei)
{
    // Each record has a fixed length. head writes the type code and date, raceKey writes the key
    // at offset 12, and each set writes a text field at a byte offset and width.
    RecordBuilder r(78);
    r.head("AV", "1", "2026" + kMonthDay).raceKey(12, kRaceKey + raceNum).set(28, 8, happyoTime);
    r.set(36, 2, umaban).set(38, 36, bamei).set(74, 3, "001");
    return r.bytes();
}

QByteArray startTimeRecord(const QString& raceNum, const QString& happyoTime, const QString& atoMae)
{
    RecordBuilder r(45);
    // atoMae holds the later time first: "15451535" is listed as 15:35 → 15:45.
    r.head("TC", "1", "2026" + kMonthDay).raceKey(12, kRaceKey + raceNum).set(28, 8, happyoTime).set(36, 8, atoMae);
    return r.bytes();
}

QByteArray courseRecord(const QString& raceNum, const QString& happyoTime)
{
    RecordBuilder r(50);
    r.head("CC", "1", "2026" + kMonthDay).raceKey(12, kRaceKey + raceNum).set(28, 8, happyoTime);
    // Every course record carries the same 13-character field at offset 36.
    r.set(36, 13, "2000182000171");
    return r.bytes();
}

// What the update showed while it waited.
struct Wait {
    // The milliseconds passed to the sleep hook.
    int milliseconds;
    // Whether the splash was loaded at that moment; waitBoxText is its label then, empty when it
    // was not loaded.
    bool waitBoxShown;
    QString waitBoxText;
    // Whether the change window was visible during the wait.
    bool windowShown;
};

// The scripted data service (the download stores into DBFileName in data/) and the window
// run modally: each time it is shown the next step runs on it; the last step closes it.
class HenkoDownloadTest : public DayTest, public QObject {
protected:
    void SetUp() override
    {
        DayTest::SetUp();
        // Each call to the sleep hook appends one Wait. The handler captures this, so TearDown
        // clears it before the fixture goes.
        setSleepHandler([this](int ms) {
            waits.push_back({ms, frmSplash::Loaded(), frmSplash::Loaded() ? frmSplash::Instance().lblMsg->text() : "",
                             window.isVisible()});
        });
        // The filter must be in place before ShowModal, or the first Show event is missed.
        window.installEventFilter(this);
    }
    void TearDown() override
    {
        setSleepHandler({});
        DayTest::TearDown();
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // A zero-time timer runs the step after the Show event is handled, not inside it.
        // Returning false lets the window handle Show itself. When the window is not shown again
        // after an update, next stays below steps.size().
        if (watched == &window && event->type() == QEvent::Show && next < steps.size())
            QTimer::singleShot(0, this, [this] { steps[next++](); });
        return false;
    }

    // Opens the window, presses the update button, then reads the lists and closes it.
    void updateOnce()
    {
        steps = {[this] {
                     before = lists();
                     window.cmdKosin->click();
                 },
                 [this] {
                     after = lists();
                     window.cmdEnd->click();
                 }};
        MsgBoxScript boxes;
        // ShowModal returns once the last step presses cmdEnd.
        window.ShowModal();
        prompts = boxes.prompts();
        EXPECT_EQ(next, steps.size()) << "the window was not shown again after the update";
    }

    QStringList lists() const
    {
        return {window.txtTenkoBaba->toPlainText(), window.txtTorikesi->toPlainText(), window.txtKisyu->toPlainText()};
    }

    ScriptedJVLink link;
    ScriptedJVLinkInPlace linkInPlace{link};
    frmHenkojoho window;
    std::vector<std::function<void()>> steps;
    std::size_t next = 0;
    std::vector<Wait> waits;
    QStringList before, after, prompts;
};

} // namespace

TEST_F(HenkoDownloadTest, ASavedWeekIsNotUpdated)
{
    // For a saved week the button only shows a prompt: the link is never called, there is no wait
    // and the lists stay as they were.
    KaisaiDataKubun = "9";
    addScratch(DataCn, "05", "01", "05", "12201025", "1", u8("アオノミチ"));
    steps = {[this] {
                 before = lists();
                 // The script lives inside the step, because the prompt appears while the modal
                 // window is open.
                 MsgBoxScript boxes;
                 window.cmdKosin->click();
                 prompts = boxes.prompts();
                 after = lists();
                 window.cmdEnd->click();
             }};
    window.ShowModal();
    EXPECT_EQ(prompts, QStringList{u8("保存データは更新出来ません")});
    EXPECT_TRUE(link.calls().empty());
    EXPECT_TRUE(waits.empty());
    EXPECT_EQ(after, before);
}

TEST_F(HenkoDownloadTest, ADownloadThatReadsNothing)
{
    addScratch(DataCn, "05", "01", "05", "12201025", "1", u8("アオノミチ"));
    // The link opens and reads nothing, so there is no wait, no prompt and no splash left loaded.
    link.init(0).realTimeOpen(0).read(0);
    updateOnce();
    EXPECT_EQ(link.count(JVRealTimeOpenId), 1);
    EXPECT_TRUE(prompts.isEmpty());
    EXPECT_TRUE(waits.empty());
    EXPECT_EQ(after, before);
    EXPECT_FALSE(frmSplash::Loaded());
}

TEST_F(HenkoDownloadTest, RecordsWithoutANewScratchJockeyOrWeatherRow)
{
    struct Case {
        const char* name;
        QByteArray record;
    };
    const Case cases[] = {
        {"start-time change", startTimeRecord("11", "12201040", "15351525")},
        {"course change", courseRecord("09", "12200900")},
        {"a stored scratch again", scratchRecord("01", "05", "12201025", u8("アオノミチ"))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts on a fresh database, and next and waits are reset, because the fixture
        // members persist between cases.
        DB_Close();
        DataCn.Open(folder.makeDataDb());
        addScratch(DataCn, "05", "01", "05", "12201025", "1", u8("アオノミチ"));
        // Filling these columns of the stored scratch lets the third case's record match the row
        // already stored.
        DataCn.Execute("UPDATE TORIKESI_JYOGAI SET RecordSpec = 'AV', MakeDate = '20261220', Kaiji = '05',"
                       " Nichiji = '06'");
        link.init(0).realTimeOpen(0).record(c.record).read(0);
        next = 0;
        waits.clear();
        updateOnce();
        // Each case waits once for 5000 ms, then reports that nothing was updated. Both arrays
        // stay empty, even for the start-time and course records.
        EXPECT_EQ(prompts, QStringList{u8("更新された変更情報はありません。")});
        ASSERT_EQ(waits.size(), 1u);
        EXPECT_EQ(waits[0].milliseconds, 5000);
        EXPECT_EQ(after, before);
        EXPECT_EQ(HassoChange, ChangeTable{});
        EXPECT_EQ(CourseChange, ChangeTable{});
    }
}

TEST_F(HenkoDownloadTest, ANewScratchRebuildsTheListsAndArrays)
{
    addStartTime(DataCn, "05", "11", "12201040", "1525", "1535");
    // The new scratch makes the lists rebuild, and the rebuilt list1 also shows the new start-time
    // row.
    link.init(0).realTimeOpen(0)
        .record(startTimeRecord("11", "12201210", "15451535"))
        .record(scratchRecord("03", "12", "12201130", u8("ハルカナタ")))
        .read(0);
    updateOnce();

    EXPECT_TRUE(prompts.isEmpty());
    ASSERT_EQ(waits.size(), 1u);
    EXPECT_EQ(waits[0].milliseconds, 5000);
    // During the wait the splash shows its text and the change window is hidden; after the wait
    // the splash is unloaded.
    EXPECT_TRUE(waits[0].waitBoxShown);
    EXPECT_EQ(waits[0].waitBoxText, u8("取得中！"));
    EXPECT_FALSE(waits[0].windowShown);
    EXPECT_FALSE(frmSplash::Loaded());

    EXPECT_EQ(before, (QStringList{u8("\n発走時刻変更\n東京\n　10:40 11R 15:25 → 15:35\n"), u8("変更情報なし"),
                                   u8("変更情報なし")}));
    EXPECT_EQ(after[0], u8("\n発走時刻変更\n東京\n　10:40 11R 15:25 → 15:35\n　12:10 11R 15:35 → 15:45\n"));
    EXPECT_TRUE(after[1].startsWith(u8("東京\n 　11:30 取消  3R12番 ハルカナタ")));
    EXPECT_EQ(after[2], u8("変更情報なし"));
    EXPECT_EQ(HassoChange[5][11], "1545");
}
