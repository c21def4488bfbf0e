#include "changes/basBanusi.h"

#include "platform/text/Text.h"
#include "platform/text/jpTextCompare.h"
#include "platform/ui/MsgBox.h"
#include "support/FukupFile.h"
#include "support/TestProgramFolder.h"

#include <QApplication>
#include <QBuffer>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

QString u8(const char* s)
{
    return QString::fromUtf8(s);
}

// Owners in the order of the file. The first probe of the five records is record 3.
const std::vector<FukupEntry> kOwners = {
    {u8("アオバファーム"), u8("赤，青一本輪")},
    {u8("ミドリ牧場"), u8(" ")},                    // registered without silks
    {u8("ムラサキステーブル"), u8("紫")},
    {u8("ムラサキファーム"), u8("紫，白縦縞")},
    {u8("ムラサキレーシング"), u8("紫，黄袖")},
    {u8("山田太郎"), u8("黒，白山形一文字，黒袖白一本輪")},
};

QStringList entries(const QListWidget& list)
{
    QStringList out;
    for (int i = 0; i < list.count(); ++i)
        out << list.item(i)->text();
    return out;
}

// The owner panel of a window: the owner box, the search button and the list. A click on
// a list entry runs the list search, as the window connects it.
class OwnerPanelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        FukupPath = dir.path() + "/fukup.dat";
        writeFukupFile(FukupPath, kOwners);
        auto* layout = new QVBoxLayout(&panel);
        layout->addWidget(&txtNusi);
        layout->addWidget(&cmdSerch);
        layout->addWidget(&lstNusi);
        QObject::connect(&lstNusi, &QListWidget::itemClicked, [this](QListWidgetItem* item) {
            last = Banusi_ListClick(txtNusi, lstNusi, item->text());
        });
    }

    NusiResult search(const QString& typed)
    {
        txtNusi.setText(typed);
        return Banusi_SerchClick(txtNusi, lstNusi);
    }

    QTemporaryDir dir;
    QWidget panel;
    QLineEdit txtNusi;
    QPushButton cmdSerch{"検索"};
    QListWidget lstNusi;
    NusiResult last = NusiResult::Refused;
};

}  // namespace

TEST_F(OwnerPanelTest, SearchButton)
{
    struct Case {
        const char* name;
        const char* typed;
        NusiResult result;
        const char* silks;   // NusiFuku after the search
        QStringList list;
    };
    const QStringList noData{u8("データなし")};
    const Case cases[] = {
        {"first owner", "アオバファーム", NusiResult::Hit, "赤，青一本輪", {}},
        {"last owner", "山田太郎", NusiResult::Hit, "黒，白山形一文字，黒袖白一本輪", {}},
        {"prefix run from its middle", "ムラサキ", NusiResult::NoHit, "",
         {u8("ムラサキステーブル"), u8("ムラサキファーム"), u8("ムラサキレーシング")}},
        {"prefix of one owner", "アオバ", NusiResult::NoHit, "", {u8("アオバファーム")}},
        {"before every owner", "ぁ", NusiResult::NoHit, "", noData},
        {"after every owner", "龍", NusiResult::NoHit, "", noData},
        {"trailing blank", "山田太郎 ", NusiResult::NoHit, "", noData},
        {"half-width katakana", "ﾑﾗｻｷﾌｧｰﾑ", NusiResult::Hit, "紫，白縦縞", {}},
        {"hiragana", "みどり", NusiResult::NoHit, "", {u8("ミドリ牧場")}},
        {"owner without silks", "ミドリ牧場", NusiResult::NoHit, "", noData},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        lstNusi.addItem("old entry");
        MsgBoxScript boxes;
        EXPECT_EQ(search(u8(c.typed)), c.result);
        EXPECT_EQ(NusiFuku, u8(c.silks));
        EXPECT_EQ(NusiKey, u8(c.typed));
        EXPECT_EQ(entries(lstNusi), c.list);
        EXPECT_TRUE(boxes.prompts().isEmpty());
    }
}

TEST_F(OwnerPanelTest, AnEmptyFileHasNoData)
{
    writeFukupFile(FukupPath, {});
    EXPECT_EQ(search(u8("ムラサキ")), NusiResult::NoHit);
    EXPECT_EQ(entries(lstNusi), QStringList{u8("データなし")});
}

TEST_F(OwnerPanelTest, EmptyBoxAndMissingFileAreRefused)
{
    panel.show();
    QApplication::setActiveWindow(&panel);
    cmdSerch.setFocus();
    lstNusi.addItem("kept");
    {
        MsgBoxScript boxes;
        EXPECT_EQ(search(u8(" 　")), NusiResult::Refused);
        EXPECT_EQ(boxes.prompts(), QStringList{u8("馬主を入力して下さい！")});
        EXPECT_EQ(boxes.flags().front(), vbOKOnly);
        EXPECT_TRUE(txtNusi.hasFocus());
    }
    QFile::remove(FukupPath);
    for (bool fromList : {false, true}) {
        SCOPED_TRACE(fromList ? "list" : "button");
        MsgBoxScript boxes;
        NusiFuku = "kept";
        const NusiResult result = fromList ? Banusi_ListClick(txtNusi, lstNusi, u8("アオバファーム"))
                                           : search(u8("アオバファーム"));
        EXPECT_EQ(result, NusiResult::Refused);
        EXPECT_EQ(boxes.prompts(), QStringList{u8("勝負服データがありません！")});
        EXPECT_EQ(boxes.flags().front(), vbCritical);
        EXPECT_EQ(entries(lstNusi), QStringList{"kept"});
        EXPECT_EQ(NusiFuku, "kept");
        EXPECT_EQ(txtNusi.text(), u8("アオバファーム"));
    }
}

