#include "mainwin/frmKaisai.h"

#include "access/Connections.h"
#include "access/SavedWeeks.h"
#include "access/SaveDirOwner.h"
#include "access/SharedState.h"
#include "import/DownloadState.h"
#include "access/MainState.h"
#include "mainwin/WorkingDatabases.h"
#include "platform/db/Connection.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/PictureView.h"
#include "platform/ui/ProgramFolder.h"
#include "platform/ui/Twips.h"
#include "platform/text/Text.h"

#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QGuiApplication>
#include <QScreen>
#include <QTableWidget>

#include <cmath>
#include <stdexcept>
#include <utility>

namespace {

// Grid columns by the meeting index's column order.
constexpr int colYear = 1;
// Grid columns are recordset field numbers plus one, because column 0 holds the mark made by
// markOf.
constexpr int colMonthDay = 2;
constexpr int colDataKubun = 3;
constexpr int colLinkDB = 4;
constexpr int colKaisaiBi = 8;
constexpr int colResult = 15;
// Hover ignores a row more than 15 rows below the top visible row.
constexpr int kMaxVisibleRow = 15;

// Column widths in twips; columns not named are hidden.
constexpr struct {
    int col;
    int width;
} kWidths[] = {{0, 300}, {8, 1500}, {9, 500}, {10, 500}, {11, 500}, {12, 1800}, {13, 1800}, {14, 1800}, {15, 500}};

// A failed step of a click, with the message the user sees.
struct ClickError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A missing file counts as removed; only an existing file that cannot be removed throws, and
// flexKaisai_MouseUp shows that message.
void removeFile(const QString& path)
{
    if (QFileInfo::exists(path) && !QFile::remove(path))
        throw ClickError((path + " を削除できません。").toStdString());
}

// A week's database goes with its logs (and the mark of a copy extracted for reading), so
// that none of them is ever read as a later file's of that name.
void removeDatabase(const QString& path)
{
    // removeWeekDatabase takes the database with its companion files; as in removeFile, an absent
    // path is not an error.
    if (QFileInfo::exists(path) && !removeWeekDatabase(path))
        throw ClickError((path + " を削除できません。").toStdString());
}

// Whether another program holds the week's database open (asked once this process's own
// connections on it are closed); told, naming the file. Such a file stays: removed under
// that program, its logs would go by name when it closes, logs that would then be a new
// file's of that name, and its logs left meanwhile would be read into that file.
bool refusedAsHeld(const QString& database)
{
    // A false result lets the deletion go on; true has already told the user.
    if (!databaseFileHeld(database))
        return false;
    MsgBox(heldDatabaseText(database, "データの削除"), vbExclamation);
    return true;
}

// A LinkDB other than Data.mdb overrides the kind mark: DataKubun "2" on a saved week's file gives
// 保, not 確.
QString markOf(const QString& dataKubun, const QString& linkDB)
{
    QString mark;
    if (dataKubun == "2")
        mark = "確";
    else if (dataKubun == "3")
        mark = "☆";
    if (linkDB != "Data.mdb")
        mark = "保";
    return mark;
}

// The meeting keys, kept so that a day that cannot be opened leaves the shown one.
struct MeetingKeys {
    QString year, monthDay, dataKubun, dbFileName;

    // Snapshot of the shared keys, so a failed pick can put them back with apply().
    static MeetingKeys current() { return {KaisaiYear, KaisaiMonthDay, KaisaiDataKubun, DBFileName}; }
    void apply() const
    {
        KaisaiYear = year;
        KaisaiMonthDay = monthDay;
        KaisaiDataKubun = dataKubun;
        DBFileName = dbFileName;
    }
};

} // namespace

