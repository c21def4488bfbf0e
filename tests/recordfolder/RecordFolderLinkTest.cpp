// The record-folder data service: what an open serves and in which order, the read and
// skip results, the real-time files, bad folders and files, and its settings.
#include "platform/text/Text.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/ProgramFolder.h"
#include "platform/ui/Settings.h"
#include "recordfolder/RecordFolderLink.h"
#include "silks/SilksPalette.h"
#include "silks/SilksParser.h"
#include "silks/SilksRenderer.h"
#include "support/OrdinaryUser.h"
#include "support/TestProgramFolder.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <functional>

#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace {

// Turns UTF-8 text into the CP932 bytes of one record and ends it with CR LF, the only ending the
// service takes as a whole record; rec("RA 1") is 6 bytes, which is what the first read in the
// large-file test expects.
QByteArray rec(const char* text)
{
    return toCp932(QString::fromUtf8(text)) + "\r\n";
}

// What a whole read returns: records as their text, file ends as "|", the end as nothing.
struct Read {
    QStringList items;
    // The result of the read that ended the loop: JVEnd on a clean finish, a fault code such as
    // JVFileBroken otherwise, or a positive count if the hundred-read limit ran out.
    int last;
};

// Gives each test a temporary record folder and a link already initialised on it. Members are
// built before SetUp runs, so SetUp can use records.path() straight away.
class RecordFolder_ : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The record folder is set before JVInit, so every open in a test finds only the files
        // that test writes into the temporary folder.
        setRecordFolder(records.path());
        link.JVInit("SID/X/Tarvik3/1.0");
    }

    // Creates the parent folders first, so a kind folder such as RACE or rt/0B12 appears when its
    // first file is written. Because write returns void, the ASSERT only leaves this helper, not
    // the test.
    void write(const QString& relative, const QByteArray& bytes)
    {
        const QString path = records.path() + "/" + relative;
        QDir().mkpath(QFileInfo(path).path());
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    // Opens with option 2. The default from-time of all zeros counts every stamped file as newer.
    // The counts and the last stamp go into the fixture fields so tests can check them.
    int open(const QString& spec, const QString& from = "00000000000000")
    {
        return link.JVOpen(spec, from, 2, readCount, downloadCount, lastStamp);
    }

    // Reads until anything other than a record or a file end comes back. The limit of 100 reads
    // stops a read that never ends, so a test using it must expect fewer than 100 results; the LF
    // test stays under it with about 90.
    Read readAll()
    {
        Read r;
        for (int i = 0; i < 100; ++i) {
            QByteArray buff;
            QString file;
            r.last = link.JVRead(buff, 110000, file);
            if (r.last > 0) {
                // A positive result is the byte count of the record handed over, and that count
                // includes its CR LF.
                EXPECT_EQ(r.last, buff.size());
                EXPECT_TRUE(buff.endsWith("\r\n"));
                // Only the CR LF is removed, so a lone CR inside a record, such as "RA 2\r3",
                // shows up in the items.
                r.items << fromCp932(buff.chopped(2));
            } else if (r.last == JVEndOfFile) {
                r.items << "|";
            } else {
                return r;
            }
        }
        ADD_FAILURE() << "the read never ended";
        return r;
    }

    TestProgramFolder folder;
    QTemporaryDir records;
    RecordFolderLink link;
    // Start values that no open would produce, so a test can see that an open wrote them.
    int readCount = -9, downloadCount = -9;
    QString lastStamp = "unset";
};

} // namespace

