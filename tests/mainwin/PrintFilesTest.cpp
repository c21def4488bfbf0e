// The files of the PDF printer across the program's prints: a file chosen in the race-card
// print's dialog is that job's alone; every print without a dialog of its own writes a new
// file in the documents folder and the notice at the foot names it.
#include "MainWindowFixture.h"

#include "../results/PayoutDay.h"
#include "access/SharedState.h"
#include "changes/frmHenko.h"
#include "card/CardLayout.h"
#include "card/CardState.h"
#include "detail/frmMeisai.h"
#include "import/DownloadState.h"
#include "mainwin/PdfNotice.h"
#include "odds/frmOdds3.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/printer/PrintDialog.h"
#include "platform/printer/Printers.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/PictureView.h"
#include "platform/ui/Settings.h"
#include "platform/ui/Sleep.h"
#include "print/card/frmFKPrint.h"
#include "print/card/frmKasifk.h"
#include "print/card/frmWakPrint.h"
#include "print/detail/frmMeisaiPrint.h"
#include "print/odds/frmOddsPrint.h"
#include "print/reference/frmPrint.h"
#include "results/ResultState.h"
#include "results/frmHarai.h"
#include "results/frmSeiseki.h"
#include "support/CardWeek.h"
#include "support/FreshHome.h"
#include "support/ModalAnswer.h"
#include "support/PdfPages.h"
#include "support/TableRows.h"
#include "support/TextLines.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QRegion>
#include <QScreen>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>

#include <functional>

namespace {

QByteArray contentsOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Race 11 of the card week with its odds and a payout, a special race of next week with two
// of its horses registered, in a fresh home without a documents folder.
class PrintFilesTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        setSleepHandler([](int) {});
        Connection cn;
        cn.Open(folder.makeDataDb());
        cardweek::writeRace(cn, 18, "11");
        cardweek::writeOddsHead(cn, "11");
        payoutday::writePayout(cn, payoutday::singlePayout(11));
        cn.Execute("INSERT INTO TOKU_RACE (Year, MonthDay, JyoCD, Kaiji, Nichiji, RaceNum, DataKubun, Hondai, Nkai,"
                   " GradeCD, TorokuTosu, TrackCD, Kyori, YoubiCD)"
                   " VALUES ('2027', '0112', '06', '01', '04', '11', '1', '特別登録ステークス', '000', 'E', '002',"
                   " '11', '1600', '1')");
        int num = 0;
        for (Recordset horses(cn, "SELECT KettoNum, Bamei FROM UMA ORDER BY KettoNum LIMIT 2"); !horses.Eof();
             horses.MoveNext())
            cn.Execute("INSERT INTO TOKU (Year, MonthDay, JyoCD, Kaiji, Nichiji, RaceNum, Num, KettoNum, Bamei)"
                       " VALUES ('2027', '0112', '06', '01', '04', '11', ?, ?, ?)",
                       {QString::number(++num).rightJustified(3, '0'), horses.Text("KettoNum"), horses.Text("Bamei")});
        cn.Close();
        writeIndex({sundayRow()});
        SaveSetting("File", "LastYMD", "20270105");
        start();
        main->show();
        ASSERT_TRUE(setCurrentPrinter(pdfPrinterName()));
    }
    void TearDown() override
    {
        unloadMeisai();
        unloadOddsForm();
        TokuMode = false;
        CardKubun.clear();
        setSleepHandler({});
    }

    void showRace()
    {
        main->cmdKai[1]->click();
        main->cmdRaceNum[1]->click();
        ASSERT_EQ(main->txtRno->text(), "11R");
    }

    // A click on the widget, at its top left.
    static void click(QWidget* widget)
    {
        const QPoint at(10, 10);
        for (auto type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            QMouseEvent e(type, at, widget->mapToGlobal(at), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(widget, &e);
        }
    }
    // A plain click on the first runner's column of the card opens its detail window.
    void clickRunner()
    {
        const QPoint at(columnSpan(1, CardDirection).left + 10, 300);
        for (auto type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            QMouseEvent e(type, at, main->Picture4->mapToGlobal(at), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(main->Picture4, &e);
        }
    }

    // The special race's registrant list on the card, as the special races window shows it.
    void showRegistrants()
    {
        Recordset toku(DataCn, "SELECT * FROM TOKU_RACE");
        ASSERT_FALSE(toku.Eof());
        TokuYear = toku.Text("Year");
        TokuMonthDay = toku.Text("MonthDay");
        TokuJyoCD = toku.Text("JyoCD");
        TokuRaceNum = toku.Text("RaceNum");
        TokuTorokuTosu = toku.Text("TorokuTosu");
        main->showTokuHeader(toku);
        TokuMode = true;
        CardKubun = "T";
        main->showTokuFirstPage();
    }

    QStringList newFiles() const
    {
        return QDir(documents()).entryList({QStringLiteral("Tarvik3_*.pdf")}, QDir::Files);
    }
    QString documents() const { return home.documents(); }

    FreshHome home;
    MsgBoxScript boxes;
};

} // namespace