// Only builds the widgets; nothing is read until exec runs Form_Load.
frmKaisai::frmKaisai(KaisaiHost host) : QDialog(&host.owner), host_(std::move(host))
{
    setWindowTitle("開催日選択");
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                   | Qt::WindowCloseButtonHint);
    // All positions and sizes are given in twips and converted to pixels.
    setFixedSize(twipsToPixels(10095), twipsToPixels(5190));

    Label1 = new QLabel("開催日を選択して下さい　（削除は右クリック）", this);
    Label1->move(twipsToPixels(285), twipsToPixels(60));
    Label2 = new QLabel("確：枠順確定、☆：重賞枠順確定、保：保存データ", this);
    Label2->move(twipsToPixels(285), twipsToPixels(540));
    cmdKosin = new QPushButton("データ更新", this);
    cmdKosin->setGeometry(twipsRect(6540, 240, 1275, 420));
    connect(cmdKosin, &QPushButton::clicked, this, &frmKaisai::cmdKosin_Click);
    cmdEnd = new QPushButton("閉じる", this);
    cmdEnd->setGeometry(twipsRect(8025, 240, 1275, 420));
    connect(cmdEnd, &QPushButton::clicked, this, &frmKaisai::cmdEnd_Click);

    flexKaisai = new QTableWidget(this);
    flexKaisai->setGeometry(twipsRect(285, 945, 9600, 3900));
    // Cells are neither editable nor selectable; highlighting is done only through cell
    // backgrounds.
    flexKaisai->setEditTriggers(QAbstractItemView::NoEditTriggers);
    flexKaisai->setSelectionMode(QAbstractItemView::NoSelection);
    flexKaisai->verticalHeader()->hide();
    flexKaisai->verticalHeader()->setDefaultSectionSize(16);
    flexKaisai->horizontalHeader()->setFixedHeight(16);
    flexKaisai->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Mouse tracking delivers MouseMove without a button held, and the filter sits on the viewport
    // because that is where cell mouse events arrive.
    flexKaisai->setMouseTracking(true);
    flexKaisai->viewport()->installEventFilter(this);
}

int frmKaisai::exec()
{
    // When the meeting index does not open, the dialog is never shown, and loaded_ stays false so
    // Form_Unload does nothing.
    if (!Form_Load())
        return Rejected;
    return QDialog::exec();
}

void frmKaisai::done(int result)
{
    // Every ending (accept, reject, done(UpdateRequested)) passes here, so the unload always runs
    // before the dialog closes.
    Form_Unload();
    QDialog::done(result);
}

bool frmKaisai::Form_Load()
{
    if (!openMeetingIndex())
        return false;
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    // loaded_ is set before the display, so Form_Unload closes the index even if the list fails to
    // load.
    loaded_ = true;
    GridReady = true;
    flexKaisai_Disp();
    return true;
}

void frmKaisai::Form_Unload()
{
    // A second call, or a call after a failed Form_Load, does nothing.
    if (!loaded_)
        return;
    loaded_ = false;
    HoverRow = 0;
    // The recordset is closed before the index connection it reads from.
    RsKaisai.Close();
    LinkDB_Close();
    // With no day shown there is no day database to reopen.
    if (!host_.dayShown())
        return;
    try {
        // The shown day's database is opened again, because a right-click deletion may have closed
        // it with DB_Close.
        openDayDatabase();
    } catch (const DbError&) {
        // a shown day whose database is gone is shown no longer
        const QString message = dayDatabaseFailure();
        KaisaiFound = false;
        host_.clearDay();
        MsgBox(message, vbExclamation);
    }
}

void frmKaisai::flexKaisai_Disp()
{
    // Repainting is off while the grid is cleared and refilled, and it is turned back on at the
    // end on both paths.
    flexKaisai->setUpdatesEnabled(false);
    flexKaisai->clear();
    try {
        // Descending order puts the newest meeting day in grid row 1.
        RsKaisai.Open(LinkCn, "SELECT * From KAISAI ORDER BY KAISAI.開催日 DESC;");
        fillGrid();
    } catch (const DbError& e) {
        // an index without the meeting-day columns lists nothing
        RsKaisai.Close();
        // On failure the grid is left empty, so no stale rows remain to be clicked.
        flexKaisai->setRowCount(0);
        MsgBox(e.message(), vbExclamation);
    }
    flexKaisai->setUpdatesEnabled(true);
}

