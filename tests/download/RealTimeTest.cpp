// The real-time fetches of odds, body weights, changes and payouts against a scripted
// data service: what each tells, stores and flags.
#include "access/SharedState.h"
#include "download/basDudirIZ.h"
#include "import/DownloadState.h"
#include "platform/db/Recordset.h"
#include "platform/ui/MsgBox.h"
#include "recordfolder/RecordFolderLink.h"
#include "support/QStringPrint.h"
#include "support/RecordBuilder.h"
#include "support/ScriptedJVLink.h"
#include "support/TableRows.h"
#include "support/TestProgramFolder.h"

#include <QDir>

#include <functional>

#include <gtest/gtest.h>

namespace {

const QString kDay = "202612190505";         // Year, MonthDay, JyoCD, Kaiji
const QString kRace11 = kDay + "0611";       // with Nichiji and RaceNum
const QString kRace10 = kDay + "0610";

QByteArray record(int length, const QString& type, const QString& race, const QString& dataKubun = "1")
{
    RecordBuilder r(length);
    r.head(type, dataKubun, "20261219").raceKey(12, race);
    return r.bytes();
}

// A trio (O5) or trifecta (O6) odds record with one combination.
QByteArray sanren(const QString& type, const QString& race, const QString& kumi)
{
    RecordBuilder r(type == "O5" ? 12293 : 83285);
    r.head(type, "1", "20261219").raceKey(12, race).set(28, 8, "12191500").set(40, 1, "7");
    r.set(41, 6, kumi).set(47, 6, "001234").set(type == "O5" ? 53 : 54, 3, "001");
    return r.bytes();
}

struct Member {
    const char* name;
    std::function<bool()> get;
    const char* dataKind;
    const char* key;
    const char* noData;  // "" when no data is not told
    int bufferSize;
    const char* folderData;  // its data in the record folder; "" when none is not told
};

const Member kMembers[] = {
    {"odds", [] { return JVOdds_Get("2026", "1219", "05", "11"); }, "0B30", "202612190511", "オッズデータはありません",
     110000, "オッズのデータ（rt/0B30）"},
    {"body weights", [] { return JVTaiju_Get("2026", "1219"); }, "0B11", "20261219", "", 30000, ""},
    {"changes", [] { return JVHenko_Get("2026", "1219"); }, "0B14", "20261219", "変更情報はありません", 30000,
     "変更情報のデータ（rt/0B14）"},
    {"payouts", [] { return JVHarai_Get("2026", "1219"); }, "0B12", "20261219", "払戻情報はありません", 30000,
     "払戻金のデータ（rt/0B12）"},
};

} // namespace

class RealTime : public ::testing::Test {
protected:
    void SetUp() override
    {
        DBFileName = "Data.mdb";
        DataCn.Open(folder.makeDataDb());
        NewSpec = true;
        for (auto& venue : HaraiDataKubun)
            venue.fill({});
    }
    void TearDown() override
    {
        DataCn.Close();
        CnImport.Close();
    }
    int rows(const QString& table, const QString& where = "1 = 1")
    {
        Recordset rs(DataCn, "SELECT count(*) AS n FROM " + table + " WHERE " + where);
        return rs.Value("n").toInt();
    }
    void insertSanren(const QString& race)
    {
        const QMap<QString, QString> key{{"Year", race.mid(0, 4)}, {"MonthDay", race.mid(4, 4)},
                                         {"JyoCD", race.mid(8, 2)}, {"Kaiji", race.mid(10, 2)},
                                         {"Nichiji", race.mid(12, 2)}, {"RaceNum", race.mid(14, 2)}};
        for (const char* table : {"ODDS_SANREN_HEAD", "ODDS_SANRENTAN_HEAD"})
            insertValues(DataCn, table, key);
        for (const char* table : {"ODDS_SANREN", "ODDS_SANRENTAN"}) {
            QMap<QString, QString> row = key;
            row["Kumi"] = "090807";
            insertValues(DataCn, table, row);
        }
    }

    TestProgramFolder folder;
    ScriptedJVLink link;
    ScriptedJVLinkInPlace inPlace{link};
};

