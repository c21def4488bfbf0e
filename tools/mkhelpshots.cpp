// Takes the pictures of the help from the sample week, offscreen: a program folder and a
// settings store of its own in a temporary directory, a new user's first start (which
// reads the week), then the windows a user sees, each saved as <out>/<name>.png. Fails,
// naming the picture, when a window does not open. With --sheet it takes instead the
// picture of the README's newspaper sheet: the vertical sheet of the race on the card,
// printed to a PDF file as the print job prints it, its page rasterized by pdftoppm.
//   mkhelpshots <program folder of the build> <out folder>
//   mkhelpshots --sheet <program folder of the build> <picture file>
#include "access/MainState.h"
#include "access/SharedState.h"
#include "mainwin/frmKaisai.h"
#include "mainwin/frmMain.h"
#include "platform/printer/PrinterDC.h"
#include "platform/printer/Printers.h"
#include "platform/ui/FontMap.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/ProgramFolder.h"
#include "platform/ui/QtTranslation.h"
#include "platform/ui/Settings.h"
#include "platform/ui/SingleInstance.h"
#include "platform/ui/Sleep.h"
#include "recordfolder/RecordFolderLink.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMouseEvent>
#include <QProcess>
#include <QPushButton>
#include <QSet>
#include <QTableWidget>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <functional>

namespace {

QString outFolder;

[[noreturn]] void fail(const QString& what)
{
    std::fprintf(stderr, "mkhelpshots: %s\n", qPrintable(what));
    std::exit(1);
}

void save(QWidget& window, const QString& name)
{
    if (!window.grab().save(outFolder + "/" + name + ".png"))
        fail("cannot write " + name + ".png");
}

QSet<QWidget*> visibleWindows()
{
    QSet<QWidget*> windows;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible())
            windows.insert(w);
    return windows;
}

// Presses the button of the window with that caption, as a user would before looking.
void press(QWidget& window, const QString& caption)
{
    for (QAbstractButton* button : window.findChildren<QAbstractButton*>()) {
        if (button->text() == caption && button->isEnabled()) {
            button->click();
            QApplication::processEvents();
            return;
        }
    }
    fail("no button " + caption + " in " + window.windowTitle());
}

using Look = std::function<void(QWidget&)>;

// The window that the command opens without holding the program (a modeless one), after
// `prepare` ran on it.
void saveOpened(const QString& name, const std::function<void()>& command, const Look& prepare = {})
{
    const QSet<QWidget*> before = visibleWindows();
    command();
    QApplication::processEvents();
    for (QWidget* w : visibleWindows())
        if (!before.contains(w)) {
            if (prepare)
                prepare(*w);
            save(*w, name);
            return;
        }
    fail("no window opened for " + name);
}

// The modal window that the command opens, after `prepare` ran on it; then `answer` closes
// it, by default as Cancel does.
void saveModal(const QString& name, const std::function<void()>& command, const Look& prepare = {},
               const Look& answer = {})
{
    bool taken = false;
    int tries = 0;
    std::function<void()> look = [&] {
        QWidget* w = QApplication::activeModalWidget();
        if (!w) {
            if (++tries < 100)
                QTimer::singleShot(20, look);
            return;
        }
        if (prepare)
            prepare(*w);
        save(*w, name);
        taken = true;
        if (answer)
            answer(*w);
        else if (auto* dialog = qobject_cast<QDialog*>(w))
            dialog->reject();
        else
            w->close();
    };
    QTimer::singleShot(0, look);
    command();
    if (!taken)
        fail("no modal window opened for " + name);
}

// A click on a cell of the meeting-day grid.
void clickCell(QTableWidget& grid, int row, int column)
{
    const QPoint at = grid.visualRect(grid.model()->index(row, column)).center();
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent event(type, at, grid.viewport()->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(grid.viewport(), &event);
    }
}

void copyInto(const QString& from, const QString& to)
{
    if (!QFile::copy(from, to))
        fail("cannot copy " + from);
}