TEST_F(RecordFolder_, ServesTheFilesOfEverySpecNewerThanTheFromTimeInStampOrder)
{
    // Only files stamped later than the from-time should be served. This one has the same stamp as
    // the from-time, so it is left out, which shows the comparison is strict. The DIFF file is
    // left out because its kind is not in the spec.
    write("RACE/20261210120000-old.txt", rec("RA old"));
    write("RACE/20261212090000.txt", rec("RA one") + rec("SE one"));
    write("RCVN/20261211100000-masters.txt", rec("UM 馬"));
    write("RACE/20261213180000-late.txt", rec("HR late"));
    write("DIFF/20261212100000.txt", rec("not asked for"));

    // RACERCVN asks for two kinds. The files are served by stamp across both kinds, so the RCVN
    // file, stamped on the 11th, comes before the two RACE files.
    ASSERT_EQ(open("RACERCVN", "20261210120000"), JVOk);
    EXPECT_EQ(readCount, 3);
    EXPECT_EQ(downloadCount, 3);
    EXPECT_EQ(lastStamp, "20261213180000");
    EXPECT_EQ(link.JVStatus(), downloadCount);  // everything is fetched at once

    const Read r = readAll();
    EXPECT_EQ(r.last, JVEnd);
    EXPECT_EQ(r.items, QStringList({"UM 馬", "|", "RA one", "SE one", "|", "HR late", "|"}));
    EXPECT_TRUE(link.faults().isEmpty());
}

TEST_F(RecordFolder_, HandsTheRecordBytesAsTheFileHoldsThem)
{
    // A byte pair CP932 has no character for, inside a field: the bytes stay as they are.
    QByteArray bytes = "SE1" + QByteArray("\x85\x40", 2) + toCp932(QString::fromUtf8("テスト")) + "\r\n";
    write("RACE/20261212090000.txt", bytes);
    ASSERT_EQ(open("RACE"), JVOk);
    QByteArray buff;
    QString file;
    // The return value counts every byte including CR LF. file names the source relative to the
    // record folder, kind folder first.
    ASSERT_EQ(link.JVRead(buff, 110000, file), bytes.size());
    EXPECT_EQ(buff, bytes);
    EXPECT_EQ(file, "RACE/20261212090000.txt");
}

// Only CR LF ends a record: a CR or an LF alone is a byte of it.
TEST_F(RecordFolder_, ACarriageReturnOrLineFeedAloneStaysInTheRecord)
{
    // first holds a lone CR, a lone LF and a CR CR LF. It ends only at that last CR LF, so it is
    // 12 bytes. second is 6 bytes.
    const QByteArray first = "RA1 a\rb\nc\r\r\n", second = "SE1\n\r\n";
    write("RACE/20261212090000.txt", first + second + "HR1\r");
    ASSERT_EQ(open("RACE"), JVOk);
    QByteArray buff;
    QString file;
    ASSERT_EQ(link.JVRead(buff, 110000, file), first.size());
    EXPECT_EQ(buff, first);
    ASSERT_EQ(link.JVRead(buff, 110000, file), second.size());
    EXPECT_EQ(buff, second);
    // The trailing "HR1\r" never gets its CR LF, so the third read reports a broken file instead
    // of handing the bytes over.
    EXPECT_EQ(link.JVRead(buff, 110000, file), JVFileBroken) << "a last record without its CR LF";
}

// A file whose lines end in LF alone, as a user's own tools write them, is read: each LF
// ends a record, handed on with CR LF like any other, also across the pieces of a large
// file, beside a file of CR LF line ends read as before.
TEST_F(RecordFolder_, AFileOfLfLineEndsIsReadRecordByRecord)
{
    // The empty line between the two LFs gives no record; the expected items go straight from "RA
    // 1" to "SE 1".
    QByteArray lines = "RA 1\n\nSE 1\r\n";
    QStringList runners;
    // Each runner is 2002 characters plus an LF, 2003 bytes. 80 of them make 160240 bytes, past
    // two pieces of 65536 bytes each, so LF records cross two piece boundaries.
    for (int i = 0; i < 80; ++i) {   // 160 KB: three pieces
        runners << "SE" + QString::number(i).rightJustified(2000, '0');
        lines += runners.back().toLatin1() + "\n";
    }
    write("RACE/20261212090000.txt", toCp932(QString::fromUtf8("UM 馬")) + "\n" + lines + "HR 1\n");
    // This file uses CR LF endings. Its lone CR stays in the record, which shows the lone-LF rule
    // applies only to the LF file.
    write("RACE/20261212100000.txt", rec("RA 2\r3"));
    ASSERT_EQ(open("RACE"), JVOk);
    const Read r = readAll();
    EXPECT_EQ(r.items, QStringList({"UM 馬", "RA 1", "SE 1"}) + runners + QStringList({"HR 1", "|", "RA 2\r3", "|"}));
    EXPECT_EQ(r.last, JVEnd);
    EXPECT_TRUE(link.faults().isEmpty()) << link.faults().join(' ').toStdString();
}

