#include "recordfolder/RecordFolderDialog.h"

#include <QFileDialog>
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
    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);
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
