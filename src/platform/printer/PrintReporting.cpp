#include "platform/printer/PrintReporting.h"

#include "platform/printer/Printer.h"
#include "platform/printer/PrinterError.h"
#include "platform/ui/MsgBox.h"

bool printReporting(const std::function<void()>& print)
{
    try {
        print();
        return true;
    } catch (const PrinterError&) {
        systemPrinter().KillDoc();
        MsgBox("プリンターエラーが発生しました！");
        return false;
    }
}