TEST_F(RecordFolder_, NothingNewerThanTheFromTimeIsNoData)
{
    write("RACE/20261212090000.txt", rec("RA one"));
    // A from-time equal to the only stamp leaves nothing newer. The open reports JVNoData and
    // clears both counts and the stamp.
    EXPECT_EQ(open("RACE", "20261212090000"), JVNoData);
    EXPECT_EQ(readCount, 0);
    EXPECT_EQ(downloadCount, 0);
    EXPECT_EQ(lastStamp, "");
}

// An open tells the record folder's conditions apart: missing, something that is no folder
// to read, a folder without data of the kind asked (of any time), and one that has some.
TEST_F(RecordFolder_, TellsEachConditionOfTheFolderApart)
{
    // problem is the expected recordFolderProblem(). race, origins, payouts and changes are the
    // expected results for RACE, HOYU, and the real-time kinds 0B12 and 0B14.
    struct Case {
        const char* name;
        std::function<QString()> folder;   // made here, named as the record folder
        int problem, race, origins, payouts, changes;
    };
    const QString base = records.path();
    const Case cases[] = {
        {"missing", [&] { return base + "/missing"; }, JVSourceMissing, JVSourceMissing, JVSourceMissing,
         JVSourceMissing, JVSourceMissing},
        {"a file where the folder should be",
         [&] {
             // Puts a plain file x where the record folder should be, so the path exists but is
             // not a folder.
             write("file/x", "x");
             return base + "/file/x";
         },
         JVSourceUnreadable, JVSourceUnreadable, JVSourceUnreadable, JVSourceUnreadable, JVSourceUnreadable},
        {"empty", [&] {
             QDir().mkpath(base + "/empty");
             return base + "/empty";
         },
         JVOk, JVSourceEmpty, JVSourceEmpty, JVSourceEmpty, JVSourceEmpty},
        {"races and payouts without origins",
         [&] {
             write("races/RACE/20261212090000.txt", rec("RA 1"));
             write("races/HOYU/notes.txt", rec("HY 1"));   // no record file: its name bears no time
             write("races/rt/0B12/20261213.txt", rec("HR pay"));
             return base + "/races";
         },
         JVOk, JVOk, JVSourceEmpty, JVOk, JVSourceEmpty},
    };
    // Each case names its own subfolder of base, so earlier cases leave nothing in the folder
    // under test. recordFolderHolds must be true exactly when the matching open returns JVOk.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setRecordFolder(c.folder());
        EXPECT_EQ(recordFolderProblem(), c.problem);
        EXPECT_EQ(open("RACE"), c.race);
        EXPECT_EQ(open("HOYU"), c.origins);
        EXPECT_EQ(recordFolderHolds("HOYU"), c.origins == JVOk);
        EXPECT_EQ(recordFolderHolds("RACE"), c.race == JVOk);
        EXPECT_EQ(link.JVRealTimeOpen("0B12", "20261213"), c.payouts);
        EXPECT_EQ(link.JVRealTimeOpen("0B14", "20261213"), c.changes);
        // Closing after each case keeps one case's open from carrying into the next.
        link.JVClose();
    }
}

