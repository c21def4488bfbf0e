#include "platform/lha/Unlha.h"

#include "platform/lha/LhaCrc.h"
#include "platform/lha/LhaError.h"
#include "platform/lha/LhaReader.h"
#include "platform/lha/LhaWriter.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QStringList>

#include <filesystem>
#include <functional>
#include <optional>

namespace {

constexpr qint64 kChunk = 64 * 1024;

// Extraction always replaces existing files without asking, which is what -c and -y ask.
const QString kExtractSwitches = QStringLiteral("cy");

// Splits at blanks outside double quotes; the quotes group and are dropped. Unbalanced
// quotes give nothing.
std::optional<QStringList> splitCommandLine(const QString& line)
{
    QStringList tokens;
    QString token;
    bool quoted = false;
    bool inToken = false;
    for (const QChar c : line) {
        if (c == '"') {
            quoted = !quoted;
            inToken = true;
        } else if (!quoted && (c == ' ' || c == '\t')) {
            if (inToken)
                tokens << token;
            token.clear();
            inToken = false;
        } else {
            token += c;
            inToken = true;
        }
    }
    if (quoted)
        return std::nullopt;
    if (inToken)
        tokens << token;
    return tokens;
}

bool isFolderArgument(const QString& argument)
{
    return argument.endsWith('/') || argument.endsWith('\\');
}

// A member's name as a file of the extraction folder: a bare file name that, joined to the
// folder, names a file right in it. Qt reads a leading ':' as a resource path, which
// filePath() returns unjoined.
bool isPlainName(const QDir& folder, const QString& name)
{
    if (name.isEmpty() || name == "." || name == ".." || name.contains('/') || name.contains('\\'))
        return false;
    const QFileInfo joined(folder.filePath(name));
    return joined.fileName() == name
        && QDir::cleanPath(joined.absolutePath()) == QDir::cleanPath(folder.absolutePath());
}

// Opens a new file beside `target`, of a name no other file has, readable and writable by the
// user alone: the members are weeks' databases.
void openBeside(QFile& out, const QString& target)
{
    constexpr int kTries = 100;
    for (int n = 0; n < kTries; ++n) {
        out.setFileName(target + (n == 0 ? QString(".part") : QString(".%1.part").arg(n)));
        if (out.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFile::ReadOwner | QFile::WriteOwner))
            return;
        if (!QFileInfo::exists(out.fileName()) && !QFileInfo(out.fileName()).isSymLink())
            break;
    }
    throw LhaError(UnlhaCannotWrite, target, out.errorString());
}

void renameOver(const QString& from, const QString& to)
{
    std::error_code error;
    std::filesystem::rename(QFile::encodeName(from).toStdString(), QFile::encodeName(to).toStdString(), error);
    if (error)
        throw LhaError(UnlhaCannotWrite, to, QString::fromStdString(error.message()));
}

// The member is written beside its target and renamed over it once its data have matched
// their CRC, so a file or link of its name stays as it was until then; a link is replaced,
// never written through.
void writeMember(LhaReader& reader, const QString& target)
{
    QFile out;
    openBeside(out, target);
    try {
        reader.copyData([&](const char* data, qint64 size) {
            if (out.write(data, size) != size)
                throw LhaError(UnlhaCannotWrite, target, out.errorString());
        });
        if (!out.flush())
            throw LhaError(UnlhaCannotWrite, target, out.errorString());
        out.setFileTime(QDateTime::fromSecsSinceEpoch(reader.member().timestamp), QFileDevice::FileModificationTime);
        out.close();
        if (out.error() != QFileDevice::NoError)
            throw LhaError(UnlhaCannotWrite, target, out.errorString());
        renameOver(out.fileName(), target);
    } catch (...) {
        out.remove();
        throw;
    }
}

// Whether the member is one the command extracts.
bool isWanted(const LhaMember& member, const QSet<QString>& wanted)
{
    return !member.isFolder && (wanted.isEmpty() || wanted.contains(member.name));
}

