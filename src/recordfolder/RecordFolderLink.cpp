#include "recordfolder/RecordFolderLink.h"

#include "access/OtherFolderWeeks.h"
#include "platform/db/DbError.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/ProgramFolder.h"
#include "platform/ui/Settings.h"
#include "silks/SilksArtwork.h"
#include "silks/SilksPalette.h"
#include "silks/SilksParser.h"
#include "silks/SilksRenderer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringDecoder>

#include <algorithm>
#include <filesystem>
#include <utility>

namespace {

// The stored data specs, and the real-time kinds with the digits of their keys.
constexpr const char* kDataSpecs[] = {"RACE", "RCOV", "RCVN", "DIFF", "DIFN", "TOKU", "TCOV", "TCVN", "HOYU"};
struct RealTimeKind {
    const char* kind;
    int keyDigits;
};
constexpr RealTimeKind kRealTimeKinds[] = {{"0B30", 12}, {"0B11", 8}, {"0B14", 8}, {"0B12", 8}};

// Where the record starting at `from` ends: the CR of the first CR LF from there, or -1.
// (A search for the single CR byte, much quicker than one for the pair.)
qsizetype recordEnd(const QByteArray& data, qsizetype from)
{
    for (qsizetype cr = data.indexOf('\r', from); cr >= 0; cr = data.indexOf('\r', cr + 1))
        if (cr + 1 < data.size() && data[cr + 1] == '\n')
            return cr;
    return -1;
}

// How the lines of a file end, as its first bytes tell: an LF before any CR is a file of
// LF line ends (a record's fields are text, so an LF is never a byte of one); nothing
// while the bytes so far hold neither.
std::optional<bool> endsLinesWithLf(const QByteArray& data)
{
    const qsizetype lf = data.indexOf('\n');
    const qsizetype cr = data.indexOf('\r');
    if (lf < 0 && cr < 0)
        return std::nullopt;
    return lf >= 0 && (cr < 0 || lf < cr);
}

bool knownSpec(const QString& spec)
{
    return std::any_of(std::begin(kDataSpecs), std::end(kDataSpecs),
                       [&](const char* s) { return spec == QLatin1String(s); });
}

bool digits(const QString& text, int count)
{
    return text.size() == count && std::all_of(text.begin(), text.end(), [](QChar c) { return c.isDigit(); });
}

// Its specs, or nothing when the text is not a run of known four-character specs.
std::optional<QStringList> splitSpecs(const QString& dataspec)
{
    if (dataspec.isEmpty() || dataspec.size() % 4 != 0)
        return std::nullopt;
    QStringList specs;
    for (qsizetype i = 0; i < dataspec.size(); i += 4) {
        const QString spec = dataspec.mid(i, 4);
        if (!knownSpec(spec))
            return std::nullopt;
        if (!specs.contains(spec))
            specs << spec;
    }
    return specs;
}

const QRegularExpression& stampedName()
{
    static const QRegularExpression re("^([0-9]{14})(-[^/]*)?\\.txt$");
    return re;
}

// The record files of a folder whose names are no text (bytes that are no UTF-8): Qt's
// listings leave them out without a word, so they are looked for byte by byte.
QStringList unreadableNames(const QString& folder)
{
    QStringList names;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(QFile::encodeName(folder).toStdString(), error)) {
        const QByteArray bytes = QByteArray::fromStdString(entry.path().filename().native());
        if (!bytes.endsWith(".txt"))
            continue;
        QStringDecoder utf8(QStringDecoder::Utf8);
        const QString name = utf8(bytes);
        if (utf8.hasError())
            names << name;
    }
    names.sort();
    return names;
}

QString stampOf(const QString& name)
{
    return name.left(14);
}

} // namespace

namespace {

// A record folder as stored: one inside the program folder relative to it, so that a program
// folder moved whole with its sample (or another folder of its own) reads on where it stood;
// one outside as chosen.
QString notedFolder(const QString& folder)
{
    const QString absolute = programRelative(folder);
    const QString inside = QDir(ProgramFolder()).relativeFilePath(absolute);
    return inside.startsWith("..") || QDir::isAbsolutePath(inside) ? absolute : inside;
}

} // namespace

QString RecordFolder()
{
    return programRelative(GetSetting("JVData", "RecordFolder", "sample"));
}

bool setRecordFolder(const QString& folder)
{
    return SaveSetting("JVData", "RecordFolder", notedFolder(folder));
}

QString fromTimeFolder()
{
    const QString noted = GetSetting("JVData", "FromTimeFolder");
    return noted.isEmpty() ? RecordFolder() : programRelative(noted);
}