void frmKaisai::fillGrid()
{
    // One column more than the fields, for the mark in column 0.
    const int columns = RsKaisai.FieldCount() + 1;
    flexKaisai->setColumnCount(columns);
    // The row count is taken from RecordCount, while the loop writes one row per record until Eof.
    flexKaisai->setRowCount(RsKaisai.RecordCount());
    QStringList header{QString()};
    for (int f = 0; f < RsKaisai.FieldCount(); ++f)
        header << RsKaisai.FieldName(f);
    flexKaisai->setHorizontalHeaderLabels(header);
    for (int r = 0; !RsKaisai.Eof(); RsKaisai.MoveNext(), ++r) {
        for (int f = 0; f < RsKaisai.FieldCount(); ++f)
            flexKaisai->setItem(r, f + 1, new QTableWidgetItem(RsKaisai.Text(f)));
        auto* mark = new QTableWidgetItem(markOf(RsKaisai.Text("DataKubun"), RsKaisai.Text("LinkDB")));
        mark->setBackground(palette().button());
        flexKaisai->setItem(r, 0, mark);
        // Column 15 is centred only when the recordset has at least 15 fields.
        if (columns > colResult)
            flexKaisai->item(r, colResult)->setTextAlignment(Qt::AlignCenter);
    }
    // The recordset is rewound after the fill; an empty set is not moved.
    if (RsKaisai.RecordCount() > 0)
        RsKaisai.MoveFirst();
    // Every data column is zeroed, the listed ones get their widths, and zero-width columns are
    // then hidden; with 16 columns, columns 1–7 hide and 8–15 show. Column 0 is never hidden.
    for (int c = 1; c < columns; ++c)
        flexKaisai->setColumnWidth(c, 0);
    for (const auto& w : kWidths)
        if (w.col < columns)
            flexKaisai->setColumnWidth(w.col, twipsToPixels(w.width));
    for (int c = 1; c < columns; ++c)
        flexKaisai->setColumnHidden(c, flexKaisai->columnWidth(c) == 0);
}

QString frmKaisai::cell(int row, int col) const
{
    // Rows are 1-based here; row 0 or an empty cell gives an empty string.
    const QTableWidgetItem* item = flexKaisai->item(row - 1, col);
    return item ? item->text() : QString();
}

void frmKaisai::setCellColor(int row, int col, long color)
{
    // A cell without an item is left uncoloured.
    if (QTableWidgetItem* item = flexKaisai->item(row - 1, col))
        item->setBackground(QColor(toQRgb(color)));
}

bool frmKaisai::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == flexKaisai->viewport()
        && (event->type() == QEvent::MouseMove || event->type() == QEvent::MouseButtonRelease)) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        // The pixel position is turned into twips for the handlers, which turn it back to pixels.
        const double x = mouse->position().x() * kTwipsPerPixel;
        const double y = mouse->position().y() * kTwipsPerPixel;
        if (event->type() == QEvent::MouseMove)
            flexKaisai_MouseMove(vbButton(mouse->buttons()), vbShift(mouse->modifiers()), x, y);
        else
            flexKaisai_MouseUp(vbButton(mouse->button()), vbShift(mouse->modifiers()), x, y);
    }
    // The event is not consumed, so the grid still handles it itself.
    return QDialog::eventFilter(watched, event);
}

void frmKaisai::flexKaisai_MouseMove(int, int, double X, double Y)
{
    // GridReady is false before loading and while a click is being handled.
    if (!GridReady)
        return;
    const QPoint at(static_cast<int>(X / kTwipsPerPixel), static_cast<int>(Y / kTwipsPerPixel));
    const int row = flexKaisai->rowAt(at.y()) + 1;   // grid rows from 1; 0 outside them
    // The 1-based row at the top of the viewport, used to measure how far down the hovered row is.
    const int topRow = flexKaisai->rowAt(0) + 1;
    // With topRow 3, row 18 gives 18−3+1 = 16 > 15 and is ignored.
    if (row < 1 || topRow < 1 || row - topRow + 1 > kMaxVisibleRow)
        return;
    const int lastCol = flexKaisai->columnCount() - 1;
    // On a new row, the old row's columns from colKaisaiBi onward return to normal and the new
    // row's take the hover colour. HoverCol is reset so that the column lighting below is applied
    // again.
    if (row != HoverRow) {
        flexKaisai->setUpdatesEnabled(false);
        for (int c = colKaisaiBi; c <= lastCol; ++c) {
            if (HoverRow != 0)
                setCellColor(HoverRow, c, kNormalColor);
            setCellColor(row, c, kHoverColor);
        }
        HoverRow = row;
        HoverCol = 0;
        flexKaisai->setUpdatesEnabled(true);
    }
    const int col = flexKaisai->columnAt(at.x());
    // Only columns 9–14 are lit one by one, and the same column is not redrawn.
    if (col < 9 || col > 14 || col == HoverCol)
        return;
    // The whole 9–14 group goes back to the hover colour before one cell is lit.
    for (int c = 9; c <= 14; ++c)
        setCellColor(row, c, kHoverColor);
    // Column 11 is lit only when it holds text; the other columns are lit even when empty.
    if (col != 11 || !cell(row, col).isEmpty())
        setCellColor(row, col, kLitColor);
    HoverCol = col;
}