// The vertical newspaper sheet of the race on the card, one page printed by the main
// window's page routine as the newspaper print job prints it, into a PDF file in the work
// folder; its page saved as a picture 900 pixels wide.
void saveSheet(frmMain& main, const MsgBoxScript& boxes, const QString& work, const QString& picture)
{
    const QString pdf = work + "/sheet.pdf";
    const qsizetype prompted = boxes.prompts().size();
    sendDocumentsToPdf(pdf);
    PrnKind = 5;
    PrtKeisiki = 2;
    PrtLayout = 1;
    try {
        PrinterDC dc(vbPRORLandscape);
        dc.StartDoc(QStringLiteral("MorlinPRO 新聞印刷"));
        main.printPages.NPPrintSub1(dc);
        dc.EndDoc();
    } catch (const std::exception& e) {
        fail("the sheet was not printed: " + QString::fromUtf8(e.what()));
    }
    sendDocumentsToPdf({});
    if (boxes.prompts().size() != prompted)
        fail("the sheet was printed with messages: " + boxes.prompts().mid(prompted).join(" / "));

    const QString stem = work + "/sheet";
    QProcess pdftoppm;
    pdftoppm.start("pdftoppm", {"-png", "-singlefile", "-f", "1", "-l", "1", "-scale-to-x", "900", "-scale-to-y",
                                "-1", pdf, stem});
    if (!pdftoppm.waitForFinished(60000) || pdftoppm.exitStatus() != QProcess::NormalExit || pdftoppm.exitCode() != 0)
        fail("pdftoppm did not rasterize the sheet: " + pdftoppm.errorString() + " "
             + QString::fromLocal8Bit(pdftoppm.readAllStandardError()));
    QFile::remove(picture);
    copyInto(stem + ".png", picture);
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setApplicationName("Tarvik3");
    const bool sheet = argc == 4 && qstrcmp(argv[1], "--sheet") == 0;
    if (argc != 3 && !sheet)
        fail("usage: mkhelpshots [--sheet] <program folder> <out folder | picture file>");
    const QString built = QString::fromLocal8Bit(argv[argc - 2]);
    const QString out = QString::fromLocal8Bit(argv[argc - 1]);
    installQtTranslation();
    installFontSubstitutions();

    QTemporaryDir dir;
    // The program's lock lies in the temporary folder: given up before the folder goes.
    const auto unlock = qScopeGuard([] { releaseInstanceLock(); });
    setProgramFolder(dir.path());
    setSettingsFolder(dir.path() + "/settings");
    QDir(dir.path()).mkpath("data");
    for (const char* name : {"DataClr.mdb", "LinkClr.mdb", "fukup.dat"})
        copyInto(built + "/data/" + name, dataPath(name));
    copyInto(built + "/CodeTable.csv", dir.path() + "/CodeTable.csv");
    setRecordFolder(built + "/sample");

    setSleepHandler([](int) {});   // the record folder serves its data at once
    MsgBoxScript boxes;
    frmMain main;
    if (!main.Form_Load())
        fail("the program did not start: " + boxes.prompts().join(" / "));
    main.show();
    if (!main.cmdKai[1]->isVisible())
        fail("the sample week did not open: " + boxes.prompts().join(" / "));
    main.cmdKai_Click(1);
    main.cmdRaceNum_Click(11);
    QApplication::processEvents();
    if (sheet) {
        saveSheet(main, boxes, dir.path(), out);
        return 0;
    }

    outFolder = out;
    QDir().mkpath(outFolder);
    save(main, "main");

    saveOpened("meisai", [&] { main.cmdTbSho->click(); });
    saveOpened("odds", [&] {
        main.mnuFileItem_Click(45);   // the race's odds, fetched as a user fetches them
        main.mnuOptItem[35]->trigger();
    });
    saveModal("henko", [&] { main.mnuFileItem_Click(41); }, [](QWidget& w) { press(w, "データ更新"); });
    saveModal("print", [&] { main.mnuFileItem_Click(31); }, [](QWidget& w) { press(w, "中山"); });
    saveModal("option", [&] { main.mnuOptItem[11]->trigger(); });

    // Saturday, the day with its results, picked in the meeting-day selection by its main
    // race of the second venue (the File command then shows that race); then its payouts,
// brought up to date.
    saveModal("kaisai", [&] { main.mnuFileItem_Click(0); }, {}, [](QWidget& w) {
        auto& kaisai = static_cast<frmKaisai&>(w);
        clickCell(*kaisai.flexKaisai, 1, 13);
    });
    if (KaisaiSelJyo == 0 || main.txtRno->text().isEmpty())
        fail("Saturday was not picked in the meeting-day selection");
    saveOpened("harai", [&] { main.cmdTbHarai->click(); }, [](QWidget& w) { press(w, "データ更新"); });
    for (QWidget* w : visibleWindows())
        if (w != &main)
            w->close();
    return 0;
}