bool sameRecordFolder(const QString& a, const QString& b)
{
    const auto place = [](const QString& folder) {
        const QFileInfo info(folder);
        const QString canonical = info.canonicalFilePath();
        return canonical.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : canonical;
    };
    return place(a) == place(b);
}

namespace {

// The keys that begin `folder` from its beginning (beginRecordFolder), for one write with
// others. Throws DbError when the meeting index cannot be read: the weeks saved so far would
// not be known for the old folder's.
QList<std::pair<QString, QString>> beginningOf(const QString& folder)
{
    QList<std::pair<QString, QString>> values{{"FromTimeFolder", notedFolder(folder)},
                                              otherFolderWeeksSetting(savedWeekNames())};
    for (const char* key : kFromTimeKeys)
        values.append({key, kNoFromTime});
    return values;
}

RecordFolderChange::Step& changeStep()
{
    static RecordFolderChange::Step inPlace;
    return inPlace;
}

// The message of a settings file that did not take the record folder.
void tellUnsaved(const QString& file)
{
    MsgBox(settingsNotChangedText(file), vbExclamation);
}

const char* const kFolderUnchanged = "レコードフォルダは変わっていません。";

} // namespace

QString fromTime(const QString& key)
{
    if (!sameRecordFolder(fromTimeFolder(), RecordFolder()))
        return kNoFromTime;
    return GetSetting("JVData", key, kNoFromTime);
}

bool saveFromTime(const QString& key, const QString& stamp)
{
    // The first from-time of another record folder than the one they counted in begins it.
    QList<std::pair<QString, QString>> values{{"FromTimeFolder", notedFolder(RecordFolder())}};
    if (!sameRecordFolder(fromTimeFolder(), RecordFolder())) {
        try {
            values = beginningOf(RecordFolder());
        } catch (const DbError&) {
            return false;   // not stored: the next download reads the same data again
        }
    }
    values.append({key, stamp});
    return SaveSettings("JVData", values);
}

bool readElsewhere(const QString& folder)
{
    if (sameRecordFolder(fromTimeFolder(), folder))
        return false;
    return std::any_of(std::begin(kFromTimeKeys), std::end(kFromTimeKeys),
                       [](const char* key) { return GetSetting("JVData", key, kNoFromTime) != kNoFromTime; });
}

bool beginRecordFolder(const QString& folder)
{
    QList<std::pair<QString, QString>> values{{"RecordFolder", notedFolder(folder)}};
    try {
        values.append(beginningOf(folder));
    } catch (const DbError&) {
        MsgBox(savedWeeksUnreadText() + "\r" + kFolderUnchanged, vbExclamation);
        return false;
    }
    if (SaveSettings("JVData", values))
        return true;
    tellUnsaved(settingsFile("JVData", "RecordFolder"));
    return false;
}

QStringList otherFolderWeeks()
{
    if (!sameRecordFolder(fromTimeFolder(), RecordFolder()))
        return savedWeekNames();
    return storedOtherFolderWeeks();
}

RecordFolderChange::RecordFolderChange(Step step) : replaced_(std::exchange(changeStep(), std::move(step))) {}

RecordFolderChange::~RecordFolderChange()
{
    changeStep() = std::move(replaced_);
}

int recordFolderProblem()
{
    const QFileInfo info(RecordFolder());
    if (!info.exists())
        return JVSourceMissing;
    if (!info.isDir() || !info.isReadable() || !info.isExecutable())
        return JVSourceUnreadable;
    return JVOk;
}

bool recordFolderHolds(const QString& spec)
{
    if (recordFolderProblem() != JVOk)
        return false;
    const QStringList names = QDir(RecordFolder() + "/" + spec).entryList({"*.txt"}, QDir::Files);
    return std::any_of(names.begin(), names.end(),
                       [](const QString& name) { return stampedName().match(name).hasMatch(); });
}

QString unreadableKindFolder(const QString& dataspec)
{
    QStringList folders;
    const bool realTime = std::any_of(std::begin(kRealTimeKinds), std::end(kRealTimeKinds),
                                      [&](const RealTimeKind& k) { return dataspec == QLatin1String(k.kind); });
    if (realTime)
        folders << "rt" << "rt/" + dataspec;
    else if (const auto specs = splitSpecs(dataspec))
        folders = *specs;
    for (const QString& name : folders) {
        const QFileInfo info(RecordFolder() + "/" + name);
        if (info.exists() && (!info.isDir() || !info.isReadable() || !info.isExecutable()))
            return name;
    }
    return {};
}

RecordFolderLink::RecordFolderLink(FolderPrompt prompt) : prompt_(std::move(prompt)) {}

