/*
 * Builds the failure message a user sees, and runs a print so that a printer or database failure
 * is caught, the document discarded and the message shown, with false returned instead of the
 * exception.
 */
#include "platform/printer/PrintReporting.h"

#include "platform/db/DbError.h"
#include "platform/printer/Printer.h"
#include "platform/printer/PrinterError.h"
#include "platform/ui/MsgBox.h"

QString printFailureText()
{
    return QStringLiteral("プリンターエラーが発生しました！");
}

QString printFailureText(const std::exception& failure)
{
    // Only a PrinterError adds its device and reason on a second line; any other exception gets
    // the bare text.
    const auto* printer = dynamic_cast<const PrinterError*>(&failure);
    if (!printer)
        return printFailureText();
    return printFailureText() + '\n' + printer->device() + QStringLiteral("：") + printer->message();
}

bool printReporting(Printer& printer, const std::function<void()>& print)
{
    QString failure;
    try {
        print();
        return true;
    } catch (const PrinterError& e) {
        failure = printFailureText(e);
    } catch (const DbError&) {
        // a list or sheet that cannot be read to its end is not printed in part
        failure = printFailureText();
    }
    // This runs after the catch has unwound `print`, so what it set up for its length is gone
    // before the box shows.
    printer.KillDoc();
    MsgBox(failure);
    return false;
}