// The notice comes on top of the window whose print it names, at its foot, and goes back to
// the main window when that window closes.
TEST_F(PrintFilesTest, TheNoticeStandsOnTheWindowWhosePrintItNames)
{
    struct Case {
        const char* name;
        std::function<QWidget*()> openAndPrint;   // the window that printed, still open
        std::function<void()> close;
    };
    const Case cases[] = {
        {"payout window",
         [this]() -> QWidget* {
             main->Harai_Show();
             frmHarai* list = main->findChild<frmHarai*>();
             if (list)
                 click(list->cmdPrint);
             return list;
         },
         [this] { main->findChild<frmHarai*>()->close(); }},
        {"detail window",
         [this]() -> QWidget* {
             showRace();
             clickRunner();
             frmMeisai* detail = meisaiForm();
             if (!detail)
                 return nullptr;
             EXPECT_TRUE(answered<frmMeisaiPrint>(
                 [](frmMeisaiPrint& d) {
                     d.chkJiku[1]->setChecked(true);
                     d.cmdStart->click();
                 },
                 [this, detail] { click(detail->cmdPrint); }));
             return detail;
         },
         [] { unloadMeisai(); }},
        {"odds window",
         [this]() -> QWidget* {
             showRace();
             main->mnuOptItem[35]->trigger();
             frmOdds3* odds = oddsForm();
             if (!odds)
                 return nullptr;
             EXPECT_TRUE(answered<frmOddsPrint>(
                 [](frmOddsPrint& d) {
                     d.chkTan->setChecked(true);
                     d.cmdStart->click();
                 },
                 [this, odds] { click(odds->cmdPrint); }));
             return odds;
         },
         [] { unloadOddsForm(); }},
    };
    PdfNotice& notice = *main->pdfNotice;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget* printed = c.openAndPrint();
        ASSERT_NE(printed, nullptr);
        QApplication::processEvents();
        EXPECT_TRUE(notice.isVisible());
        EXPECT_EQ(notice.host(), printed);
        ASSERT_NE(notice.windowHandle(), nullptr);
        EXPECT_EQ(notice.windowHandle()->transientParent(), printed->windowHandle());   // kept above it
        EXPECT_TRUE(printed->geometry().contains(notice.geometry()));
        saveScreenshotWithNotice(*printed, notice, QString("pdf-notice-") + QString(c.name).section(' ', 0, 0));
        c.close();
        QApplication::processEvents();
        QApplication::processEvents();
        EXPECT_EQ(notice.host(), main.get());
        EXPECT_TRUE(notice.isVisible());
    }
}

namespace {

// The buttons of the windows shown that the notice lies over: those of the window it
// stands on, and those of the other windows where that window does not hide them.
QStringList buttonsUnder(const PdfNotice& notice)
{
    QStringList covered;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window == &notice || !window->isVisible())
            continue;
        for (QAbstractButton* b : window->findChildren<QAbstractButton*>()) {
            if (!b->isVisible() || b->window() != window)
                continue;
            QRegion shown(QRect(b->mapToGlobal(QPoint(0, 0)), b->size()));
            if (window != notice.host())
                shown -= notice.host()->frameGeometry();
            if (shown.intersects(notice.geometry()))
                covered << window->windowTitle() + ": " + b->text();
        }
    }
    return covered;
}

} // namespace

