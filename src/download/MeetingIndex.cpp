#include "download/MeetingIndex.h"

#include "access/Connections.h"
#include "access/GradeEdit.h"
#include "access/OtherFolderWeeks.h"
#include "access/SaveDirOwner.h"
#include "access/SavedWeeks.h"
#include "access/SharedState.h"
#include "platform/db/Recordset.h"
#include "platform/text/Text.h"
#include "platform/ui/MsgBoxHook.h"
#include "platform/ui/ProgramFolder.h"
#include "platform/ui/Settings.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

#include <algorithm>
#include <array>
#include <optional>
#include <stdexcept>

namespace {

const QString kWeekDb = "Data.mdb";

// A file step of the new week that could not be done; what the user is told.
struct StepFailed : std::runtime_error {
    explicit StepFailed(const QString& what) : std::runtime_error(what.toStdString()), text(what) {}
    QString text;
};

void reportStop(const QString& what)
{
    CoreMsgBox(what + "\r" + "データ更新を中止しました。", vbOKOnly | vbCritical);
}

QString withPath(const char* what, const QString& path)
{
    return QString::fromUtf8(what) + "\r" + QDir::toNativeSeparators(path);
}

// ---- new week ----------------------------------------------------------------------------

// A database of the week change that another program holds open stops the change before it
// touches a file: renamed over or removed under that program, the file's logs would go by
// name when it closes, logs that would then be the new file's.
void refuseHeld(const QString& database)
{
    if (databaseFileHeld(database))
        throw StepFailed(heldDatabaseText(database, "データ更新"));
}

std::function<void(WeekChangeStep)>& weekChangeWatch()
{
    static std::function<void(WeekChangeStep)> watch;
    return watch;
}

void reached(WeekChangeStep step)
{
    if (weekChangeWatch())
        weekChangeWatch()(step);
}

// The note of a week change under way: written before the change touches a file, removed
// once the fresh week stands. What a run cut short left is settled by finishWeekChange.
QString weekChangeNote()
{
    return dataPath("WeekChange.json");
}

void writeWeekChangeNote(const QString& week)
{
    const QJsonObject o{{"dir", SaveDir}, {"week", week}};
    QSaveFile file(weekChangeNote());
    if (!(file.open(QIODevice::WriteOnly) && file.write(QJsonDocument(o).toJson()) > 0 && file.commit()))
        throw StepFailed(withPath("前週のデータの保存を記録できません。", weekChangeNote()));
}

// Where the fresh week waits beside the week's database, ready to take its place.
QString freshWeekPath()
{
    return dataPath(kWeekDb) + ".new";
}

// The template copied to freshWeekPath().
QString prepareFreshWeek()
{
    const QString fresh = freshWeekPath();
    QFile::remove(fresh);
    if (!QFile::copy(dataPath("DataClr.mdb"), fresh))
        throw StepFailed(withPath("新しい週のデータベースを作れません。", dataPath("DataClr.mdb")));
    QFile(fresh).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    return fresh;
}

// The fresh week takes the place of the old one in one rename; the old one's logs go first,
// so that none of them is ever read as the fresh week's.
void installFreshWeek(const QString& fresh)
{
    const QString week = dataPath(kWeekDb);
    if (databaseFileHeld(week)) {
        QFile::remove(fresh);
        throw StepFailed(heldDatabaseText(week, "データ更新"));
    }
    if (!replaceDatabaseFile(fresh, week))
        throw StepFailed(withPath("新しい週のデータベースを作れません。", week));
    reached(WeekChangeStep::FreshWeek);
}

// The saved form of the week in SaveDir, made from data/Data.mdb, which stays as it is: a
// copy "Data" + d + ".mdb" (mode 1 and any value but 0 and 2), or the archive "Data" + d +
// ".lzh" made from such a copy, which goes once the archive holds it (mode 2).
void makeSavedWeek(const QString& week)
{
    const QString copy = SaveDir + "/" + week + ".mdb";
    reached(WeekChangeStep::WeekCopying);
    if (const WeekFileResult copied = copyWeekFile(dataPath(kWeekDb), copy); !copied)
        throw StepFailed("前週のデータを保存できません。\r" + copied.text());
    reached(WeekChangeStep::WeekCopied);
    if (SaveMode != 2)
        return;
    if (!Lzh_Assyuku(week + ".lzh", copy)) {
        removeWeekDatabase(copy);
        throw StepFailed(withPath("前週のデータを圧縮保存できません。", SaveDir + "/" + week + ".lzh"));
    }
    reached(WeekChangeStep::WeekArchived);
    removeWeekDatabase(copy);   // one that stays is removed by the exit, since the archive holds it
}

// The current week's index rows, in one transaction: gone (mode 0), or naming the saved
// database from now on.
void moveWeekRows(const QString& saved)
{
    LinkCn.BeginTrans();
    try {
        if (SaveMode == 0) {
            LinkCn.Execute("DELETE FROM KAISAI WHERE LinkDB = ?", {kWeekDb});
        } else {
            // The days left of a week of another record folder saved under that name: its file
            // now holds this week.
            LinkCn.Execute("DELETE FROM KAISAI WHERE LinkDB = ?", {saved});
            LinkCn.Execute("UPDATE KAISAI SET DataKubun = '9', LinkDB = ? WHERE LinkDB = ?", {saved, kWeekDb});
        }
        LinkCn.CommitTrans();
    } catch (const DbError&) {
        LinkCn.RollbackTrans();
        throw;
    }
    reached(WeekChangeStep::RowsMoved);
}

// Puts the current week aside by SaveMode, then starts the fresh one. d: the reference day.
// data/Data.mdb holds the old week until the index no longer lists it there, and the saved
// form is whole before the index names it: a run cut short before the rows move changed
// nothing that the index reads, one cut short after them only lacks the fresh week.
void saveWeek(const QString& d)
{
    const QString week = "Data" + d;
    refuseHeld(dataPath(kWeekDb));
    if (SaveMode != 0)
        refuseHeld(SaveDir + "/" + week + ".mdb");
    reached(WeekChangeStep::WeekFree);
    const QString fresh = prepareFreshWeek();
    try {
        settleDatabaseFile(dataPath(kWeekDb));
        writeWeekChangeNote(week);
        try {
            if (SaveMode != 0)
                makeSavedWeek(week);
            moveWeekRows(week + ".mdb");
        } catch (...) {
            QFile::remove(weekChangeNote());
            throw;
        }
    } catch (...) {
        QFile::remove(fresh);
        throw;
    }
    installFreshWeek(fresh);   // a failure here keeps the note: the next start puts the fresh week in place
    QFile::remove(weekChangeNote());
}

bool newWeekConfirmed(const QString& referenceDay, const QString& NewYMD)
{
    const QDate from = QDate::fromString(referenceDay, "yyyyMMdd");
    const QDate to = QDate::fromString(NewYMD, "yyyyMMdd");
    const qint64 distance = from.isValid() && to.isValid() ? from.daysTo(to) : 0;
    if (distance < 1 || distance > 3)
        return true;
    const QString question = QString::fromUtf8("代替競馬または続行競馬がありますか？\r\n"
                                               "「はい」　は今週のデータとします。\r\n"
                                               "「いいえ」は翌週のデータとみなし、今週データは保存します。");
    return CoreMsgBox(question, vbYesNo | vbExclamation) != vbYes;
}

void checkWeek(const QString& NewYMD, const QStringList& otherWeeks)
{
    const QString NewYear = NewYMD.left(4), NewMonthDay = NewYMD.mid(4, 4);
    for (Recordset known(LinkCn, "SELECT LinkDB FROM KAISAI WHERE Year = ? AND MonthDay >= ?", {NewYear, NewMonthDay});
         !known.Eof(); known.MoveNext())
        if (!otherWeeks.contains(known.Text("LinkDB")))
            return;
    Recordset week(LinkCn, "SELECT Year, MonthDay FROM KAISAI WHERE LinkDB = ? ORDER BY Year, MonthDay DESC",
                   {kWeekDb});
    if (week.RecordCount() == 0) {
        installFreshWeek(prepareFreshWeek());
        return;
    }
    const QString d = week.Text("Year") + week.Text("MonthDay");
    if (!newWeekConfirmed(d, NewYMD))
        return;
    // A week is saved only into a folder that serves this program folder: never over another's.
    if (SaveMode != 0 && !claimSaveDir(SaveDir))
        throw StepFailed(otherProgramText(SaveDir));
    saveWeek(d);
    // A week of another record folder of that name has given way to this one.
    const QString saved = "Data" + d + ".mdb";
    if (SaveMode != 0 && otherWeeks.contains(saved) && !dropOtherFolderWeek(saved))
        throw StepFailed(otherFolderWeeksUnsavedText());
}

// ---- index rebuild -----------------------------------------------------------------------

// A venue slot of a day's row: JyoCD, 場, メイン and RaceNum, NULL while free.
struct Slot {
    QVariant JyoCD, Ba, Main, RaceNum;
    bool free() const { return JyoCD.isNull() || JyoCD.toString().isEmpty(); }
};

struct DayRow {
    QString Year, MonthDay, DataKubun, LinkDB;
    std::array<Slot, 4> venues;  // 1 to 3
};

const char* const kSlotColumns[4][4] = {
    {}, {"JyoCD1", "場1", "メイン1", "RaceNum1"}, {"JyoCD2", "場2", "メイン2", "RaceNum2"},
    {"JyoCD3", "場3", "メイン3", "RaceNum3"}};

Slot slotOf(const Recordset& race)
{
    const QString main = trimBlanks(race.Text("Ryakusyo6"))
                       + Grade_Edit("2", race.Text("DataKubun"), race.Text("Year"), race.Text("KigoCD"),
                                    race.Text("GradeCD"), race.Text("Ryakusyo6"))
                       + " ";
    return {race.Text("JyoCD"), CodeConv.GetCodeName("2001", race.Text("JyoCD"), 3), main, race.Text("RaceNum")};
}

QString kaisaiText(const Recordset& race)
{
    const QString md = race.Text("MonthDay");
    const auto twoWide = [](const QString& n) { return QString::number(n.toInt()).rightJustified(2, ' '); };
    return race.Text("Year") + "/" + twoWide(md.left(2)) + "/" + twoWide(md.mid(2, 2)) + "("
         + CodeConv.GetCodeName("2002", race.Text("YoubiCD"), 2) + ")";
}

std::optional<DayRow> loadDay(const QString& Year, const QString& MonthDay)
{
    Recordset rs(LinkCn, "SELECT * FROM KAISAI WHERE Year = ? AND MonthDay = ?", {Year, MonthDay});
    if (rs.Eof())
        return std::nullopt;
    DayRow day{Year, MonthDay, rs.Text("DataKubun"), rs.Text("LinkDB"), {}};
    for (int n = 1; n <= 3; ++n)
        day.venues[n] = {rs.Value(kSlotColumns[n][0]), rs.Value(kSlotColumns[n][1]), rs.Value(kSlotColumns[n][2]),
                        rs.Value(kSlotColumns[n][3])};
    return day;
}

void storeDay(const DayRow& day)
{
    QString sql = "UPDATE KAISAI SET DataKubun = ?";
    QVariantList values{day.DataKubun};
    for (int n = 1; n <= 3; ++n) {
        const Slot& s = day.venues[n];
        for (int c = 0; c < 4; ++c)
            sql += QString(", \"%1\" = ?").arg(QString::fromUtf8(kSlotColumns[n][c]));
        values << s.JyoCD << s.Ba << s.Main << s.RaceNum;
    }
    LinkCn.Execute(sql + " WHERE Year = ? AND MonthDay = ?", values << day.Year << day.MonthDay);
}

// A venue not yet in the row takes the slot that keeps the venue codes ascending.
void enterVenue(DayRow& day, const Slot& venue)
{
    auto& s = day.venues;
    const QString code = venue.JyoCD.toString();
    if (s[2].free()) {
        if (code > s[1].JyoCD.toString()) {
            s[2] = venue;
        } else {
            s[2] = s[1];
            s[1] = venue;
        }
    } else if (code > s[2].JyoCD.toString()) {
        s[3] = venue;
    } else if (code < s[1].JyoCD.toString()) {
        s[3] = s[2];
        s[2] = s[1];
        s[1] = venue;
    } else {
        s[3] = s[2];
        s[2] = venue;
    }
}

bool isWeekDay(const DayRow& day)
{
    return day.LinkDB == kWeekDb;
}

// The day's state from a race: entries ("1") or a card ("2"); a race past the card stage
// has its post positions, so its day is a card day.
QString dayStateOf(const Recordset& race)
{
    const QString stage = race.Text("DataKubun");
    return stage == "1" ? stage : QString("2");
}

// The first race listed of a venue and day: the day's row gets the venue. A day of a saved
// week read from another record folder (`otherWeeks`) becomes a day of the current week.
void openVenueGroup(const Recordset& race, const QStringList& otherWeeks)
{
    std::optional<DayRow> day = loadDay(race.Text("Year"), race.Text("MonthDay"));
    if (day && otherWeeks.contains(day->LinkDB)) {
        LinkCn.Execute("DELETE FROM KAISAI WHERE Year = ? AND MonthDay = ?", {day->Year, day->MonthDay});
        day.reset();
    }
    if (!day) {
        const Slot s = slotOf(race);
        LinkCn.Execute("INSERT INTO KAISAI (Year, MonthDay, DataKubun, LinkDB, JyoCD1, \"開催日\", \"場1\", "
                       "\"メイン1\", RaceNum1) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
                       {race.Text("Year"), race.Text("MonthDay"), dayStateOf(race), kWeekDb, s.JyoCD,
                        kaisaiText(race), s.Ba, s.Main, s.RaceNum});
        return;
    }
    if (!isWeekDay(*day))
        return;  // a day of a saved week keeps pointing at its own database
    day->DataKubun = dayStateOf(race);
    const QString code = race.Text("JyoCD");
    const bool present = std::any_of(day->venues.begin() + 1, day->venues.end(),
                                     [&](const Slot& s) { return s.JyoCD.toString() == code; });
    if (!present)
        enterVenue(*day, slotOf(race));
    storeDay(*day);
}

// A later race of the venue becomes its main race when it starts from 15:15 to 15:50 and
// its grade compares as the rule says with the race listed before it.
void applyMainRaceRule(const Recordset& race, const QString& previousGrade)
{
    const QString time = race.Text("HassoTime"), grade = race.Text("GradeCD");
    if (time < "1515" || time > "1550")
        return;
    if (!(grade <= previousGrade || previousGrade == " " || (grade >= "F" && previousGrade == "E")))
        return;
    std::optional<DayRow> day = loadDay(race.Text("Year"), race.Text("MonthDay"));
    if (!day || !isWeekDay(*day))
        return;
    for (int n = 1; n <= 3; ++n) {
        if (day->venues[n].JyoCD.toString() == race.Text("JyoCD")) {
            const Slot s = slotOf(race);
            day->venues[n].Main = s.Main;
            day->venues[n].RaceNum = s.RaceNum;
            storeDay(*day);
            return;
        }
    }
}

// The first day of the race week of the newest race day (yyyymmdd): six days before it.
QString weekStart(Connection& week)
{
    Recordset newest(week, "SELECT max(Year || MonthDay) FROM RACE WHERE DataKubun BETWEEN '1' AND '7'");
    const QDate day = QDate::fromString(newest.Text(0), "yyyyMMdd");
    return day.isValid() ? day.addDays(-6).toString("yyyyMMdd") : QString();
}

// Races at the entries or card stage, and the races of the newest race week at any stage
// up to final results: a day whose results arrive before the index first meets it (its
// cards already replaced in the same download) is listed too. Results of earlier weeks
// (the past runs of this week's horses) name no day of this week.
const char* const kIndexedRaces = " FROM RACE WHERE DataKubun IN ('1', '2')"
                                  " OR (DataKubun BETWEEN '3' AND '7' AND Year || MonthDay >= ?)";

void addDaysAndVenues(const QStringList& otherWeeks)
{
    Recordset races(DataCn,
                    QString("SELECT Year, MonthDay, JyoCD, RaceNum, DataKubun, YoubiCD, HassoTime, GradeCD, KigoCD,"
                            " Ryakusyo6")
                        + kIndexedRaces + " ORDER BY Year, MonthDay, JyoCD, RaceNum",
                    {weekStart(DataCn)});
    QString group, previousGrade;
    for (; !races.Eof(); races.MoveNext()) {
        const QString key = races.Text("Year") + races.Text("MonthDay") + races.Text("JyoCD");
        if (key == group) {
            applyMainRaceRule(races, previousGrade);
        } else {
            openVenueGroup(races, otherWeeks);
            group = key;
        }
        previousGrade = races.Text("GradeCD");
    }
}

bool dayHasRace(const QString& Year, const QString& MonthDay, const QString& kubunList)
{
    Recordset rs(DataCn, "SELECT 1 FROM RACE WHERE Year = ? AND MonthDay = ? AND DataKubun IN (" + kubunList + ") LIMIT 1",
                 {Year, MonthDay});
    return !rs.Eof();
}

void setDayStates()
{
    Recordset days(LinkCn, "SELECT Year, MonthDay, DataKubun FROM KAISAI WHERE LinkDB = ?", {kWeekDb});
    for (; !days.Eof(); days.MoveNext()) {
        const QString Year = days.Text("Year"), MonthDay = days.Text("MonthDay");
        // Entry-stage runner rows of the day's races that are past the entry stage.
        DataCn.Execute("DELETE FROM UMA_RACE WHERE DataKubun = '1' AND Year = ? AND MonthDay = ? AND EXISTS"
                       " (SELECT 1 FROM RACE r WHERE r.Year = UMA_RACE.Year AND r.MonthDay = UMA_RACE.MonthDay"
                       " AND r.JyoCD = UMA_RACE.JyoCD AND r.RaceNum = UMA_RACE.RaceNum"
                       " AND r.DataKubun BETWEEN '2' AND '7')",
                       {Year, MonthDay});
        QString state = days.Text("DataKubun");
        if (state != "2" && dayHasRace(Year, MonthDay, "'2', '7'"))
            state = "3";
        const bool results = dayHasRace(Year, MonthDay, "'7'");
        if (results)
            state = "2";
        LinkCn.Execute(results ? "UPDATE KAISAI SET DataKubun = ?, \"成績\" = '済' WHERE Year = ? AND MonthDay = ?"
                               : "UPDATE KAISAI SET DataKubun = ? WHERE Year = ? AND MonthDay = ?",
                       {state, Year, MonthDay});
    }
}

// The week's database or the index that another program holds, when that is what kept a
// step waiting for its lock in vain; empty otherwise. Asked once this process's own
// connections on them are closed.
QString heldDatabaseOf(const DbError& e)
{
    if (e.kind() != DbError::Kind::Busy)
        return {};
    for (const QString& database : {dataPath(kWeekDb), dataPath("Link.mdb")})
        if (databaseFileHeld(database))
            return database;
    return {};
}

void rollbackQuietly(Connection& cn)
{
    try {
        if (cn.IsOpen() && cn.InTransaction())
            cn.RollbackTrans();
    } catch (const DbError&) {
        // nothing to undo
    }
}

} // namespace

