#include "platform/printer/Printers.h"

#include "platform/printer/PrinterError.h"
#include "platform/printer/PrintSystem.h"
#include "platform/ui/MsgBox.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QPageLayout>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrintEngine>
#include <QPrinterInfo>
#include <QStandardPaths>

#include <dirent.h>
#include <fcntl.h>
#include <fnmatch.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <functional>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <optional>

namespace {

// Settings carried over from a print dialog to every document of the printer.
struct Choice {
    QString name;
    // Chosen by the user (in a print dialog, or set up by a print); else the printer that
    // stands in while none is chosen, asked again at every print.
    bool chosen = false;
    std::optional<QPageSize> pageSize;
    int copies = 1;
    bool collate = true;
    QPrinter::DuplexMode duplex = QPrinter::DuplexAuto;
    QPrinter::ColorMode colorMode = QPrinter::Color;
    // The queue's options set in the dialog's properties: pages per sheet and their order,
    // the job's schedule, priority, banners and billing, the driver's own options.
    QList<JobOption> queueOptions;
};

std::optional<Choice> current;
QString pdfOutputForTests;
int testResolution = kPrinterDpi;
// What a test device drawn at 360 dots an inch reports when it is set to report 0.
constexpr int kZeroReportingDpi = 360;

Choice choiceOf(const QString& name, bool chosen)
{
    Choice choice;
    choice.name = name;
    choice.chosen = chosen;
    return choice;
}

// The user is told that the queue the prints went to is gone, and where they go now.
void tellGone(const QString& queue, const QString& now)
{
    const QString to = now == pdfPrinterName() ? QStringLiteral("PDF プリンター") : QStringLiteral("プリンター %1 ").arg(now);
    MsgBox(QStringLiteral("プリンター %1 は削除されています！\n%2に印刷します。").arg(queue, to), vbExclamation);
}

// Where documents go: the printer chosen in the print dialog of the print under way, while
// the print system has that queue (or does not answer); else the system's default queue as
// it is at this print; else the PDF printer: where there is no default (also where queues
// are installed but none is the default, as when the user's default names a deleted queue)
// and while the print server does not answer (it is asked again after a while). A queue that the prints went to and
// that is gone is told once. The paper and copies set stay with the printer that stands in.
Choice& currentChoice()
{
    if (current && current->chosen && current->name == pdfPrinterName())
        return *current;
    const std::optional<PrintQueues> queues = askPrintQueues();
    if (current && current->chosen && (!queues || queues->names.contains(current->name)))
        return *current;
    Choice choice = choiceOf(!queues || queues->defaultName.isEmpty() ? pdfPrinterName() : queues->defaultName, false);
    if (current) {
        if (queues && current->name != pdfPrinterName() && !queues->names.contains(current->name))
            tellGone(current->name, choice.name);
        choice.pageSize = current->pageSize;
        choice.copies = current->copies;
    }
    current = choice;
    return *current;
}

// Whether the queue's paper is the one wanted: the same paper, or one of the same size
// to the point (a queue's own sizes are rounded).
bool samePaper(const QPageSize& paper, const QPageSize& wanted)
{
    if (paper.id() != QPageSize::Custom && paper.id() == wanted.id())
        return true;
    const QSizeF a = paper.size(QPageSize::Point), b = wanted.size(QPageSize::Point);
    constexpr double kTolerance = 3;
    return qAbs(a.width() - b.width()) <= kTolerance && qAbs(a.height() - b.height()) <= kTolerance;
}

// The queue's own paper of the wanted size, under the name the queue knows it by. Throws
// PrinterError when the queue has no such paper, before anything is printed.
QPageSize queuePaper(const QPrinterInfo& info, const QPageSize& wanted)
{
    for (const QPageSize& paper : info.supportedPageSizes())
        if (samePaper(paper, wanted))
            return paper;
    throw PrinterError(info.printerName(), QStringLiteral("このプリンターには用紙 %1 がありません").arg(wanted.name()));
}

// The queue's options for what the print dialog or the print chose: the paper by the
// queue's own name and the orientation of the pages, so that the queue prints them at
// full size on that paper, the copies and their collation, duplex and colour; the options
// of the queue's properties come first, so that these take their place where they meet.
QList<JobOption> jobOptionsOf(const Choice& choice, const QPageSize& paper, int orientation)
{
    QList<JobOption> options = choice.queueOptions;
    options << QList<JobOption>{
        {"copies", QByteArray::number(choice.copies)},
        {"multiple-document-handling",
         choice.collate ? "separate-documents-collated-copies" : "separate-documents-uncollated-copies"},
        {"media", paper.key().toUtf8()},
        {"orientation-requested", orientation == vbPRORLandscape ? "4" : "3"},
    };
    if (choice.duplex == QPrinter::DuplexLongSide)
        options.append(JobOption{"sides", "two-sided-long-edge"});
    else if (choice.duplex == QPrinter::DuplexShortSide)
        options.append(JobOption{"sides", "two-sided-short-edge"});
    else if (choice.duplex == QPrinter::DuplexNone)
        options.append(JobOption{"sides", "one-sided"});
    if (choice.colorMode == QPrinter::GrayScale)
        options.append(JobOption{"print-color-mode", "monochrome"});
    return options;
}

// The hidden file beside its output (or in the temporary folder) that a document is drawn
// into, the X's made unique; and the note, in a folder that the start looks at, of one drawn
// in a folder that it does not, which holds the path of that file.
const QString kDrawnDocument = QStringLiteral(".print-XXXXXX.pdf");
const QString kDrawnElsewhere = QStringLiteral(".print-XXXXXX.where");

// The names of those files, as a folder's entries are matched.
QString wildcardOf(const QString& name)
{
    return QString(name).replace(QLatin1Char('X'), QLatin1Char('?'));
}

// The documents that are being drawn, in this program.
int documentsUnderway = 0;
// Runs each time the start has opened a file it may remove, before it locks it. For tests.
std::function<void(const QString&)> beforeLockingLeftover;

// The folders where the start looks for what prints left behind: the documents folder, the
// home folder (which takes its place where it cannot be made) and the temporary folder.
QStringList leftoverFolders()
{
    return {QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation), QDir::homePath(), QDir::tempPath()};
}

