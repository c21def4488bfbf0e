// The settings dialog of the record folder, driven as a user would.
#include "platform/ui/MsgBox.h"
#include "platform/ui/QtTranslation.h"
#include "platform/ui/Settings.h"
#include "recordfolder/RecordFolderDialog.h"
#include "support/TestProgramFolder.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMimeDatabase>
#include <QPushButton>
#include <QTimer>
#include <QTranslator>
#include <QTreeView>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Runs `user` on the modal dialog once it is shown.
void whenShown(std::function<void(RecordFolderDialog&)> user)
{
    QTimer::singleShot(0, [user] {
        auto* dialog = qobject_cast<RecordFolderDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        user(*dialog);
    });
}

} // namespace

TEST(RecordFolderDialog, KeepsTheFolderTheUserTypes)
{
    TestProgramFolder folder;
    setRecordFolder(folder.path() + "/sample");
    auto link = newJVLink();

    whenShown([&](RecordFolderDialog& d) {
        EXPECT_EQ(d.txtFolder->text(), folder.path() + "/sample");
        d.txtFolder->setText(folder.path() + "/data");
        d.grab().save("record-folder-dialog.png");
        d.cmdOK->click();
    });
    EXPECT_EQ(link->JVSettingsDialog(), JVOk);
    EXPECT_EQ(RecordFolder(), folder.path() + "/data");

    // A folder that does not exist is named, and the dialog stays for another one.
    MsgBoxScript boxes;
    whenShown([&](RecordFolderDialog& d) {
        for (const QString& typed : {folder.path() + "/nowhere", folder.path() + "/CodeTable.csv", QString()}) {
            d.txtFolder->setText(typed);
            d.cmdOK->click();
            EXPECT_TRUE(d.isVisible());
        }
        d.cmdCancel->click();
    });
    EXPECT_EQ(link->JVSettingsDialog(), JVOk);
    EXPECT_EQ(boxes.prompts(), (QStringList{"次のフォルダは存在しません。\r" + folder.path() + "/nowhere",
                                            "次のフォルダは存在しません。\r" + folder.path() + "/CodeTable.csv",
                                            "レコードフォルダを指定して下さい。"}));
    EXPECT_EQ(boxes.flags().front(), vbExclamation);
    EXPECT_EQ(RecordFolder(), folder.path() + "/data");

    whenShown([&](RecordFolderDialog& d) {
        d.txtFolder->setText(folder.path());
        d.cmdCancel->click();
    });
    EXPECT_EQ(link->JVSettingsDialog(), JVOk);
    EXPECT_EQ(RecordFolder(), folder.path() + "/data");
}

// The folder chooser is Qt's own and speaks Japanese whatever the user's locale: the start's
// translation and locale, then the chooser as the browse button opens it, its list of folders
// too (the kind of each folder and the time of its last change, which Qt leaves English under
// LANG=C). The folder chosen there goes into the box.
TEST(RecordFolderDialog, TheFolderChooserSpeaksJapaneseWhateverTheLocale)
{
    QTranslator* translator = installQtTranslation();
    ASSERT_NE(translator, nullptr) << "qtbase_ja is not installed (Debian qt6-translations-l10n)";
    TestProgramFolder folder;
    ASSERT_TRUE(QDir().mkpath(folder.path() + "/records"));
    const QDateTime changed = QFileInfo(folder.path() + "/records").lastModified();
    RecordFolderDialog dialog(folder.path());
    dialog.show();
    QString title;
    QStringList seen;
    QStringList listed;   // the row of the folder as the list shows it: name, size, kind, changed
    QTimer::singleShot(0, [&] {
        auto* chooser = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(chooser, nullptr) << "not the program's own chooser";
        title = chooser->windowTitle();
        for (const QLabel* label : chooser->findChildren<QLabel*>())
            seen << label->text();
        for (const QAbstractButton* button : chooser->findChildren<QAbstractButton*>())
            seen << button->text().remove('&');
        auto* list = chooser->findChild<QTreeView*>("treeView");
        ASSERT_NE(list, nullptr);
        QElapsedTimer waited;
        waited.start();
        while (list->model()->rowCount(list->rootIndex()) < 2 && waited.elapsed() < 10000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);   // the list is read in the background
        const QModelIndex root = list->rootIndex();
        for (int row = 0; row < list->model()->rowCount(root); ++row)
            if (list->model()->index(row, 0, root).data().toString() == "records")
                for (int column = 0; column < list->model()->columnCount(root); ++column)
                    listed << list->model()->index(row, column, root).data().toString();
        chooser->grab().save("record-folder-chooser.png");
        auto* typed = chooser->findChild<QLineEdit*>("fileNameEdit");
        ASSERT_NE(typed, nullptr);
        typed->setText("records");
        for (QAbstractButton* button : chooser->findChildren<QAbstractButton*>())
            if (button->text().remove('&').startsWith("選択"))
                button->click();
    });
    dialog.cmdBrowse->click();
    EXPECT_EQ(title, "レコードフォルダ");
    for (const char* text : {"アドレス:", "ディレクトリ:", "キャンセル"})
        EXPECT_TRUE(seen.contains(QString::fromUtf8(text))) << text << " in " << qPrintable(seen.join('|'));
    ASSERT_EQ(listed.size(), 4) << qPrintable(listed.join('|'));
    EXPECT_EQ(listed[2], "フォルダ");
    EXPECT_EQ(listed[3], QLocale(QLocale::Japanese).toString(changed, QLocale::ShortFormat));
    EXPECT_EQ(dialog.txtFolder->text(), folder.path() + "/records");
    // What Qt takes from the locale, as the kinds of the files listed.
    EXPECT_EQ(QLocale().language(), QLocale::Japanese);
    EXPECT_NE(QMimeDatabase().mimeTypeForName("text/plain").comment(), "plain text document");
    QCoreApplication::removeTranslator(translator);
    delete translator;
    QLocale::setDefault(QLocale::system());
}