// Every open error is told with the service's text and ends the fetch with the layer closed.
TEST_F(RealTime, OpenErrorsAreToldAndNothingIsRead)
{
    struct Code {
        int code;
        const char* text;
    };
    const Code codes[] = {
        {JVMaintenance, "JVLink - サーバーメンテナンス中です。ホームページで確認して下さい"},
        {JVNoServiceKey, "JVLink - サービスキーが設定されていません。JVLink設定でサービスキーを設定して下さい"},
        {JVExpired, "JVLink - Data Lab.利用権の有効期限が切れています。\r利用権の再購入が必要です。\r"
                    "https://jra-van.jp/dlb/で確認して下さい。"},
        {JVAuthError, "JVLink - サービスキーの認証エラーです。サービスキーを確認して下さい"},
        {-411, "JVLink - サーバーに接続できません（エラー-411）"},
    };
    for (const Member& m : kMembers) {
        for (const Code& c : codes) {
            SCOPED_TRACE(std::string(m.name) + " " + std::to_string(c.code));
            link = ScriptedJVLink();
            link.realTimeOpen(c.code);
            MsgBoxScript boxes;
            EXPECT_FALSE(m.get());
            EXPECT_EQ(boxes.prompts(), QStringList{QString::fromUtf8(c.text)});
            EXPECT_EQ(boxes.flags().front(), vbCritical);
            EXPECT_EQ(link.ids(), (std::vector<int>{JVInitId, JVRealTimeOpenId, JVCloseId}));
        }
    }
}

// The open names the data kind and key; no data is told in each fetch's own words (the
// body weights say nothing); a failing close is told too.
TEST_F(RealTime, NoDataAndTheKeyOfEachFetch)
{
    for (const Member& m : kMembers) {
        SCOPED_TRACE(m.name);
        link = ScriptedJVLink();
        link.realTimeOpen(JVNoData).close(-1);
        MsgBoxScript boxes;
        EXPECT_FALSE(m.get());
        QStringList want;
        if (*m.noData)
            want << QString::fromUtf8(m.noData);
        want << "JVCloseエラー";
        EXPECT_EQ(boxes.prompts(), want);
        ASSERT_EQ(link.calls().size(), 3u);
        EXPECT_EQ(link.calls()[1].args, (QStringList{m.dataKind, m.key}));
        EXPECT_EQ(link.calls()[2].id, JVCloseId);
    }
}

// The record folder's own conditions are told with the folder and where it is chosen, not
// as a server that cannot be reached; a folder without the fetch's kind of data says so
// (the body weights say nothing).
TEST_F(RealTime, TheRecordFoldersConditionsNameTheFolder)
{
    const QString records = QDir::toNativeSeparators(RecordFolder());
    const QString where = "\r" + records + "\r\rレコードフォルダは「ｵﾌﾟｼｮﾝ」→「設定」→「JVLink設定」で選べます。";
    for (const Member& m : kMembers) {
        const struct {
            int code;
            QString told;
            int icon;
        } cases[] = {
            {JVSourceMissing, "レコードフォルダがありません。" + where, vbCritical},
            {JVSourceUnreadable, "レコードフォルダを読み込めません\r（フォルダでないか、読み込みが許されていません）。" + where,
             vbCritical},
            {JVSourceEmpty, *m.folderData ? "レコードフォルダに" + QString::fromUtf8(m.folderData) + "がありません。" + where
                                          : QString(),
             vbExclamation},
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(m.name) + " " + std::to_string(c.code));
            link = ScriptedJVLink();
            link.realTimeOpen(c.code);
            MsgBoxScript boxes;
            EXPECT_FALSE(m.get());
            EXPECT_EQ(boxes.prompts(), c.told.isEmpty() ? QStringList{} : QStringList{c.told});
            if (!c.told.isEmpty())
                EXPECT_EQ(boxes.flags().front(), c.icon);
            EXPECT_EQ(link.ids().back(), JVCloseId);
        }
    }
}

