/*
 * Tests the Unlha command interface and LhaWriter end to end. Archives are built either with
 * Unlha's "a" command or directly with LhaWriter, then extracted with "e" and compared byte for
 * byte, and in some cases also checked with the external lhasa command through helpers. Each test
 * works in a temporary folder owned by the fixture, so no state carries over between tests. The
 * failure tests check that each bad command returns its own code and leaves archives, target
 * folders, links and outside files as they were. One test changes the process's current folder and
 * sets it back at its end.
 */
#include "platform/lha/LhaWriter.h"
#include "platform/lha/Unlha.h"
#include "platform/text/Text.h"
#include "support/LhasaCommand.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Uses a fixed seed of 1234, so two calls with the same size give the same bytes and a failure can
// be repeated; Qt::Uninitialized skips zero-filling because the loop overwrites every byte.
QByteArray randomBytes(qsizetype size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    QRandomGenerator generator(1234);
    for (char& c : bytes)
        c = static_cast<char>(generator.bounded(256));
    return bytes;
}

// WriteOnly truncates any old content; an ASSERT inside this void helper returns only from the
// helper, so the calling test keeps running after a failed open.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Returns the "<missing>" marker rather than an empty array, so a missing output still fails the
// test even when the expected content is empty, as in the zero-size case.
QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// Keeps a path that contains blanks, such as "in with blanks", as one argument of the Unlha
// command line; embedded quotes are not escaped.
QString quoted(const QString& path)
{
    return '"' + path + '"';
}

class LhaTest : public ::testing::Test {
protected:
    QString path(const QString& name) const { return dir.filePath(name); }
    // Returns Unlha's result code, which callers compare with UnlhaOk.
    int add(const QString& archive, const QString& file)
    {
        return Unlha("a " + quoted(archive) + " " + quoted(file));
    }

    // temp is declared before dir because members are built in declaration order, and dir is built
    // from temp.path().
    QTemporaryDir temp;
    QDir dir{temp.path()};
};

TEST_F(LhaTest, AddedFilesExtractToTheSameBytesHereAndWithTheLhasaCommand)
{
    // The lhasa command writes stored names as they are, so it extracts only the ASCII
    // names here; a Japanese name is stored in the Japanese code page.
    struct Case { QString name; qsizetype size; bool byLhasa; };
    const Case cases[] = {
        {"Data20261213.mdb", 300000, true},
        {"空の週.dat", 0, false},
        {QString(222, 'n'), 70, true},   // a header of 256 bytes takes a padding byte
    };
    // A missing lhasa fails the test rather than skipping it.
    ASSERT_FALSE(QStandardPaths::findExecutable("lhasa").isEmpty()) << "the lhasa command is missing";
    for (const auto& c : cases) {
        // Trims the trace to 20 characters, so the 222-character name stays readable.
        SCOPED_TRACE(c.name.left(20).toStdString());
        // Each case gets its own folder, so each archive starts empty.
        QTemporaryDir work;
        QDir folder(work.path());
        folder.mkpath("in with blanks");
        const QString source = folder.filePath("in with blanks/" + c.name);
        const QByteArray bytes = randomBytes(c.size);
        writeFile(source, bytes);
        const QString archive = folder.filePath("in with blanks/week.lzh");

        ASSERT_EQ(add(archive, source), UnlhaOk);
        // The trailing "/" marks the target as a folder; without it the command is refused, as the
        // "no folder" case below shows.
        ASSERT_EQ(Unlha("e -cy " + quoted(archive) + " " + quoted(folder.filePath("out") + "/")), UnlhaOk);
        EXPECT_EQ(readFile(folder.filePath("out/" + c.name)), bytes);

        // The name is passed in CP932 because the archive stores names in that code page; ASCII
        // names encode to the same bytes.
        EXPECT_TRUE(lhasaReadsStoredMember(archive, toCp932(c.name)));
        if (c.byLhasa) {
            EXPECT_TRUE(lhasaExtracts(archive, folder.filePath("lhasa")));
            EXPECT_EQ(readFile(folder.filePath("lhasa/" + c.name)), bytes);
        }
    }
}

