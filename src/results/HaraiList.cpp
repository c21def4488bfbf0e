#include "results/HaraiList.h"

#include "access/Connections.h"
#include "access/SharedState.h"
#include "platform/text/Text.h"
#include "results/BetTypes.h"
#include "results/DisplayMasks.h"
#include "results/ResultState.h"

#include <QHash>
#include <QStringList>

namespace {

constexpr std::array<const char*, kHaraiJyoColumns> kHaraiJyoNames = {
    "レース", "単勝", "複勝", "枠連", "馬連", "ワイド", "馬単", "３連複", "３連単", "返還", "レース名", "連番"};

// How the list shows each bet type, in the order of kBetTypes.
struct ListedType {
    HaraiJyoColumn column;
    int entries;            // entries listed
    int width;              // places of the amount
    bool merged;            // equal neighbours merge in the grid; the texts carry the parity
};

constexpr ListedType kListedTypes[kBetTypeCount] = {
    {colTansyo, 3, 7, true},  {colFukusyo, 5, 7, false},    {colWakuren, 3, 8, true},     {colUmaren, 3, 8, true},
    {colWide, 7, 8, false},   {colUmatan, 6, 10, true},     {colSanrenpuku, 3, 10, true}, {colSanrentan, 3, 10, true},
};

// The blanks that keep the texts of neighbouring races apart, by the race's parity.
struct ParityTexts {
    QString nameEnd;      // after a short name
    QString prefix;       // before each entry of a merged type in rows 1 to 3
    QString absent;       // a merged type without entries
    QString thirdRow;     // row 3 of a merged type with two entries
    QString refund;       // start of the refund cell
    QString noName;       // a race without a short name
};

const ParityTexts kOdd{"", "", "  ", " ", " ", " "};
const ParityTexts kEven{" ", " ", " ", "  ", "  ", "  "};

// Combination, amount and "円"; the amount keeps at least one blank in front, so that the
// print can always split the text.
QString entryText(const Recordset& rs, int t, int n)
{
    const QString amount = groupedNumber(payField(rs, kBetTypes[t], n));
    return combinationText(numberField(rs, kBetTypes[t], n), kBetTypes[t])
           + rightIn(amount, std::max<int>(kListedTypes[t].width, amount.size() + 1)) + "円";
}

bool present(const Recordset& rs, int t, int n)
{
    return entryPresent(rs, kBetTypes[t], n);
}

QString refundList(const Recordset& rs)
{
    QStringList horses;
    for (int n = 1; n <= 18; ++n) {
        if (rs.Text("HenkanUma" + QString::number(n)) == QLatin1String("1"))
            horses << QString::number(n);
    }
    return horses.join(QLatin1Char(','));
}

// Rows 1 to 3 of a merged type: one entry fills all three, two give entry 1, entry 2 and a
// blank, three one each; a type without entry 1 is blank throughout.
QString mergedCell(const Recordset& rs, int t, int row, const ParityTexts& parity)
{
    if (!present(rs, t, 1))
        return parity.absent;
    if (present(rs, t, row))
        return parity.prefix + entryText(rs, t, row);
    if (row == 3 && present(rs, t, 2))
        return parity.thirdRow;
    return parity.prefix + entryText(rs, t, 1);
}

} // namespace

QStringList haraiJyoColumns(bool sanTan)
{
    QStringList columns;
    for (int c = 0; c < kHaraiJyoColumns; ++c) {
        if (c != colSanrentan || sanTan)   // older saved weeks have no trifecta column
            columns << QString("\"%1\"").arg(kHaraiJyoNames[c]);
    }
    return columns;
}

QString raceLabel(const QString& raceNum)
{
    QString digits = rightIn(wholeNumber(raceNum), 2);
    digits.replace(QLatin1Char(' '), QChar(0x3000));
    return toFullWidthDigits(digits) + "Ｒ";
}

bool oddRace(const QString& raceNum)
{
    return static_cast<long long>(Val(raceNum)) % 2 != 0;
}