// A record folder set in the settings file while the week was read from another one: no fetch
// reads it into the week's races; each says so, and the data update asks which folder to use.
TEST_F(RealTime, NoFetchReadsAnotherFolderIntoTheWeek)
{
    ASSERT_TRUE(saveFromTime("JVFromTime", "20261219170200"));
    const QString other = folder.path() + "/mine";
    QDir().mkpath(other);
    ASSERT_TRUE(setRecordFolder(other));
    for (const Member& m : kMembers) {
        SCOPED_TRACE(m.name);
        link = ScriptedJVLink();
        MsgBoxScript boxes;
        EXPECT_FALSE(m.get());
        EXPECT_EQ(boxes.prompts(), QStringList{"レコードフォルダが、今週のデータを読み込んだフォルダと違います。\r" + other
                                               + "\r\r「データ更新」で、どちらのフォルダを使うかを選んで下さい。"});
        EXPECT_TRUE(link.calls().empty());
    }
}

TEST_F(RealTime, AFailingInitStopsBeforeTheOpen)
{
    for (const Member& m : kMembers) {
        SCOPED_TRACE(m.name);
        link = ScriptedJVLink();
        link.init(-101);
        HenkoGot = true;
        MsgBoxScript boxes;
        EXPECT_FALSE(m.get());
        EXPECT_EQ(boxes.prompts(), QStringList{"JVLink - JVInitエラー"});
        EXPECT_EQ(link.ids(), std::vector<int>{JVInitId});
        if (std::string(m.name) == "changes") {
            EXPECT_FALSE(HenkoGot);
        }
    }
}