RecordFolderLink::~RecordFolderLink() = default;

int RecordFolderLink::JVInit(const QString&)
{
    initialised_ = true;
    return JVOk;
}

int RecordFolderLink::JVOpen(const QString& dataspec, const QString& fromtime, int option, int& readcount,
                             int& downloadcount, QString& lastfiletimestamp)
{
    JVClose();
    faults_.clear();
    readcount = 0;
    downloadcount = 0;
    lastfiletimestamp.clear();
    if (!initialised_)
        return JVNotInitialised;
    const auto specs = splitSpecs(dataspec);
    if (!specs || !digits(fromtime, 14) || option < 1 || option > 4)
        return JVBadParameter;
    if (const int problem = recordFolderProblem(); problem != JVOk)
        return problem;
    if (!unreadableKindFolder(dataspec).isEmpty())
        return JVKindUnreadable;

    const QDir folder(RecordFolder());
    std::vector<File> files;
    bool anyStamped = false;   // a record file of the specs, of any time
    for (const QString& spec : *specs) {
        const QDir dir(folder.filePath(spec));
        for (const QString& name : dir.entryList({"*.txt"}, QDir::Files, QDir::Name)) {
            const File file{dir.filePath(name), spec + "/" + name};
            if (!stampedName().match(name).hasMatch()) {
                fault(file, "ファイル名が14桁の時刻で始まらないため、読み込みません");
                continue;
            }
            anyStamped = true;
            if (stampOf(name) > fromtime)
                files.push_back(file);
        }
        for (const QString& name : unreadableNames(dir.path()))
            fault({dir.filePath(name), spec + "/" + name}, "ファイル名を文字として読めないため、読み込みません");
    }
    std::stable_sort(files.begin(), files.end(), [](const File& a, const File& b) {
        return QFileInfo(a.path).fileName() < QFileInfo(b.path).fileName();
    });
    if (files.empty())
        return anyStamped ? JVNoData : JVSourceEmpty;
    readcount = downloadcount = static_cast<int>(files.size());
    lastfiletimestamp = stampOf(QFileInfo(files.back().path).fileName());
    return serve(std::move(files));
}

int RecordFolderLink::JVRealTimeOpen(const QString& dataspec, const QString& key)
{
    JVClose();
    faults_.clear();
    if (!initialised_)
        return JVNotInitialised;
    const auto kind = std::find_if(std::begin(kRealTimeKinds), std::end(kRealTimeKinds),
                                   [&](const RealTimeKind& k) { return dataspec == QLatin1String(k.kind); });
    if (kind == std::end(kRealTimeKinds) || !digits(key, kind->keyDigits))
        return JVBadParameter;
    if (const int problem = recordFolderProblem(); problem != JVOk)
        return problem;
    if (!unreadableKindFolder(dataspec).isEmpty())
        return JVKindUnreadable;
    const QDir kindFolder(RecordFolder() + "/rt/" + dataspec);
    if (kindFolder.entryList({"*.txt"}, QDir::Files).isEmpty())
        return JVSourceEmpty;
    const QString path = kindFolder.filePath(key + ".txt");
    if (!QFileInfo(path).isFile())
        return JVNoData;
    return serve({{path, "rt/" + dataspec + "/" + key + ".txt"}});
}

int RecordFolderLink::serve(std::vector<File> files)
{
    files_ = std::move(files);
    open_ = true;
    return JVOk;
}

int RecordFolderLink::JVStatus()
{
    if (!initialised_)
        return JVNotInitialised;
    if (!open_)
        return JVNotOpened;
    return static_cast<int>(files_.size());
}

int RecordFolderLink::JVRead(QByteArray& buff, int size, QString& fileName)
{
    buff.clear();
    if (!initialised_)
        return JVNotInitialised;
    if (!open_)
        return JVNotOpened;
    if (broken_)
        return JVFileBroken;
    for (;;) {
        if (current_ >= files_.size())
            return JVEnd;
        const File& file = files_[current_];
        fileName = file.name;
        if (!loaded_) {
            file_ = std::make_unique<QFile>(file.path);
            if (!file_->open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
                fault(file, "読み込めません（" + file_->errorString() + "）");
                file_.reset();
                broken_ = true;
                return JVFileBroken;
            }
            data_.clear();
            offset_ = 0;
            loaded_ = true;
        }
        const qsizetype end = nextRecordEnd();
        if (end < 0 && offset_ >= data_.size()) {
            nextFile();
            return JVEndOfFile;
        }
        if (end < 0) {
            fault(file, QString("最後のレコードが途中で切れているため（%1バイト）、ここで読み込みを止めました")
                            .arg(data_.size() - offset_));
            broken_ = true;
            return JVFileBroken;
        }
        const bool lf = lfLines_ == true;
        const qsizetype start = offset_;
        qsizetype length = end - start;   // without the line end
        offset_ = end + (lf ? 1 : 2);
        if (lf && length > 0 && data_[end - 1] == '\r')
            --length;
        if (length == 0)
            continue;  // an empty line holds no record
        // Every record is handed on as the data service hands it, ending in CR LF.
        buff = lf ? data_.mid(start, length) + "\r\n" : data_.mid(start, length + 2);
        buff.truncate(std::max(size, 0));
        return static_cast<int>(buff.size());
    }
}

