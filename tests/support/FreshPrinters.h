#pragma once
#include "platform/printer/PrintSystem.h"
#include "platform/printer/Printers.h"

#include <chrono>

// The printer layer as the program finds it when it starts, at the beginning of a test and
// again at its end: no printer chosen, no print server known not to answer (and half a
// minute before one that does not is asked again), documents to the printers, drawn at the
// usual resolution.
class FreshPrinters {
public:
    FreshPrinters() { reset(); }
    ~FreshPrinters() { reset(); }
    FreshPrinters(const FreshPrinters&) = delete;
    FreshPrinters& operator=(const FreshPrinters&) = delete;

private:
    static void reset()
    {
        forgetCurrentPrinter();
        forgetUnansweredPrintSystem();
        setAskAgainAfter(std::chrono::seconds(30));
        sendDocumentsToPdf({});
        setTestResolution(kPrinterDpi);
    }
};