// A folder of a kind asked that is no folder, or one another user keeps to themselves, is
// told apart from one without data, and named; the other kinds are still served.
TEST_F(RecordFolder_, AKindFolderThatCannotBeReadIsToldApartAndNamed)
{
    // Writes one stamped file into each of RACE, RCOV and HOYU, plus one file for each of the
    // real-time kinds 0B30 and 0B12, so every open here finds data unless its folder is made
    // unreadable.
    const auto fill = [&] {
        for (const char* name : {"RACE", "RCOV", "HOYU"})
            write(QString(name) + "/20261212090000.txt", rec("RA 1"));
        write("rt/0B30/202612190601.txt", rec("O1 1"));
        write("rt/0B12/20261219.txt", rec("HR 1"));
    };
    // What the opens answer, as text: the data asked for or its kind, its result, the folder named.
    const auto answers = [&] {
        // Each entry reads "spec result folder". The folder part is empty when
        // unreadableKindFolder names nothing, which is why the ok entries end in a space.
        QStringList said;
        for (const char* spec : {"RACE", "RACERCOV", "HOYU"})
            said << QString(spec) + " " + QString::number(open(spec)) + " " + unreadableKindFolder(spec);
        for (const auto& [kind, key] : {std::pair{"0B30", "202612190601"}, std::pair{"0B12", "20261219"}})
            said << QString(kind) + " " + QString::number(link.JVRealTimeOpen(kind, key)) + " "
                        + unreadableKindFolder(kind);
        link.JVClose();
        // The answers come back as bytes because asOrdinaryUser hands back a QByteArray. The
        // caller turns them back into text and splits on "|".
        return said.join("|").toUtf8();
    };
    const auto noFolder = [&](const QString& name) {
        // Removes the kind folder and writes a plain file in its place.
        QDir(records.path() + "/" + name).removeRecursively();
        write(name, "no folder");
    };
    const QString ok = QString::number(JVOk), kind = QString::number(JVKindUnreadable);
    struct Case {
        const char* name;
        std::function<void()> make;
        const char* locked;   // a folder another user keeps to themselves; nullptr: none
        QStringList want;
    };
    // Only the open that needs the broken folder should fail, and it should name that folder.
    // RACERCOV names RCOV, while RACE alone still succeeds; a file in place of rt fails both
    // real-time kinds.
    const Case cases[] = {
        {"a file in the place of RCOV", [&] { noFolder("RCOV"); }, nullptr,
         {"RACE " + ok + " ", "RACERCOV " + kind + " RCOV", "HOYU " + ok + " ", "0B30 " + ok + " ", "0B12 " + ok + " "}},
        {"a file in the place of rt", [&] { noFolder("rt"); }, nullptr,
         {"RACE " + ok + " ", "RACERCOV " + ok + " ", "HOYU " + ok + " ", "0B30 " + kind + " rt", "0B12 " + kind + " rt"}},
        {"RACE of another user", [] {}, "RACE",
         {"RACE " + kind + " RACE", "RACERCOV " + kind + " RACE", "HOYU " + ok + " ", "0B30 " + ok + " ",
          "0B12 " + ok + " "}},
        {"rt/0B30 of another user", [] {}, "rt/0B30",
         {"RACE " + ok + " ", "RACERCOV " + ok + " ", "HOYU " + ok + " ", "0B30 " + kind + " rt/0B30",
          "0B12 " + ok + " "}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears all four names, whether they are folders or the plain files noFolder left behind,
        // so each case starts from a fresh fill.
        for (const char* name : {"RACE", "RCOV", "HOYU", "rt"}) {
            QDir(records.path() + "/" + name).removeRecursively();
            QFile::remove(records.path() + "/" + name);
        }
        fill();
        c.make();
        if (!c.locked) {
            EXPECT_EQ(QString::fromUtf8(answers()).split('|'), c.want);
            continue;
        }
        // locked stays in scope until the end of this pass, so it covers the opens made under
        // asOrdinaryUser just below.
        const UnreadableFolder locked(records.path() + "/" + c.locked);
        const std::optional<QByteArray> said = asOrdinaryUser(answers);
        if (!said)
            GTEST_SKIP() << "no process here is stopped by file permissions";
        EXPECT_EQ(QString::fromUtf8(*said).split('|'), c.want);
    }
}

TEST_F(RecordFolder_, SkipEndsTheCurrentFileWithoutAnEndOfFile)
{
    write("RACE/20261212090000.txt", rec("HR 1") + rec("HR 2") + rec("HR 3"));
    write("RACE/20261212100000.txt", rec("RA 1"));
    ASSERT_EQ(open("RACE"), JVOk);
    QByteArray buff;
    QString file;
    // Reads "HR 1" only. The skip then drops "HR 2" and "HR 3" along with that file's end marker,
    // so readAll starts at the next file.
    ASSERT_GT(link.JVRead(buff, 110000, file), 0);
    EXPECT_EQ(link.JVSkip(), JVOk);
    const Read r = readAll();
    EXPECT_EQ(r.items, QStringList({"RA 1", "|"}));
}

TEST_F(RecordFolder_, TheSameOpenServesTheSameDataAgain)
{
    write("TOKU/20261212090000.txt", rec("TK 1") + rec("TK 2"));
    // Closing and opening the same spec again must start the data over from the beginning, not
    // continue where the first read stopped.
    ASSERT_EQ(open("TOKUTCOV"), JVOk);
    const Read first = readAll();
    EXPECT_EQ(link.JVClose(), JVOk);
    ASSERT_EQ(open("TOKUTCOV"), JVOk);
    EXPECT_EQ(readAll().items, first.items);
}

TEST_F(RecordFolder_, RefusesWhatItCannotServe)
{
    // Each refused open must also leave the link unopened, which the JVRead in the loop checks.
    struct Case { const char* name; const char* spec; const char* from; int option; int want; };
    const Case cases[] = {
        {"unknown spec", "RACX", "00000000000000", 2, JVBadParameter},
        {"spec cut short", "RACERCV", "00000000000000", 2, JVBadParameter},
        {"empty spec", "", "00000000000000", 2, JVBadParameter},
        {"from-time of 13 digits", "RACE", "0000000000000", 2, JVBadParameter},
        {"from-time with a letter", "RACE", "2026121200000x", 2, JVBadParameter},
        {"option 0", "RACE", "00000000000000", 0, JVBadParameter},
        {"option 5", "RACE", "00000000000000", 5, JVBadParameter},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(link.JVOpen(c.spec, c.from, c.option, readCount, downloadCount, lastStamp), c.want);
        QByteArray buff;
        QString file;
        EXPECT_EQ(link.JVRead(buff, 110000, file), JVNotOpened);
    }

}

// fresh does not go through SetUp's JVInit, so it shows the order in which problems are reported:
// not initialised first, then not opened.
TEST_F(RecordFolder_, AnswersInOrderOfInitOpenRead)
{
    RecordFolderLink fresh;
    QByteArray buff;
    QString file;
    int r = 0, d = 0;
    QString stamp;
    EXPECT_EQ(fresh.JVOpen("RACE", "00000000000000", 1, r, d, stamp), JVNotInitialised);
    EXPECT_EQ(fresh.JVRead(buff, 110000, file), JVNotInitialised);
    fresh.JVInit("SID");
    EXPECT_EQ(fresh.JVRead(buff, 110000, file), JVNotOpened);
    EXPECT_EQ(fresh.JVStatus(), JVNotOpened);
    // Closing is harmless without an open, after a failed one and twice.
    EXPECT_EQ(fresh.JVClose(), JVOk);
    EXPECT_EQ(fresh.JVOpen("XXXX", "00000000000000", 1, r, d, stamp), JVBadParameter);
    EXPECT_EQ(fresh.JVClose(), JVOk);
    EXPECT_EQ(fresh.JVClose(), JVOk);
}

TEST_F(RecordFolder_, ALastRecordCutShortStopsTheReadAfterTheRecordsBeforeIt)
{
    // The third record has no CR LF. The two records before it are served, and then the read stops
    // with no file end, so the second file is never reached.
    write("RACE/20261212090000.txt", rec("RA 1") + rec("SE 1") + QByteArray("SE 2 cut"));
    write("RACE/20261212100000.txt", rec("RA 2"));
    ASSERT_EQ(open("RACE"), JVOk);
    const Read r = readAll();
    EXPECT_EQ(r.items, QStringList({"RA 1", "SE 1"}));
    EXPECT_EQ(r.last, JVFileBroken);
    QByteArray buff;
    QString file;
    EXPECT_EQ(link.JVRead(buff, 110000, file), JVFileBroken) << "the read stays stopped";
    link.JVClose();
    ASSERT_EQ(link.faults().size(), 1) << "the fault outlives the close for the closing report";
    EXPECT_TRUE(link.faults()[0].startsWith("RACE/20261212090000.txt: "));
}

// Files are read in pieces of 64 KiB: records of any length, a CR LF split between two
// pieces, and a last record cut short after many pieces, whose bytes the fault counts.
TEST_F(RecordFolder_, RecordsAcrossThePiecesOfALargeFileComeWhole)
{
    // big is 100004 bytes, larger than one 65536-byte piece.
    const QByteArray big = "O6" + QByteArray(100000, '7') + "\r\n";
    const int crAt = 2 * 65536 - 1;  // the last byte of the second piece
    // The filler length is chosen so split's CR falls at byte 131071: 6 bytes of "RA 1", 100004 of
    // big, then "SE" and 31059 filler bytes. Its LF then starts the third piece.
    const QByteArray split = "SE" + QByteArray(crAt - 6 - big.size() - 2, 's') + "\r\n";
    QByteArray bytes = rec("RA 1") + big + split;
    // Adds 3000 records of 64 bytes each, 192000 bytes in all, so the read runs through many more
    // pieces.
    for (int i = 0; i < 3000; ++i)
        bytes += "SE" + QByteArray::number(i).rightJustified(60, '0') + "\r\n";
    // The last record is "HR cut " (7 bytes) plus 70000 bytes, 70007 in all, with no CR LF. That
    // number appears in the expected fault.
    write("RACE/20261212090000.txt", bytes + "HR cut " + QByteArray(70000, 'h'));
    ASSERT_EQ(open("RACE"), JVOk);
    QByteArray buff;
    QString file;
    ASSERT_EQ(link.JVRead(buff, 110000, file), 6);
    ASSERT_EQ(link.JVRead(buff, 110000, file), big.size());
    EXPECT_EQ(buff, big);
    ASSERT_EQ(link.JVRead(buff, 110000, file), split.size());
    EXPECT_EQ(buff, split);
    for (int i = 0; i < 3000; ++i) {
        ASSERT_EQ(link.JVRead(buff, 110000, file), 64) << i;
        ASSERT_EQ(buff, "SE" + QByteArray::number(i).rightJustified(60, '0') + "\r\n");
    }
    EXPECT_EQ(link.JVRead(buff, 110000, file), JVFileBroken);
    ASSERT_EQ(link.faults().size(), 1);
    EXPECT_EQ(link.faults()[0],
              "RACE/20261212090000.txt: 最後のレコードが途中で切れているため（70007バイト）、ここで読み込みを止めました");
}

TEST_F(RecordFolder_, AFileThatCannotBeReadStopsTheRead)
{
    write("RACE/20261212090000.txt", rec("RA 1"));
    write("RACE/20261212100000.txt", rec("RA 2"));
    ASSERT_EQ(open("RACE"), JVOk);
    // The open has already listed this file. Removing it now makes it fail partway through the
    // read: the first file is served with its end marker, and then the read stops.
    QFile::remove(records.path() + "/RACE/20261212100000.txt");
    const Read r = readAll();
    EXPECT_EQ(r.items, QStringList({"RA 1", "|"}));
    EXPECT_EQ(r.last, JVFileBroken);
    ASSERT_EQ(link.faults().size(), 1);
    EXPECT_TRUE(link.faults()[0].startsWith("RACE/20261212100000.txt: "));
}

TEST_F(RecordFolder_, AFileWithoutAFourteenDigitStampIsNotServed)
{
    write("RACE/2026121209.txt", rec("RA short stamp"));
    write("RACE/week.txt", rec("RA no stamp"));
    write("RACE/20261212090000-ok.txt", rec("RA ok"));
    // Only the -ok file has a 14-digit stamp, so readCount is 1. Two faults are recorded for the
    // three files left out, so not every file left out counts as a fault.
    write("RACE/notes.md", "not a record file");
    ASSERT_EQ(open("RACE"), JVOk);
    EXPECT_EQ(readCount, 1);
    EXPECT_EQ(readAll().items, QStringList({"RA ok", "|"}));
    EXPECT_EQ(link.faults().size(), 2);
}

// A name whose bytes are no text of the system's encoding names no file the service can
// open: it is told as a fault and the other files are served.
TEST_F(RecordFolder_, AFileWhoseNameCannotBeReadIsNotServed)
{
    write("RACE/20261212090000-ok.txt", rec("RA ok"));
    // The name is built as raw bytes with 0xff, so the file is created through POSIX open rather
    // than through a QString path.
    const QByteArray raw = QFile::encodeName(records.path()) + "/RACE/20261212100000-\xff.txt";
    QFile bad;
    const int fd = ::open(raw.constData(), O_CREAT | O_WRONLY, 0600);
    ASSERT_GE(fd, 0);
    // QFile takes over the descriptor and closes it along with the file.
    ASSERT_TRUE(bad.open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle));
    bad.write(rec("RA unreadable name"));
    bad.close();
    ASSERT_EQ(open("RACE"), JVOk);
    EXPECT_EQ(readCount, 1);
    EXPECT_EQ(readAll().items, QStringList({"RA ok", "|"}));
    ASSERT_EQ(link.faults().size(), 1);
    EXPECT_TRUE(link.faults()[0].endsWith("ファイル名を文字として読めないため、読み込みません")) << qPrintable(link.faults()[0]);
    EXPECT_TRUE(link.faults()[0].startsWith("RACE/20261212100000-")) << qPrintable(link.faults()[0]);
    ::unlink(raw.constData());
}

