#pragma once
#include <QString>

// The progress label a text goes to: lblSyori of the data-update window (frmDataImport) or
// of the special-registration download window (frmTokuDown).
enum class ProgressLabel { DataImport, TokuDown };

// What the record dispatcher needs of the windows that run a download.
class ProgressSink {
public:
    virtual ~ProgressSink() = default;
    virtual void ShowProgress(ProgressLabel label, const QString& text) = 0;
    // Lets pending window messages through once (a window that many records stream through
    // may let them wait some milliseconds).
    virtual void DoEvents() = 0;
};