// Wherever the window that printed has its buttons, at its foot or not, the notice leaves
// them free, and every button of the windows around it.
TEST_F(PrintFilesTest, TheNoticeCoversNoButtonOfTheWindowsShown)
{
    PdfNotice& notice = *main->pdfNotice;
    auto check = [&](QWidget& printed, const QString& name) {
        QApplication::processEvents();
        EXPECT_TRUE(notice.isVisible());
        EXPECT_EQ(notice.host(), &printed);
        EXPECT_EQ(buttonsUnder(notice), QStringList{});
        EXPECT_TRUE(printed.screen()->availableGeometry().contains(notice.geometry()));
        saveScreenshotWithNotice(printed, notice, "pdf-notice-" + name);
    };
    EXPECT_TRUE(answered<frmKasifk>(
        [&](frmKasifk& w) {
            click(w.cmdPrint);
            check(w, "kasifk");
        },
        [this] { main->mnuFileItem_Click(36); }));
    EXPECT_TRUE(answered<frmWakPrint>(
        [&](frmWakPrint& w) {
            w.chkEnt->setChecked(false);
            click(w.cmdStart);
            check(w, "wakprint");
        },
        [this] { main->mnuFileItem_Click(35); }));
    main->Harai_Show();
    frmHarai* list = main->findChild<frmHarai*>();
    ASSERT_NE(list, nullptr);
    click(list->cmdPrint);
    check(*list, "payout-window");
    list->close();
    QApplication::processEvents();
    EXPECT_EQ(buttonsUnder(notice), QStringList{});   // back on the main window
}

namespace {

// The texts of `window` that the notice lies over: its labels' and its grids' cells'.
QStringList textsUnder(const QWidget& notice, const QWidget& window)
{
    const QRect place = notice.geometry();
    const auto global = [](const QWidget* w, const QRect& r) { return r.translated(w->mapToGlobal(QPoint(0, 0))); };
    QStringList hidden;
    for (const QLabel* l : window.findChildren<QLabel*>())
        if (l->isVisible() && !l->text().isEmpty() && global(l, l->rect()).intersects(place))
            hidden << l->text();
    for (const QTableWidget* grid : window.findChildren<QTableWidget*>()) {
        const QRect shown = global(grid->viewport(), grid->viewport()->rect());
        for (int r = 0; r < grid->rowCount(); ++r)
            for (int c = 0; c < grid->columnCount(); ++c) {
                const QTableWidgetItem* cell = grid->item(r, c);
                const QRect at = global(grid->viewport(), grid->visualItemRect(cell)).intersected(shown);
                if (cell && !cell->text().trimmed().isEmpty() && at.intersects(place))
                    hidden << cell->text();
            }
    }
    return hidden;
}

} // namespace

// 競走成績 fills its foot with the race's payouts: the notice of its print hides none of its
// texts, nor of its buttons.
TEST_F(PrintFilesTest, TheNoticeOfTheResultWindowHidesNoneOfItsTexts)
{
    PdfNotice& notice = *main->pdfNotice;
    SeisekiJyoCD = "06";
    SeisekiRaceNum = "11";
    frmSeiseki result(main.get());
    result.Form_Load();
    result.show();
    QApplication::processEvents();
    // The window ends 300 pixels above the screen's end, where the screen is tall enough.
    const QRect screen = result.screen()->availableGeometry();
    result.move(result.x(), std::max(screen.top(), screen.bottom() - 300 - result.frameGeometry().height()));
    // Under a window manager the move and the frame around the window come later: the print
    // is made once the frame stands still, as it does long before a user prints.
    for (QRect before; before != result.frameGeometry();) {
        before = result.frameGeometry();
        QTest::qWait(150);
    }
    ASSERT_FALSE(gridCells(*result.flexHarai).empty());
    click(result.cmdPrint);
    QApplication::processEvents();
    EXPECT_TRUE(notice.isVisible());
    EXPECT_EQ(notice.host(), &result);
    EXPECT_EQ(textsUnder(notice, result), QStringList{});
    EXPECT_EQ(buttonsUnder(notice), QStringList{});
    EXPECT_TRUE(screen.contains(notice.geometry()));
    // Nor the payouts' rules and frame: with room on the screen below, just under the window.
    const QRect payouts(result.flexHarai->mapToGlobal(QPoint(0, 0)), result.flexHarai->size());
    EXPECT_FALSE(notice.geometry().intersects(payouts));
    if (result.frameGeometry().bottom() + notice.height() < screen.bottom()) {
        EXPECT_EQ(notice.y(), result.frameGeometry().bottom() + 1);
    }
    saveScreenshotWithNotice(result, notice, "pdf-notice-seiseki");
    result.close();
}