TEST_F(LhaTest, AddingKeepsTheOtherMembersAndReplacesTheOneOfTheSameName)
{
    writeFile(path("a.mdb"), "first a");
    writeFile(path("b.mdb"), "b");
    const QString archive = path("week.lzh");
    ASSERT_EQ(add(archive, path("a.mdb")), UnlhaOk);
    ASSERT_EQ(add(archive, path("b.mdb")), UnlhaOk);
    writeFile(path("a.mdb"), "second a, longer");
    // Adds a.mdb a second time with different content, to check replacement rather than
    // duplication.
    ASSERT_EQ(add(archive, path("a.mdb")), UnlhaOk);

    QString output;
    ASSERT_EQ(Unlha("e " + quoted(archive) + " " + quoted(path("out/")), &output), UnlhaOk);
    EXPECT_EQ(readFile(path("out/a.mdb")), "second a, longer");
    EXPECT_EQ(readFile(path("out/b.mdb")), "b");
    // A count of exactly 2 shows the replaced member was not kept as a second copy.
    EXPECT_EQ(QDir(path("out")).entryList(QDir::Files).size(), 2);
    EXPECT_TRUE(lhasaReadsStoredMember(archive, "a.mdb"));
    EXPECT_TRUE(lhasaReadsStoredMember(archive, "b.mdb"));
    // No ".part" file may be left beside the archive after the adds.
    EXPECT_FALSE(QFile::exists(archive + ".part"));
}

TEST_F(LhaTest, ExtractionWritesOnlyTheNamedMemberAndNeverOutsideTheFolder)
{
    const QString archive = path("mixed.lzh");
    {
        LhaWriter writer(archive);
        for (const auto& [name, folder] : {std::pair<QString, QString>{"Data20261213.mdb", ""},
                                           {"other.txt", ""},
                                           {"escape.txt", "../../"}}) {
            writer.beginMember(name, folder, 0);
            writer.write("x", 1);
            writer.endMember();
        }
        writer.finish();
    }
    dir.mkpath("save/deeper");
    const QString save = path("save/deeper");

    // Naming a member restricts extraction to it, so other.txt and escape.txt must not appear yet.
    ASSERT_EQ(Unlha("e -cy " + quoted(archive) + " " + quoted(save + "/") + " \"Data20261213.mdb\""), UnlhaOk);
    EXPECT_EQ(QDir(save).entryList(QDir::Files), QStringList{"Data20261213.mdb"});

    // A link of a member's name is replaced by the member, never written through.
    writeFile(path("outside.txt"), "kept");
    // Places a link that points outside the folder at the path where other.txt will be written.
    ASSERT_TRUE(QFile::link(path("outside.txt"), path("save/deeper/other.txt")));
    ASSERT_EQ(Unlha("e -cy " + quoted(archive) + " " + quoted(save + "/")), UnlhaOk);
    EXPECT_EQ(QDir(save).entryList(QDir::Files),
              (QStringList{"Data20261213.mdb", "escape.txt", "other.txt"}));
    EXPECT_FALSE(QFile::exists(path("escape.txt")));
    EXPECT_FALSE(QFile::exists(path("save/escape.txt")));
    EXPECT_EQ(readFile(path("outside.txt")), "kept");
    EXPECT_FALSE(QFileInfo(path("save/deeper/other.txt")).isSymLink());
    EXPECT_EQ(readFile(path("save/deeper/other.txt")), "x");

    // A member name that is not in the archive gives UnlhaNotExist.
    EXPECT_EQ(Unlha("e " + quoted(archive) + " " + quoted(save + "/") + " \"missing.mdb\""), UnlhaNotExist);
}