// Refuses the archive before anything is written when a member to extract has a name
// that is no plain file name of the folder.
void checkNames(const QString& archive, const QDir& folder, const QSet<QString>& wanted)
{
    LhaReader reader(archive);
    while (reader.next()) {
        const LhaMember& member = reader.member();
        if (isWanted(member, wanted) && !isPlainName(folder, member.name))
            throw LhaError(UnlhaCannotWrite, member.name, "not a plain file name");
    }
}

void extract(const QString& archive, const QString& folder, const QStringList& members,
             QStringList& report)
{
    const QSet<QString> wanted(members.begin(), members.end());
    const QDir dir(folder);
    checkNames(archive, dir, wanted);
    LhaReader reader(archive);
    QSet<QString> done;
    while (reader.next()) {
        const LhaMember& member = reader.member();
        if (!isWanted(member, wanted))
            continue;
        if (!QDir().mkpath(folder))
            throw LhaError(UnlhaMakeDirectory, folder, "cannot make the folder");
        writeMember(reader, dir.filePath(member.name));
        done.insert(member.name);
        report << member.name;
    }
    for (const QString& name : members)
        if (!done.contains(name))
            throw LhaError(UnlhaNotExist, name, "not in the archive");
}

// The member `name` (no stored folder) written into the file `file`.
void extractMember(const QString& archive, const QString& name, const QString& file, QStringList& report)
{
    LhaReader reader(archive);
    while (reader.next()) {
        const LhaMember& member = reader.member();
        if (member.isFolder || !member.folder.isEmpty() || member.name != name)
            continue;
        writeMember(reader, file);
        report << member.name;
        return;
    }
    throw LhaError(UnlhaNotExist, name, "not in the archive");
}

// The members of the old archive that the new files do not replace.
void carryOver(const QString& archive, const QSet<QString>& replaced, LhaWriter& writer)
{
    LhaReader reader(archive);
    while (reader.next()) {
        const LhaMember& member = reader.member();
        if (member.isFolder) {
            writer.addFolder(member.folder, member.timestamp);
            continue;
        }
        if (member.folder.isEmpty() && replaced.contains(member.name))
            continue;
        writer.beginMember(member.name, member.folder, member.timestamp);
        reader.copyData([&](const char* data, qint64 size) { writer.write(data, size); });
        writer.endMember();
    }
}

void addFile(const QString& path, LhaWriter& writer)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw LhaError(UnlhaNotExist, path, file.errorString());
    const QFileInfo info(path);
    writer.beginMember(info.fileName(), {}, info.lastModified().toSecsSinceEpoch());
    QByteArray buffer(kChunk, Qt::Uninitialized);
    qint64 got;
    while ((got = file.read(buffer.data(), buffer.size())) > 0)
        writer.write(buffer.constData(), got);
    if (got < 0)
        throw LhaError(UnlhaNotExist, path, file.errorString());
    writer.endMember();
}

// The file's length and CRC-16, read in chunks; nothing when it cannot be read.
std::optional<std::pair<qint64, quint16>> fileCrc(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QByteArray buffer(kChunk, Qt::Uninitialized);
    quint16 crc = 0;
    qint64 total = 0;
    qint64 got;
    while ((got = file.read(buffer.data(), buffer.size())) > 0) {
        crc = lhaCrc16(crc, buffer.constData(), got);
        total += got;
    }
    if (got < 0)
        return std::nullopt;
    return std::pair{total, crc};
}

// Reads every member back, so that only an archive that can be extracted is kept.
void verify(const QString& archive, const QSet<QString>& names)
{
    LhaReader reader(archive);
    QSet<QString> seen;
    while (reader.next()) {
        if (reader.member().isFolder)
            continue;
        reader.copyData([](const char*, qint64) {});
        if (reader.member().folder.isEmpty())
            seen.insert(reader.member().name);
    }
    if (!seen.contains(names))
        throw LhaError(UnlhaCannotWrite, archive, "the new archive does not read back");
}