// The frame-only card entered on screen is printed from the entry window, and its dialog
// comes back after the print: the notice stands on that dialog, as after a print without
// the entry.
TEST_F(PrintFilesTest, TheNoticeOfAFrameCardEnteredOnScreenStandsOnItsDialog)
{
    PdfNotice& notice = *main->pdfNotice;
    ASSERT_TRUE(answered<frmWakPrint>(
        [&](frmWakPrint& w) {
            w.chkEnt->setChecked(true);
            w.optSinki[0]->setChecked(true);
            click(w.cmdStart);
        },
        [this] { main->mnuFileItem_Click(35); }));
    frmHenko* entry = main->Henko();
    ASSERT_NE(entry, nullptr);
    ASSERT_TRUE(entry->isVisible());
    boxes.answer(vbYes);   // 印刷を開始します！
    EXPECT_TRUE(answered<frmWakPrint>(
        [&](frmWakPrint& w) {
            QApplication::processEvents();
            EXPECT_EQ(notice.files().size(), 1);
            EXPECT_TRUE(notice.isVisible());
            EXPECT_EQ(notice.host(), &w);
            ASSERT_NE(notice.windowHandle(), nullptr);
            EXPECT_EQ(notice.windowHandle()->transientParent(), w.windowHandle());
            EXPECT_EQ(buttonsUnder(notice), QStringList{});
            saveScreenshotWithNotice(w, notice, "pdf-notice-wakprint-entry");
        },
        [&] { click(entry->cmdEnd); }));
    EXPECT_EQ(boxes.prompts().last(), "印刷を開始します！");
}

// The folder of the files breaks only after a "/", and a file name never breaks, however
// narrow the window and whatever its names hold.
TEST_F(PrintFilesTest, TheNoticeBreaksTheFolderOnlyAfterASlash)
{
    PdfNotice& notice = *main->pdfNotice;
    main->resize(420, main->height());
    const QString folder = "/tmp/ドキュメント-フォルダ_その一/印刷したファイルの置き場所-2027年/東京競馬場-中山競馬場";
    const QStringList files{folder + "/Tarvik3_20270105_101010_1.pdf", folder + "/Tarvik3_20270105_101010_2.pdf"};
    click(main->txtYMD);
    for (const QString& file : files)
        emit writtenPdfFiles().written(file);
    QApplication::processEvents();
    ASSERT_TRUE(notice.isVisible());
    saveScreenshotWithNotice(*main, notice, "pdf-notice-long-folder");

    const QString shown = laidOutLines(*notice.lblFiles).join('\n') + '\n';
    ASSERT_GE(shown.count('\n'), 3) << qPrintable(shown);   // the folder itself takes lines
    const qsizetype from = shown.indexOf("（フォルダ ");
    ASSERT_GE(from, 0) << qPrintable(shown);
    const QString path = shown.mid(from + 6, shown.indexOf("）", from) - from - 6);
    EXPECT_EQ(QString(path).remove('\n'), folder);
    for (qsizetype at = path.indexOf('\n'); at >= 0; at = path.indexOf('\n', at + 1))
        EXPECT_TRUE(at == 0 || path[at - 1] == '/') << qPrintable(path);
    for (const QString& file : files)
        EXPECT_TRUE(shown.contains(QFileInfo(file).fileName())) << qPrintable(shown);
}

// The notice's own words never break, on a window of any width: its lines end only where
// a phrase ends, before a file name or the folder.
TEST_F(PrintFilesTest, TheNoticeBreaksItsOwnWordsOnlyWherePhrasesEnd)
{
    PdfNotice& notice = *main->pdfNotice;
    const QString file = "/home/user/Documents/Tarvik3_20270105_101010.pdf";
    for (int width = 200; width <= 760; width += 8) {
        SCOPED_TRACE(width);
        main->resize(width, main->height());
        click(main->txtYMD);
        emit writtenPdfFiles().written(file);
        QApplication::processEvents();
        ASSERT_TRUE(notice.isVisible());
        const QStringList lines = laidOutLines(*notice.lblFiles);
        const QString shown = lines.join('\n');
        for (const char* word : {"PDFファイルに書き出しました：", "（フォルダ", "Tarvik3_20270105_101010.pdf"})
            EXPECT_TRUE(shown.contains(QString::fromUtf8(word))) << qPrintable(shown);
        if (width == 296)
            saveScreenshotWithNotice(*main, notice, "pdf-notice-narrow");
    }
}