TEST_F(RecordFolder_, RecordsLongerThanTheBufferAreCutToIt)
{
    write("RACE/20261212090000.txt", rec("WH 0123456789"));
    ASSERT_EQ(open("RACE"), JVOk);
    QByteArray buff;
    QString file;
    // A buffer size of 5 hands over only the first 5 bytes and returns 5; the CR LF is cut off as
    // well.
    EXPECT_EQ(link.JVRead(buff, 5, file), 5);
    EXPECT_EQ(buff, "WH 01");
}

TEST_F(RecordFolder_, RealTimeDataOfARaceOrADay)
{
    write("rt/0B30/202612130511.txt", rec("O1 odds") + rec("O2 odds"));
    write("rt/0B12/20261213.txt", rec("HR pay"));
    write("rt/0B14/20261213.txt", rec("WE going"));
    struct Case { const char* kind; const char* key; int want; QStringList items; };
    // 0B30 is keyed by a 12-digit race key, and 0B12 and 0B14 by an 8-digit day. A missing kind
    // folder gives JVSourceEmpty, while a day without a file gives JVNoData. A key of the wrong
    // form, or an unknown kind, is refused.
    const Case cases[] = {
        {"0B30", "202612130511", JVOk, {"O1 odds", "O2 odds", "|"}},
        {"0B12", "20261213", JVOk, {"HR pay", "|"}},
        {"0B11", "20261213", JVSourceEmpty, {}},   // no body weights of any day
        {"0B14", "20261214", JVNoData, {}},
        {"0B30", "20261213", JVBadParameter, {}},
        {"0B12", "202612130511", JVBadParameter, {}},
        {"0B12", "../../x", JVBadParameter, {}},
        {"0B99", "20261213", JVBadParameter, {}},
    };
    // The second pass must give the same answers, which shows that JVClose resets the link after
    // both successful and refused opens.
    for (int pass = 1; pass <= 2; ++pass) {
        for (const Case& c : cases) {
            SCOPED_TRACE(QString("%1 %2, pass %3").arg(c.kind, c.key).arg(pass).toStdString());
            ASSERT_EQ(link.JVRealTimeOpen(c.kind, c.key), c.want);
            if (c.want == JVOk) {
                const Read r = readAll();
                EXPECT_EQ(r.items, c.items);
                EXPECT_EQ(r.last, JVEnd);
            }
            EXPECT_EQ(link.JVClose(), JVOk);
        }
    }
}

