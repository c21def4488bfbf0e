/*
 * Writes a test meeting day straight into the database. It writes payout (HARAI), race (RACE) and
 * runner (UMA_RACE) rows keyed by the year, day and venue constants. Each row is a column-to-text
 * map passed to insertValues. emptyPayout lays down every payout field at its zero width, and
 * singlePayout overlays one set of winning entries on it. writeRace and writeRunners fill defaults
 * that the caller's maps then replace. The fixture opens the day's database as DataCn and sets the
 * shared meeting keys before each test, and it clears them afterwards.
 */
#include "PayoutDay.h"

#include "access/SharedState.h"
#include "results/ResultState.h"
#include "support/TableRows.h"

namespace payoutday {

QString two(int n)
{
    // Pads to two digits, so 5 gives "05" and 12 stays "12". rightJustified does not truncate, so
    // 123 stays "123".
    return QString::number(n).rightJustified(2, QLatin1Char('0'));
}

Row emptyPayout(int race)
{
    Row row{{"RecordSpec", "HR"}, {"DataKubun", "1"}, {"MakeDate", "20270105"}, {"Year", kYear},
            {"MonthDay", kMonthDay}, {"JyoCD", kJyoCD}, {"Kaiji", "03"}, {"Nichiji", "05"}, {"RaceNum", two(race)}};
    // For each bet type this gives the number field's suffix, the number of entries, the code
    // width and the popularity width. PayUmaren, for example, has three entries with four-digit
    // pair codes such as "0312" and three-digit popularity. The tests read PayReserved2's entries
    // as the trifecta.
    const struct {
        const char* group;
        const char* number;
        int entries;
        int width;
        int ninki;
    } groups[] = {{"PayTansyo", "Umaban", 3, 2, 2}, {"PayFukusyo", "Umaban", 5, 2, 2}, {"PayWakuren", "Kumi", 3, 2, 2},
                  {"PayUmaren", "Kumi", 3, 4, 3},   {"PayWide", "Kumi", 7, 4, 3},      {"PayUmatan", "Kumi", 6, 4, 3},
                  {"PaySanrenpuku", "Kumi", 3, 6, 3}, {"PayReserved2", "Kumi", 6, 6, 4}};
    for (const auto& g : groups) {
        for (int n = 1; n <= g.entries; ++n) {
            const QString i = QString::number(n);
            // For n=2 of PayWide this writes PayWideKumi2 "0000", PayWidePay2 "000000000" and
            // PayWideNinki2 "000".
            row.insert(QString(g.group) + g.number + i, QString(g.width, QLatin1Char('0')));
            row.insert(QString(g.group) + "Pay" + i, "000000000");
            row.insert(QString(g.group) + "Ninki" + i, QString(g.ninki, QLatin1Char('0')));
        }
    }
    // There are 28 horse refund flags and 8 each of the bracket and same-bracket flags, all "0".
    // Tests set single flags to "1" to add a refund.
    for (int n = 1; n <= 28; ++n)
        row.insert("HenkanUma" + QString::number(n), "0");
    for (int n = 1; n <= 8; ++n) {
        row.insert("HenkanWaku" + QString::number(n), "0");
        row.insert("HenkanDoWaku" + QString::number(n), "0");
    }
    return row;
}

Row singlePayout(int race)
{
    Row row = emptyPayout(race);
    // QMap::insert replaces existing keys, so these entries overwrite the zero fields from
    // emptyPayout.
    const Row entries{
        {"PayTansyoUmaban1", "05"}, {"PayTansyoPay1", "000000230"}, {"PayTansyoNinki1", "01"},
        {"PayFukusyoUmaban1", "05"}, {"PayFukusyoPay1", "000000110"}, {"PayFukusyoNinki1", "01"},
        {"PayFukusyoUmaban2", "07"}, {"PayFukusyoPay2", "000000150"}, {"PayFukusyoNinki2", "02"},
        {"PayFukusyoUmaban3", "03"}, {"PayFukusyoPay3", "000000320"}, {"PayFukusyoNinki3", "05"},
        {"PayWakurenKumi1", "36"}, {"PayWakurenPay1", "000001230"}, {"PayWakurenNinki1", "04"},
        {"PayUmarenKumi1", "0312"}, {"PayUmarenPay1", "000004560"}, {"PayUmarenNinki1", "012"},
        {"PayWideKumi1", "0305"}, {"PayWidePay1", "000000480"}, {"PayWideNinki1", "003"},
        {"PayWideKumi2", "0307"}, {"PayWidePay2", "000000960"}, {"PayWideNinki2", "010"},
        {"PayWideKumi3", "0507"}, {"PayWidePay3", "000000390"}, {"PayWideNinki3", "002"},
        {"PayUmatanKumi1", "1203"}, {"PayUmatanPay1", "000012340"}, {"PayUmatanNinki1", "021"},
        {"PaySanrenpukuKumi1", "030712"}, {"PaySanrenpukuPay1", "000045670"}, {"PaySanrenpukuNinki1", "088"},
        {"PayReserved2Kumi1", "120307"}, {"PayReserved2Pay1", "000234560"}, {"PayReserved2Ninki1", "0456"},
    };
    for (auto it = entries.begin(); it != entries.end(); ++it)
        row.insert(it.key(), it.value());
    return row;
}

void writePayout(Connection& cn, const Row& row)
{
    insertValues(cn, "HARAI", row);
}

void writeRace(Connection& cn, int race, const Row& values)
{
    // These are the race defaults. Ryakusyo6 is the short name the payout list shows. TorokuTosu
    // matches the 14 runners that writeRunners writes.
    Row row{{"RecordSpec", "RA"}, {"DataKubun", "7"}, {"Year", kYear}, {"MonthDay", kMonthDay},
            {"JyoCD", kJyoCD}, {"Kaiji", "03"}, {"Nichiji", "05"}, {"RaceNum", two(race)},
            {"Hondai", " "}, {"Nkai", "000"}, {"GradeCD", " "}, {"SyubetuCD", "13"}, {"KigoCD", "A00"},
            {"JyuryoCD", "3"}, {"JyokenCD5", "703"}, {"Kyori", "1600"}, {"TrackCD", "17"},
            {"Ryakusyo6", "３歳未勝"}, {"TenkoCD", "1"}, {"SibaBabaCD", "1"}, {"DirtBabaCD", "0"},
            {"SyogaiMileTime", "0000"}, {"HaronTimeS3", "000"}, {"HaronTimeS4", "000"},
            {"HaronTimeL3", "000"}, {"HaronTimeL4", "000"}, {"TorokuTosu", "14"}};
    // Laps 1 to 25 and the four corner, lap-count and order fields are set to "no data" values.
    for (int i = 1; i <= 25; ++i)
        row.insert("LapTime" + QString::number(i), "000");
    for (int k = 1; k <= 4; ++k) {
        row.insert("Corner" + QString::number(k), "0");
        row.insert("Syukaisu" + QString::number(k), "0");
        row.insert("Jyuni" + QString::number(k), " ");
    }
    // Caller values are applied last, so they replace any default of the same name.
    for (auto it = values.begin(); it != values.end(); ++it)
        row.insert(it.key(), it.value());
    insertValues(cn, "RACE", row);
}

void writeRunners(Connection& cn, int race, const QMap<int, Row>& changes, const QString& dataKubun)
{
    // Horse n takes name n-1. Jockeys repeat through n%7, so horses 7 and 14 share the first one.
    const char* const names[] = {"アオゾラノキセキ", "ミッドナイトベル", "キタノハヤテ", "ゴールデンシャワー",
                                 "エアリアルステップ", "マツカゼ", "トウホクノヒカリ", "シルバーティアラ",
                                 "ハナミズキノカオリ", "フェアリーテイルズ", "ユメノカケハシ", "オーシャンブリーズ",
                                 "クリスタルパレス", "ベニバナ"};
    const char* const jockeys[] = {"青木", "森川", "ロラン", "佐伯", "杉浦", "西野", "梅田"};
    for (int n = 1; n <= 14; ++n) {
        // Horse n runs in bracket (n+1)/2, so horses 1 and 2 are in bracket 1 and horses 13 and 14
        // in bracket 7. It finishes n-th at popularity n, with time "13" followed by 40+n, so
        // horse 1 gets "1341". Only horse 1 has a blank margin and "+000" as its time difference.
        Row row{{"RecordSpec", "SE"}, {"DataKubun", dataKubun}, {"Year", kYear}, {"MonthDay", kMonthDay},
                {"JyoCD", kJyoCD}, {"Kaiji", "03"}, {"Nichiji", "05"}, {"RaceNum", two(race)},
                {"Wakuban", QString::number((n + 1) / 2)}, {"Umaban", two(n)}, {"KettoNum", "20230000" + two(n)},
                {"Bamei", names[n - 1]}, {"UmaKigoCD", "00"}, {"SexCD", "1"}, {"Barei", "03"}, {"Futan", "550"},
                {"MinaraiCD", "0"}, {"KisyuRyakusyo", jockeys[n % 7]}, {"Time", QString("13%1").arg(40 + n)},
                {"RecordUpKubun", "0"}, {"HaronTimeL3", QString::number(340 + n)}, {"NyusenJyuni", two(n)},
                {"KakuteiJyuni", two(n)}, {"IJyoCD", "0"}, {"ChakusaCD", n == 1 ? "   " : "A  "},
                {"ChakusaCDP", " "}, {"ChakusaCDPP", " "}, {"TimeDiff", n == 1 ? "+000" : "+00" + QString::number(n)},
                {"BaTaijyu", QString::number(470 + n)}, {"ZogenFugo", "+"}, {"ZogenSa", "004"},
                {"ChokyosiRyakusyo", "田村"}, {"Ninki", two(n)}};
        // value() gives an empty Row for horses without changes, so those horses keep every
        // default.
        const Row change = changes.value(n);
        for (auto it = change.begin(); it != change.end(); ++it)
            row.insert(it.key(), it.value());
        insertValues(cn, "UMA_RACE", row);
    }
}

} // namespace payoutday

// Venue 06 and venue 08 sit at the second and third places of the venue list. HaraiRaceNum is
// cleared so that no earlier test's race number carries into this one.
PayoutDayTest::PayoutDayTest()
{
    DataCn.Open(folder.makeDataDb());
    KaisaiYear = payoutday::kYear;
    KaisaiMonthDay = payoutday::kMonthDay;
    KaisaiJyoCD = {QString(), payoutday::kJyoCD, "08", QString()};
    KaisaiDataKubun = "2";
    HaraiRaceNum.clear();
}

// The shared meeting keys are cleared so that the next test starts without them.
PayoutDayTest::~PayoutDayTest()
{
    DataCn.Close();
    KaisaiYear.clear();
    KaisaiMonthDay.clear();
    KaisaiJyoCD = {};
}