// The race card printed to the PDF printer with the file its dialog offers writes that very
// file, even where something stands under its name by the time the card prints (the
// dialog's own job replaces it as the dialog allowed), and no other.
TEST_F(PrintFilesTest, TheRaceCardWritesTheFileItsDialogOffered)
{
    QString offered;
    {
        PrintDialogScript printers({pdfPrinterName()});
        printers.onChosen([&](const QString& file) {
            offered = file;
            QFile stand(file);
            ASSERT_TRUE(stand.open(QIODevice::WriteOnly));
            stand.write("not yet the card");
        });
        ASSERT_NO_FATAL_FAILURE(printCardOfTheFirstRace());
    }
    ASSERT_FALSE(offered.isEmpty());
    EXPECT_EQ(QFileInfo(offered).absolutePath(), documents());
    EXPECT_EQ(pdfText(offered).pages.size(), 1) << qPrintable(boxes.prompts().join('|'));
    EXPECT_EQ(newFiles(), QStringList{QFileInfo(offered).fileName()});
    EXPECT_EQ(main->pdfNotice->files(), QStringList{offered});
}

TEST_F(PrintFilesTest, AfterADialogPrintToAChosenFileEveryOtherPrintWritesANewFile)
{
    // The race card printed to a file named in its print dialog.
    const QString card = home.path(QStringLiteral("card.pdf"));
    {
        PrintDialogScript printers({card});
        ASSERT_NO_FATAL_FAILURE(printCardOfTheFirstRace());
    }
    ASSERT_EQ(pdfText(card).pages.size(), 1) << qPrintable(boxes.prompts().join('|'));
    const QByteArray cardBytes = contentsOf(card);
    EXPECT_EQ(main->pdfNotice->files(), QStringList{card});

    struct Case {
        const char* name;
        std::function<void()> print;
    };
    const Case cases[] = {
        {"payout list",
         [this] {
             main->Harai_Show();
             frmHarai* list = main->findChild<frmHarai*>();
             ASSERT_NE(list, nullptr);
             list->cmdPrint->click();
             list->close();
         }},
        {"detail sheets",
         [this] {
             showRace();
             clickRunner();
             frmMeisai* detail = meisaiForm();
             ASSERT_NE(detail, nullptr);
             EXPECT_TRUE(answered<frmMeisaiPrint>(
                 [](frmMeisaiPrint& d) {
                     d.chkJiku[1]->setChecked(true);
                     d.cmdStart->click();
                 },
                 [detail] { detail->cmdPrint->click(); }));
             unloadMeisai();
         }},
        {"odds sheets",
         [this] {
             showRace();
             main->mnuOptItem[35]->trigger();
             frmOdds3* odds = oddsForm();
             ASSERT_NE(odds, nullptr);
             EXPECT_TRUE(answered<frmOddsPrint>(
                 [](frmOddsPrint& d) {
                     d.chkTan->setChecked(true);
                     d.cmdStart->click();
                 },
                 [odds] { odds->cmdPrint->click(); }));
             unloadOddsForm();
         }},
        {"reference lists",
         [this] {
             EXPECT_TRUE(answered<frmPrint>(
                 [](frmPrint& d) {
                     d.chkJo[1]->setChecked(true);
                     d.cmdStart->click();
                 },
                                            [this] { main->mnuFileItem_Click(32); }));
         }},
        {"frame-only card",
         [this] {
             EXPECT_TRUE(answered<frmWakPrint>(
                 [](frmWakPrint& d) {
                     d.chkEnt->setChecked(false);
                     d.cmdStart->click();
                 },
                 [this] { main->mnuFileItem_Click(35); }));
         }},
        {"registrant list",
         [this] {
             showRegistrants();
             main->cmdTKPrint->click();
         }},
    };
    QStringList before;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        click(main->txtYMD);   // a press begins a new command, whose notice names its files alone
        const qsizetype told = boxes.prompts().size();
        c.print();
        EXPECT_EQ(boxes.prompts().mid(told), QStringList{});
        const QStringList files = newFiles();
        QStringList added = files;
        for (const QString& file : before)
            added.removeAll(file);
        ASSERT_EQ(added.size(), 1) << qPrintable(files.join(' '));
        const QString written = QDir(documents()).filePath(added[0]);
        EXPECT_FALSE(pdfText(written).pages.isEmpty());
        EXPECT_EQ(main->pdfNotice->files(), QStringList{written});
        EXPECT_EQ(contentsOf(card), cardBytes) << "the chosen file was written over";
        before = files;
    }
}