TEST_F(OwnerPanelTest, ListClickSearchesTheEntryExactly)
{
    panel.show();
    search(u8("ムラサキ"));
    ASSERT_EQ(lstNusi.count(), 3);

    QListWidgetItem* item = lstNusi.item(1);
    emit lstNusi.itemClicked(item);
    EXPECT_EQ(last, NusiResult::Hit);
    EXPECT_EQ(txtNusi.text(), u8("ムラサキファーム"));
    EXPECT_EQ(NusiFuku, u8("紫，白縦縞"));
    EXPECT_EQ(lstNusi.count(), 0);
    EXPECT_FALSE(NusiExactOnly);

    // A prefix of a listed owner finds nothing from the list: only an exact hit counts.
    EXPECT_EQ(Banusi_ListClick(txtNusi, lstNusi, u8("ムラサキ")), NusiResult::NoHit);
    EXPECT_EQ(lstNusi.count(), 0);

    search(u8("龍"));
    emit lstNusi.itemClicked(lstNusi.item(0));
    EXPECT_EQ(last, NusiResult::NoHit);
    EXPECT_EQ(txtNusi.text(), u8("データなし"));
    EXPECT_EQ(NusiFuku, "");
    EXPECT_EQ(lstNusi.count(), 0);
}

namespace {

// Searches an in-memory file of the owners (silks "赤") for the key.
QStringList searchIn(const std::vector<const char*>& owners, const char* key, bool partialTail = false)
{
    QByteArray bytes;
    for (const char* o : owners)
        bytes += fukupRecord({u8(o), u8("赤")});
    if (partialTail)
        bytes += fukupRecord({u8("Ｅ４"), u8("青")}).left(40);
    QBuffer file(&bytes);
    file.open(QIODevice::ReadOnly);
    QStringList run;
    NusiKey = u8(key);
    Banusi_Search(file, run);
    return run;
}

}  // namespace

TEST(BanusiSearch, TheProbeDecidesHitAgainstList)
{
    // Four records: the first probe is half of 0 + 5, record 2 (the even neighbour), the
    // exact name.
    EXPECT_TRUE(searchIn({"Ａ", "Ｂ", "Ｂ１", "Ｃ"}, "Ｂ").isEmpty());
    EXPECT_EQ(NusiFuku, u8("赤"));
    // Five records: the first probe is record 3, a longer name; the run is listed from its
    // start, the exact name heading it, and there is no hit.
    EXPECT_EQ(searchIn({"Ａ", "Ｂ", "Ｂ１", "Ｃ", "Ｄ"}, "Ｂ"), (QStringList{u8("Ｂ"), u8("Ｂ１")}));
    EXPECT_EQ(NusiFuku, "");
    // A run reaching the last record ends there; a trailing part of a record, though its name
    // would continue the run, is not read.
    EXPECT_EQ(searchIn({"Ａ", "Ｂ", "Ｃ", "Ｄ", "Ｅ１", "Ｅ２", "Ｅ３"}, "Ｅ", true),
              (QStringList{u8("Ｅ１"), u8("Ｅ２"), u8("Ｅ３")}));
    // A run reaching the first record starts there.
    EXPECT_EQ(searchIn({"Ａ１", "Ａ２", "Ａ３", "Ｂ"}, "ａ"), (QStringList{u8("Ａ１"), u8("Ａ２"), u8("Ａ３")}));
    // One record.
    EXPECT_TRUE(searchIn({"Ａ"}, "Ａ").isEmpty());
    EXPECT_EQ(NusiFuku, u8("赤"));
    EXPECT_TRUE(searchIn({"Ａ"}, "Ｂ").isEmpty());
    EXPECT_EQ(NusiFuku, "");
}

TEST(BanusiSearch, FindsFirstMiddleAndLastOfTwentyThousand)
{
    QTemporaryDir dir;
    const std::vector<FukupEntry> owners = fictionalOwners(20000);
    ASSERT_EQ(owners.size(), 20000u);
    FukupPath = dir.path() + "/fukup.dat";
    writeFukupFile(FukupPath, owners);
    QFile file(FukupPath);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    for (std::size_t i : {std::size_t{0}, owners.size() / 2, owners.size() - 1}) {
        SCOPED_TRACE(owners[i].owner.toStdString());
        NusiKey = owners[i].owner;
        NusiExactOnly = true;
        QStringList run;
        Banusi_Search(file, run);
        NusiExactOnly = false;
        EXPECT_EQ(NusiFuku, owners[i].silks);
    }
}

TEST(BanusiSearch, ShippedFileIsSortedAndFindsEveryOwner)
{
    FukupPath = TestProgramFolder::builtProgramFolder() + "/data/fukup.dat";
    QFile file(FukupPath);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    ASSERT_EQ(bytes.size() % kFukupRecordSize, 0);
    ASSERT_GT(bytes.size() / kFukupRecordSize, 1000);
    QString previous;
    for (qsizetype at = 0; at < bytes.size(); at += kFukupRecordSize) {
        const QString owner = fromCp932(bytes.mid(at, kFukupFieldSize)).trimmed();
        const QString silks = fromCp932(bytes.mid(at + kFukupFieldSize, kFukupFieldSize)).trimmed();
        SCOPED_TRACE(owner.toStdString());
        EXPECT_LT(jpTextCompare(previous, owner), 0);
        EXPECT_EQ(bytes.mid(at + 77, 2), "\r\n");
        NusiKey = owner;
        NusiExactOnly = true;
        QStringList run;
        Banusi_Search(file, run);
        NusiExactOnly = false;
        ASSERT_FALSE(silks.isEmpty());
        ASSERT_EQ(NusiFuku, silks);
        previous = owner;
    }
}