int RecordFolderLink::JVSkip()
{
    if (open_ && loaded_ && !broken_)
        nextFile();
    return JVOk;
}

void RecordFolderLink::nextFile()
{
    ++current_;
    loaded_ = false;
    lfLines_.reset();
    file_.reset();
    data_.clear();
    offset_ = 0;
}

// Where the next record of the current file ends (its CR LF, or in a file of LF line ends
// its LF), the file read on in pieces as far as it takes (a file skipped after its first
// record is never read whole); -1 at the file's end.
qsizetype RecordFolderLink::nextRecordEnd()
{
    constexpr qint64 kPiece = 64 * 1024;
    for (;;) {
        if (!lfLines_)
            lfLines_ = endsLinesWithLf(data_);   // no record of the file served yet
        const qsizetype end = lfLines_ == true ? data_.indexOf('\n', offset_) : recordEnd(data_, offset_);
        if (end >= 0)
            return end;
        data_.remove(0, offset_);  // the records served are not needed again
        offset_ = 0;
        const qsizetype kept = data_.size();
        data_.resize(kept + kPiece);
        const qint64 got = file_->read(data_.data() + kept, kPiece);
        data_.resize(kept + std::max<qint64>(got, 0));
        if (got <= 0)
            return -1;
    }
}

int RecordFolderLink::JVClose()
{
    open_ = false;
    broken_ = false;
    files_.clear();
    current_ = 0;
    loaded_ = false;
    lfLines_.reset();
    file_.reset();
    data_.clear();
    offset_ = 0;
    return JVOk;
}

void RecordFolderLink::fault(const File& file, const QString& what)
{
    faults_ << file.name + ": " + what;
}

int RecordFolderLink::JVSettingsDialog()
{
    if (!prompt_)
        return JVSettingsFailed;
    const std::optional<QString> folder = prompt_(RecordFolder());
    if (!folder)
        return JVOk;
    const QString chosen = QDir::cleanPath(programRelative(*folder));
    if (!QFileInfo(chosen).isDir())
        return JVSettingsFailed;
    const QString current = RecordFolder();
    if (sameRecordFolder(chosen, current))
        return JVOk;
    if (const QString file = unwritableSettingsFile({settingsFile("JVData", "RecordFolder")}); !file.isEmpty()) {
        tellUnsaved(file);
        return JVOk;
    }
    if (changeStep() && !changeStep()(chosen))
        return JVOk;
    // The new folder is read from its beginning: no from-time of another one counts there.
    if (sameRecordFolder(fromTimeFolder(), chosen)) {
        if (!setRecordFolder(chosen))
            tellUnsaved(settingsFile("JVData", "RecordFolder"));
    } else {
        beginRecordFolder(chosen);   // told when it cannot be
    }
    return JVOk;
}

int RecordFolderLink::JVVideoCheck(const QString&)
{
    return JVVideoNotPublic;
}

int RecordFolderLink::JVVideoPlay(const QString&)
{
    return JVNoData;
}

int RecordFolderLink::JVSilksPicture(const QString& pattern, const QString& filepath)
{
    // The renderer works on the card's module state; it is given back as it was.
    const QString savedText = FukuStr;
    const int savedX = FukuX, savedY = FukuY;
    FukuStr = pattern;
    FukuCheck();
    bool paintable = !pattern.isEmpty() && FukuStr == pattern;
    if (paintable) {
        FukuParse();
        paintable = DoColor != -1 && SodeColor != -1;
    }
    clearFukuParse();
    int result = JVNoData;
    if (paintable) {
        PictureBox picture(kFukuWidth, kFukuHeight, CardBackColor);
        FukuStr = pattern;
        FukuDisp2(picture);
        result = picture.image().save(filepath, "BMP") ? JVOk : JVBadParameter;
    }
    FukuStr = savedText;
    FukuX = savedX;
    FukuY = savedY;
    return result;
}
