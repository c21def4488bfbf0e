#pragma once
// A new user's first update of the sample week, shared by the benchmarks that start from it.
#include "download/frmDataImport.h"
#include "platform/ui/MsgBox.h"
#include "recordfolder/RecordFolderLink.h"

#include <QDate>
#include <QStringList>

#include <memory>

// Every record of the record folder set through the update window's download, on Tuesday
// 2026-12-15 of the sample week; stops the program with the prompts if anything was asked
// beyond the closing message.
inline void runSampleUpdate()
{
    MsgBoxScript boxes;
    frmDataImport update(std::make_unique<RecordFolderLink>());
    update.today = [] { return QDate(2026, 12, 15); };
    update.Form_Load();
    update.cmdRead_Click();
    if (boxes.prompts() != QStringList{"データの更新を終了しました"})
        qFatal("sample update: %s", qPrintable(boxes.prompts().join("|")));
}
