#pragma once
#include "platform/jvlink/RecordFolderLink.h"

#include <QDialog>

#include <memory>

class QLineEdit;
class QPushButton;

// The settings dialog of the record-folder data service: the folder the records are read
// from, typed or chosen.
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
};

// Shows the dialog modally; the folder chosen, nothing when cancelled.
std::optional<QString> askRecordFolder(const QString& current);

// The data service as the windows host it: the record folder with its settings dialog.
std::unique_ptr<JVLink> newJVLink();
