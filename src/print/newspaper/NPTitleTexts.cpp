/*
 * Builds the display texts of the newspaper title block from the shared NowRace record and the
 * meeting keys KaisaiYear and KaisaiMonthDay. Small helpers normalise stored numeric fields by
 * dropping leading zeros or padding to two places, and look up code names through CodeConv.
 * titleDate, titleNames and the other public formatters combine these into ready strings.
 * readCourseRecord queries the RECORD table of DataCn for NowRace's course and turns the first
 * qualifying row into a CourseRecord. Every function only reads shared state and returns new
 * values.
 */
#include "print/newspaper/NPTitleTexts.h"

#include "access/GradeEdit.h"
#include "access/SharedState.h"
#include "platform/db/Recordset.h"
#include "platform/text/Text.h"

#include <cmath>

namespace {

// The ideographic space U+3000, which kisyuShortName looks for between family and given name.
const QChar kWideBlank(0x3000);

// A stored number as a whole number ("05" -> "5"); a text that is no number stays as it is.
QString wholeNumber(const QString& text)
{
    bool number = false;
    // The text is trimmed before parsing so that padded fields such as " 5" still count as
    // numbers: "05" becomes 5 and then "5", while "5a" fails and comes back as the original,
    // untrimmed text.
    const long long value = trimBlanks(text).toLongLong(&number);
    return number ? QString::number(value) : text;
}

// Formats "#0" and "@@": the number without leading zeros right-aligned in two.
QString rightIn2(const QString& text)
{
    // For example, "05" becomes "5" and then " 5". A text longer than two characters is kept
    // whole, because rightJustified does not truncate here.
    return wholeNumber(text).rightJustified(2, QLatin1Char(' '));
}

// Format "00": two digits with a leading zero.
QString twoDigits(const QString& text)
{
    bool number = false;
    const long long value = trimBlanks(text).toLongLong(&number);
    // For example, "5" becomes "05". A text that is not a number is returned unchanged and
    // unpadded.
    return number ? QString::number(value).rightJustified(2, QLatin1Char('0')) : text;
}

QString raceKindName()
{
    return CodeConv.GetCodeName("2005", NowRace.SyubetuCD, 3);
}

QString conditionName()
{
    return CodeConv.GetCodeName("2007", NowRace.JyokenCD[5], 1);
}

// The group of race kinds whose records a race of kind `kind` takes; 0 for none.
int recordGroup(const QString& kind)
{
    if (kind == "11")
        return 1;
    if (kind == "12" || kind == "13" || kind == "14")
        return 2;
    if (kind == "18" || kind == "19")
        return 3;
    return 0;
}

QString recordLabel(const QString& recKubun)
{
    static const char* const labels[] = {"基準ﾀｲﾑ", "レコード", "参考ﾀｲﾑ", "備考ﾀｲﾑ"};
    // RecKubun "1" to "4" maps to index 0 to 3 by its character code minus '1'. Any other
    // character, or a text that is not exactly one character long, gives an index outside 0..3 and
    // so an empty label.
    const int k = recKubun.size() == 1 ? recKubun.at(0).unicode() - '1' : -1;
    return k >= 0 && k < 4 ? QString::fromUtf8(labels[k]) : QString();
}

bool setBeforeRaceDay(const Recordset& row)
{
    const QString year = row.Text("Year"), monthDay = row.Text("MonthDay");
    // The plain string comparison follows date order for fixed-width digit strings. A record set
    // on the race day itself fails, because MonthDay must be strictly earlier.
    return year < NowRace.Year || (year == NowRace.Year && monthDay < NowRace.MonthDay);
}

CourseRecord courseRecordOf(const Recordset& row)
{
    CourseRecord record;
    record.label = recordLabel(row.Text("RecKubun"));
    const QString time = row.Text("RecTime");
    // A RecTime of "1589" gives "1.58.9". A leading '0', as in "0589", marks a time under a minute
    // and gives "58.9".
    record.withMinutes = !time.startsWith('0');
    record.time = record.withMinutes ? time.left(1) + "." + time.mid(1, 2) + "." + time.mid(3, 1)
                                     : time.mid(1, 2) + "." + time.mid(3, 1);
    record.horse = trimBlanks(row.Text("RecUmaBamei1"));
    const QString futan = row.Text("RecUmaFutan1").left(2);
    // A carried weight of zero gives an empty kilos text, which rightJustified pads to two blanks,
    // so the jockey name keeps its column.
    const QString kilos = Val(futan) == 0 ? QString() : wholeNumber(futan);
    record.futanKisyu = kilos.rightJustified(2, QLatin1Char(' ')) + " " + kisyuShortName(row.Text("RecUmaKisyuName1"));
    const QString monthDay = row.Text("MonthDay");
    // For example, Year "2025" with MonthDay "0302" gives "25/ 3/ 2".
    record.date = row.Text("Year").right(2) + "/" + rightIn2(monthDay.left(2)) + "/" + rightIn2(monthDay.mid(2, 2));
    return record;
}

} // namespace

