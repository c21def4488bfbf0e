#include "print/card/WakuFile.h"

#include "platform/text/Text.h"
#include "platform/text/jpTextCompare.h"
#include "platform/ui/MsgBoxHook.h"
#include "platform/ui/ProgramFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <filesystem>
#include <functional>

namespace {

// A line as stored (kept byte for byte by a rewrite) and as text.
struct StoredLine {
    QByteArray bytes;
    QString text;
};

// The file's lines; an empty list for a missing file, nothing when it exists but cannot be read.
std::optional<std::vector<StoredLine>> readLines(const QString& path)
{
    QFile file(path);
    if (!file.exists())
        return std::vector<StoredLine>{};
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QList<QByteArray> pieces = file.readAll().split('\n');
    if (!pieces.isEmpty() && pieces.back().isEmpty())
        pieces.removeLast();  // after the last line end
    std::vector<StoredLine> lines;
    lines.reserve(pieces.size());
    for (QByteArray& piece : pieces) {
        if (piece.endsWith('\r'))
            piece.chop(1);
        lines.push_back({piece, fromCp932(piece)});
    }
    return lines;
}

void reportFailure(const QString& path)
{
    CoreMsgBox(QDir::toNativeSeparators(path) + " を書き込めませんでした。", vbOKOnly | vbCritical);
}

// Writes the scratch copy data/Dummy.dat and renames it over the file, which replaces it in
// one step. The copy's size is checked on disk: a write cut short (a full disk) may go
// unreported by the buffered writer.
bool replaceWhole(const QString& path, const QByteArray& content)
{
    const QString scratch = QFileInfo(path).dir().filePath("Dummy.dat");
    {
        QFile file(scratch);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return false;
        file.write(content);
    }
    std::error_code error;
    if (QFileInfo(scratch).size() != content.size()
        || (std::filesystem::rename(scratch.toStdString(), path.toStdString(), error), error)) {
        QFile::remove(scratch);
        return false;
    }
    return true;
}

// Writes the kept lines and the new ones as a new file that replaces the old in one step.
bool rewrite(const QString& path, const std::function<bool(const StoredLine&)>& keep,
             const QList<QByteArray>& added)
{
    const auto lines = readLines(path);
    if (!lines) {
        reportFailure(path);
        return false;
    }
    QByteArray content;
    for (const StoredLine& line : *lines) {
        if (keep(line))
            content += line.bytes + "\r\n";
    }
    for (const QByteArray& line : added)
        content += line + "\r\n";
    if (!replaceWhole(path, content)) {
        reportFailure(path);
        return false;
    }
    return true;
}

// The `count` fields of a line, the last running to the line end; nothing when it has fewer.
std::optional<QStringList> cutFields(const QString& text, int count)
{
    QStringList fields;
    qsizetype from = 0;
    for (int k = 1; k < count; ++k) {
        const qsizetype comma = text.indexOf(',', from);
        if (comma < 0)
            return std::nullopt;
        fields << text.mid(from, comma - from);
        from = comma + 1;
    }
    fields << text.mid(from);
    return fields;
}

bool isNumber(const QString& text)
{
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) { return c >= '0' && c <= '9'; });
}

std::optional<WakuRaceLine> cutRaceLine(const QString& text)
{
    const auto f = cutFields(text, 6);
    if (!f || (*f)[1] != "0" || !isNumber((*f)[4]) || !isNumber((*f)[5]))
        return std::nullopt;
    WakuRaceLine line{(*f)[0], loadedWakuTosu((*f)[2]), (*f)[3], (*f)[4].toInt(), (*f)[5].toInt()};
    if (line.Trk > 2)
        line.Trk = 0;
    if (line.Kyori > 29)
        line.Kyori = 0;
    return line;
}

// The one rule of reading and writing the owner field: kept for any flag that is not 0.
bool keepsOwner(const QString& chuou)
{
    return Val(chuou) != 0;
}

std::optional<WakuRunnerLine> cutRunnerLine(const QString& text)
{
    const auto f = cutFields(text, 8);
    if (!f || !isNumber((*f)[1]) || (*f)[1].toInt() < 1)
        return std::nullopt;
    WakuRunnerLine line{(*f)[0], (*f)[1].toInt(), (*f)[2], (*f)[3], (*f)[4], (*f)[5], (*f)[6], {}};
    if (keepsOwner(line.Chuou))
        line.Banusi = (*f)[7];
    return line;
}

// The race number as stored; nothing for one that the file cannot hold as it stands (a
// character CP932 lacks, a comma or a line end).
std::optional<QByteArray> storedKey(const QString& raceNo)
{
    QByteArray key = toCp932(raceNo);
    if (fromCp932(key) != raceNo || raceNo.contains(',') || raceNo.contains('\r') || raceNo.contains('\n'))
        return std::nullopt;
    return key;
}

// Whether a stored line belongs to the race: race numbers are compared by their stored
// bytes, so that a line whose number does not decode is never taken for another race's.
bool ofRace(const StoredLine& line, const std::optional<QByteArray>& key)
{
    return key && line.bytes.left(line.bytes.indexOf(',')) == *key;
}

// A field that is not the last of its line: a comma in it would move the fields after it.
QString innerField(QString text)
{
    text.remove('\r').remove('\n');
    return text.replace(',', QChar(0xFF0C));
}

QString lastField(QString text)
{
    return text.remove('\r').remove('\n');
}

