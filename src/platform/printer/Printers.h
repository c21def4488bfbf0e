#pragma once
#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPageSize>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <utility>

class DrawnDocument;
class QFile;
class QPdfWriter;
class QPrinter;

// Page orientations, values as the program names them.
enum VbPrinterOrientation : int {
    vbPRORPortrait = 1,
    vbPRORLandscape = 2,
};

// Every document is drawn at this resolution, on paper and in PDF files.
constexpr int kPrinterDpi = 600;
// The name of a document that names none: the program's.
inline const QString kDefaultDocName = QStringLiteral("Tarvik3");
// The unprintable edge of the PDF printer's pages, as an office printer has.
constexpr double kPdfMarginPoints = 12;

// The built-in printer that writes PDF files: each document a new file in the user's
// documents folder, but the job of a print dialog the file chosen there.
QString pdfPrinterName();
// The installed printers, then the PDF printer.
QStringList installedPrinters();
// Where new documents go: the printer chosen in the print dialog of the print under way,
// while it is installed; else the system's default printer as it is now, or the PDF
// printer when there is none or while the print server does not answer. A printer that
// the documents went to and that has been deleted is told once, with its name.
QString currentPrinterName();
// The printer that stands in while none is chosen, kept by a print that lets another one
// be chosen for itself.
QString keepCurrentPrinter();
// No printer is chosen again, the kept one standing in with its own settings until the
// next document asks the print system where documents go.
void restoreCurrentPrinter(const QString& kept);
// The paper and the copies of every later document of the current printer, for a print
// that sets the printer up itself.
void setCurrentPaper(const QPageSize& paper, int copies);
// Makes current the printer chosen in a print dialog, with the paper, copies, collation,
// duplex and colour chosen there, and for a queue the options of its properties (pages
// per sheet, the job's schedule, priority and banners, the driver's options). Returns the PDF file chosen there (empty for a print queue), which
// is the output of that dialog's own job alone: it is not kept for later documents.
QString setChosenPrinter(const QPrinter& chosen);
// A PDF file whose name is not taken yet, in the user's documents folder (made when it is
// missing; the home folder when it cannot be made), where every new file of the PDF
// printer goes.
QString newPdfFileName();

// Removes the hidden files that prints of the program draw their documents into (beside
// their PDF file, or in the temporary folder) and that were left half-written when the
// program ended in the middle of a print, and the empty new PDF files whose names those
// prints took; a file of a print still running, in this or another program, is kept, and
// so is a file that took the name after the start found it. Called as the program starts.
void removeLeftoverDocuments();
// From now on `look` runs each time the start has opened a file that it may remove, with its
// path, before it locks the file; none runs after an empty one. For tests.
void setBeforeLockingLeftovers(std::function<void(const QString& path)> look);

// Whether a print is under way: a document is being drawn or sent, or a question to the
// print system waits for its answer (the windows go on answering meanwhile).
bool printUnderway();

// Forgets the printer made current: the next document goes where the first one of the
// program goes (the system's default queue, or the PDF printer). For tests.
void forgetCurrentPrinter();
// Makes an installed printer current, with its own settings, as if it had been chosen in
// a print dialog; false for any other name. For tests.
bool setCurrentPrinter(const QString& name);
// From now on every document ends as this PDF file, whatever printer is current; an empty
// path sends documents to the printers again. For tests.
void sendDocumentsToPdf(const QString& path);
// From now on device-context documents (PrinterDC) are drawn at this resolution, 360 or
// 1200 dots an inch; 0 draws them at 360 while the device reports 0; kPrinterDpi again
// by default. For tests.
void setTestResolution(int dpi);
// The resolution device-context documents are drawn at, and the one their device reports.
int deviceResolution();
int reportedDeviceResolution();

// Tells of every PDF file a document was written to, once the file stands whole under its
// name.
class WrittenPdfFiles : public QObject {
    Q_OBJECT
signals:
    void written(const QString& path);
};
WrittenPdfFiles& writtenPdfFiles();

// A print queue's option and its value.
using JobOption = std::pair<QByteArray, QByteArray>;

// The device of one document, set up from the current printer: the document is drawn as
// PDF into a hidden file beside its PDF file (in the temporary folder for a queue), which
// at its end takes the PDF file's name or goes to the printer's queue; one drawn in a
// folder that the start does not look at has a note in one that it does, for as long as
// it is there. A failed write is told with its reason, a full disk as such. A new file of
// the PDF printer has its name
// taken when the document begins, so that it never replaces a file. A queue's job carries
// the paper, the orientation of the first page, the copies and their collation, and the
// options of the queue's properties chosen in the print dialog. Throws
// PrinterError when the file cannot be made, or when the queue has not the paper chosen
// (nothing is printed then).
class DocumentDevice {
public:
    // The first page in the orientation (1 portrait, 2 landscape); the document's name is
    // its title in the PDF file and its job name in the print queue; `dpi` is the
    // resolution it is drawn at; `chosenFile` is the PDF file that a print dialog chose
    // for this document (the dialog asked before it let an existing file be replaced).
    explicit DocumentDevice(int orientation, const QString& docName = kDefaultDocName, int dpi = kPrinterDpi,
                            const QString& chosenFile = {});
    ~DocumentDevice();
    DocumentDevice(const DocumentDevice&) = delete;
    DocumentDevice& operator=(const DocumentDevice&) = delete;

    // The document's own paint device, which never asks the print system.
    QPdfWriter& printer() { return *printer_; }
    // The printer or file, for messages.
    const QString& name() const { return name_; }
    // Whether the document goes to a print queue (else to a PDF file).
    bool toQueue() const { return finalPath_.isEmpty(); }
    // The copies the queue prints, in place of those of the print dialog.
    void setCopies(int copies);
    // The copies that the file itself holds, and their collation: those chosen for the
    // printer where the document is a PDF file; one where a queue prints the copies.
    int fileCopies() const { return toQueue() ? 1 : copies_; }
    bool collated() const { return collate_; }
    // After the painter has ended: the file takes its final name, with the mode the user's
    // new files get (the umask's), and is told of; or it is printed. Throws
    // PrinterError, leaving nothing of the document, when the file was not written whole.
    void finish();
    // Nothing of the document is left, not even its reserved name.
    void discard();

private:
    void printToQueue();

    // Counts the document as under way for as long as it lives.
    struct Underway {
        Underway();
        ~Underway();
        Underway(const Underway&) = delete;
        Underway& operator=(const Underway&) = delete;
    } underway_;
    std::unique_ptr<DrawnDocument> drawn_;   // the file it is drawn into, until the document ends
    std::unique_ptr<QPdfWriter> printer_;
    QString name_;
    QString docName_;
    QString finalPath_;   // empty when the document goes to a printer's queue
    bool reserved_ = false;  // finalPath_ is an empty file of ours until the document ends
    std::unique_ptr<QFile> reservation_;   // open on it, locked, while it is
    QList<JobOption> jobOptions_;
    int copies_ = 1;
    bool collate_ = true;
};