TEST_F(LhaTest, AMemberNamedAsNoPlainFileOfTheFolderIsRefusedBeforeAnythingIsWritten)
{
    // Run from a working folder that holds a file of the bad name: a name that Qt's path
    // functions read as a resource path would land there.
    QTemporaryDir working;
    const QString planted = working.path() + "/:evil";   // QDir::filePath would not join it
    const QString previous = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(working.path()));
    const QString archive = path("bad.lzh");
    // members is appended after the folder; an empty string extracts every member.
    const auto extract = [&](const QString& members, QString* output = nullptr) {
        return Unlha("e -cy " + quoted(archive) + " " + quoted(path("out") + "/") + members, output);
    };
    // Each name must be refused: ":evil" for the reason given above, and ".." and "." because they
    // name no plain file.
    for (const QString name : {":evil", "..", "."}) {
        SCOPED_TRACE(name.toStdString());
        // Rewritten on each pass, so a pass that overwrote the file would show up in the check
        // below.
        writeFile(planted, "kept");
        {
            LhaWriter writer(archive);
            for (const QString& member : {QString("Data20261213.mdb"), name}) {
                writer.beginMember(member, {}, 0);
                writer.write("x", 1);
                writer.endMember();
            }
            writer.finish();
        }
        dir.mkpath("out");

        QString output;
        // The whole extraction is refused even though the good member comes first in the archive,
        // and the output names the bad member.
        EXPECT_EQ(extract({}, &output), UnlhaCannotWrite);
        EXPECT_TRUE(output.contains(name));
        EXPECT_EQ(extract(" " + quoted(name)), UnlhaCannotWrite);
        // Refusal happens before any write, so out stays empty, hidden entries included.
        EXPECT_EQ(QDir(path("out")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList{});
        EXPECT_EQ(QDir(working.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                  QStringList{":evil"});
        EXPECT_EQ(readFile(planted), "kept");
        // Only the members named are looked at.
        EXPECT_EQ(extract(" \"Data20261213.mdb\""), UnlhaOk);
        EXPECT_EQ(QDir(path("out")).entryList(QDir::Files), QStringList{"Data20261213.mdb"});
        // Clears out so the next name starts from an empty folder; mkpath above recreates it.
        QDir(path("out")).removeRecursively();
    }
    QDir::setCurrent(previous);
}

TEST_F(LhaTest, DamagedDataLeaveTheFolderAsItWas)
{
    writeFile(path("Data20261213.mdb"), randomBytes(5000));
    const QString archive = path("week.lzh");
    ASSERT_EQ(add(archive, path("Data20261213.mdb")), UnlhaOk);
    QByteArray bytes = readFile(archive);
    // XOR with 0x55 changes one byte 100 bytes before the end, so extraction should fail its check
    // with UnlhaFileCrc.
    bytes[bytes.size() - 100] = static_cast<char>(bytes[bytes.size() - 100] ^ 0x55);
    writeFile(archive, bytes);
    writeFile(path("linked.mdb"), "the link's file");

    enum Standing { Nothing, File, Link };
    struct Case { const char* what; Standing standing; };
    const Case cases[] = {{"nothing there", Nothing}, {"a file there", File}, {"a link there", Link}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Removed before each case, so one case's output cannot satisfy the next case's checks.
        QDir(path("out")).removeRecursively();
        const QString target = path("out/Data20261213.mdb");
        if (c.standing != Nothing)
            dir.mkpath("out");
        if (c.standing == File)
            writeFile(target, "the old week");
        if (c.standing == Link) {
            ASSERT_TRUE(QFile::link(path("linked.mdb"), target));
        }

        EXPECT_EQ(Unlha("e -cy " + quoted(archive) + " " + quoted(path("out/"))), UnlhaFileCrc);
        const QStringList left = QDir(path("out")).entryList(QDir::AllEntries | QDir::System | QDir::Hidden
                                                             | QDir::NoDotAndDotDot);
        // With nothing there, out must be empty or absent; an entry list of a missing folder is
        // empty.
        EXPECT_EQ(left, c.standing == Nothing ? QStringList{} : QStringList{"Data20261213.mdb"});
        EXPECT_EQ(QFileInfo(target).isSymLink(), c.standing == Link);
        if (c.standing == File) {
            EXPECT_EQ(readFile(target), "the old week");
        }
        if (c.standing == Link) {
            EXPECT_EQ(QFileInfo(target).symLinkTarget(), path("linked.mdb"));
        }
        // The link's target file must never be written through.
        EXPECT_EQ(readFile(path("linked.mdb")), "the link's file");
    }
}

TEST_F(LhaTest, FailuresReturnTheirCodesAndLeaveTheArchiveAsItWas)
{
    writeFile(path("a.mdb"), "a");
    const QString archive = path("week.lzh");
    ASSERT_EQ(add(archive, path("a.mdb")), UnlhaOk);
    const QByteArray before = readFile(archive);
    writeFile(path("plain.lzh"), "this is no archive at all");

    struct Case { const char* what; QString command; int want; };
    const Case cases[] = {
        {"file to add missing", "a " + quoted(archive) + " " + quoted(path("none.mdb")), UnlhaNotExist},
        {"archive missing", "e " + quoted(path("none.lzh")) + " " + quoted(path("out/")), UnlhaArcFileOpen},
        {"not an archive", "e " + quoted(path("plain.lzh")) + " " + quoted(path("out/")), UnlhaNotArcFile},
        {"unknown command", "x " + quoted(archive) + " " + quoted(path("out/")), UnlhaCommandName},
        {"no folder", "e " + quoted(archive) + " " + quoted(path("out")), UnlhaCommandName},
        {"unbalanced quote", "e \"" + archive + " " + quoted(path("out/")), UnlhaCommandName},
        {"unknown switch", "e -z " + quoted(archive) + " " + quoted(path("out/")), UnlhaCommandName},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QString output;
        EXPECT_EQ(Unlha(c.command, &output), c.want);
        // Every failure must also write a message to output.
        EXPECT_FALSE(output.isEmpty());
    }
    // None of the failing commands may change the archive.
    EXPECT_EQ(readFile(archive), before);
    EXPECT_FALSE(QFile::exists(archive + ".part"));
    EXPECT_FALSE(QFileInfo::exists(path("out")));   // no extraction folder made for nothing
}

} // namespace
