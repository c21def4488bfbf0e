#include "recordfolder/RecordFolderDialog.h"

#include "platform/ui/MsgBox.h"
#include "platform/ui/ProgramFolder.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <utility>

RecordFolderDialog::RecordFolderDialog(const QString& current, QWidget* parent)
    : QDialog(parent), txtFolder(new QLineEdit(current)), cmdBrowse(new QPushButton("参照...")),
      cmdOK(new QPushButton("OK")), cmdCancel(new QPushButton("キャンセル"))
{
    setWindowTitle("JV-Link設定");
    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel("レコードフォルダ"), 0, 0);
    grid->addWidget(txtFolder, 0, 1);
    grid->addWidget(cmdBrowse, 0, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    grid->addLayout(buttons, 1, 0, 1, 3);
    txtFolder->setMinimumWidth(360);
    cmdOK->setDefault(true);
    connect(cmdBrowse, &QPushButton::clicked, this, &RecordFolderDialog::cmdBrowse_Click);
    connect(cmdOK, &QPushButton::clicked, this, &RecordFolderDialog::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
}

QString RecordFolderDialog::folder() const
{
    return txtFolder->text().trimmed();
}

void RecordFolderDialog::cmdBrowse_Click()
{
    // Qt's own chooser, which speaks Japanese; the desktop's would speak the user's locale.
    const QString chosen = QFileDialog::getExistingDirectory(this, "レコードフォルダ", folder(),
                                                             QFileDialog::ShowDirsOnly | QFileDialog::DontUseNativeDialog);
    if (!chosen.isEmpty())
        txtFolder->setText(chosen);
}

void RecordFolderDialog::cmdOK_Click()
{
    if (folder().isEmpty() || !QFileInfo(programRelative(folder())).isDir()) {
        MsgBox(folder().isEmpty() ? QString("レコードフォルダを指定して下さい。")
                                  : "次のフォルダは存在しません。\r" + QDir::toNativeSeparators(folder()),
               vbExclamation);
        txtFolder->setFocus();
        return;
    }
    accept();
}

std::optional<QString> askRecordFolder(const QString& current)
{
    RecordFolderDialog dialog(current);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.folder();
}

namespace {

JVLinkMaker& maker()
{
    static JVLinkMaker inPlace;
    return inPlace;
}

} // namespace

std::unique_ptr<JVLink> newJVLink()
{
    if (maker())
        return maker()();
    return std::make_unique<RecordFolderLink>(askRecordFolder);
}

JVLinkMaker setJVLinkMaker(JVLinkMaker next)
{
    return std::exchange(maker(), std::move(next));
}
