/*
 * Lets the user choose the folder the record-folder service reads: a text field, a browse button
 * that opens Qt's own folder chooser, and an OK that accepts only an existing folder. The
 * chooser's list goes through a proxy that puts the kind and change-time columns into Japanese.
 * askRecordFolder runs the dialog modally and returns its trimmed text. newJVLink builds each
 * data-service object through a maker held in a function-local static. An empty maker means a
 * RecordFolderLink that uses askRecordFolder as its prompt.
 */
#include "recordfolder/RecordFolderDialog.h"

#include "platform/ui/MsgBox.h"
#include "platform/ui/ProgramFolder.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QGridLayout>
#include <QIdentityProxyModel>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>

#include <utility>

namespace {

// The chooser's list in Japanese where Qt's own texts are not: the kind of a folder, which Qt's
// Japanese translation leaves English, and the time of its last change, which Qt writes in the
// system's locale (English under LANG=C) rather than in the program's.
class JapaneseFolderList : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex& index, int role) const override
    {
        // If the source is not a QFileSystemModel, the role is not display, or the index is
        // invalid, the cell passes through unchanged, so icons and sorting keep Qt's values.
        const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
        if (role != Qt::DisplayRole || !files || !index.isValid())
            return QIdentityProxyModel::data(index, role);
        // fileInfo and lastModified take the source model's index, not the proxy's.
        const QModelIndex file = mapToSource(index);
        const QFileInfo info = files->fileInfo(file);
        switch (index.column()) {
        case kKindColumn:
            // Checked before isDir, because a drive root is a folder too.
            if (info.isRoot())
                return QStringLiteral("ドライブ");
            if (info.isDir())
                return QStringLiteral("フォルダ");
            // Anything other than a drive or folder keeps Qt's own kind text.
            break;
        case kChangedColumn:
            // QLocale() is the program's default locale, in short format.
            return QLocale().toString(files->lastModified(file), QLocale::ShortFormat);
        default:
            break;
        }
        return QIdentityProxyModel::data(index, role);
    }

private:
    static constexpr int kKindColumn = 2;      // 名前, サイズ, タイプ, 更新日
    static constexpr int kChangedColumn = 3;
};

} // namespace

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
    // Enter triggers OK, so a typed path also goes through the existence check.
    cmdOK->setDefault(true);
    connect(cmdBrowse, &QPushButton::clicked, this, &RecordFolderDialog::cmdBrowse_Click);
    connect(cmdOK, &QPushButton::clicked, this, &RecordFolderDialog::cmdOK_Click);
    // Cancel rejects without any check.
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
}

QString RecordFolderDialog::folder() const
{
    // Trimmed, so a field of only spaces counts as empty.
    return txtFolder->text().trimmed();
}

void RecordFolderDialog::cmdBrowse_Click()
{
    // Qt's own chooser, which speaks Japanese; the desktop's would speak the user's locale.
    QFileDialog chooser(this, "レコードフォルダ", folder());
    chooser.setFileMode(QFileDialog::Directory);
    chooser.setOptions(QFileDialog::ShowDirsOnly | QFileDialog::DontUseNativeDialog);
    // The chooser is the proxy's parent and deletes it when it goes.
    chooser.setProxyModel(new JapaneseFolderList(&chooser));
    if (chooser.exec() == QDialog::Accepted && !chooser.selectedFiles().isEmpty())
        txtFolder->setText(chooser.selectedFiles().constFirst());
}

void RecordFolderDialog::cmdOK_Click()
{
    // The text is checked after programRelative resolves it, the same way RecordFolder() resolves
    // the stored setting, so a relative name like sample is looked for where it will later be
    // read.
    if (folder().isEmpty() || !QFileInfo(programRelative(folder())).isDir()) {
        MsgBox(folder().isEmpty() ? QString("レコードフォルダを指定して下さい。")
                                  : "次のフォルダは存在しません。\r" + QDir::toNativeSeparators(folder()),
               vbExclamation);
        // Focus returns to the field so the user can correct the path.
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
    // Returns the text as typed, possibly relative; the caller resolves it.
    return dialog.folder();
}

namespace {

JVLinkMaker& maker()
{
    // Starts as an empty function and lives for the whole program.
    static JVLinkMaker inPlace;
    return inPlace;
}

} // namespace

std::unique_ptr<JVLink> newJVLink()
{
    // An empty std::function converts to false, so the default link is built.
    if (maker())
        return maker()();
    return std::make_unique<RecordFolderLink>(askRecordFolder);
}

JVLinkMaker setJVLinkMaker(JVLinkMaker next)
{
    // Returns the previous maker, so a caller can put it back later.
    return std::exchange(maker(), std::move(next));
}