void frmKaisai::flexKaisai_MouseUp(int Button, int, double X, double Y)
{
    // Outside the cells indexAt is invalid, and the click is ignored.
    const QModelIndex at = flexKaisai->indexAt(QPoint(static_cast<int>(X / kTwipsPerPixel),
                                                      static_cast<int>(Y / kTwipsPerPixel)));
    if (!GridReady || flexKaisai->rowCount() == 0 || !at.isValid())
        return;
    const int row = at.row() + 1;
    // A row without a LinkDB has no database to open or delete.
    if (cell(row, colLinkDB).isEmpty())
        return;
    flexKaisai->setCurrentCell(at.row(), at.column());
    // Hover and further clicks are held off while message boxes of this click are open.
    GridReady = false;
    try {
        // Button 2 is the right button.
        if (Button == 2)
            deleteDay(row);
        else
            chooseDay(row, at.column());
    } catch (const DbError& e) {
        // A database failure also empties the shown day. ClickError is caught by the next handler,
        // which only shows its text.
        host_.clearDay();
        MsgBox(e.message() + "\n", vbExclamation);
    } catch (const std::exception& e) {
        MsgBox(QString::fromStdString(e.what()), vbExclamation);
    }
    // Restored after both success and failure.
    GridReady = true;
}

void frmKaisai::chooseDay(int row, int col)
{
    const MeetingKeys shown = MeetingKeys::current();
    const MeetingKeys picked{cell(row, colYear), cell(row, colMonthDay), cell(row, colDataKubun),
                             cell(row, colLinkDB)};
    // The update command is enabled by default and disabled only below, for an archived saved week
    // whose archive was found.
    host_.enableUpdate(true);

    // For kind 9 on an archived week, the picked keys are applied only while Lzh_Kaito runs and
    // are restored before any return.
    if (std::lround(Val(picked.dataKubun)) == 9 && isArchivedWeek(picked.dbFileName)) {
        picked.apply();
        // The archive's name is the first 12 characters of DBFileName plus ".lzh".
        const bool present = Lzh_Kaito(DBFileName.left(12) + ".lzh");
        shown.apply();
        if (!present && servesOtherProgram(SaveDir)) {   // its archive is that program folder's to extract
            MsgBox(otherProgramText(SaveDir), vbExclamation);
            return;
        }
        if (!present) {
            // No is the default button; deleting the index rows also redisplays the grid.
            if (MsgBox("保存データが見つかりません！この開催日を削除します",
                       vbYesNo | vbCritical | vbDefaultButton2) == vbYes)
                deleteIndexRows(picked.dbFileName);
            return;
        }
        host_.enableUpdate(false);
    }

    // The picked keys become the shared ones before the open. On failure the shown keys come back
    // and the shown day's database is opened again.
    picked.apply();
    try {
        openDayDatabase();
    } catch (const DbError&) {
        const QString message = dayDatabaseFailure();
        shown.apply();
        if (host_.dayShown()) {
            try {
                openDayDatabase();
            } catch (const DbError&) {
                KaisaiFound = false;   // nor can the shown day be read: it is shown no longer
                host_.clearDay();
            }
        }
        // Thrown to flexKaisai_MouseUp, which shows the message and keeps the dialog open.
        throw ClickError(message.toStdString());
    }
    KaisaiFound = true;

    // The venue arrays leave index 0 empty: names come from columns 9–11 and codes from columns
    // 5–7.
    host_.showMeetingDay(cell(row, colKaisaiBi),
                         {QString(), cell(row, colKaisaiBi + 1), cell(row, colKaisaiBi + 2), cell(row, colKaisaiBi + 3)},
                         {QString(), cell(row, colLinkDB + 1), cell(row, colLinkDB + 2), cell(row, colLinkDB + 3)});
    const bool filled = !cell(row, col).isEmpty();
    // Columns 9–11 and 12–14 both map to venues 1–3; column 13 gives (13−9)%3+1 = 2. An empty cell
    // gives 0.
    KaisaiSelJyo = filled && col >= 9 && col <= 14 ? (col - 9) % 3 + 1 : 0;
    // For columns 12–14 the race number is read four columns to the right (column 12 reads 16). An
    // empty cell there leaves KaisaiSelRace as it was.
    if (col < 12 || col > 14)
        KaisaiSelRace = 0;
    else if (filled)
        KaisaiSelRace = static_cast<int>(Val(cell(row, col + 4)));
    SelKaisai = 0;
    host_.setDayCommands(true);
    host_.hideTokuBoxes();
    TokuMode = false;
    // Ends exec with Accepted, which runs Form_Unload through done.
    accept();
}

