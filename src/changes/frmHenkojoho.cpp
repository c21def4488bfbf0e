/*
 * Builds the three text lists of the change information window from the loaded day's change tables
 * and shows them, and fetches fresh changes when asked. Henko_Disp calls buildChangeLists. That
 * fills the first list from the weather and going rows, then the start-time and course rows as
 * blocks of their own, the second list from scratches and the third from jockey changes, and it
 * records start-time and course changes in two arrays. A table that cannot be read raises
 * TableFailure, which Henko_Disp catches before anything shown is replaced. ShowModal loops on
 * exec(): the update button ends it with UpdateRequested, Henko_Download runs while the dialog is
 * closed, and the dialog opens again.
 */
#include "changes/frmHenkojoho.h"

#include "access/ChangeReader.h"
#include "access/Connections.h"
#include "access/SharedState.h"
#include "download/basDudirIZ.h"
#include "import/DownloadState.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "platform/text/Text.h"
#include "platform/ui/FontMap.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/PointerWhile.h"
#include "platform/ui/Sleep.h"
#include "platform/ui/Twips.h"
#include "platform/ui/frmSplash.h"

#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>

namespace {

const QString kNewLine = QStringLiteral("\n");
// Each of the three lists shows this text when it has no line at all.
const QString kNoChanges = QStringLiteral("変更情報なし");

// HappyoTime of the user's own rows.
const QString kUserScratch = QStringLiteral("00000000");
// dayMark compares a row's HappyoTime with these two values to mark the user's own rows with 変. A
// jockey row that holds kUserJockey also prints 00:00, because it has no real time.
const QString kUserJockey = QStringLiteral("99999999");

// A table of the day that could not be read.
struct TableFailure {
    QString table;
    QString message;
};

// The rows of one change table for the loaded day.
Recordset dayRows(const QString& table, const QString& order)
{
    // Every DbError is wrapped with the table's name, so that Henko_Disp can say which table
    // failed.
    try {
        // The table and the order are joined into the SQL text, and the callers pass only the
        // constants of this file. The year and the day are bound as parameters.
        return Recordset(DataCn, "SELECT * FROM " + table + " WHERE Year = ? AND MonthDay = ? ORDER BY " + order,
                         {KaisaiYear, KaisaiMonthDay});
    } catch (const DbError& e) {
        throw TableFailure{table, e.message()};
    }
}

// Whether a table that older saved weeks lack is there.
bool tableThere(bool (*check)(), const QString& table)
{
    try {
        // check tells whether the table exists. When it returns false, the caller leaves out that
        // table's section altogether.
        return check();
    } catch (const DbError& e) {
        throw TableFailure{table, e.message()};
    }
}

const QString kByTime = QStringLiteral("Year, MonthDay, JyoCD, HappyoTime");
const QString kByTimeAndRace = QStringLiteral("Year, MonthDay, JyoCD, HappyoTime, RaceNum");

QString name(const char* table, const QString& code, int n)
{
    return CodeConv.GetCodeName(table, code, n);
}

// Hour and minute of an announcement (month, day, hour, minute).
QString timeOf(const QString& happyoTime)
{
    // HappyoTime is eight digits of month, day, hour and minute: "05121430" gives "14:30".
    return happyoTime.mid(4, 2) + ":" + happyoTime.mid(6, 2);
}

// A race or horse number right-aligned in two places.
QString twoPlaces(const QString& number)
{
    // "05" gives " 5". rightJustified pads short text but never cuts it, so a three-digit number
    // keeps all three places.
    return QString::number(static_cast<long long>(Val(number))).rightJustified(2, u' ');
}

// Announced on the day itself, a row of the user's own, or announced on an earlier day.
QString dayMark(const QString& happyoTime, const QString& userTime)
{
    // The first four characters are the month and day. A row announced on the loaded day gets a
    // half-width blank and an ideographic space, so that its marks line up with 変 and 前. This
    // check comes before the user-row check.
    if (happyoTime.left(4) == KaisaiMonthDay)
        return QStringLiteral(" 　");
    return happyoTime == userTime ? QStringLiteral("変") : QStringLiteral("前");
}

// A weight in tenths of a kilogram: "560" is "56.0".
QString weight(const QString& tenths)
{
    // The input must have three digits: "560" gives "56.0". Shorter text gives a wrong split.
    return tenths.left(2) + "." + tenths.right(1);
}

QString jockeyName(const QString& stored)
{
    // Only the first eight characters hold the name, and their padding blanks are trimmed.
    return trimBlanks(stored.left(8));
}

// One list's text. Each venue's rows follow its heading, and each venue after the first
// of a block is set off by an empty line.
class ChangeList {
public:
    void line(const QString& text) { text_ += text + kNewLine; }
    // The rows are ordered by JyoCD before HappyoTime, so each venue's rows arrive together and
    // its heading is written once. Every heading except the first in a block gets an empty line
    // before it.
    void venue(const QString& jyoCD)
    {
        if (jyoCD == keptJyoCD_)
            return;
        if (!keptJyoCD_.isEmpty())
            text_ += kNewLine;
        line(name("2001", jyoCD, 3));
        keptJyoCD_ = jyoCD;
    }
    // A block of its own venue grouping, after an empty line and its heading.
    void block(const QString& heading)
    {
        // Clearing keptJyoCD_ makes the next row print its venue heading again, even for the venue
        // just before the block. That heading gets no extra empty line, because keptJyoCD_ is
        // empty.
        text_ += kNewLine;
        line(heading);
        keptJyoCD_.clear();
    }
    // With the default whenEmpty, an empty list gives empty text.
    QString text(const QString& whenEmpty = {}) const { return text_.isEmpty() ? whenEmpty : text_; }

private:
    QString text_;
    QString keptJyoCD_;
};

// The three lists and the two arrays, built whole before any of them is shown.
struct ChangeLists {
    ChangeList tenkoBaba, torikesi, kisyu;
    // Both arrays are value-initialized. A table whose rows never set an entry leaves that entry
    // in this initial state.
    ChangeTable hasso{}, course{};
};

void addWeather(ChangeList& list)
{
    for (Recordset rs = dayRows("TENKO_BABA", kByTime); !rs.Eof(); rs.MoveNext()) {
        list.venue(rs.Text("JyoCD"));
        const QString id = rs.Text("HenkoID");
        const QString time = timeOf(rs.Text("HappyoTime"));
        // HenkoID "1" writes the full state with no time. "2" writes a weather change. "3" writes
        // one line for each surface whose going code changed, so a row with neither code changed
        // writes nothing.
        if (id == "1") {
            list.line("　" + name("2011", rs.Text("AtoTenkoCD"), 1) + "   芝:" + name("2010", rs.Text("AtoSibaBabaCD"), 1)
                      + "  ダート:" + name("2010", rs.Text("AtoDirtBabaCD"), 1));
        } else if (id == "2") {
            list.line("　" + time + " " + name("2011", rs.Text("MaeTenkoCD"), 1) + " → "
                      + name("2011", rs.Text("AtoTenkoCD"), 1));
        } else if (id == "3") {
            for (const auto& [surface, column] : {std::pair{"芝", "SibaBabaCD"}, std::pair{"ダート", "DirtBabaCD"}}) {
                const QString before = rs.Text(QString("Mae") + column), after = rs.Text(QString("Ato") + column);
                if (after != before)
                    list.line("　" + time + " " + surface + ":" + name("2010", before, 1) + " → " + name("2010", after, 1));
            }
        }
    }
}

void addStartTimes(ChangeList& list, ChangeTable& hasso)
{
    // Older saved weeks lack this table, and then the start-time block is left out instead of
    // failing.
    if (!tableThere(HassouTbl_Check, "HASSOU_JIKOKU_CHANGE"))
        return;
    Recordset rs = dayRows("HASSOU_JIKOKU_CHANGE", kByTimeAndRace);
    // The block heading is written only when at least one row exists.
    if (!rs.Eof())
        list.block("発走時刻変更");
    for (; !rs.Eof(); rs.MoveNext()) {
        list.venue(rs.Text("JyoCD"));
        list.line("　" + timeOf(rs.Text("HappyoTime")) + " " + twoPlaces(rs.Text("RaceNum")) + "R " + rs.Text("MaeJi")
                  + ":" + rs.Text("MaeFun") + " → " + rs.Text("AtoJi") + ":" + rs.Text("AtoFun"));
        // The new hour and minute are joined: AtoJi "15" and AtoFun "40" pass "1540" for that
        // venue and race.
        setRaceChange(hasso, rs.Text("JyoCD"), rs.Text("RaceNum"), rs.Text("AtoJi") + rs.Text("AtoFun"));
    }
}

void addCourses(ChangeList& list, ChangeTable& course)
{
    if (!tableThere(CourseTbl_Check, "COURSE_CHANGE"))
        return;
    Recordset rs = dayRows("COURSE_CHANGE", kByTimeAndRace);
    if (!rs.Eof())
        list.block("コース変更");
    for (; !rs.Eof(); rs.MoveNext()) {
        list.venue(rs.Text("JyoCD"));
        list.line("　" + timeOf(rs.Text("HappyoTime")) + " " + twoPlaces(rs.Text("RaceNum")) + "R "
                  + name("2009", rs.Text("MaeTruckCD"), 2) + " " + rs.Text("MaeKyori"));
        // This continuation line is indented so that its arrow stands under the race part of the
        // line above.
        list.line("             → " + name("2009", rs.Text("AtoTruckCD"), 2) + " " + rs.Text("AtoKyori"));
        setRaceChange(course, rs.Text("JyoCD"), rs.Text("RaceNum"), rs.Text("AtoTruckCD") + rs.Text("AtoKyori"));
    }
}

// The part of a scratch or jockey line after its time: race, horse number and name.
QString runnerOf(const Recordset& rs)
{
    // The horse name is cut to nine characters.
    return " " + twoPlaces(rs.Text("RaceNum")) + "R" + twoPlaces(rs.Text("Umaban")) + "番 " + rs.Text("Bamei").left(9);
}

void addScratches(ChangeList& list)
{
    for (Recordset rs = dayRows("TORIKESI_JYOGAI", kByTimeAndRace); !rs.Eof(); rs.MoveNext()) {
        list.venue(rs.Text("JyoCD"));
        const QString happyoTime = rs.Text("HappyoTime");
        // DataKubun "1" is written as 取消. Every other value is written as 除外.
        list.line(dayMark(happyoTime, kUserScratch) + timeOf(happyoTime)
                  + (rs.Text("DataKubun") == "1" ? " 取消" : " 除外") + runnerOf(rs));
    }
}

void addJockeys(ChangeList& list)
{
    for (Recordset rs = dayRows("KISYU_CHANGE", kByTimeAndRace); !rs.Eof(); rs.MoveNext()) {
        list.venue(rs.Text("JyoCD"));
        const QString happyoTime = rs.Text("HappyoTime");
        // A user-entered jockey row has no announcement time, so 00:00 stands in its place.
        list.line(dayMark(happyoTime, kUserJockey) + (happyoTime == kUserJockey ? "00:00" : timeOf(happyoTime))
                  + runnerOf(rs));
        // Eleven blanks indent the before-and-after line under the runner part of the line above.
        list.line(QString(11, u' ') + jockeyName(rs.Text("MaeKisyuName")) + " " + name("2303", rs.Text("MaeMinaraiCD"), 1)
                  + weight(rs.Text("MaeFutan")) + " → " + jockeyName(rs.Text("AtoKisyuName")) + " "
                  + name("2303", rs.Text("AtoMinaraiCD"), 1) + weight(rs.Text("AtoFutan")));
    }
}

ChangeLists buildChangeLists()
{
    // The order matters: weather rows first, then the start-time and course blocks appended to the
    // same list. Any table failure aborts the whole build.
    ChangeLists lists;
    addWeather(lists.tenkoBaba);
    addStartTimes(lists.tenkoBaba, lists.hasso);
    addCourses(lists.tenkoBaba, lists.course);
    addScratches(lists.torikesi);
    addJockeys(lists.kisyu);
    return lists;
}

QPlainTextEdit* lockedList(QWidget* parent, const QRect& place)
{
    // The parent owns the box through Qt's object tree.
    auto* box = new QPlainTextEdit(parent);
    box->setGeometry(place);
    box->setReadOnly(true);
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    box->setFont(programFont("ＭＳ Ｐゴシック", 9.75));
    return box;
}

}  // namespace