bool lookedAtByTheStart(const QString& folder)
{
    const QString canonical = QFileInfo(folder).canonicalFilePath();
    const QStringList folders = leftoverFolders();
    return !canonical.isEmpty() && std::any_of(folders.cbegin(), folders.cend(), [&](const QString& f) {
        return QFileInfo(f).canonicalFilePath() == canonical;
    });
}

// The folder of new PDF files: the user's documents folder, made when it is missing; the
// home folder when it cannot be made.
QString newPdfFolder()
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return QDir().mkpath(documents) ? documents : QDir::homePath();
}

// The n-th candidate of a new PDF file's name in the folder, from 1.
QString pdfFileCandidate(const QString& folder, const QString& stem, int n)
{
    return QDir(folder).filePath(n == 1 ? stem + ".pdf" : stem + '_' + QString::number(n) + ".pdf");
}

QString pdfFileStem()
{
    return QStringLiteral("Tarvik3_") + QDateTime::currentDateTime().toString("yyyyMMdd_hhmmss");
}

// The names of new PDF files, as a folder's entries are matched.
const QStringList kNewPdfFiles = {QStringLiteral("Tarvik3_????????_??????.pdf"),
                                  QStringLiteral("Tarvik3_????????_??????_*.pdf")};

// A new PDF file's name, taken at once by an empty file so that no other document of the
// same second gets it; the file is returned open and locked, so that a start of the program
// tells it from the empty file that a print ended in its middle left, and its path.
std::unique_ptr<QFile> reservePdfFile(QString& path)
{
    const QString folder = newPdfFolder();
    const QString stem = pdfFileStem();
    for (int n = 1;; ++n) {
        path = pdfFileCandidate(folder, stem, n);
        const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno == EEXIST)
            continue;
        if (fd < 0)
            throw PrinterError(path, fileFaultText(errno));
        ::flock(fd, LOCK_EX | LOCK_NB);
        auto file = std::make_unique<QFile>();
        file->open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle);
        return file;
    }
}

