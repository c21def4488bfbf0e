/*
 * Lists every TOKU_RACE row in a twelve-column grid, lights the row under the pointer, and on a
 * click looks that race up again by its key and hands it to the host. exec fills the grid before
 * the modal loop starts. Mouse events reach the handlers through an event filter on the grid's
 * viewport, converted to twips. GridReady turns hover off while a pick is running. HoverRow holds
 * the 1-based row that is lit, and it is cleared whenever the window closes. Hidden columns 7 to
 * 10 carry the race key that pickRace reads back.
 */
#include "mainwin/frmTokubetu.h"

#include "access/GradeEdit.h"
#include "access/MainState.h"
#include "access/SharedState.h"
#include "card/CardState.h"
#include "import/DownloadState.h"
#include "mainwin/TokuRaceTexts.h"
#include "mainwin/frmKen.h"
#include "platform/db/Recordset.h"
#include "platform/text/Text.h"
#include "platform/ui/DbErrorReport.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/PictureView.h"
#include "platform/ui/Twips.h"

#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>

#include <utility>

using namespace tokurace;

namespace {

// Must match the kLayout entries and the twelve values each row gets in flexTokubetu_Disp.
constexpr int kColumns = 12;
// First of the four hidden key columns (Year, MonthDay, JyoCD, RaceNum at 7 to 10), which pickRace
// reads as colYear to colYear + 3.
constexpr int colYear = 7;
// Hover ignores rows lower than this many rows below the top visible row.
constexpr int kMaxVisibleRow = 21;

// Header text and twips width for each column. The zero widths hide the key columns, column 0
// shows 確 and column 11 shows the race number.
constexpr GridColumn kLayout[kColumns] = {
    {"", 300},         {"  年月日", 900, true}, {" 開催場", 800, true}, {" レース名", 2600}, {" 頭数", 600}, {" 距離", 1000},
    {" 競走条件", 4000}, {"", 0},         {"", 0},          {"", 0},            {"", 0},       {" Ｒ", 300},
};

QString raceName(const Recordset& race)
{
    // The trimmed Ryakusyo10, a space, then whatever Grade_Edit builds from the race's class
    // fields.
    return trimBlanks(race.Text("Ryakusyo10")) + " "
           + Grade_Edit("2", race.Text("DataKubun"), race.Text("Year"), race.Text("KigoCD"), race.Text("GradeCD"),
                        race.Text("Ryakusyo6"));
}

} // namespace

// The host's owner becomes the dialog's parent, and the host is moved into host_ for pickRace to
// use.
frmTokubetu::frmTokubetu(TokubetuHost host) : QDialog(&host.owner), host_(std::move(host))
{
    setWindowTitle("次週の特別競走");
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // The size is given in twips and converted, like every position below.
    setFixedSize(twipsToPixels(11250), twipsToPixels(6615));

    // Each label is created as a child of the dialog, which owns it, and is placed by twips.
    auto label = [this](const char* text, int left, int top) {
        auto* l = new QLabel(QString::fromUtf8(text), this);
        l->move(twipsToPixels(left), twipsToPixels(top));
        return l;
    };
    // The registrations come from the record folder, not at the data service's delivery times.
    Label3 = label("特別登録のデータ", 360, 60);
    Label1 = label("レコードフォルダの TOKU のファイルから読み込みます", 570, 330);
    Label2 = label("確：ハンデ発表後データ", 360, 705);

    auto button = [this](const char* text, int left) {
        auto* b = new QPushButton(QString::fromUtf8(text), this);
        b->setGeometry(twipsRect(left, 240, 1100, 420));
        return b;
    };
    cmdKosin = button("データ更新", 6870);
    cmdKen = button("兼登録馬", 8085);
    // flexTokubetu_Disp enables this only when TOKU_RACE has rows.
    cmdKen->setEnabled(false);
    cmdEnd = button("閉じる", 9300);
    connect(cmdKosin, &QPushButton::clicked, this, &frmTokubetu::cmdKosin_Click);
    connect(cmdKen, &QPushButton::clicked, this, &frmTokubetu::cmdKen_Click);
    connect(cmdEnd, &QPushButton::clicked, this, &frmTokubetu::cmdEnd_Click);

    flexTokubetu = new QTableWidget(this);
    flexTokubetu->setGeometry(twipsRect(240, 945, 10905, 5385));
    setUpGrid(*flexTokubetu);
    // Tracking makes MouseMove arrive with no button held, and the filter sits on the viewport
    // because that is where the mouse events are delivered.
    flexTokubetu->setMouseTracking(true);
    flexTokubetu->viewport()->installEventFilter(this);
}