std::vector<HaraiJyoRow> haraiRaceRows(const Recordset& harai, const QString& raceName, bool sanTan, bool odd)
{
    const ParityTexts& parity = odd ? kOdd : kEven;
    const QString refunds = parity.refund + refundList(harai);
    const QString name = trimBlanks(raceName).isEmpty() ? parity.noName : raceName + parity.nameEnd;
    const QString label = raceLabel(harai.Text("RaceNum"));

    std::vector<HaraiJyoRow> rows;
    auto store = [&](HaraiJyoRow row) {
        row[colRace] = label;
        row[colRenban] = static_cast<int>(rows.size()) + 1;
        row[colHenkan] = refunds;
        row[colRaceName] = name;
        rows.push_back(std::move(row));
    };
    for (int r = 1; r <= 3; ++r) {
        HaraiJyoRow row;
        for (int t = 0; t < kBetTypeCount; ++t) {
            const ListedType& type = kListedTypes[t];
            if (type.column == colSanrentan && !sanTan)
                continue;
            if (type.merged)
                row[type.column] = mergedCell(harai, t, r, parity);
            else
                row[type.column] = present(harai, t, r) ? entryText(harai, t, r) : QString(" ");
        }
        store(row);
    }
    // Further place, wide and exacta entries, each on a row of its own.
    for (int r = 4; r <= 7; ++r) {
        HaraiJyoRow row;
        bool any = false;
        for (int t = 0; t < kBetTypeCount; ++t) {
            const ListedType& type = kListedTypes[t];
            const bool further = type.column == colFukusyo || type.column == colWide || type.column == colUmatan;
            if (further && r <= type.entries && present(harai, t, r)) {
                row[type.column] = entryText(harai, t, r);
                any = true;
            }
        }
        if (any)
            store(row);
    }
    return rows;
}

Recordset venuePayouts(const QString& JyoCD)
{
    return Recordset(DataCn, "SELECT * FROM HARAI WHERE Year = ? AND MonthDay = ? AND JyoCD = ? ORDER BY RaceNum",
                     {KaisaiYear, KaisaiMonthDay, JyoCD});
}

HaraiListHead HaraiJyo_Build(const QString& JyoCD)
{
    HaraiListHead head;
    Recordset harai = venuePayouts(JyoCD);
    if (harai.RecordCount() == 0)
        return head;
    head.found = true;
    head.Kaiji = harai.Text("Kaiji");
    head.Nichiji = harai.Text("Nichiji");
    head.sanTan = SanTanTbl_Check();

    // The short names of the venue's races of the day, by meeting, day and race.
    QHash<QString, QString> names;
    Recordset races(DataCn, "SELECT Kaiji, Nichiji, RaceNum, Ryakusyo6 FROM RACE WHERE Year = ? AND MonthDay = ?"
                            " AND JyoCD = ?",
                    {KaisaiYear, KaisaiMonthDay, JyoCD});
    for (; !races.Eof(); races.MoveNext()) {
        const QString key = races.Text("Kaiji") + "/" + races.Text("Nichiji") + "/" + races.Text("RaceNum");
        if (!names.contains(key))
            names.insert(key, races.Text("Ryakusyo6"));
    }

    const QStringList columns = haraiJyoColumns(head.sanTan);
    QStringList marks;
    for (int c = 0; c < columns.size(); ++c)
        marks << "?";
    const QString insert = "INSERT INTO HARAI_JYO (" + columns.join(", ") + ") VALUES (" + marks.join(", ") + ")";

    // The parity alternates down the list from the first race's own, so that neighbouring
    // races differ also where a race between them has no payouts.
    const bool firstOdd = oddRace(harai.Text("RaceNum"));
    int listed = 0;
    QString lastRace;
    DataCn.BeginTrans();
    try {
        DataCn.Execute("DELETE FROM HARAI_JYO");
        for (; !harai.Eof(); harai.MoveNext()) {
            const QString key = harai.Text("Kaiji") + "/" + harai.Text("Nichiji") + "/" + harai.Text("RaceNum");
            const bool odd = firstOdd == (listed++ % 2 == 0);
            for (const HaraiJyoRow& row : haraiRaceRows(harai, names.value(key), head.sanTan, odd)) {
                QVariantList values;
                for (int c = 0; c < kHaraiJyoColumns; ++c) {
                    if (c != colSanrentan || head.sanTan)
                        values << row[c];
                }
                DataCn.Execute(insert, values);
            }
            lastRace = harai.Text("RaceNum");
        }
        DataCn.CommitTrans();
    } catch (...) {
        DataCn.RollbackTrans();
        throw;
    }
    HaraiRaceNum = lastRace;
    return head;
}
