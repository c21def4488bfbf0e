#include "platform/ui/Sound.h"
#include "support/TestProgramFolder.h"

#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// The build writes the sounds beside the executable: each a PCM WAV that a player reads.
TEST(Sounds, TheProgramsSoundsAreShortWavFiles)
{
    const QString folder = TestProgramFolder::builtProgramFolder();
    for (const char* name : {"pinpon.wav", "boo.wav", "gate.wav"}) {
        SCOPED_TRACE(name);
        QFile f(folder + "/" + name);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray head = f.read(44);
        ASSERT_EQ(head.size(), 44);
        EXPECT_EQ(head.left(4), "RIFF");
        EXPECT_EQ(head.mid(8, 8), "WAVEfmt ");
        EXPECT_EQ(head.mid(36, 4), "data");
        const auto dataBytes = static_cast<quint32>(static_cast<quint8>(head[40]))
                               | static_cast<quint32>(static_cast<quint8>(head[41])) << 8
                               | static_cast<quint32>(static_cast<quint8>(head[42])) << 16;
        EXPECT_EQ(dataBytes + 44, static_cast<quint32>(f.size()));
        const double seconds = dataBytes / (22050.0 * 2);
        EXPECT_GT(seconds, 0.2);
        EXPECT_LT(seconds, 2.0);
    }
}

TEST(Sounds, AHandlerHearsWhatIsPlayed)
{
    QStringList heard;
    setPlaySoundHandler([&](const QString& file, unsigned flags) {
        heard << QString("%1 %2").arg(file).arg(flags, 0, 16);
        return true;
    });
    PlaySound("a/pinpon.wav", SND_FILENAME | SND_ASYNC);
    PlaySound("a/gate.wav", SND_SYNC);
    setPlaySoundHandler({});
    EXPECT_EQ(heard, QStringList({"a/pinpon.wav 20001", "a/gate.wav 0"}));
}

// A file that is not there, or is no sound, is silent and returns at once, with or without a device.
TEST(Sounds, AFileThatCannotPlayIsSilent)
{
    QTemporaryDir dir;
    QFile bad(dir.filePath("bad.wav"));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("not a sound");
    bad.close();
    EXPECT_FALSE(PlaySound(dir.filePath("missing.wav"), SND_SYNC));
    EXPECT_FALSE(PlaySound(dir.filePath("bad.wav"), SND_SYNC));
}
