/*
 * Builds the race header texts from NowRace, turning codes into names through CodeConv and filling
 * the shared header globals as it goes. The name line gathers edition, title and grade. The kind
 * and condition go to txtRnm3, or join the name line when it is still empty. Course, distance and
 * post time come from the newest change row when the change tables exist.
 */
#include "card/RaceTitle.h"

#include "access/Connections.h"
#include "access/GradeEdit.h"
#include "access/SharedState.h"
#include "card/CardState.h"
#include "platform/db/Recordset.h"
#include "platform/text/Text.h"

namespace {

QString code(const char* table, const QString& value, int name)
{
    return CodeConv.GetCodeName(QLatin1String(table), value, name);
}

QString wholeNumber(const QString& text)
{
    return QString::number(static_cast<long long>(Val(text)));
}

// The newest change row of the shown race in a change table; an empty set when none.
Recordset newestChange(const QString& table)
{
    // HappyoTime descending puts the newest announcement first, so callers read only the first
    // row; the key uses KaisaiYear, KaisaiMonthDay and CurJyoCD rather than NowRace's own date and
    // venue.
    return Recordset(DataCn,
                     "SELECT * FROM " + table
                         + " WHERE Year = ? AND MonthDay = ? AND JyoCD = ? AND RaceNum = ? ORDER BY HappyoTime DESC",
                     {KaisaiYear, KaisaiMonthDay, CurJyoCD, NowRace.RaceNum});
}

} // namespace

RaceTitleTexts raceTitleTexts()
{
    const RaceRec& r = NowRace;
    RaceTitleTexts t;
    // For example RaceNum "09" gives 9, padded to " 9R".
    t.txtRno = wholeNumber(r.RaceNum).rightJustified(2, QLatin1Char(' ')) + "R";

    t.txtRnm = editionText(r.Nkai);
    HeadText1 = t.txtRnm;
    t.txtRnm += trimBlanks(r.Hondai) + Grade_Edit("2", r.DataKubun, r.Year, r.KigoCD, r.GradeCD, r.Ryakusyo6);
    HeadGrade = code("2003", r.GradeCD, 3);

    HeadText2 = code("2005", r.SyubetuCD, 3);
    if (!t.txtRnm.isEmpty())
        t.txtRnm3 = HeadText2;
    else
        t.txtRnm += HeadText2;
    HeadText3 = code("2007", r.JyokenCD[5], 1);
    HeadText4.clear();
    // Whichever line took the kind also takes the condition.
    if (!t.txtRnm3.isEmpty())
        t.txtRnm3 += HeadText3 + " ";
    else
        t.txtRnm += HeadText3;
    HeadJyoken = code("2006", r.KigoCD, 1);
    t.txtRnm3 += HeadJyoken + " ";
    HeadText5 = code("2008", r.JyuryoCD, 1);
    t.txtRnm3 += HeadText5 + " ";

    QString track = code("2009", r.TrackCD, 2);
    QString distance = r.Kyori;
    if (CourseTbl_Check()) {
        const Recordset course = newestChange("COURSE_CHANGE");
        if (course.RecordCount() > 0) {
            track = code("2009", course.Text("AtoTruckCD"), 2);
            distance = course.Text("AtoKyori");
        }
    }
    t.txtRnm2 = track + distance + "ｍ";
    QString hour = r.HassoTime.left(2);
    QString minute = r.HassoTime.mid(2, 2);
    if (HassouTbl_Check()) {
        const Recordset post = newestChange("HASSOU_JIKOKU_CHANGE");
        if (post.RecordCount() > 0) {
            hour = post.Text("AtoJi");
            minute = post.Text("AtoFun");
        }
    }
    t.txtRnm2 += "　発走" + hour + "時" + minute + "分";
    t.txtRnm2 += "  " + trimBlanks(r.Fukudai);
    if (!trimBlanks(r.Kakko).isEmpty())
        t.txtRnm2 += " (" + trimBlanks(r.Kakko) + ")";

    // DataKubun 7 sets weather and going, turf when SibaBabaCD is not "0" and dirt otherwise;
    // other kinds leave both unset.
    if (r.DataKubun == "7") {
        t.txtTenko = "天候：" + code("2011", r.TenkoCD, 1);
        t.txtBaba = r.SibaBabaCD != "0" ? "芝：" + code("2010", r.SibaBabaCD, 1)
                                        : "ダート：" + code("2010", r.DirtBabaCD, 1);
    }
    // Kind 1 shows the entry count, kind 2 hides the count line, and any other kind keeps it.
    if (r.DataKubun == "1") {
        t.countLine = RaceTitleTexts::Count::Show;
        t.txtTokubetu = "出走予定馬  " + wholeNumber(r.TorokuTosu) + "頭";
    } else if (r.DataKubun == "2") {
        t.countLine = RaceTitleTexts::Count::Hide;
    }
    return t;
}