TEST_F(RecordFolder_, TheFolderIsASettingChosenInTheSettingsDialog)
{
    // With the setting removed, RecordFolder falls back to the sample folder under the program
    // folder.
    DeleteSetting("JVData", "RecordFolder");
    EXPECT_EQ(RecordFolder(), ProgramFolder() + "/sample");

    std::optional<QString> answer;
    QString askedWith;
    // The callback receives the current folder. Its answer is the folder chosen, or nullopt for a
    // cancel, which keeps the setting and still returns JVOk.
    RecordFolderLink withDialog([&](const QString& current) {
        askedWith = current;
        return answer;
    });
    answer = records.path();
    EXPECT_EQ(withDialog.JVSettingsDialog(), JVOk);
    EXPECT_EQ(askedWith, ProgramFolder() + "/sample");
    EXPECT_EQ(RecordFolder(), records.path());

    answer = records.path() + "/missing";
    EXPECT_EQ(withDialog.JVSettingsDialog(), JVSettingsFailed);
    EXPECT_EQ(RecordFolder(), records.path()) << "a folder that does not exist is not kept";

    answer = std::nullopt;
    EXPECT_EQ(withDialog.JVSettingsDialog(), JVOk) << "cancelled";
    EXPECT_EQ(RecordFolder(), records.path());

    // A link built without a callback has no way to ask anyone, so the settings dialog fails.
    EXPECT_EQ(RecordFolderLink().JVSettingsDialog(), JVSettingsFailed) << "nobody to ask";
}

