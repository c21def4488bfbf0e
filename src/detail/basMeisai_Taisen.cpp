/*
 * Builds the head-to-head list on the past-performance grid of the detail window. Taisen_Disp
 * reads the shown horse's past races, newest first, and buildTaisen clears KAKO and refills it
 * inside one transaction. For each past race that shares a rival of today, it writes a race row,
 * one row per runner met, and a blank separator row. The grid is then bound to KAKO, sorted so
 * that each race stays together, and formatTaisen tints it against today's venue, course and
 * horse. A database error rolls back any open transaction and shows kTaisenFailed in place of the
 * grid.
 */
#include "access/MainState.h"
#include "access/RaceReaders.h"
#include "access/SharedState.h"
#include "card/CardState.h"
#include "detail/basMeisai.h"
#include "detail/frmMeisai.h"
#include "platform/db/Recordset.h"
#include "platform/text/Text.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/MsgBox.h"

#include <QLabel>
#include <QSet>

#include <algorithm>

namespace {

constexpr auto kTaisenFailed = "対戦成績を作成できませんでした。";

// Returns name column `name` of code table `table` through CodeConv. The callers here pass table
// "2009" with track codes and table "2101" with IJyoCD codes.
QString code(const char* table, const QString& value, int name)
{
    return CodeConv.GetCodeName(QLatin1String(table), value, name);
}

// A position right-aligned in two characters; none for 0.
QString twoPlacePosition(const QString& text)
{
    return Val(text) == 0 ? QString() : rightNumber(text, 2);
}

// Builds a course label from the first character of the track's code name plus the distance.
// formatTaisen builds today's label the same way, so the equality tint works only while both sides
// use this function.
QString courseText(const QString& trackCD, const QString& kyori)
{
    return code("2009", trackCD, 2).left(1) + kyori;
}

// The date key less one day: the day " 0" for the first of a month.
QString dayBefore(const QString& key)
{
    // Works on a slashDate key, where the day is the last two characters. For example, "2023/
    // 5/14" gives "2023/ 5/13". The separator row written under this key sorts after every row of
    // the race's date under YMD DESC.
    return key.left(8) + QString::number(static_cast<int>(Val(key.mid(8))) - 1).rightJustified(2);
}

// Fills the race heading row from `first`, the recordset row at `from`, and from the KakoRace
// globals, so KakoRace_Read must run before this function. The blank 着順 and 馬番 put this row ahead
// of the runner rows of the same race when the list is sorted by 着順. When no race record was
// found, the going, name, condition, course and head-count cells are left out of the map.
QMap<QString, QString> raceRow(const Recordset& first, const QString& key)
{
    QMap<QString, QString> row{{"YMD", key}, {"年月日", key}, {"開催", kaisaiText(first)},
                               {"R", rightNumber(first.Text("RaceNum"), 2)}, {"着順", " "}, {"馬番", " "}};
    if (KakoRaceFound) {
        row["馬場"] = goingText();
        row["レース名"] = composedRaceName();
        row["競走条件"] = KakoRace.JyokenCD[5];
        row["コース"] = courseText(KakoRace.TrackCD, KakoRace.Kyori);
        row["頭数"] = plainNumber(KakoRace.TorokuTosu);
    }
    // Uses the row's own name when that row finished "01", and its Bamei1 field otherwise. The
    // name is cut to 9 characters, and "*" is added when the trimmed name is longer.
    const QString winner = first.Text("KakuteiJyuni") == "01" ? first.Text("Bamei") : first.Text("Bamei1");
    row["1(2)着馬"] = toHalfWidth(winner.left(9)) + (trimBlanks(winner).size() > 9 ? "*" : "");
    return row;
}

// Holds one runner met in the race. The date, meeting and R cells are blank, so only the heading
// row shows them. The name is indented two spaces under the heading.
QMap<QString, QString> runnerRow(const Recordset& rs, const QString& key)
{
    QMap<QString, QString> row{{"YMD", key}, {"年月日", " "}, {"開催", " "}, {"R", " "}};
    row["レース名"] = "  " + shortName(trimBlanks(rs.Text("Bamei")));
    row["枠"] = rs.Text("Wakuban");
    row["馬番"] = plainNumber(rs.Text("Umaban"));
    const QString ijyo = rs.Text("IJyoCD");
    // An IJyoCD other than "0", "6" or "7" shows its code name in place of the position. A
    // position of 0 shows nothing. Any other position is right-aligned in two characters, so " 9"
    // sorts before "10".
    row["着順"] = ijyo != "0" && ijyo != "6" && ijyo != "7" ? code("2101", ijyo, 5)
                                                           : twoPlacePosition(rs.Text("KakuteiJyuni"));
    if (rs.Text("Ninki") != "00")
        row["人気"] = plainNumber(rs.Text("Ninki"));
    row["騎手"] = rs.Text("KisyuRyakusyo");
    row["負担"] = threeDigitTenths(rs.Text("Futan"));
    const QString time = rs.Text("Time");
    // A time of "0000" leaves both the time and the corner cells empty. Otherwise "1234" becomes
    // "1:23.4", with "R" in front when RecordUpKubun is "2". formatTaisen paints that "R" time in
    // red.
    if (time != "0000") {
        row["タイム"] = (rs.Text("RecordUpKubun") == "2" ? "R" : "") + time.left(1) + ":" + time.mid(1, 2) + "."
                        + time.mid(3, 1);
        row["コーナー通過"] = cornerText(rs);
    }
    const QString l3 = rs.Text("HaronTimeL3");
    if (l3 != "000" && l3 != "999")
        row["上3F"] = threeDigitTenths(l3);
    if (rs.Text("BaTaijyu") != "000")
        row["馬体重"] = rs.Text("BaTaijyu");
    if (rs.Text("ZogenSa") != "999")
        row["増減"] = rs.Text("ZogenFugo") + plainNumber(rs.Text("ZogenSa"));
    if (rs.Text("Blinker") == "1")
        row["B"] = "B";
    const QString diff = rs.Text("TimeDiff");
    if (diff != "0000" && diff != "9999")
        row["秒差"] = marginText(diff);
    return row;
}

// The rivals of today: the runners of the card, or the nominees of a registrant list.
QSet<QString> rivals()
{
    QSet<QString> set;
    if (CardKubun == "T") {
        const int n = std::clamp(static_cast<int>(Val(TokuTorokuTosu)), 0, 300);
        for (int i = 1; i <= n; ++i)
            set.insert(TokuKettoNum[i]);
    } else {
        const int n = std::clamp(static_cast<int>(Val(NowRace.TorokuTosu)), 0, 18);
        for (int i = 1; i <= n; ++i)
            set.insert(UmaKettoNum[i]);
    }
    return set;
}

// The rows of a past race to list, from the first; none when the race shares no rival.
Recordset sharedRunners(const Recordset& run, const QSet<QString>& rivals, int& from)
{
    QVariantList params{run.Text("Year"), run.Text("MonthDay"), run.Text("JyoCD"), run.Text("RaceNum")};
    QString sql = "SELECT * FROM UMA_RACE WHERE Year = ? AND MonthDay = ? AND JyoCD = ? AND RaceNum = ?"
                  " AND DataKubun IN ('7', 'A', 'B')";
    const bool registrants = CardKubun == "T";
    // On a runner card with rivals, only the rows of today's runners are fetched, one bound
    // parameter per horse. A registrant list fetches every runner of the race and filters
    // afterwards.
    if (!registrants && !rivals.isEmpty()) {
        sql += " AND KettoNum IN (" + QStringList(rivals.size(), "?").join(',') + ")";
        for (const QString& k : rivals)
            params << k;
    }
    Recordset rs(DataCn, sql + " ORDER BY KakuteiJyuni", params);
    // Here `from` stays -1 to skip the race. On a card it becomes 0 when at least two of today's
    // runners met in the race. With no rivals, the race is skipped.
    from = -1;
    if (!registrants) {
        if (!rivals.isEmpty() && rs.RecordCount() >= 2)
            from = 0;
        return rs;
    }
    // On a registrant list, the race counts only when a rival other than the shown horse ran in
    // it. The listing then starts at the best-placed row that is a rival or the shown horse.
    // `from` holds that row's AbsolutePosition, which buildTaisen passes to Move and compares
    // again.
    bool shared = false;
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
        const QString k = rs.Text("KettoNum");
        if (rivals.contains(k) && k != NowUma.KettoNum)
            shared = true;
        if (from < 0 && (rivals.contains(k) || k == NowUma.KettoNum))
            from = rs.AbsolutePosition();
    }
    if (!shared)
        from = -1;
    return rs;
}

