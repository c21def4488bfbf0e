#pragma once
#include "platform/printer/Printers.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <chrono>
#include <optional>

// The questions to the print system (the CUPS server). Each is asked on a worker thread
// of its own, over a connection of its own with a deadline, while the window goes on
// answering. A server that accepts and does not answer (a hung print server) is given
// up after a few seconds and then not asked again for a while, so that one print waits
// once, not at every question; the user is told then, once until it answers again, that
// only the PDF printer can be used.

// The print queues, as Qt names them, and the default one.
struct PrintQueues {
    QStringList names;
    QString defaultName;   // empty when there is none
};

// The queues of the print system; none, at once, where no print system runs; nothing
// when its server does not answer.
std::optional<PrintQueues> askPrintQueues();

// Sends the file to the queue as one job with the title and options. Waits while the
// server takes the file, and gives up when it stops answering for a few seconds. Returns
// why the job was not taken (the print system's reason, or that the server does not
// answer); empty when it was, and also when its document went out whole and the server
// then gave no answer, whether it stopped answering or the connection ended: the job may
// still print, which the user is told, and then whether the server holds it when it
// answers a question within the bound.
QString spoolToQueue(const QString& queue, const QString& file, const QString& title,
                     const QList<JobOption>& options);

// Whether a question to the print system waits for its answer now.
bool askingThePrintSystem();

// That the server does not answer, naming it (the one the user's settings name, as in
// CUPS_SERVER), for messages.
QString notAnsweringReason();

// While one of these lives, Qt's print objects made on this thread (a QPrinter, the
// print dialog) reach the print system only when its server has just answered; else
// they find no print system and offer the PDF printer alone.
class PrintSystemGate {
public:
    PrintSystemGate();
    ~PrintSystemGate();
    PrintSystemGate(const PrintSystemGate&) = delete;
    PrintSystemGate& operator=(const PrintSystemGate&) = delete;

    // Asks the server again, within the bound as every question: the print objects reach
    // it from now on when it answers, and no longer when it does not. Whether it answered.
    bool askAgain();

private:
    void close();
    void open();

    bool closed_ = false;
    // This thread's server and port before, given back at the end.
    QByteArray savedServer_;
    int savedPort_ = 0;
};

// Forgets that the server did not answer, so that the next question asks it. For tests.
void forgetUnansweredPrintSystem();
// From now on a server that did not answer is asked again once this has passed; half a
// minute by default. For tests.
void setAskAgainAfter(std::chrono::milliseconds wait);
