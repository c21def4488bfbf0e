#include "platform/printer/PrintReporting.h"

#include "platform/db/DbError.h"
#include "platform/printer/Printer.h"
#include "platform/printer/PrinterError.h"
#include "platform/ui/MsgBox.h"

bool printReporting(Printer& printer, const std::function<void()>& print)
{
    try {
        print();
        return true;
    } catch (const PrinterError&) {
    } catch (const DbError&) {
        // a list or sheet that cannot be read to its end is not printed in part
    }
    printer.KillDoc();
    MsgBox("プリンターエラーが発生しました！");
    return false;
}