void frmKaisai::deleteDay(int row)
{
    // One week file can serve several days, so every row with the same LinkDB is listed, from the
    // bottom row up.
    const QString s = cell(row, colLinkDB);
    QString days;
    for (int r = flexKaisai->rowCount(); r >= 1; --r)
        if (cell(r, colLinkDB) == s)
            days += cell(r, colKaisaiBi) + " ";
    if (MsgBox(days + " のデータを削除しますか？", vbYesNo | vbExclamation | vbDefaultButton2) == vbNo)
        return;

    if (s != "Data.mdb") {
        // Only a name that passes isSavedWeekName is joined to SaveDir for removal.
        if (!isSavedWeekName(s, ".mdb"))
            throw ClickError((s + " は保存データの名前ではありません。").toStdString());
        // DB_Close comes before the held check, since refusedAsHeld asks only once this process's
        // own connections are closed.
        DB_Close();
        // In this case no file is removed; the flow reaches deleteIndexRows, so only the days go.
        if (servesOtherProgram(SaveDir)) {   // the file may be that program folder's week: only the days go
            MsgBox(othersWeeksStayText(SaveDir), vbExclamation);
        } else if (refusedAsHeld(SaveDir + "/" + s)) {
            return;
        } else if (isArchivedWeek(s)) {
            // The archive goes first, then the copy extracted from it.
            removeFile(SaveDir + "/" + s.left(12) + ".lzh");
            removeDatabase(SaveDir + "/" + s);   // the copy extracted for reading
        } else {
            removeDatabase(SaveDir + "/" + s);
        }
    } else {
        // The current week's Data.mdb needs a second confirmation.
        if (MsgBox("直近のデータです。削除しますか？", vbYesNo | vbCritical | vbDefaultButton2) == vbNo)
            return;
        DB_Close();
        const QString current = dataPath("Data.mdb");
        if (refusedAsHeld(current))
            return;
        // Data.mdb is replaced at once by a fresh copy of its template, so a working database
        // stays in place.
        removeDatabase(current);
        if (!copyTemplate("DataClr.mdb", current))
            throw ClickError((current + " を作成できません。").toStdString());
    }
    // Reached by every branch that did not return, including the one for another program's folder.
    deleteIndexRows(s);
    host_.clearDay();
    KaisaiFound = false;
    host_.setDayCommands(false);
}

void frmKaisai::deleteIndexRows(const QString& linkDB)
{
    // Deletes every index row that points at the file, so all the days listed above go together.
    LinkCn.Execute("DELETE FROM KAISAI WHERE LinkDB = ?", {linkDB});
    // Hover state is reset because the rows shift when the grid is refilled.
    RsKaisai.Close();
    HoverRow = 0;
    HoverCol = 0;
    flexKaisai_Disp();
}

void frmKaisai::cmdEnd_Click()
{
    reject();
}

void frmKaisai::cmdKosin_Click()
{
    // Both connections are closed before the window ends, and mnuFileItem_Click then runs the data
    // update.
    DB_Close();
    LinkDB_Close();
    hide();
    done(UpdateRequested);
}
