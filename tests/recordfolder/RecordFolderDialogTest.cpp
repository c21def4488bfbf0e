// The settings dialog of the record folder, driven as a user would.
#include "platform/ui/MsgBox.h"
#include "platform/ui/Settings.h"
#include "recordfolder/RecordFolderDialog.h"
#include "support/TestProgramFolder.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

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
                                            "レコードフォルダを指定して下さい"}));
    EXPECT_EQ(boxes.flags().front(), vbExclamation);
    EXPECT_EQ(RecordFolder(), folder.path() + "/data");

    whenShown([&](RecordFolderDialog& d) {
        d.txtFolder->setText(folder.path());
        d.cmdCancel->click();
    });
    EXPECT_EQ(link->JVSettingsDialog(), JVOk);
    EXPECT_EQ(RecordFolder(), folder.path() + "/data");
}