bool Link_Check(const QString& NewYMD, const QStringList& otherWeeks)
{
    bool done = true;
    try {
        LinkCn.Close();
        LinkCn.Open(dataPath("Link.mdb"));
        checkWeek(NewYMD, otherWeeks);
    } catch (const StepFailed& e) {
        reportStop(e.text);
        done = false;
    } catch (const DbError& e) {
        LinkCn.Close();
        const QString held = heldDatabaseOf(e);
        reportStop(held.isEmpty() ? withPath("開催日の一覧を開けません。", dataPath("Link.mdb")) + "\r" + e.message()
                                  : heldDatabaseText(held, "データ更新"));
        done = false;
    }
    LinkCn.Close();
    return done;
}

bool Link_Edit(const QStringList& otherWeeks)
{
    reached(WeekChangeStep::Indexing);
    bool done = true;
    try {
        DataCn.KeepOrOpen(dataPath(kWeekDb));
        LinkCn.KeepOrOpen(dataPath("Link.mdb"));
        DataCn.BeginTrans();
        LinkCn.BeginTrans();
        addDaysAndVenues(otherWeeks);
        setDayStates();
        LinkCn.CommitTrans();
        DataCn.CommitTrans();
        reached(WeekChangeStep::Indexed);
    } catch (const DbError& e) {
        rollbackQuietly(LinkCn);
        rollbackQuietly(DataCn);
        DataCn.Close();
        LinkCn.Close();
        const QString held = heldDatabaseOf(e);
        CoreMsgBox(held.isEmpty() ? QString::fromUtf8("開催日の一覧を更新できませんでした。") + "\r" + e.message()
                                  : heldDatabaseText(held, "データ更新"),
                   vbOKOnly | vbCritical);
        done = false;
    }
    DataCn.Close();
    LinkCn.Close();
    return done;
}

