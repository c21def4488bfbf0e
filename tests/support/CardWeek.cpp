/*
 * Writes one made-up race day into the program's tables for tests, using insertValues and plain
 * INSERT statements on the given connection. writeRace does most of the work. It writes the race
 * row, then for each runner a card row, two past runs, a horse row and win odds, and last the
 * jockey and trainer name rows that the runner rows point to by code. The two past races are
 * shared by every runner and are written only once, so writeRace can run for several race numbers
 * on one database. chooseRace only sets the shared meeting variables, so the program looks at a
 * race only once both the rows and the variables are in place.
 */
#include "support/CardWeek.h"

#include "access/SharedState.h"
#include "platform/db/Recordset.h"

#include <QStringList>

namespace cardweek {

namespace {

// Indexed by horse number minus one. With 18 entries, like kSilks, this array limits a race to 18
// runners.
const char* const kNames[] = {
    "アオゾラノキセキ", "ミッドナイトベル", "キタノハヤテ",     "ゴールデンシャワー", "エアリアルステップ",
    "マツカゼ",         "トウホクノヒカリ", "シルバーティアラ", "ハナミズキノカオリ", "フェアリーテイルズ",
    "ユメノカケハシ",   "オーシャンブリーズ", "クリスタルパレス", "ベニバナ",         "ヤマトナデシコノマイ",
    "ミラクルステージ", "サンライズセレナーデ", "ホシノカガヤキ",
};

const char* const kSilks[] = {
    "水色，赤山形一本輪，水色袖", "赤，白星散，青袖",       "青，白襷，袖赤一本輪",     "黒，赤袖白玉霰",
    "薄紫，白四ツ割，袖白一本輪", "水色，赤縦縞，水色袖白一本輪", "緑，袖白二本輪",       "赤，袖黒斜縞",
    "白，赤一本輪，袖黒縦縞",     "青，袖白",               "白，赤三本輪，袖黄",       "緑，袖白二本輪",
    "黄，黒縦縞，黒袖",           "黄，黒縦縞，黒袖",       "黄，黒縦縞，黒袖",         "桃，白星散，桃袖",
    "赤，白星散，青袖",           "桃，白星散，桃袖",
};

// The short name goes on the runner rows and the full name into KISYU under the matching code, as
// paired by the loop at the end of writeRace.
const char* const kJockeys[][2] = {
    {"青木", "青木一郎"}, {"森川", "森川拓真"}, {"ロラン", "Ｊ．ロラン"}, {"佐伯", "佐伯大輔"},
    {"杉浦", "杉浦亮"},   {"西野", "西野健"},   {"梅田", "梅田光"},       {"北条", "北条誠"},
    {"早瀬", "早瀬翔"},
};

const char* const kTrainers[][2] = {
    {"田村", "田村正規"}, {"岡部", "岡部信二"}, {"香川", "香川伸"}, {"安西", "安西浩"},
};

// The key of the race of a runner's past run 1 (the last) or 2.
QMap<QString, QString> pastRaceKey(int run)
{
    // The keys are fixed, so every runner's last run falls in one race and the run before it in
    // another, whichever race is being written.
    return {{"Year", "2026"}, {"MonthDay", run == 1 ? "1206" : "1115"}, {"JyoCD", "05"}, {"Kaiji", "05"},
            {"Nichiji", "02"}, {"RaceNum", run == 1 ? "09" : "10"}};
}

// The race of a past run, written once for all the races of the week that list it.
void writePastRace(Connection& cn, const QMap<QString, QString>& key, int run)
{
    // The first runner of the first race written stores the race. Every later call finds the row
    // and returns, so RACE never holds it twice.
    const Recordset stored(cn, "SELECT 1 FROM RACE WHERE Year = ? AND MonthDay = ? AND JyoCD = ? AND Kaiji = ? AND"
                               " Nichiji = ? AND RaceNum = ?",
                           {key["Year"], key["MonthDay"], key["JyoCD"], key["Kaiji"], key["Nichiji"], key["RaceNum"]});
    if (!stored.Eof())
        return;
    const QString name = QString::fromUtf8(run == 1 ? "ハツユキ特別" : "モミジガリステークス");
    QMap<QString, QString> race = key;
    race.insert({{"RecordSpec", "RA"}, {"DataKubun", "7"}, {"Hondai", name}, {"Fukudai", " "}, {"Kakko", " "},
                 {"Ryakusyo10", name}, {"Ryakusyo6", QString::fromUtf8(run == 1 ? "ハツユキ特" : "モミジガリＳ")},
                 {"Ryakusyo3", name.left(3)}, {"Nkai", "000"}, {"GradeCD", "E"}, {"SyubetuCD", "13"},
                 {"KigoCD", "A00"}, {"JyuryoCD", "4"}, {"JyokenCD5", "010"}, {"Kyori", run == 1 ? "1600" : "1800"},
                 {"TrackCD", "11"}, {"HassoTime", "1425"}, {"TorokuTosu", "18"}, {"SyussoTosu", "18"},
                 {"NyusenTosu", "18"}, {"TenkoCD", "1"}, {"SibaBabaCD", "1"}, {"DirtBabaCD", "0"}});
    insertValues(cn, "RACE", race);
}

} // namespace

// rightJustified pads but never cuts: 5 gives "05" and 123 gives "123".
QString twoDigits(int n)
{
    return QString::number(n).rightJustified(2, QLatin1Char('0'));
}

std::vector<QString> usualFrames(int n)
{
    // Index 0 is never read. With 8 or more runners, frames 1 to 8 start at one runner each and
    // are then raised to two or three.
    std::vector<int> perFrame(9, n >= 8 ? 1 : 0);
    if (n < 8) {
        for (int f = 1; f <= n; ++f)
            perFrame[f] = 1;
    } else if (n <= 16) {
        // The top frames take the pairs. For n = 12 the loop runs f = 8, 7, 6, 5, so frames 1 to 4
        // hold one runner and frames 5 to 8 hold two: 4 + 8 = 12.
        for (int f = 8; f > 16 - n; --f)
            perFrame[f] = 2;
    } else {
        for (int f = 1; f <= 8; ++f)
            perFrame[f] = 2;
        // At 17 every frame holds two and frame 8 a third. At 18 frame 7 gets a third too.
        perFrame[8] = 3;
        if (n == 18)
            perFrame[7] = 3;
    }
    // The empty first entry makes frames[i] the frame of horse i, so the list has n + 1 entries.
    std::vector<QString> frames{QString()};
    for (int f = 1; f <= 8; ++f)
        for (int k = 0; k < perFrame[f]; ++k)
            frames.push_back(QString::number(f));
    return frames;
}

void writeRace(Connection& cn, int n, const QString& raceNum)
{
    const QMap<QString, QString> key{{"Year", kYear}, {"MonthDay", kMonthDay}, {"JyoCD", kJyoCD},
                                     {"Kaiji", "01"},  {"Nichiji", "02"},      {"RaceNum", raceNum}};
    QMap<QString, QString> race = key;
    race.insert({{"RecordSpec", "RA"}, {"DataKubun", "2"}, {"Hondai", "ニューイヤーステークス"}, {"Nkai", "012"},
                 {"GradeCD", "E"}, {"SyubetuCD", "13"}, {"KigoCD", "A00"}, {"JyuryoCD", "3"},
                 {"JyokenCD5", "999"}, {"Kyori", "1600"}, {"TrackCD", "18"}, {"HassoTime", "1545"},
                 {"TorokuTosu", twoDigits(n)}, {"SyussoTosu", twoDigits(n)}, {"Fukudai", " "}, {"Kakko", " "},
                 {"Ryakusyo6", "ニューＹ"}, {"TenkoCD", "1"}, {"SibaBabaCD", "1"}, {"DirtBabaCD", "0"}});
    insertValues(cn, "RACE", race);

    const std::vector<QString> frames = usualFrames(n);
    for (int i = 1; i <= n; ++i) {
        // Unique per horse and race: horse 3 of race "11" gets "2023003110".
        const QString ketto = "20230" + twoDigits(i) + raceNum + "0";
        const auto& jockey = kJockeys[(i - 1) % std::size(kJockeys)];
        const auto& trainer = kTrainers[(i - 1) % std::size(kTrainers)];
        // The code follows i % 9 while the name follows (i - 1) % 9. Horse 1 gets the first jockey
        // under "01010", and horse 9 the ninth under "01000".
        const QString jockeyCode = "01" + twoDigits(i % 9) + "0";
        const QString trainerCode = "01" + twoDigits(i % 4) + "1";
        QMap<QString, QString> runner = key;
        runner.insert({{"RecordSpec", "SE"}, {"DataKubun", "2"}, {"Wakuban", frames[i]}, {"Umaban", twoDigits(i)},
                       {"KettoNum", ketto}, {"Bamei", QString::fromUtf8(kNames[i - 1])},
                       {"UmaKigoCD", i == 3 ? "03" : i == 8 ? "22" : i == 12 ? "12" : "00"},
                       {"SexCD", i % 3 == 0 ? "2" : "1"}, {"KeiroCD", QStringList{"01", "03", "06", "07"}[i % 4]},
                       {"Barei", i % 4 == 0 ? "10" : "04"}, {"TozaiCD", i % 2 == 0 ? "2" : "1"},
                       {"ChokyosiCode", trainerCode}, {"ChokyosiRyakusyo", QString::fromUtf8(trainer[0])},
                       {"BanusiName", "（有）サンプルファーム" + QString::number(i)},
                       {"Fukusyoku", QString::fromUtf8(kSilks[i - 1])}, {"Futan", i % 5 == 0 ? "575" : "560"},
                       {"Blinker", i % 6 == 0 ? "1" : "0"}, {"KisyuCode", jockeyCode},
                       {"KisyuCodeBefore", "00000"}, {"KisyuRyakusyo", QString::fromUtf8(jockey[0])},
                       {"MinaraiCD", i == 7 ? "3" : "0"}, {"IJyoCD", "0"}, {"KakuteiJyuni", "00"},
                       {"Ninki", "00"}, {"BaTaijyu", "000"}, {"ZogenFugo", " "}, {"ZogenSa", "000"}});
        insertValues(cn, "UMA_RACE", runner);

        // Two past runs of the horse, each in its race.
        for (int run = 1; run <= 2; ++run) {
            const QMap<QString, QString> pastKey = pastRaceKey(run);
            writePastRace(cn, pastKey, run);
            // Places cycle through 1 to 12, and the time, odds and margin are derived from the
            // place. Place 3 gives Time "1346", Odds "0115" and TimeDiff "+006", while place 1
            // gives TimeDiff "-002".
            const int place = (i + run) % 12 + 1;
            QMap<QString, QString> past = pastKey;
            // The weight falls by 2 from the last run to the one before (horse 1: 470, then 468),
            // which the "+" and "002" of run 1 record.
            past.insert({{"RecordSpec", "SE"}, {"DataKubun", "7"}, {"Umaban", twoDigits(i)}, {"KettoNum", ketto},
                         {"Bamei", QString::fromUtf8(kNames[i - 1])}, {"KakuteiJyuni", twoDigits(place)},
                         {"NyusenJyuni", twoDigits(place)}, {"Ninki", twoDigits((i * run) % 9 + 1)}, {"IJyoCD", "0"},
                         {"Futan", i % 5 == 0 ? "575" : "560"}, {"Blinker", "0"},
                         {"KisyuRyakusyo", QString::fromUtf8(jockey[0])}, {"Time", "1" + QString::number(340 + place * 2)},
                         {"HaronTimeL3", QString::number(340 + place)}, {"Jyuni1c", "00"}, {"Jyuni2c", "00"},
                         {"Jyuni3c", twoDigits(place)}, {"Jyuni4c", twoDigits(place)},
                         {"BaTaijyu", QString::number(470 + i * 2 - run * 2)}, {"ZogenFugo", run == 1 ? "+" : " "},
                         {"ZogenSa", run == 1 ? "002" : "000"}, {"Odds", QString::number(25 + place * 30).rightJustified(4, QLatin1Char('0'))},
                         {"TimeDiff", place == 1 ? "-002" : "+" + QString::number(place * 2).rightJustified(3, QLatin1Char('0'))},
                         {"RecordUpKubun", "0"}, {"KyakusituKubun", QString::number(1 + i % 4)}});
            insertValues(cn, "UMA_RACE", past);
        }

        // The pedigree number holds the race number, so each race written adds its own horses.
        insertValues(cn, "UMA", {{"KettoNum", ketto}, {"DelKubun", "0"}, {"BirthDate", "2023030" + QString::number(i % 9 + 1)},
                                 {"Bamei", QString::fromUtf8(kNames[i - 1])}, {"Ketto3InfoBamei1", "ｷﾀﾉｵｰｼﾞｬ"},
                                 {"Ketto3InfoBamei2", "ハルノソヨカゼ"}, {"Ketto3InfoBamei5", "サンデーブリッジ"},
                                 {"Ketto3InfoBamei6", "ミナミノホシ"}, {"SanchiName", "日高町"},
                                 {"BreederName", "サンプル牧場"}});
        // Four digits of i * 35 + 12: horse 1 gets "0047" and horse 18 gets "0642".
        insertValues(cn, "ODDS_TANPUKU", {{"Year", kYear}, {"MonthDay", kMonthDay}, {"JyoCD", kJyoCD},
                                          {"Kaiji", "01"}, {"Nichiji", "02"}, {"RaceNum", raceNum},
                                          {"Umaban", twoDigits(i)}, {"TanOdds", QString::number(i * 35 + 12).rightJustified(4, QLatin1Char('0'))}});
    }
    // Code k gets name (k + 8) % 9, which is the same pairing as the runner rows above. INSERT OR
    // IGNORE skips rows that the table's unique keys already hold when writeRace runs again.
    for (int k = 0; k < 9; ++k) {
        const QString code = "01" + twoDigits(k) + "0";
        cn.Execute("INSERT OR IGNORE INTO KISYU (KisyuCode, KisyuName) VALUES (?, ?)",
                   {code, QString::fromUtf8(kJockeys[(k + 8) % 9][1])});
    }
    // Trainer code k gets name (k + 3) % 4, the name that runner i carries when i % 4 == k.
    for (int k = 0; k < 4; ++k)
        cn.Execute("INSERT OR IGNORE INTO CHOKYO (ChokyosiCode, ChokyosiName) VALUES (?, ?)",
                   {"01" + twoDigits(k) + "1", QString::fromUtf8(kTrainers[(k + 3) % 4][1])});
}

void writeOddsHead(Connection& cn, const QString& raceNum)
{
    insertValues(cn, "ODDS_TANPUKUWAKU_HEAD",
                 {{"Year", kYear}, {"MonthDay", kMonthDay}, {"JyoCD", kJyoCD}, {"Kaiji", "01"}, {"Nichiji", "02"},
                  {"RaceNum", raceNum}, {"DataKubun", "3"}, {"HappyoTime", "01051530"}});
}

// Touches no table, so the race's rows must be written separately.
void chooseRace(const QString& raceNum)
{
    KaisaiYear = kYear;
    KaisaiMonthDay = kMonthDay;
    CurJyoCD = kJyoCD;
    CurRaceNum = raceNum;
}

} // namespace cardweek