// Makes a new file after the pattern, its X's made unique, open for writing and locked; its
// descriptor and path, or -1 with errno set.
int makeUnique(const QString& pattern, QString& path)
{
    QByteArray name = QFile::encodeName(pattern);
    const int suffix = int(name.size() - name.lastIndexOf("XXXXXX") - 6);
    const int fd = ::mkostemps(name.data(), suffix, O_CLOEXEC);
    if (fd < 0)
        return -1;
    ::flock(fd, LOCK_EX | LOCK_NB);
    path = QFile::decodeName(name);
    return fd;
}

bool writeAll(int fd, const char* data, qint64 size, int& fault)
{
    for (qint64 written = 0; written < size;) {
        const ssize_t n = ::write(fd, data + written, size_t(size - written));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            fault = n < 0 ? errno : EIO;
            return false;
        }
        written += n;
    }
    return true;
}

// Removes the file while it is the very one that is open on `fd` and locked there: a file
// that took its name since it was opened (another print's finished file) is kept.
void removeIfStill(const QByteArray& path, int fd)
{
    struct stat opened {}, named {};
    if (::fstat(fd, &opened) == 0 && ::lstat(path.constData(), &named) == 0 && opened.st_dev == named.st_dev
        && opened.st_ino == named.st_ino)
        ::unlink(path.constData());
}

// Removes the plain file that no print of a running program holds (by its lock) and that
// `left` finds left behind, looked at while locked; never a link followed, never a pipe
// waited on.
void removeIfUnheld(const QByteArray& path, bool (*left)(int fd))
{
    const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0)
        return;
    if (beforeLockingLeftover)
        beforeLockingLeftover(QFile::decodeName(path));
    struct stat status {};
    if (::fstat(fd, &status) == 0 && S_ISREG(status.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0 && left(fd))
        removeIfStill(path, fd);
    ::close(fd);
}

// Removes the plain files of the folder named after one of the wildcard patterns that no
// print of a running program holds and that `left` finds left behind. The folder is read
// entry by entry, names only: the temporary folder may hold thousands of files, and a
// listing that gave each its file information would cost the start milliseconds.
void removeUnheld(const QString& folder, const QStringList& patterns, bool (*left)(int fd))
{
    QList<QByteArray> wildcards;
    for (const QString& pattern : patterns)
        wildcards.append(QFile::encodeName(pattern));
    const QByteArray dir = QFile::encodeName(folder);
    DIR* entries = ::opendir(dir.constData());
    if (!entries)
        return;
    while (const dirent* entry = ::readdir(entries)) {
        const auto named = [entry](const QByteArray& wildcard) {
            return ::fnmatch(wildcard.constData(), entry->d_name, FNM_CASEFOLD) == 0;
        };
        if (std::any_of(wildcards.cbegin(), wildcards.cend(), named))
            removeIfUnheld(dir + '/' + entry->d_name, left);
    }
    ::closedir(entries);
}

// A note of a document drawn elsewhere, left by a print that ended in its middle: the file
// it names is removed where it is such a hidden document that no print holds; then the
// note goes.
bool removeNotedDocument(int fd)
{
    char path[PATH_MAX];
    const ssize_t size = ::read(fd, path, sizeof path - 1);
    if (size <= 0)
        return true;
    path[size] = '\0';
    const char* name = std::strrchr(path, '/');
    if (name && ::fnmatch(QFile::encodeName(wildcardOf(kDrawnDocument)).constData(), name + 1, 0) == 0)
        removeIfUnheld(QByteArray(path), [](int) { return true; });
    return true;
}

// Why a finished PDF file is not whole (a file cut short, no end marker); empty when it is.
QString notWhole(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("書き出した文書を読み返せません");
    const QByteArray data = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return QStringLiteral("書き出した文書を読み返せません");
    const qsizetype at = data.lastIndexOf("startxref");
    bool ok = false;
    const qsizetype xref = at < 0 ? -1 : data.mid(at + 9).split('%').value(0).trimmed().toLongLong(&ok);
    if (!data.trimmed().endsWith("%%EOF") || !ok || xref < 0 || xref >= at || !data.mid(xref).startsWith("xref"))
        return QStringLiteral("文書が最後まで書き出されていません");
    return {};
}