frmHenkojoho::frmHenkojoho(QWidget* parent) : QDialog(parent)
{
    setWindowTitle("開催変更情報");
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // The sizes are given in twips and converted to pixels for the fixed dialog size.
    setFixedSize(twipsToPixels(12225), twipsToPixels(5790));

    cmdKosin = new QPushButton("データ更新", this);
    cmdKosin->setGeometry(twipsRect(360, 120, 1200, 420));
    connect(cmdKosin, &QPushButton::clicked, this, &frmHenkojoho::cmdKosin_Click);
    cmdEnd = new QPushButton("閉じる", this);
    cmdEnd->setGeometry(twipsRect(1650, 120, 1200, 420));
    connect(cmdEnd, &QPushButton::clicked, this, &frmHenkojoho::cmdEnd_Click);

    Label1 = new QLabel("天候・馬場・発走時刻・コース", this);
    Label1->setGeometry(twipsRect(210, 735, 2595, 255));
    Label2 = new QLabel("出走取消・競走除外", this);
    Label2->setGeometry(twipsRect(3465, 735, 1785, 255));
    Label3 = new QLabel("騎手変更", this);
    Label3->setGeometry(twipsRect(7530, 735, 1785, 255));

    txtTenkoBaba = lockedList(this, twipsRect(135, 1005, 3135, 4500));
    txtTorikesi = lockedList(this, twipsRect(3420, 1005, 3900, 4500));
    txtKisyu = lockedList(this, twipsRect(7470, 1005, 4545, 4500));
}