bool indexLacksWeekDays()
{
    try {
        Connection week, link;
        week.Open(dataPath(kWeekDb));
        link.Open(dataPath("Link.mdb"));
        for (Recordset days(week, QString("SELECT DISTINCT Year, MonthDay") + kIndexedRaces, {weekStart(week)});
             !days.Eof(); days.MoveNext()) {
            Recordset known(link, "SELECT 1 FROM KAISAI WHERE Year = ? AND MonthDay = ?",
                            {days.Text("Year"), days.Text("MonthDay")});
            if (known.Eof())
                return true;
        }
    } catch (const DbError&) {
        return true;   // a week or an index that cannot be read goes to the rebuild, which tells why it fails
    }
    return false;
}

QString weekNewestDay()
{
    try {
        Connection link;
        link.Open(dataPath("Link.mdb"));
        Recordset newest(link, "SELECT max(Year || MonthDay) FROM KAISAI WHERE LinkDB = ?", {kWeekDb});
        return newest.Eof() ? QString() : newest.Text(0);
    } catch (const DbError&) {
        return {};
    }
}

QString earlierWeeksEnd(const QStringList& otherWeeks)
{
    try {
        Connection link;
        link.Open(dataPath("Link.mdb"));
        QString saved;
        for (Recordset weeks(link, "SELECT LinkDB, max(Year || MonthDay) AS Newest FROM KAISAI WHERE LinkDB <> ?"
                                   " GROUP BY LinkDB",
                             {kWeekDb});
             !weeks.Eof(); weeks.MoveNext())
            if (!otherWeeks.contains(weeks.Text("LinkDB")))
                saved = std::max(saved, weeks.Text("Newest"));
        Recordset current(link, "SELECT max(Year || MonthDay) FROM KAISAI WHERE LinkDB = ?", {kWeekDb});
        const QDate newest = QDate::fromString(current.Text(0), "yyyyMMdd");
        const QString beforeCurrent = newest.isValid() ? newest.addDays(-7).toString("yyyyMMdd") : QString();
        return std::max(saved, beforeCurrent);
    } catch (const DbError&) {
        return {};
    }
}