// The queue options that Qt's print dialog left on the printer, as option and value in turn.
QList<JobOption> queueOptionsOf(const QPrinter& chosen)
{
    // Qt's own key of that list.
    constexpr auto kCupsOptions = QPrintEngine::PrintEnginePropertyKey(0xfe00);
    const QStringList list = chosen.printEngine()->property(kCupsOptions).toStringList();
    QList<JobOption> options;
    for (qsizetype i = 0; i + 1 < list.size(); i += 2)
        options.append(JobOption{list[i].toUtf8(), list[i + 1].toUtf8()});
    return options;
}

} // namespace

// The hidden file a document is drawn into, open and locked for as long as the document
// lives, written straight to its descriptor: the PDF engine does not report a write that
// failed, this file keeps the reason of the first (a full disk). One drawn in a folder that
// the start does not look at has its note in one that it does, made before the file and
// removed after it.
class DrawnDocument : public QIODevice {
public:
    // The hidden file in the folder; nothing, with the system's error number in `fault`,
    // when it cannot be made.
    static std::unique_ptr<DrawnDocument> make(const QString& folder, int& fault);
    // Removes the file, where it has not taken its output's name, and then its note.
    ~DrawnDocument() override;
    DrawnDocument(const DrawnDocument&) = delete;
    DrawnDocument& operator=(const DrawnDocument&) = delete;

    const QString& path() const { return path_; }
    // 0 when every byte of the document reached the disk; else the system's error number.
    int fault();
    // The file takes the name, with the mode that the user's new files get (the umask's; it
    // was made for the owner alone); 0, else the system's error number.
    int moveTo(const QString& target);

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override
    {
        return fault_ == 0 && writeAll(fd_, data, size, fault_) ? size : -1;
    }

private:
    DrawnDocument(int fd, QString path, int noteFd, QString notePath)
        : fd_(fd), path_(std::move(path)), noteFd_(noteFd), notePath_(std::move(notePath))
    {
        open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    }
    // A note in the first of the folders that the start looks at that takes it, naming the
    // hidden file in `folder` that has the note's own unique part; its descriptor, or -1
    // with errno set.
    static int makeNote(const QString& folder, QString& notePath, QString& path);

    int fd_;
    QString path_;
    bool moved_ = false;
    int fault_ = 0;
    int noteFd_;
    QString notePath_;
};

int DrawnDocument::makeNote(const QString& folder, QString& notePath, QString& path)
{
    int fault = 0;
    for (const QString& noteFolder : leftoverFolders()) {
        const int fd = makeUnique(QDir(noteFolder).filePath(kDrawnElsewhere), notePath);
        if (fd < 0) {
            fault = errno;
            continue;
        }
        path = QDir(folder).filePath(QFileInfo(notePath).completeBaseName() + ".pdf");
        const QByteArray named = QFile::encodeName(path);
        if (writeAll(fd, named.constData(), named.size(), fault))
            return fd;
        ::unlink(QFile::encodeName(notePath).constData());
        ::close(fd);
    }
    errno = fault;
    return -1;
}

std::unique_ptr<DrawnDocument> DrawnDocument::make(const QString& folder, int& fault)
{
    QString path;
    if (lookedAtByTheStart(folder)) {
        const int fd = makeUnique(QDir(folder).filePath(kDrawnDocument), path);
        if (fd < 0) {
            fault = errno;
            return nullptr;
        }
        return std::unique_ptr<DrawnDocument>(new DrawnDocument(fd, path, -1, {}));
    }
    for (;;) {
        QString notePath;
        const int noteFd = makeNote(folder, notePath, path);
        if (noteFd < 0) {
            fault = errno;
            return nullptr;
        }
        const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd >= 0) {
            ::flock(fd, LOCK_EX | LOCK_NB);
            return std::unique_ptr<DrawnDocument>(new DrawnDocument(fd, path, noteFd, notePath));
        }
        fault = errno;
        ::unlink(QFile::encodeName(notePath).constData());
        ::close(noteFd);
        if (fault != EEXIST)
            return nullptr;
    }
}