void buildTaisen(const Recordset& runs)
{
    const QSet<QString> today = rivals();
    const bool registrants = CardKubun == "T";
    // Clears KAKO and refills it in one transaction. When a DbError is thrown, Taisen_Disp rolls
    // the transaction back, so KAKO keeps its earlier rows.
    DataCn.BeginTrans();
    DataCn.Execute("DELETE FROM KAKO");
    Recordset run = runs;
    for (run.MoveFirst(); !run.Eof(); run.MoveNext()) {
        int from = -1;
        Recordset rs = sharedRunners(run, today, from);
        if (from < 0)
            continue;
        const QString key = slashDate(run.Text("Year"), run.Text("MonthDay"));
        // Moves to the first listed row before raceRow reads it. KakoRace_Read must come before
        // raceRow, because raceRow reads the KakoRace globals.
        rs.Move(from);
        KakoRace_Read(run.Text("Year"), run.Text("MonthDay"), run.Text("JyoCD"), run.Text("RaceNum"));
        insertKako(raceRow(rs, key));
        for (; !rs.Eof(); rs.MoveNext())
            if (!registrants || today.contains(rs.Text("KettoNum")) || rs.AbsolutePosition() == from)
                insertKako(runnerRow(rs, key));
        insertKako({{"YMD", dayBefore(key)}, {"年月日", " "}, {"開催", " "}, {"R", " "}, {"着順", " "}, {"馬番", " "}});
    }
    DataCn.CommitTrans();
}