void finishWeekChange()
{
    if (!QFileInfo::exists(weekChangeNote()))
        return;
    try {
        Connection link;
        link.Open(dataPath("Link.mdb"));
        Recordset current(link, "SELECT 1 FROM KAISAI WHERE LinkDB = ? LIMIT 1", {kWeekDb});
        // Rows still in data/Data.mdb: the change was cut short before they moved, and the
        // old week is there as it was. Rows moved: the week is saved, the fresh one follows.
        if (current.Eof())
            installFreshWeek(prepareFreshWeek());
    } catch (const StepFailed& e) {
        CoreMsgBox("前回中断された週の切り替えを完了できませんでした。\r" + e.text, vbOKOnly | vbExclamation);
        return;
    } catch (const DbError& e) {
        CoreMsgBox(withPath("前回中断された週の切り替えを完了できませんでした。", dataPath("Link.mdb")) + "\r"
                       + e.message(),
                   vbOKOnly | vbExclamation);
        return;
    }
    // What a copy or an archive cut short left beside the saved week.
    QFile note(weekChangeNote());
    if (note.open(QIODevice::ReadOnly)) {
        const QJsonObject o = QJsonDocument::fromJson(note.readAll()).object();
        const QString week = o.value("week").toString();
        if (isSavedWeekName(week + ".mdb", ".mdb") && !o.value("dir").toString().isEmpty())
            for (const char* extension : {".mdb.part", ".lzh.part"})
                QFile::remove(o.value("dir").toString() + "/" + week + extension);
        note.close();
    }
    QFile::remove(freshWeekPath());
    QFile::remove(weekChangeNote());
}

void setWeekChangeWatch(std::function<void(WeekChangeStep)> watch)
{
    weekChangeWatch() = std::move(watch);
}