DrawnDocument::~DrawnDocument()
{
    if (!moved_)
        ::unlink(QFile::encodeName(path_).constData());
    ::close(fd_);
    if (noteFd_ >= 0) {
        ::unlink(QFile::encodeName(notePath_).constData());
        ::close(noteFd_);
    }
}

int DrawnDocument::fault()
{
    if (fault_ == 0 && ::fsync(fd_) != 0)
        fault_ = errno;
    return fault_;
}

int DrawnDocument::moveTo(const QString& target)
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(fd_, 0666 & ~mask);
    if (::rename(QFile::encodeName(path_).constData(), QFile::encodeName(target).constData()) != 0)
        return errno;
    moved_ = true;
    return 0;
}

DocumentDevice::Underway::Underway()
{
    ++documentsUnderway;
}

DocumentDevice::Underway::~Underway()
{
    --documentsUnderway;
}

bool printUnderway()
{
    return documentsUnderway > 0 || askingThePrintSystem();
}

WrittenPdfFiles& writtenPdfFiles()
{
    static WrittenPdfFiles files;
    return files;
}

QString newPdfFileName()
{
    const QString folder = newPdfFolder();
    const QString stem = pdfFileStem();
    QString path = pdfFileCandidate(folder, stem, 1);
    for (int n = 2; QFileInfo::exists(path); ++n)
        path = pdfFileCandidate(folder, stem, n);
    return path;
}

void removeLeftoverDocuments()
{
    for (const QString& folder : leftoverFolders()) {
        removeUnheld(folder, {wildcardOf(kDrawnDocument)}, [](int) { return true; });
        removeUnheld(folder, {wildcardOf(kDrawnElsewhere)}, removeNotedDocument);
    }
    // A finished PDF file is never empty: an empty one is a name that a print took for its
    // file and did not get to write.
    for (const QString& folder : leftoverFolders().mid(0, 2))
        removeUnheld(folder, kNewPdfFiles, [](int fd) {
            struct stat status {};
            return ::fstat(fd, &status) == 0 && status.st_size == 0;
        });
}

QString pdfPrinterName()
{
    return QStringLiteral("PDF");
}

QStringList installedPrinters()
{
    return askPrintQueues().value_or(PrintQueues{}).names << pdfPrinterName();
}

QString currentPrinterName()
{
    return currentChoice().name;
}

bool setCurrentPrinter(const QString& name)
{
    if (!installedPrinters().contains(name))
        return false;
    current = choiceOf(name, true);
    return true;
}

QString keepCurrentPrinter()
{
    return currentChoice().name;
}

void restoreCurrentPrinter(const QString& kept)
{
    current = choiceOf(kept, false);
}

void setCurrentPaper(const QPageSize& paper, int copies)
{
    Choice& choice = currentChoice();
    choice.pageSize = paper;
    choice.copies = copies;
}

QString setChosenPrinter(const QPrinter& chosen)
{
    Choice choice;
    choice.chosen = true;
    const bool toFile = chosen.outputFormat() == QPrinter::PdfFormat || chosen.printerName().isEmpty();
    choice.name = toFile ? pdfPrinterName() : chosen.printerName();
    choice.pageSize = chosen.pageLayout().pageSize();
    choice.copies = chosen.copyCount();
    choice.collate = chosen.collateCopies();
    choice.duplex = chosen.duplex();
    choice.colorMode = chosen.colorMode();
    if (!toFile)
        choice.queueOptions = queueOptionsOf(chosen);
    current = choice;
    return toFile ? chosen.outputFileName() : QString();
}

void setBeforeLockingLeftovers(std::function<void(const QString& path)> look)
{
    beforeLockingLeftover = std::move(look);
}

void forgetCurrentPrinter()
{
    current.reset();
}

void sendDocumentsToPdf(const QString& path)
{
    pdfOutputForTests = path;
}