QByteArray joinFields(const QStringList& inner, const QString& last)
{
    QString line;
    for (const QString& field : inner)
        line += innerField(field) + ',';
    return toCp932(line + lastField(last));
}

// The stored whole number when it lies in low to high, else the default.
QString loadedInRange(const QString& stored, int low, int high, const QString& fallback)
{
    const double v = Val(stored);
    return isNumber(stored.trimmed()) && v >= low && v <= high ? stored.trimmed() : fallback;
}

} // namespace

QString WakuDatPath()
{
    return dataPath("Waku.dat");
}

QString WakuKisiPath()
{
    return dataPath("Wakukisi.dat");
}

QString loadedWakuTosu(const QString& stored)
{
    return loadedInRange(stored, 5, 18, QStringLiteral("10"));
}

QString loadedWakuBusu(const QString& stored)
{
    return loadedInRange(stored, 1, 50, QStringLiteral("1"));
}

QString loadedWakuRNo(const QString& stored)
{
    return loadedInRange(stored, 0, 12, QStringLiteral("1"));
}

std::optional<WakuRaceLine> readWakuRaceLine(const QString& raceNo)
{
    const auto lines = readLines(WakuDatPath());
    if (!lines)
        return std::nullopt;
    const auto key = storedKey(raceNo);
    for (const StoredLine& stored : *lines) {
        const auto line = cutRaceLine(stored.text);
        if (line && ofRace(stored, key))
            return line;
    }
    return std::nullopt;
}

std::vector<WakuRunnerLine> readWakuRunners(const QString& raceNo, int tosu)
{
    std::vector<WakuRunnerLine> runners;
    const auto lines = readLines(WakuDatPath());
    if (!lines)
        return runners;
    const auto key = storedKey(raceNo);
    for (const StoredLine& stored : *lines) {
        const auto line = cutRunnerLine(stored.text);
        if (line && ofRace(stored, key) && line->Umaban <= tosu)
            runners.push_back(*line);
    }
    return runners;
}

bool wakuRaceHasLines(const QString& raceNo)
{
    const auto lines = readLines(WakuDatPath());
    if (!lines)
        return false;
    const auto key = storedKey(raceNo);
    return std::any_of(lines->begin(), lines->end(), [&](const StoredLine& stored) {
        return ofRace(stored, key) && (cutRaceLine(stored.text) || cutRunnerLine(stored.text));
    });
}

bool saveWakuRaceLine(const WakuRaceLine& line)
{
    const auto key = storedKey(line.RaceNo);
    if (!key) {
        reportFailure(WakuDatPath());
        return false;
    }
    const QByteArray added = joinFields({line.RaceNo, "0", line.Tosu, line.RName, QString::number(line.Trk)},
                                        QString::number(line.Kyori));
    return rewrite(
        WakuDatPath(),
        [&](const StoredLine& stored) { return !ofRace(stored, key) || !cutRaceLine(stored.text); },
        {added});
}

bool discardWakuRunners(const QString& raceNo)
{
    if (!QFile::exists(WakuDatPath()))
        return true;
    return replaceWakuRunners(raceNo, {});
}

bool replaceWakuRunners(const QString& raceNo, const std::vector<WakuRunnerLine>& runners)
{
    const auto key = storedKey(raceNo);
    if (!key) {
        reportFailure(WakuDatPath());
        return false;
    }
    QList<QByteArray> added;
    for (const WakuRunnerLine& r : runners) {
        added << joinFields({raceNo, QString::number(r.Umaban), r.Bamei, r.Kisyu, r.Yomi, r.Fuku, r.Chuou},
                            keepsOwner(r.Chuou) ? r.Banusi : QString());
    }
    return rewrite(
        WakuDatPath(),
        [&](const StoredLine& stored) { return !ofRace(stored, key) || !cutRunnerLine(stored.text); },
        added);
}

std::vector<WakuKisiLine> readWakuKisi()
{
    std::vector<WakuKisiLine> jockeys;
    const auto lines = readLines(WakuKisiPath());
    if (!lines)
        return jockeys;
    for (const StoredLine& stored : *lines) {
        if (const auto f = cutFields(stored.text, 3))
            jockeys.push_back({(*f)[0], (*f)[1], (*f)[2]});
    }
    return jockeys;
}

bool fileWakuKisi(const WakuKisiLine& line)
{
    const QString path = WakuKisiPath();
    const auto lines = readLines(path);
    if (!lines) {
        reportFailure(path);
        return false;
    }
    const QByteArray filed = joinFields({line.Yomi, line.Kisyu}, line.Fuku);
    const QString jockey = innerField(line.Kisyu);
    std::vector<StoredLine> sorted;
    bool found = false;
    for (const StoredLine& stored : *lines) {
        const auto f = cutFields(stored.text, 3);
        if (f && (*f)[1] == jockey) {
            found = true;
            sorted.push_back({filed, fromCp932(filed)});
        } else {
            sorted.push_back(stored);
        }
    }
    if (!found)
        sorted.push_back({filed, fromCp932(filed)});
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const StoredLine& a, const StoredLine& b) { return jpTextCompare(a.text, b.text) < 0; });
    QList<QByteArray> all;
    for (const StoredLine& stored : sorted)
        all << stored.bytes;
    return rewrite(path, [](const StoredLine&) { return false; }, all);
}
