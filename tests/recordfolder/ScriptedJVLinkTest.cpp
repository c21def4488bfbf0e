// The scripted service of the download tests: answers in script order, then as a quiet
// service, and every call recorded.
#include "support/ScriptedJVLink.h"

#include <gtest/gtest.h>

TEST(ScriptedJVLink, AnswersFromItsScriptThenQuietly)
{
    ScriptedJVLink link;
    // Each scripted answer goes to the next call of its kind, in the order written. The open's
    // answer also fills its three out-parameters. `record` queues a read that hands back data and
    // a file name.
    link.init(-1).init(JVOk).open(JVOk, 3, 2, "20261212090000").status(0).read(JVDownloading)
        .record("RA1\r\n", "RACE/a.txt").read(JVEndOfFile).read(JVNotOpened).close(-9);

    EXPECT_EQ(link.JVInit("SID"), -1);
    EXPECT_EQ(link.JVInit("SID"), JVOk);
    int readCount = 0, downloadCount = 0;
    QString stamp;
    EXPECT_EQ(link.JVOpen("RACERCVN", "00000000000000", 2, readCount, downloadCount, stamp), JVOk);
    EXPECT_EQ(readCount, 3);
    EXPECT_EQ(downloadCount, 2);
    EXPECT_EQ(stamp, "20261212090000");
    EXPECT_EQ(link.JVStatus(), 0);
    // Once the status answers run out, JVStatus answers with the download count of the open, 2
    // here.
    EXPECT_EQ(link.JVStatus(), 2) << "used up: the download count of the open";

    QByteArray buff;
    QString file;
    EXPECT_EQ(link.JVRead(buff, 110000, file), JVDownloading);
    // A buffer size of 3 cuts "RA1\r\n" to "RA1", and the call returns that length.
    EXPECT_EQ(link.JVRead(buff, 3, file), 3) << "cut to the buffer";
    EXPECT_EQ(buff, "RA1");
    EXPECT_EQ(file, "RACE/a.txt");
    EXPECT_EQ(link.JVRead(buff, 110000, file), JVEndOfFile);
    EXPECT_EQ(link.JVRead(buff, 110000, file), JVNotOpened);
    // With the read answers used up, JVRead returns JVEnd. Close then returns JVOk and
    // JVRealTimeOpen returns JVNoData.
    EXPECT_EQ(link.JVRead(buff, 110000, file), JVEnd);
    EXPECT_EQ(link.JVClose(), -9);
    EXPECT_EQ(link.JVClose(), JVOk);
    EXPECT_EQ(link.JVRealTimeOpen("0B12", "20261213"), JVNoData);
    EXPECT_TRUE(link.scriptUsedUp());

    // All five JVRead calls are recorded, including the one made after the script ran out.
    EXPECT_EQ(link.count(JVReadId), 5);
    // calls() keeps every call in order with its arguments as text. Index 2 is the open after the
    // two inits, and its number argument is kept as "2".
    const auto& open = link.calls()[2];
    EXPECT_EQ(open.id, JVOpenId);
    EXPECT_EQ(open.args, QStringList({"RACERCVN", "00000000000000", "2"}));
    EXPECT_EQ(link.calls().back().args, QStringList({"0B12", "20261213"}));
}