TitleDate titleDate()
{
    TitleDate d;
    // Keeps the last two digits of the year with their leading zero, so "2026" gives "26" and
    // "2005" gives "05".
    d.year = twoDigits(KaisaiYear.right(2)).rightJustified(2, QLatin1Char(' ')) + "年";
    d.month = rightIn2(KaisaiMonthDay.left(2)) + "月";
    d.day = rightIn2(KaisaiMonthDay.right(2)) + "日";
    d.weekday = "(" + CodeConv.GetCodeName("2002", NowRace.YoubiCD, 2) + ")";
    d.kaiji = rightIn2(NowRace.Kaiji) + "回";
    d.nichiji = rightIn2(NowRace.Nichiji) + "日";
    return d;
}

QString raceNumberText(const QString& raceNum)
{
    return wholeNumber(raceNum);
}

QString startTimeText(const QString& hassoTime)
{
    return rightIn2(hassoTime.left(2)) + ":" + hassoTime.right(2);
}

TitleNames titleNames()
{
    TitleNames t;
    const QString nkai = trimBlanks(NowRace.Nkai);
    // A blank Nkai or "000" means no edition number. The text itself uses Nkai untrimmed.
    if (!nkai.isEmpty() && nkai != "000")
        t.edition = "第" + NowRace.Nkai + "回";
    const QString kakko = trimBlanks(NowRace.Kakko);
    t.subtitle = trimBlanks(NowRace.Fukudai) + (kakko.isEmpty() ? QString() : "（" + kakko + "）");
    const QString kindAndCondition = raceKindName() + conditionName();
    // Hondai is cut to 46 characters before trimming. When the cut text is empty, the name falls
    // back to race kind and condition, and the Grade_Edit label is appended in full width in both
    // cases.
    t.name = trimBlanks(NowRace.Hondai.left(46));
    if (t.name.isEmpty())
        t.name = kindAndCondition;
    t.name += toFullWidth(
        Grade_Edit("2", NowRace.DataKubun, NowRace.Year, NowRace.KigoCD, NowRace.GradeCD, NowRace.Ryakusyo6));
    // Kind and condition appear here only when Hondai holds a name; otherwise the name line
    // already shows them.
    t.conditions = (trimBlanks(NowRace.Hondai).isEmpty() ? QString() : kindAndCondition + "・")
                   + CodeConv.GetCodeName("2006", NowRace.KigoCD, 1) + CodeConv.GetCodeName("2008", NowRace.JyuryoCD, 1);
    return t;
}

std::optional<CourseRecord> readCourseRecord()
{
    const int group = recordGroup(NowRace.SyubetuCD);
    // a week's database of an older layout has no RECORD table: the record cell stays empty
    if (group == 0 || !DataCn.TableExists("RECORD"))
        return std::nullopt;
    // Rows arrive in ascending RecTime order, so the first row that passes both filters below is
    // the one returned.
    Recordset rs(DataCn,
                 "SELECT * FROM RECORD WHERE RecInfoKubun = ? AND JyoCD = ? AND TrackCD = ? AND Kyori = ?"
                 " ORDER BY RecTime",
                 {QStringLiteral("1"), CurJyoCD, NowRace.TrackCD, NowRace.Kyori});
    for (; !rs.Eof(); rs.MoveNext())
        if (setBeforeRaceDay(rs) && recordGroup(rs.Text("SyubetuCD")) == group)
            return courseRecordOf(rs);
    return std::nullopt;
}

QString kisyuShortName(const QString& fullName)
{
    const QString n = fullName;
    QString shortName = n.left(1);
    if (n.mid(1, 1) == kWideBlank)
        return shortName + n.mid(2, 2);
    shortName += n.mid(1, 1);
    return shortName + (n.mid(2, 1) == kWideBlank ? n.mid(3, 1) : n.mid(2, 1));
}

QString prizeLineText(int place, const QString& honsyokin)
{
    // Honsyokin is in hundreds of yen, so dividing by 100 gives units of ten thousand yen. For
    // example, "150000" gives 1500 and the line "1  1500万円"; llround rounds halves away from zero.
    const long long manYen = std::llround(Val(honsyokin) / 100);
    return QString::number(place) + QString::number(manYen).rightJustified(6, QLatin1Char(' ')) + "万円";
}