void frmHenkojoho::ShowModal()
{
    // The lists are filled before the first exec, so the dialog never opens empty.
    Form_Load();
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    // Each update request closes the dialog, runs the download, and then reopens it. Closing or
    // rejecting ends the loop.
    while (exec() == UpdateRequested)
        Henko_Download();
}

void frmHenkojoho::Form_Load()
{
    Henko_Disp();
}

void frmHenkojoho::cmdKosin_Click()
{
    // Saved data (KaisaiDataKubun "9") cannot be refreshed, so the dialog stays open.
    if (KaisaiDataKubun == "9") {
        MsgBox("保存データは更新出来ません");
        return;
    }
    // done() ends exec() with UpdateRequested, which ShowModal turns into a download.
    done(UpdateRequested);
}

void frmHenkojoho::cmdEnd_Click()
{
    reject();
}

void frmHenkojoho::Henko_Disp()
{
    // The lists are built into a local value, so a failed read leaves the shown text and both
    // arrays untouched.
    ChangeLists lists;
    try {
        lists = buildChangeLists();
    } catch (const TableFailure& failure) {
        MsgBox("変更情報のテーブル " + failure.table + " を読めません。\n" + failure.message, vbCritical);
        return;
    }
    txtTenkoBaba->setPlainText(lists.tenkoBaba.text(kNoChanges));   // all three say so when empty
    txtTorikesi->setPlainText(lists.torikesi.text(kNoChanges));
    txtKisyu->setPlainText(lists.kisyu.text(kNoChanges));
    // The shared arrays are replaced only after every table was read.
    HassoChange = lists.hasso;
    CourseChange = lists.course;
}

void frmHenkojoho::Henko_Download()
{
    bool read = false;
    {
        // The wait cursor and the wait box live only in this scope, so both are gone before any
        // message box appears.
        PointerWhile pointer(this, Qt::WaitCursor);
        frmSplash::Instance().lblMsg->setText("取得中！");
        WaitBoxWhile waitBox;
        read = JVHenko_Get(KaisaiYear, KaisaiMonthDay);
        if (read) {
            // Pending events are handled around the pause so the window keeps repainting while it
            // waits.
            QApplication::processEvents();
            Sleep(5000);
            QApplication::processEvents();
        }
    }
    // A failed fetch returns without a message and leaves the lists as they were.
    if (!read)
        return;
    // HenkoGot decides between rebuilding the lists and telling the user that nothing new came.
    if (HenkoGot)
        Henko_Disp();
    else
        MsgBox("更新された変更情報はありません。");
}