int frmTokubetu::exec()
{
    // The dialog is centred on the primary screen's available area, and stays where it is if there
    // is no screen.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    // Set before filling so hover works again after a previous pick cleared it.
    GridReady = true;
    // If filling fails, the error is reported and exec returns Rejected without showing the
    // window.
    if (!reportingDbErrors([this] { flexTokubetu_Disp(); }))
        return QDialog::Rejected;
    return QDialog::exec();
}

void frmTokubetu::done(int result)
{
    // The next fill rebuilds every item, so a kept HoverRow would name a row that is no longer
    // lit.
    HoverRow = 0;
    QDialog::done(result);
}

void frmTokubetu::flexTokubetu_Disp()
{
    // Repaints are held off during the rebuild and turned back on once finishGrid has laid out the
    // columns.
    flexTokubetu->setUpdatesEnabled(false);
    flexTokubetu->clear();
    flexTokubetu->setColumnCount(kColumns);
    Recordset races;
    if (DataCn.TableExists("TOKU_RACE"))   // a week's database of an older layout lists no races
        races.Open(DataCn, "SELECT * FROM TOKU_RACE");
    cmdKen->setEnabled(races.RecordCount() > 0);
    // The row count comes from RecordCount up front, and the loop then fills rows until Eof.
    flexTokubetu->setRowCount(races.RecordCount());
    for (int r = 0; !races.Eof(); races.MoveNext(), ++r) {
        // Values go in column order, and column 0 gets 確 only when DataKubun is "2".
        setGridRow(*flexTokubetu, r,
                   {races.Text("DataKubun") == "2" ? "確" : "", dateText(races), venueText(races), raceName(races),
                    countText(races.Text("TorokuTosu")), distanceText(races), conditionText(races),
                    races.Text("Year"), races.Text("MonthDay"), races.Text("JyoCD"), races.Text("RaceNum"),
                    plain(races.Text("RaceNum"))});
    }
    finishGrid(*flexTokubetu, kLayout);
    flexTokubetu->setUpdatesEnabled(true);
}

QString frmTokubetu::cell(int row, int col) const
{
    // row is 1-based. A cell with no item reads as an empty string.
    const QTableWidgetItem* item = flexTokubetu->item(row - 1, col);
    return item ? item->text() : QString();
}

void frmTokubetu::setRowColor(int row, long color)
{
    // row is 1-based, and columns without an item are skipped.
    for (int c = 1; c < kColumns; ++c)
        if (QTableWidgetItem* item = flexTokubetu->item(row - 1, c))
            item->setBackground(QColor(toQRgb(color)));
}

bool frmTokubetu::eventFilter(QObject* watched, QEvent* event)
{
    // Only move and release events on the viewport are handled, and every event still goes on to
    // the base filter, so the table keeps its own click handling.
    if (watched == flexTokubetu->viewport()
        && (event->type() == QEvent::MouseMove || event->type() == QEvent::MouseButtonRelease)) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        // Pixels times kTwipsPerPixel, so the handlers work in twips and divide back for the hit
        // tests.
        const double x = mouse->position().x() * kTwipsPerPixel;
        const double y = mouse->position().y() * kTwipsPerPixel;
        // A release is wrapped in reportingDbErrors because it can lead to the database lookup in
        // pickRace.
        if (event->type() == QEvent::MouseMove)
            flexTokubetu_MouseMove(vbButton(mouse->buttons()), vbShift(mouse->modifiers()), x, y);
        else
            reportingDbErrors(
                [&] { flexTokubetu_MouseUp(vbButton(mouse->button()), vbShift(mouse->modifiers()), x, y); });
    }
    return QDialog::eventFilter(watched, event);
}

