/*
 * Turns a DbError escaping a handler into a critical message box and a false result; other
 * exceptions pass through uncaught.
 */
#include "platform/ui/DbErrorReport.h"

#include "platform/db/DbError.h"
#include "platform/ui/MsgBox.h"

QString dbErrorText(const DbError& e)
{
    return "データベースの読み書きでエラーが発生しました。\n" + e.message();
}

bool reportingDbErrors(const std::function<void()>& handler)
{
    try {
        handler();
        return true;
    } catch (const DbError& e) {
        MsgBox(dbErrorText(e), vbCritical);
        return false;
    }
}
