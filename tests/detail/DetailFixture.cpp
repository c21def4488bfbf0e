/*
 * Fixture for the detail-window tests. SetUp writes one race into a new data database through
 * cardweek, plus an index row and window settings, and only then calls start(); after that it sets
 * the option globals and clicks the first meeting and race buttons. Helpers click a runner's
 * column on the card to open its detail window, add past runs to UMA_RACE and RACE, run updates,
 * and unload or redraw.
 */
#include "DetailFixture.h"

#include "access/SharedState.h"
#include "access/MainState.h"
#include "platform/ui/PictureView.h"
#include "platform/ui/Settings.h"
#include "support/CardWeek.h"
#include "support/TableRows.h"
#include "platform/db/Recordset.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPushButton>

void DetailTest::SetUp()
{
    Connection cn;
    cn.Open(folder.makeDataDb());
    cardweek::writeRace(cn, 18, "11");
    cn.Close();
    writeIndex({sundayRow()});
    // The date and window size are saved before start() is called.
    SaveSetting("File", "LastYMD", "20270105");
    SaveSetting("MainForm", "Width", "15400");
    SaveSetting("MainForm", "Height", "11100");
    start();
    RaceViewOpt = 1;
    ViewCheckOpt = 0;
    CardDirection = 1;
    MeisaiUmaban = 0;
    // The options above are set before these clicks, which put race 1 of the first meeting on the
    // card.
    main->cmdKai[1]->click();
    main->cmdRaceNum[1]->click();
}

void DetailTest::TearDown()
{
    unloadMeisai();
    QApplication::processEvents();
}

QString DetailTest::horse(int n)
{
    // The number goes through twoDigits between fixed parts, so horse(3) gives "20230" + "03" +
    // "110".
    return "20230" + cardweek::twoDigits(n) + "110";
}

void DetailTest::clickRunner(int n)
{
    // Columns are 55 pixels apart and the click lands 20 pixels inside one. In direction 1, runner
    // 1 is at x 961 and runner 2 at 906; in direction 2, runner 1 is at 26 and runner 3 at 136.
    const int x = CardDirection == 1 ? 941 - 55 * (n - 1) + 20 : 6 + 55 * (n - 1) + 20;
    const QPoint at(x, 300);
    QMouseEvent press(QEvent::MouseButtonPress, at, main->Picture4->mapToGlobal(at), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(main->Picture4, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, main->Picture4->mapToGlobal(at), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(main->Picture4, &release);
}

frmMeisai& DetailTest::open(int n)
{
    clickRunner(n);
    frmMeisai* w = meisaiForm();
    if (!w)
        throw std::runtime_error("the detail window did not open");
    return *w;
}

void DetailTest::redrawCard()
{
    // The detail window is unloaded before race 1 is clicked again to redraw the card.
    unloadMeisai();
    main->cmdRaceNum[1]->click();
}

void DetailTest::update(const QString& table, const QString& set, const QString& where, const QVariantList& params)
{
    // The SQL text is joined from the pieces, and params fill the placeholders in set and where,
    // in that order.
    DataCn.Execute("UPDATE " + table + " SET " + set + " WHERE " + where, params);
}

void DetailTest::pastRun(const QString& kettoNum, const QString& year, const QString& monthDay,
                         const QMap<QString, QString>& run, const QMap<QString, QString>& race)
{
    QMap<QString, QString> key{{"Year", year}, {"MonthDay", monthDay}, {"JyoCD", "05"}, {"Kaiji", "02"},
                               {"Nichiji", "04"}, {"RaceNum", "11"}};
    // Only JyoCD and RaceNum from run change the key used for the RACE lookup and row. Any other
    // key in run, such as Year, changes only the UMA_RACE row at 851.
    for (const char* k : {"JyoCD", "RaceNum"})
        if (run.contains(k))
            key[k] = run[k];
    QMap<QString, QString> r = key;
    r.insert({{"DataKubun", "7"}, {"KettoNum", kettoNum}, {"Bamei", "テストホース"}, {"Wakuban", "3"},
              {"Umaban", "05"}, {"KakuteiJyuni", "01"}, {"IJyoCD", "0"}, {"Ninki", "02"},
              {"KisyuRyakusyo", "青木"}, {"Futan", "550"}, {"Time", "1345"}, {"RecordUpKubun", "0"},
              {"HaronTimeL3", "345"}, {"Jyuni1c", "00"}, {"Jyuni2c", "00"}, {"Jyuni3c", "05"},
              {"Jyuni4c", "03"}, {"BaTaijyu", "480"}, {"ZogenFugo", "+"}, {"ZogenSa", "004"}, {"Blinker", "0"},
              {"Bamei1", "ライバルホース"}, {"TimeDiff", "-002"}});
    for (auto it = run.begin(); it != run.end(); ++it)
        r[it.key()] = it.value();
    insertValues(DataCn, "UMA_RACE", r);
    const Recordset existing(DataCn, "SELECT * FROM RACE WHERE Year = ? AND MonthDay = ? AND JyoCD = ? AND RaceNum = ?",
                             {key["Year"], key["MonthDay"], key["JyoCD"], key["RaceNum"]});
    // With "none" in race, or a RACE row already present for the key, only the UMA_RACE row is
    // added.
    if (race.contains("none") || existing.RecordCount() > 0)
        return;   // a race of several horses is written once
    QMap<QString, QString> ra = key;
    ra.insert({{"DataKubun", "7"}, {"Ryakusyo10", "テストＳ"}, {"Ryakusyo6", "テストＳ"}, {"GradeCD", " "},
               {"SyubetuCD", "13"}, {"KigoCD", "000"}, {"JyuryoCD", "3"}, {"JyokenCD5", "999"},
               {"JyokenName", " "}, {"Kyori", "1600"}, {"TrackCD", "11"}, {"SyussoTosu", "16"},
               {"TenkoCD", "1"}, {"SibaBabaCD", "1"}, {"DirtBabaCD", "0"}});
    for (auto it = race.begin(); it != race.end(); ++it)
        ra[it.key()] = it.value();
    insertValues(DataCn, "RACE", ra);
}

void DetailTest::dropPastRuns()
{
    DataCn.Execute("DELETE FROM UMA_RACE WHERE DataKubun IN ('7', 'A', 'B')");
}

void DetailTest::shoot(QWidget& w, const QString& name)
{
    QApplication::processEvents();
    saveScreenshot(w, name);
}