// A relative folder, typed or found in the settings file, names a place under the program
// folder whatever folder the program was started from; a folder under the program folder,
// however it is chosen, is stored relative to it, so that it moves with the program folder.
TEST_F(RecordFolder_, ARelativeFolderIsTakenFromTheProgramFolder)
{
    const QString launch = QDir::currentPath();
    // Moving the working directory to the temp folder means a relative path resolved against the
    // working directory would point to the wrong place.
    QDir::setCurrent(QDir::tempPath());
    QString chosen = "records";
    // chosen is captured by reference, so changing it below changes the next answer.
    RecordFolderLink withDialog([&](const QString&) { return std::optional<QString>(chosen); });
    QDir().mkpath(ProgramFolder() + "/records");
    EXPECT_EQ(withDialog.JVSettingsDialog(), JVOk);
    EXPECT_EQ(RecordFolder(), ProgramFolder() + "/records");
    EXPECT_EQ(GetSetting("JVData", "RecordFolder"), "records");

    // An absolute path under the program folder, with a trailing slash, is stored as the bare
    // relative name "sample".
    chosen = ProgramFolder() + "/sample/";
    QDir().mkpath(chosen);
    EXPECT_EQ(withDialog.JVSettingsDialog(), JVOk);
    EXPECT_EQ(RecordFolder(), ProgramFolder() + "/sample");
    EXPECT_EQ(GetSetting("JVData", "RecordFolder"), "sample");
    QDir::setCurrent(launch);
}

