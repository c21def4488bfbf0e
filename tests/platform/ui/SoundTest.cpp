#include "platform/ui/Sleep.h"
#include "platform/ui/Sound.h"
#include "support/TestProgramFolder.h"

#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <vector>

namespace {

QByteArray le(quint32 value, int bytes)
{
    QByteArray b(bytes, '\0');
    for (int i = 0; i < bytes; ++i)
        b[i] = static_cast<char>(value >> (8 * i));
    return b;
}

// A PCM WAV file of `dataBytes` of silence, with an extra chunk before the data when asked.
QByteArray wav(quint32 rate, int channels, int bits, quint32 dataBytes, bool listChunk = false)
{
    const int block = channels * bits / 8;
    QByteArray fmt = le(1, 2) + le(channels, 2) + le(rate, 4) + le(rate * block, 4) + le(block, 2) + le(bits, 2);
    QByteArray body = "WAVE" + QByteArray("fmt ") + le(fmt.size(), 4) + fmt;
    if (listChunk)
        body += "LIST" + le(3, 4) + "abc" + QByteArray(1, '\0');
    body += "data" + le(dataBytes, 4) + QByteArray(dataBytes, '\0');
    return "RIFF" + le(body.size(), 4) + body;
}

QString written(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes)
{
    QFile f(dir.filePath(name));
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
    return f.fileName();
}

} // namespace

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

TEST(Sounds, TheLengthOfASoundIsItsDataOverItsByteRate)
{
    QTemporaryDir dir;
    struct Case {
        const char* name;
        QByteArray bytes;
        int ms;
    };
    const Case cases[] = {
        {"8 kHz mono 8-bit, 1 s", wav(8000, 1, 8, 8000), 1000},
        {"22.05 kHz mono 16-bit, 0.86 s", wav(22050, 1, 16, 37926), 860},
        {"44.1 kHz stereo 16-bit, 0.5 s, a chunk before the data", wav(44100, 2, 16, 88200, true), 500},
        {"no data chunk", wav(8000, 1, 8, 8000).left(36), 0},
        {"no sound", "not a sound", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(soundLength(written(dir, "s.wav", c.bytes)), c.ms);
    }
    EXPECT_EQ(soundLength(dir.filePath("missing.wav")), 0);
    EXPECT_GT(soundLength(TestProgramFolder::builtProgramFolder() + "/gate.wav"), 0);
}

// Without a device a sound waited for still takes its length, asked of the program's wait;
// one played in the background, or one that cannot be played, takes none.
TEST(Sounds, WithoutADeviceAWaitedSoundTakesItsLength)
{
    QTemporaryDir dir;
    const QString second = written(dir, "second.wav", wav(8000, 1, 8, 8000));
    const QString bad = written(dir, "bad.wav", "not a sound");
    std::vector<int> waits;
    setSleepHandler([&](int ms) { waits.push_back(ms); });
    setAudioDeviceProbe([] { return false; });
    EXPECT_FALSE(PlaySound(second, SND_SYNC));
    EXPECT_FALSE(PlaySound(second, SND_FILENAME | SND_ASYNC));
    EXPECT_FALSE(PlaySound(bad, SND_SYNC));
    EXPECT_FALSE(PlaySound(dir.filePath("missing.wav"), SND_SYNC));
    setAudioDeviceProbe({});
    setSleepHandler({});
    ASSERT_EQ(waits.size(), 1u);
    EXPECT_GT(waits[0], 900);   // the rest of its second, however long the call took to start
    EXPECT_LE(waits[0], 1000);
}
