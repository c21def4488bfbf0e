#pragma once
#include "recordfolder/RecordFolderLink.h"

#include <QDialog>

#include <functional>
#include <memory>

class QLineEdit;
class QPushButton;

// The settings dialog of the record-folder data service: the folder the records are read
// from, typed or chosen. OK takes only a folder that exists; another one is named in a
// message and the dialog stays for a correction.
class RecordFolderDialog : public QDialog {
    Q_OBJECT
public:
    explicit RecordFolderDialog(const QString& current, QWidget* parent = nullptr);

    QString folder() const;

    QLineEdit* txtFolder;
    QPushButton* cmdBrowse;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;

private:
    void cmdBrowse_Click();
    void cmdOK_Click();
};

// Shows the dialog modally; the folder chosen, nothing when cancelled.
std::optional<QString> askRecordFolder(const QString& current);

// The data-service control (JVLink1) as a window or a fetch hosts it: made by the maker in
// place, by default the record folder with its settings dialog.
std::unique_ptr<JVLink> newJVLink();

// Puts another maker in place for every later newJVLink() (tests hand in a scripted
// service); an empty maker restores the record folder. Returns the maker it replaced.
using JVLinkMaker = std::function<std::unique_ptr<JVLink>()>;
JVLinkMaker setJVLinkMaker(JVLinkMaker maker);