void formatTaisen(FlexGrid& g)
{
    const QString todayCourse = courseText(NowRace.TrackCD, NowRace.Kyori);
    for (int r = 1; r < g.Rows(); ++r) {
        g.setCellBackColor(r, cRun, kButtonFaceColor);
        // Compares the two characters from index 2 of the meeting text with today's venue name. An
        // empty KaisaiJyoName tints nothing.
        if (!KaisaiJyoName.isEmpty() && g.TextMatrix(r, cKaisai).mid(2, 2) == KaisaiJyoName)
            g.setCellBackColor(r, cKaisai, kTintPink);
        if (g.TextMatrix(r, cCourse) == todayCourse)
            g.setCellBackColor(r, cCourse, kTintPink);
        // Only race rows read with their race record carry a going text, so they take the yellow
        // name. Runner rows of the shown horse take pink on the name and the position.
        if (!g.TextMatrix(r, cBaba).isEmpty()) {
            g.setCellBackColor(r, cName, kTintYellow);
        } else if (trimBlanks(g.TextMatrix(r, cName)) == MeisaiBamei) {
            g.setCellBackColor(r, cName, kTintPink);
            g.setCellBackColor(r, cJyuni, kTintPink);
        }
        if (g.TextMatrix(r, cTime).startsWith("R")) {
            g.setCellForeColor(r, cTime, 0x0000FF);
            g.setCellBackColor(r, cTime, 0xFFFFFF);
        }
    }
    for (int c : {cTosu, cWaku, cUmaban, cJyuni, cNinki, cTime, cL3, cCorner, cWeight, cZogen, cDiff, cJyoken})
        g.setColAlignment(c, flexAlignRightCenter);
    // Renames the winner column for this view. Placing the current cell on the header means
    // flexKako_MouseUp enables no race video until a row is clicked.
    g.setTextMatrix(0, cWinner, "  1着馬");
    g.setRow(0);
    g.setCol(0);
}

void showList(frmMeisai& w, bool shown)
{
    w.flexKako->setVisible(shown);
    w.lblKakoMsg->setVisible(!shown);
}

} // namespace

void Taisen_Disp(frmMeisai& w)
{
    try {
        const Recordset runs(DataCn, pastRunsSql(" ORDER BY Year DESC, MonthDay DESC"), {NowUma.KettoNum});
        if (runs.RecordCount() == 0) {
            showList(w, false);
            return;
        }
        showList(w, true);
        buildTaisen(runs);
        // Sorts races newest first, then by race number. Within a race, the blank 着順 of the
        // heading comes first, then the positions. The separator row, keyed a day earlier, sorts
        // after all of that date's races.
        const Recordset view(DataCn, "SELECT * FROM KAKO ORDER BY YMD DESC, R DESC, 着順");
        if (view.RecordCount() == 0) {
            showList(w, false);
            return;
        }
        // Keeps the grid from repainting while it is bound and tinted row by row.
        w.flexKako->setRedraw(false);
        w.flexKako->setDataSource(view);
        formatTaisen(*w.flexKako);
        w.flexKako->setRedraw(true);
        w.flexKako->Refresh();
    } catch (const DbError& e) {
        if (DataCn.IsOpen() && DataCn.InTransaction())
            DataCn.RollbackTrans();
        showList(w, false);
        MsgBox(QString(kTaisenFailed) + "\n" + e.message(), vbCritical);
    }
}