// The row under the pointer is lit; the fixed column keeps its colour.
void frmTokubetu::flexTokubetu_MouseMove(int, int, double, double Y)
{
    // False before exec and while a pick is running.
    if (!GridReady)
        return;
    const int row = flexTokubetu->rowAt(static_cast<int>(Y / kTwipsPerPixel)) + 1;   // 0 outside the rows
    const int topRow = flexTokubetu->rowAt(0) + 1;
    // Example: top row 5 with the pointer on row 26 gives 26 − 5 + 1 = 22, which is over 21, so it
    // is ignored. An empty grid makes topRow 0, and the same row needs no change.
    if (row < 1 || topRow < 1 || row - topRow + 1 > kMaxVisibleRow || row == HoverRow)
        return;
    flexTokubetu->setUpdatesEnabled(false);
    // The previously lit row goes back to normal before the new one is lit.
    if (HoverRow != 0)
        setRowColor(HoverRow, kNormalColor);
    setRowColor(row, kHoverColor);
    HoverRow = row;
    flexTokubetu->setUpdatesEnabled(true);
}

void frmTokubetu::flexTokubetu_MouseUp(int, int, double X, double Y)
{
    // indexAt works in pixels, so the twips are divided back.
    const QModelIndex at = flexTokubetu->indexAt(QPoint(static_cast<int>(X / kTwipsPerPixel),
                                                        static_cast<int>(Y / kTwipsPerPixel)));
    // Clicks on an empty grid or outside the cells pick nothing.
    if (flexTokubetu->rowCount() == 0 || !at.isValid())
        return;
    flexTokubetu->setCurrentCell(at.row(), at.column());
    // The model row is 0-based, and pickRace and cell take 1-based rows.
    pickRace(at.row() + 1);
}

void frmTokubetu::pickRace(int row)
{
    // Stops hover during the lookup. After a successful pick it stays false until exec sets it
    // again.
    GridReady = false;
    // The four hidden key cells of the clicked row become the race key used by the query below.
    TokuYear = cell(row, colYear);
    TokuMonthDay = cell(row, colYear + 1);
    TokuJyoCD = cell(row, colYear + 2);
    TokuRaceNum = cell(row, colYear + 3);
    Recordset race;
    try {
        race.Open(DataCn, "SELECT * FROM TOKU_RACE WHERE Year = ? AND MonthDay = ? AND JyoCD = ? AND RaceNum = ?",
                  {TokuYear, TokuMonthDay, TokuJyoCD, TokuRaceNum});
    } catch (const DbError&) {
        GridReady = true;   // the list takes the next click; the guard says why this one failed
        throw;
    }
    if (race.Eof()) {   // the race has gone from the database: nothing is picked
        GridReady = true;
        return;
    }
    // The host shows the header and enters its mode, then the registrant count, TokuMode and
    // CardKubun are set, and only after accept() has closed the dialog does the host show the
    // first page.
    host_.showTokuHeader(race);
    host_.enterTokuMode();
    TokuTorokuTosu = race.Text("TorokuTosu");
    TokuMode = true;
    CardKubun = "T";
    accept();
    host_.showTokuFirstPage();
}

void frmTokubetu::cmdKosin_Click()
{
    // The hover row is cleared and the window hidden, then exec returns DownloadRequested (2),
    // which is neither Accepted nor Rejected, so the caller can start the download.
    HoverRow = 0;
    hide();
    done(DownloadRequested);
}

void frmTokubetu::cmdKen_Click()
{
    // The Ken list runs modally as a child of this dialog and is destroyed when it closes.
    frmKen window(this);
    window.exec();
}

void frmTokubetu::cmdEnd_Click()
{
    // exec returns Rejected, and done clears HoverRow.
    reject();
}