void add(const QString& archive, const QStringList& files, QStringList& report)
{
    QSet<QString> names;
    for (const QString& file : files) {
        if (!QFileInfo(file).isFile())
            throw LhaError(UnlhaNotExist, file, "file not found");
        names.insert(QFileInfo(file).fileName());
    }
    const QString partial = archive + ".part";
    QFile::remove(partial);
    try {
        {
            LhaWriter writer(partial);
            if (QFileInfo::exists(archive))
                carryOver(archive, names, writer);
            for (const QString& file : files) {
                addFile(file, writer);
                report << QFileInfo(file).fileName();
            }
            writer.finish();
        }
        verify(partial, names);
        renameOver(partial, archive);
    } catch (...) {
        QFile::remove(partial);
        throw;
    }
}

int run(const QString& commandLine, QStringList& report)
{
    const std::optional<QStringList> tokens = splitCommandLine(commandLine);
    if (!tokens || tokens->isEmpty())
        throw LhaError(UnlhaCommandName, commandLine, "malformed command line");
    QStringList args = *tokens;
    const QString verb = args.takeFirst().toLower();
    while (!args.isEmpty() && args.first().startsWith('-')) {
        for (const QChar letter : args.takeFirst().mid(1))
            if (!kExtractSwitches.contains(letter.toLower()))
                throw LhaError(UnlhaCommandName, commandLine, "unknown switch");
    }
    if (verb == "e" && args.size() >= 2 && isFolderArgument(args[1])) {
        const QString archive = args.takeFirst();
        QString folder = args.takeFirst();
        if (folder.endsWith('\\'))
            folder.chop(1);
        extract(archive, folder, args, report);
    } else if (verb == "a" && args.size() >= 2) {
        const QString archive = args.takeFirst();
        add(archive, args, report);
    } else {
        throw LhaError(UnlhaCommandName, commandLine, "unknown command");
    }
    return UnlhaOk;
}

// Runs one command, turning its failure into the result code and the report's last line.
int reporting(const std::function<int(QStringList&)>& command, QString* output)
{
    QStringList report;
    int result;
    try {
        result = command(report);
    } catch (const LhaError& e) {
        report << e.message() + ": " + e.path();
        result = e.code();
    }
    if (output)
        *output = report.join('\n');
    return result;
}

// The member of that name (no stored folder) once its data have matched their CRC; nothing
// for an archive that cannot be read or holds no such member whole.
std::optional<LhaMember> wholeMember(const QString& archive, const QString& name)
{
    try {
        LhaReader reader(archive);
        while (reader.next()) {
            const LhaMember& member = reader.member();
            if (member.isFolder || !member.folder.isEmpty() || member.name != name)
                continue;
            reader.copyData([](const char*, qint64) {});
            return member;
        }
    } catch (const LhaError&) {
        // a damaged archive holds nothing whole
    }
    return std::nullopt;
}

} // namespace

int Unlha(const QString& commandLine, QString* output)
{
    return reporting([&](QStringList& report) { return run(commandLine, report); }, output);
}

int UnlhaExtract(const QString& archive, const QString& folder, const QStringList& members, QString* output)
{
    return reporting(
        [&](QStringList& report) {
            extract(archive, folder, members, report);
            return int(UnlhaOk);
        },
        output);
}

int UnlhaExtractMember(const QString& archive, const QString& member, const QString& file, QString* output)
{
    return reporting(
        [&](QStringList& report) {
            extractMember(archive, member, file, report);
            return int(UnlhaOk);
        },
        output);
}

int UnlhaAdd(const QString& archive, const QStringList& files, QString* output)
{
    return reporting(
        [&](QStringList& report) {
            if (files.isEmpty())
                throw LhaError(UnlhaCommandName, archive, "no file to add");
            add(archive, files, report);
            return int(UnlhaOk);
        },
        output);
}

bool archiveHoldsFile(const QString& archive, const QString& file)
{
    const std::optional<LhaMember> member = wholeMember(archive, QFileInfo(file).fileName());
    if (!member)
        return false;
    const auto own = fileCrc(file);
    return own && own->first == member->length && own->second == member->crc;
}

bool archiveHoldsWhole(const QString& archive, const QString& name)
{
    return wholeMember(archive, name).has_value();
}