// The read errors end the read with their message; what came before stays stored and the
// fetch still reports a record read. Other codes, file ends and waits are read past.
TEST_F(RealTime, ReadErrorsEndTheReadAndKeepWhatCame)
{
    struct Case {
        int code;
        QStringList told;
    };
    const Case cases[] = {
        {JVNotOpened, {"JVOpenが行われていません。"}},
        {JVNotInitialised, {"JVInitが行われていません。"}},
        {JVFileBroken, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        DataCn.Execute("DELETE FROM BATAIJYU");
        link = ScriptedJVLink();
        link.realTimeOpen(0).read(JVDownloading).read(-421).read(JVEndOfFile);
        link.record(record(847, "WH", kRace11)).read(c.code).record(record(847, "WH", kRace10));
        MsgBoxScript boxes;
        EXPECT_TRUE(JVTaiju_Get("2026", "1219"));
        EXPECT_EQ(boxes.prompts(), c.told);
        EXPECT_EQ(rows("BATAIJYU"), 1);
        EXPECT_EQ(link.ids().back(), JVCloseId);
        EXPECT_FALSE(link.scriptUsedUp());  // the record after the error is not read
    }
}

// The service's faults (a file it could not read) are told after the fetch.
TEST_F(RealTime, TheServicesFaultsAreTold)
{
    link.realTimeOpen(0).record(record(847, "WH", kRace11)).read(JVFileBroken).fault("rt/0B11/20261219.txt: 読み込めません");
    MsgBoxScript boxes;
    EXPECT_TRUE(JVTaiju_Get("2026", "1219"));
    EXPECT_EQ(boxes.prompts(), QStringList{"取得できなかったデータがあります。\r\r読み込まなかったデータがあります：\r"
                                           "rt/0B11/20261219.txt: 読み込めません"});
    EXPECT_EQ(rows("BATAIJYU"), 1);
}

// A layer that keeps answering other codes is given up on; the fetch ends as on an error.
TEST_F(RealTime, AServiceThatNeverDeliversIsGivenUp)
{
    link.realTimeOpen(0);
    for (int i = 0; i < 1000; ++i)
        link.read(-421);
    link.record(record(962, "O1", kRace11));
    MsgBoxScript boxes;
    EXPECT_FALSE(JVOdds_Get("2026", "1219", "05", "11"));
    EXPECT_FALSE(OddsGot);
    EXPECT_EQ(link.count(JVReadId), 1000);
    EXPECT_EQ(link.ids().back(), JVCloseId);
}

// Each read asks for the fetch's buffer size; DownKind names the fetch, DataUpdated is
// cleared before the read by all but the odds, DownSpec is set by the payouts only.
TEST_F(RealTime, BuffersAndDownloadState)
{
    const char* const kinds[] = {"ODDS", "TAIJU", "HENKO", "HARAI"};
    for (size_t i = 0; i < std::size(kMembers); ++i) {
        const Member& m = kMembers[i];
        SCOPED_TRACE(m.name);
        link = ScriptedJVLink();
        link.realTimeOpen(0).read(JVEndOfFile);
        DataUpdated = true;
        DownSpec = "RCVN";
        MsgBoxScript boxes;
        EXPECT_FALSE(m.get());
        EXPECT_EQ(DownKind, kinds[i]);
        EXPECT_EQ(DataUpdated, i == 0);
        EXPECT_EQ(DownSpec, i == 3 ? "HARAI" : "RCVN");
        EXPECT_EQ(link.count(JVReadId), 2);
        EXPECT_EQ(link.calls()[2].args, QStringList{QString::number(m.bufferSize)});
    }
}

// A race's trio and trifecta odds are emptied only when the fetch brings new ones for it:
// a fetch of win odds alone leaves them; other races keep theirs.
TEST_F(RealTime, OddsFetchEmptiesTrioOddsOnlyWhenNewOnesArrive)
{
    insertSanren(kRace11);
    insertSanren(kRace10);
    link.realTimeOpen(0).record(record(962, "O1", kRace11));
    MsgBoxScript boxes;
    OddsGot = false;
    EXPECT_TRUE(JVOdds_Get("2026", "1219", "05", "11"));
    EXPECT_TRUE(OddsGot);
    EXPECT_EQ(rows("ODDS_SANREN"), 2);
    EXPECT_EQ(rows("ODDS_SANRENTAN_HEAD"), 2);

    link = ScriptedJVLink();
    link.realTimeOpen(0).record(sanren("O5", kRace11, "010203")).record(sanren("O5", kRace11, "010204"));
    EXPECT_TRUE(JVOdds_Get("2026", "1219", "05", "11"));
    EXPECT_TRUE(boxes.prompts().isEmpty()) << qPrintable(boxes.prompts().join("|"));
    EXPECT_EQ(rows("ODDS_SANREN", "RaceNum = '11'"), 2);  // both new combinations, the old one gone
    EXPECT_EQ(rows("ODDS_SANREN", "RaceNum = '11' AND Kumi = '090807'"), 0);
    EXPECT_EQ(rows("ODDS_SANREN", "RaceNum = '10'"), 1);
    EXPECT_EQ(rows("ODDS_SANRENTAN", "RaceNum = '11'"), 1);  // no trifecta came

    link = ScriptedJVLink();
    link.realTimeOpen(0).record(sanren("O6", kRace11, "030201"));
    EXPECT_TRUE(JVOdds_Get("2026", "1219", "05", "11"));
    EXPECT_EQ(rows("ODDS_SANRENTAN", "RaceNum = '11'"), 1);
    EXPECT_EQ(rows("ODDS_SANRENTAN", "RaceNum = '11' AND Kumi = '030201'"), 1);
    EXPECT_EQ(rows("ODDS_SANREN", "RaceNum = '11'"), 2);
}

// A database error ends the fetch with its description; the layer is closed and what
// was read counts.
TEST_F(RealTime, ADatabaseErrorEndsTheFetchAndIsTold)
{
    DataCn.Execute("DROP TABLE ODDS_SANREN");
    link.realTimeOpen(0).record(record(962, "O1", kRace11)).record(sanren("O5", kRace11, "010203"));
    link.record(record(962, "O1", kRace10));
    MsgBoxScript boxes;
    EXPECT_TRUE(JVOdds_Get("2026", "1219", "05", "11"));
    EXPECT_FALSE(OddsGot);
    ASSERT_EQ(boxes.prompts().size(), 1);
    EXPECT_TRUE(boxes.prompts()[0].contains("ODDS_SANREN")) << qPrintable(boxes.prompts()[0]);
    EXPECT_EQ(link.ids().back(), JVCloseId);
    EXPECT_EQ(rows("ODDS_TANPUKUWAKU_HEAD"), 1);
}

TEST_F(RealTime, OddsGotFollowsTheRead)
{
    struct Case {
        const char* name;
        int open;
        int readEnd;
        bool before;
        bool after;
    };
    const Case cases[] = {
        {"open fails", JVMaintenance, JVEnd, true, true},
        {"no data", JVNoData, JVEnd, false, false},
        {"read ends normally", 0, JVEnd, false, true},
        {"read ends broken", 0, JVFileBroken, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        link = ScriptedJVLink();
        link.realTimeOpen(c.open).read(c.readEnd);
        OddsGot = c.before;
        MsgBoxScript boxes;
        EXPECT_FALSE(JVOdds_Get("2026", "1219", "05", "11"));
        EXPECT_EQ(OddsGot, c.after);
    }
}

TEST_F(RealTime, ChangeFetchStoresTheChangesAndSaysSo)
{
    RecordBuilder av(78);
    av.head("AV", "1", "20261219").raceKey(12, kRace11).set(28, 8, "12191030").set(36, 2, "05").set(74, 3, "001");
    link.realTimeOpen(0).record(av.bytes());
    MsgBoxScript boxes;
    EXPECT_TRUE(JVHenko_Get("2026", "1219"));
    EXPECT_TRUE(HenkoGot);
    EXPECT_EQ(rows("TORIKESI_JYOGAI"), 1);

    // The same change again adds no row: the flag stays down.
    link = ScriptedJVLink();
    link.realTimeOpen(0).record(av.bytes());
    EXPECT_TRUE(JVHenko_Get("2026", "1219"));
    EXPECT_FALSE(HenkoGot);
}

// The payout fetch: race and runner records go on only where their stage differs from
// the race's payout marker; payouts always. A fetch that read something leaves exactly
// one day marker row; one that read nothing leaves none.
TEST_F(RealTime, PayoutFetchFiltersResultsAndLeavesTheMarkerRow)
{
    const QString marker = "RecordSpec = 'HR' AND DataKubun = '8'";
    insertValues(DataCn, "HARAI", {{"RecordSpec", "HR"}, {"DataKubun", "8"}, {"Year", "0"}});
    HaraiDataKubun[5][11] = "7";
    RecordBuilder hr(719);
    hr.head("HR", "1", "20261219").raceKey(12, kRace11).set(36, 2, "10").set(38, 2, "10");
    link.realTimeOpen(0)
        .record(record(1272, "RA", kRace11, "7"))
        .record(record(555, "SE", kRace11, "7"))
        .record(hr.bytes());
    MsgBoxScript boxes;
    EXPECT_TRUE(JVHarai_Get("2026", "1219"));
    EXPECT_FALSE(SeisekiUpdated);
    EXPECT_TRUE(HaraiUpdated);
    EXPECT_EQ(rows("RACE"), 0);
    EXPECT_EQ(rows("UMA_RACE"), 0);
    EXPECT_EQ(rows("HARAI", marker), 1);
    {
        Recordset m(DataCn, "SELECT * FROM HARAI WHERE " + marker);
        for (const char* column : {"MakeDate", "Year", "MonthDay", "JyoCD", "Kaiji", "Nichiji", "RaceNum"})
            EXPECT_EQ(m.Text(column), "0") << column;
    }

    // Newer results of race 11 and results of race 10, which has no marker, go on.
    link = ScriptedJVLink();
    link.realTimeOpen(0)
        .record(record(1272, "RA", kRace11, "A"))
        .record(record(1272, "RA", kRace10, "7"))
        .record(record(555, "SE", kRace10, "7"));
    EXPECT_TRUE(JVHarai_Get("2026", "1219"));
    EXPECT_TRUE(SeisekiUpdated);
    EXPECT_FALSE(HaraiUpdated);
    EXPECT_EQ(rows("RACE"), 2);
    EXPECT_EQ(rows("UMA_RACE"), 1);
    EXPECT_EQ(rows("HARAI", marker), 1);

    // Nothing read: the marker of the last fetch is gone and none is added.
    link = ScriptedJVLink();
    link.realTimeOpen(0);
    EXPECT_FALSE(JVHarai_Get("2026", "1219"));
    EXPECT_EQ(rows("HARAI", marker), 0);
    EXPECT_TRUE(boxes.prompts().isEmpty()) << qPrintable(boxes.prompts().join("|"));
}
