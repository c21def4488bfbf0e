/*
 * Reads and writes one runner's change rows with bound parameters. Every statement selects the
 * runner by the five key values of raceKey against kRunnerWhere, in the same order. KISYU_CHANGE
 * statements add HappyoTime "99999999", so only the user's row is touched. Each save looks for an
 * existing row first and updates it; otherwise it inserts a full row.
 */
#include "changes/HenkoRows.h"

#include "platform/db/Recordset.h"
#include "platform/text/Text.h"

#include <QRegularExpression>

#include <cmath>

namespace {

const QString kJockeyUserTime = QStringLiteral("99999999");

// The order follows the five placeholders of kRunnerWhere, so these values must be bound before
// any added condition.
QVariantList raceKey(const HenkoRunner& r)
{
    return {r.Year, r.MonthDay, r.JyoCD, r.RaceNum, r.Umaban};
}

const char* const kRunnerWhere = " WHERE Year = ? AND MonthDay = ? AND JyoCD = ? AND RaceNum = ? AND Umaban = ?";

} // namespace

std::optional<QString> scratchRowTime(Connection& cn, const HenkoRunner& runner)
{
    // There is no HappyoTime condition here, so a scratch row from either source answers.
    const Recordset rs(cn, QString("SELECT HappyoTime FROM TORIKESI_JYOGAI") + kRunnerWhere, raceKey(runner));
    if (rs.Eof())
        return std::nullopt;
    return rs.Text("HappyoTime");
}

void addScratchRow(Connection& cn, const HenkoRunner& r)
{
    cn.Execute("INSERT INTO TORIKESI_JYOGAI (RecordSpec, DataKubun, MakeDate, Year, MonthDay, JyoCD, Kaiji,"
               " Nichiji, RaceNum, HappyoTime, Umaban, Bamei, JiyuKubun)"
               " VALUES ('AV', '1', '00000000', ?, ?, ?, ?, ?, ?, '00000000', ?, ?, '000')",
               {r.Year, r.MonthDay, r.JyoCD, r.Kaiji, r.Nichiji, r.RaceNum, r.Umaban, r.Bamei});
}

void deleteScratchRow(Connection& cn, const HenkoRunner& runner)
{
    cn.Execute(QString("DELETE FROM TORIKESI_JYOGAI") + kRunnerWhere, raceKey(runner));
}

bool hasJockeyRow(Connection& cn, const HenkoRunner& runner)
{
    QVariantList params = raceKey(runner);
    // The marker follows the key values because the HappyoTime placeholder comes after
    // kRunnerWhere.
    params << kJockeyUserTime;
    return !Recordset(cn, QString("SELECT Umaban FROM KISYU_CHANGE") + kRunnerWhere + " AND HappyoTime = ?", params)
                .Eof();
}

void saveJockeyRow(Connection& cn, const HenkoRunner& r, const JockeyChange& c)
{
    if (hasJockeyRow(cn, r)) {
        QVariantList params{c.AtoFutan, c.AtoKisyuCode, c.AtoKisyuName, c.AtoMinaraiCD};
        // The SET values are bound first, then the key, then the marker, matching the placeholders
        // from left to right.
        params << raceKey(r) << kJockeyUserTime;
        cn.Execute(QString("UPDATE KISYU_CHANGE SET AtoFutan = ?, AtoKisyuCode = ?, AtoKisyuName = ?,"
                           " AtoMinaraiCD = ?")
                       + kRunnerWhere + " AND HappyoTime = ?",
                   params);
        return;
    }
    // A new row also takes the Mae values; later updates leave them as they were at the first
    // save.
    cn.Execute("INSERT INTO KISYU_CHANGE (RecordSpec, DataKubun, Year, MonthDay, JyoCD, Kaiji, Nichiji, RaceNum,"
               " HappyoTime, Umaban, Bamei, AtoFutan, AtoKisyuCode, AtoKisyuName, AtoMinaraiCD, MaeFutan,"
               " MaeKisyuCode, MaeKisyuName, MaeMinaraiCD)"
               " VALUES ('JC', '1', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
               {r.Year, r.MonthDay, r.JyoCD, r.Kaiji, r.Nichiji, r.RaceNum, kJockeyUserTime, r.Umaban, r.Bamei,
                c.AtoFutan, c.AtoKisyuCode, c.AtoKisyuName, c.AtoMinaraiCD, c.MaeFutan, c.MaeKisyuCode,
                c.MaeKisyuName, c.MaeMinaraiCD});
}

bool deleteJockeyRow(Connection& cn, const HenkoRunner& runner)
{
    QVariantList params = raceKey(runner);
    params << kJockeyUserTime;
    return cn.Execute(QString("DELETE FROM KISYU_CHANGE") + kRunnerWhere + " AND HappyoTime = ?", params) > 0;
}

std::optional<QString> silksChange(Connection& cn, const HenkoRunner& runner)
{
    const Recordset rs(cn, QString("SELECT AtoFukusyoku FROM FUKU_CHANGE") + kRunnerWhere, raceKey(runner));
    if (rs.Eof())
        return std::nullopt;
    // This has a value even when the trimmed text is empty, and saveSilksRow relies on that to
    // choose an update.
    return trimBlanks(rs.Text("AtoFukusyoku"));
}

void saveSilksRow(Connection& cn, const HenkoRunner& r, const QString& after, const QString& before)
{
    if (silksChange(cn, r)) {
        QVariantList params{after};
        params << raceKey(r);
        cn.Execute(QString("UPDATE FUKU_CHANGE SET AtoFukusyoku = ?") + kRunnerWhere, params);
        return;
    }
    cn.Execute("INSERT INTO FUKU_CHANGE (Year, MonthDay, JyoCD, RaceNum, Umaban, Bamei, AtoFukusyoku, MaeFukusyoku)"
               " VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
               {r.Year, r.MonthDay, r.JyoCD, r.RaceNum, r.Umaban, r.Bamei, after,
                before.isEmpty() ? QStringLiteral(" ") : before});
}

bool deleteSilksRow(Connection& cn, const HenkoRunner& runner)
{
    return cn.Execute(QString("DELETE FROM FUKU_CHANGE") + kRunnerWhere, raceKey(runner)) > 0;
}

bool weightInRange(const QString& text)
{
    const double kg = Val(text);
    // The bounds are exclusive: 39 and 71 fail, while 39.5 and 70.9 pass.
    return kg > 39 && kg < 71;
}

std::optional<int> storedWeight(const QString& text)
{
    // "5", "55." and "55.55" are refused before the range test.
    static const QRegularExpression whole(QStringLiteral("^[0-9]{2}(\\.[0-9])?$"));
    if (!whole.match(text).hasMatch() || !weightInRange(text))
        return std::nullopt;
    // "55.5" gives 555; lround keeps a product that floating point puts just below a whole number
    // from losing a tenth.
    return static_cast<int>(std::lround(Val(text) * 10));
}

QString kilogramText(int tenths)
{
    // Dividing by 10.0 keeps the tenth, and QString::number writes no trailing zero.
    return QString::number(tenths / 10.0);
}