void setTestResolution(int dpi)
{
    testResolution = dpi;
}

int deviceResolution()
{
    return testResolution == 0 ? kZeroReportingDpi : testResolution;
}

int reportedDeviceResolution()
{
    return testResolution;
}

DocumentDevice::DocumentDevice(int orientation, const QString& docName, int dpi, const QString& chosenFile)
    : docName_(docName)
{
    const Choice& choice = currentChoice();
    copies_ = choice.copies;
    collate_ = choice.collate;
    const bool paperChosen = choice.pageSize && choice.pageSize->isValid();
    QPageLayout layout;
    if (!pdfOutputForTests.isEmpty() || !chosenFile.isEmpty() || choice.name == pdfPrinterName()) {
        finalPath_ = !pdfOutputForTests.isEmpty() ? pdfOutputForTests : chosenFile;
        if (finalPath_.isEmpty()) {
            reservation_ = reservePdfFile(finalPath_);
            reserved_ = true;
        }
        name_ = finalPath_;
        layout = QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                             QMarginsF(kPdfMarginPoints, kPdfMarginPoints, kPdfMarginPoints, kPdfMarginPoints),
                             QPageLayout::Point);
    } else {
        name_ = choice.name;
        if (!askPrintQueues())
            throw PrinterError(name_, notAnsweringReason());
        const QPrinterInfo info = QPrinterInfo::printerInfo(choice.name);
        if (info.isNull())
            throw PrinterError(name_, QStringLiteral("このプリンターは削除されています"));
        layout = QPrinter(info).pageLayout();
        // The paper chosen, else the queue's default, as the queue itself names it.
        const QPageSize paper = queuePaper(info, paperChosen ? *choice.pageSize : layout.pageSize());
        layout.setPageSize(paper, layout.margins(QPageLayout::Point));
        jobOptions_ = jobOptionsOf(choice, paper, orientation);
    }
    if (paperChosen && !toQueue())
        layout.setPageSize(*choice.pageSize, layout.margins(QPageLayout::Point));
    layout.setOrientation(orientation == vbPRORLandscape ? QPageLayout::Landscape : QPageLayout::Portrait);

    const QString folder = finalPath_.isEmpty() ? QDir::tempPath() : QFileInfo(finalPath_).absolutePath();
    int fault = 0;
    drawn_ = DrawnDocument::make(folder, fault);
    if (!drawn_) {
        discard();
        throw PrinterError(name_, fileFaultText(fault));
    }
    printer_ = std::make_unique<QPdfWriter>(drawn_.get());
    printer_->setResolution(dpi);
    printer_->setTitle(docName);
    printer_->setCreator(kDefaultDocName);
    printer_->setPageLayout(layout);
}

DocumentDevice::~DocumentDevice()
{
    discard();
}

void DocumentDevice::finish()
{
    if (!drawn_)
        return;
    QString fault;
    if (const int error = drawn_->fault())
        fault = fileFaultText(error);
    else
        fault = notWhole(drawn_->path());
    if (!fault.isEmpty()) {
        discard();
        throw PrinterError(name_, fault);
    }
    if (finalPath_.isEmpty()) {
        printToQueue();
        return;
    }
    if (const int error = drawn_->moveTo(finalPath_)) {
        discard();
        throw PrinterError(name_, fileFaultText(error));
    }
    drawn_.reset();
    reserved_ = false;
    reservation_.reset();
    emit writtenPdfFiles().written(finalPath_);
}

void DocumentDevice::setCopies(int copies)
{
    jobOptions_.removeIf([](const JobOption& option) { return option.first == "copies"; });
    jobOptions_.prepend(JobOption{"copies", QByteArray::number(copies)});
}

void DocumentDevice::printToQueue()
{
    const QString fault = spoolToQueue(name_, drawn_->path(), docName_, jobOptions_);
    discard();
    if (!fault.isEmpty())
        throw PrinterError(name_, fault);
}

void DocumentDevice::discard()
{
    drawn_.reset();
    if (reserved_)
        QFile::remove(finalPath_);
    reserved_ = false;
    reservation_.reset();
}
