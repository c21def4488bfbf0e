/*
 * Formats a race row's stored fields into short display texts. Numbers lose their leading zeros,
 * and codes become names through CodeConv, looked up by table number, stored code and name form.
 */
#include "mainwin/SpecialRaceTexts.h"

#include "access/SharedState.h"
#include "platform/db/Recordset.h"
#include "platform/text/Text.h"

namespace specialrace {

namespace {

QString code(const char* table, const Recordset& race, const char* column, int name)
{
    return CodeConv.GetCodeName(QLatin1String(table), race.Text(QLatin1String(column)), name);
}

} // namespace

QString plain(const QString& stored)
{
    // Val's value is truncated to a whole number before printing: "05" gives "5".
    return QString::number(static_cast<long long>(Val(stored)));
}

QString dateText(const Recordset& race)
{
    const QString monthDay = race.Text("MonthDay");
    // MonthDay "0105" gives " 1/ 5(" followed by the YoubiCD name and ")".
    return plain(monthDay.left(2)).rightJustified(2, QLatin1Char(' ')) + "/"
           + plain(monthDay.right(2)).rightJustified(2, QLatin1Char(' ')) + "(" + code("2002", race, "YoubiCD", 2) + ")";
}

QString venueText(const Recordset& race)
{
    return plain(race.Text("Kaiji")) + code("2001", race, "JyoCD", 3) + plain(race.Text("Nichiji"));
}

QString countText(const QString& torokuTosu)
{
    const long long count = static_cast<long long>(Val(torokuTosu));
    // A count of zero still takes three places, so the column stays aligned: "00" gives "   頭" and
    // "07" gives "  7頭".
    return (count == 0 ? QString() : QString::number(count)).rightJustified(3, QLatin1Char(' ')) + "頭";
}

QString distanceText(const Recordset& race)
{
    return code("2009", race, "TrackCD", 2).left(1) + "・" + race.Text("Kyori") + "m";
}

QString conditionText(const Recordset& race)
{
    QString kind = code("2005", race, "SyubetuCD", 3);
    // The prefix is three characters, so mid(3) drops exactly it.
    if (kind.startsWith("サラ系"))
        kind = kind.mid(3);
    return " " + kind + code("2007", race, "JyokenCD5", 1) + "  " + code("2006", race, "KigoCD", 1)
           + code("2008", race, "JyuryoCD", 1);
}

QString headerConditionText(const Recordset& race)
{
    return code("2005", race, "SyubetuCD", 3) + code("2007", race, "JyokenCD5", 1) + " " + code("2006", race, "KigoCD", 1)
           + " " + code("2008", race, "JyuryoCD", 1);
}

} // namespace specialrace