TEST_F(RecordFolder_, RaceVideosAreNotPublished)
{
    EXPECT_EQ(link.JVVideoCheck("202612130511"), JVVideoNotPublic);
    EXPECT_NE(link.JVVideoPlay("202612130511"), JVOk);
}

TEST_F(RecordFolder_, TheSilksPictureIsPaintedByTheProgramsRenderer)
{
    // The renderer reads these globals. After the call, FukuX, FukuY and FukuStr must still hold
    // the values set here.
    FKColor = standardPalette();
    CardBackColor = 0xC8D0D4;
    const QString text = QString::fromUtf8("水色，赤山形一本輪，水色袖");
    const QString file = folder.path() + "/1234.bmp";
    FukuX = 110;
    FukuY = 7;
    FukuStr = "黒";
    MsgBoxScript boxes;
    ASSERT_EQ(link.JVSilksPicture(text, file), JVOk);
    EXPECT_EQ(FukuX, 110);
    EXPECT_EQ(FukuY, 7);
    EXPECT_EQ(FukuStr, "黒");

    // The expected picture is painted by the program's own renderer. Both images are converted to
    // RGB32 so that only pixels are compared, not image formats.
    PictureBox expected(53, 49, CardBackColor);
    FukuStr = text;
    FukuDisp2(expected);
    const QImage saved(file, "BMP");
    ASSERT_EQ(saved.size(), QSize(53, 49));
    EXPECT_EQ(saved.convertToFormat(QImage::Format_RGB32), expected.image().convertToFormat(QImage::Format_RGB32));

    // Each bad text must give JVNoData, leave no file behind, and show no message box, as the
    // prompts check after the loop confirms.
    for (const char* bad : {"", "ななな", "金，銀袖"}) {
        SCOPED_TRACE(bad);
        const QString badFile = folder.path() + "/bad.bmp";
        EXPECT_EQ(link.JVSilksPicture(QString::fromUtf8(bad), badFile), JVNoData);
        EXPECT_FALSE(QFile::exists(badFile));
    }
    EXPECT_TRUE(boxes.prompts().isEmpty());
}
