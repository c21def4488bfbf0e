/*
 * Plays WAV files with QSoundEffect, or hands them to a test handler when one is set. soundLength
 * reads the RIFF chunks itself, and a deadline built from that length bounds both loading and
 * playing. When nothing can be played, a waiting caller still sleeps out the rest of the deadline.
 * The effect started last is kept in a guarded pointer so the next call can stop it, and each
 * effect deletes itself once it stops playing.
 */
#include "platform/ui/Sound.h"

#include "platform/ui/Sleep.h"

#include <QAudioDevice>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QEventLoop>
#include <QFileInfo>
#include <QMediaDevices>
#include <QPointer>
#include <QSoundEffect>
#include <QTimer>
#include <QUrl>

namespace {

// Bound of the wait for a sound played in the background to load, so a stuck device never
// hangs a window. A sound waited for is bounded by its own length.
constexpr int kLoadLimitMs = 3000;

PlaySoundHandler& handler()
{
    static PlaySoundHandler h;
    return h;
}

AudioDeviceProbe& deviceProbe()
{
    static AudioDeviceProbe p;
    return p;
}

bool audioDevicePresent()
{
    if (deviceProbe())
        return deviceProbe()();
    return !QMediaDevices::defaultAudioOutput().isNull();
}

// Reads `size` bytes from `at` as a little-endian number, taking the highest byte first into the
// shift: bytes 44 AC 00 00 give 44100. The caller checks the bounds.
quint32 littleEndian(const QByteArray& bytes, qsizetype at, int size)
{
    quint32 value = 0;
    for (int i = size - 1; i >= 0; --i)
        value = (value << 8) | static_cast<unsigned char>(bytes.at(at + i));
    return value;
}

// A QPointer, so it reads null once its effect has deleted itself after playing.
QPointer<QSoundEffect>& playing()
{
    static QPointer<QSoundEffect> effect;
    return effect;
}

// Runs an event loop until `done` holds or the limit passes.
template <typename Done>
void waitFor(QSoundEffect* effect, Done done, int limitMs)
{
    if (done())
        return;
    QEventLoop loop;
    QTimer limit;
    limit.setSingleShot(true);
    QObject::connect(&limit, &QTimer::timeout, &loop, &QEventLoop::quit);
    QObject::connect(effect, &QSoundEffect::statusChanged, &loop, [&] { if (done()) loop.quit(); });
    QObject::connect(effect, &QSoundEffect::playingChanged, &loop, [&] { if (done()) loop.quit(); });
    limit.start(limitMs);
    loop.exec();
}

bool playForReal(const QString& fileName, unsigned flags)
{
    const bool wait = (flags & SND_ASYNC) == 0;
    const int length = soundLength(fileName);
    // A sound waited for ends when it would have ended, heard or not.
    const QDeadlineTimer end(wait ? length : kLoadLimitMs);
    // A waited sound sleeps out whatever is left of its length before reporting failure; an
    // asynchronous call returns at once.
    auto silent = [&] {
        if (wait)
            Sleep(static_cast<int>(end.remainingTime()));
        return false;
    };
    if (length == 0 || !audioDevicePresent())
        return silent();
    // Stops the previous sound; that effect then deletes itself through its own playingChanged
    // connection.
    if (playing())
        playing()->stop();

    auto* effect = new QSoundEffect(QCoreApplication::instance());
    effect->setSource(QUrl::fromLocalFile(fileName));
    // Loading is bounded by the deadline's remaining time: the sound's length for a waited sound,
    // 3000 ms in the background.
    waitFor(effect, [effect] { return effect->status() != QSoundEffect::Loading
                                      && effect->status() != QSoundEffect::Null; }, static_cast<int>(end.remainingTime()));
    // An error, or a load still pending when the time ran out, counts as unplayable.
    if (effect->status() != QSoundEffect::Ready) {
        effect->deleteLater();
        return silent();
    }
    playing() = effect;
    QObject::connect(effect, &QSoundEffect::playingChanged, effect, [effect] {
        if (!effect->isPlaying())
            effect->deleteLater();
    });
    effect->play();
    if (wait)
        waitFor(effect, [effect] { return !effect->isPlaying(); }, static_cast<int>(end.remainingTime()));
    return true;
}

} // namespace

bool PlaySound(const QString& fileName, unsigned flags)
{
    if (handler())
        return handler()(fileName, flags);
    return playForReal(fileName, flags);
}

void setPlaySoundHandler(PlaySoundHandler h)
{
    handler() = std::move(h);
}

int soundLength(const QString& fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray wav = file.readAll();
    if (wav.size() < 12 || !wav.startsWith("RIFF") || wav.mid(8, 4) != "WAVE")
        return 0;
    quint32 byteRate = 0;
    for (qsizetype at = 12; at + 8 <= wav.size();) {
        const QByteArray id = wav.mid(at, 4);
        const quint32 size = littleEndian(wav, at + 4, 4);
        if (id == "fmt " && size >= 12 && at + 20 <= wav.size())
            byteRate = littleEndian(wav, at + 16, 4);
        // Rounded to the nearest millisecond: 88200 data bytes at 44100 bytes a second give
        // (88200000 + 22050) / 44100 = 2000. A data chunk ahead of any fmt chunk gives 0.
        if (id == "data")
            return byteRate == 0 ? 0 : static_cast<int>((quint64(size) * 1000 + byteRate / 2) / byteRate);
        // A chunk of odd size carries one pad byte, which the next chunk's offset skips.
        at += 8 + qsizetype(size) + (size & 1);
    }
    return 0;
}

void setAudioDeviceProbe(AudioDeviceProbe probe)
{
    deviceProbe() = std::move(probe);
}
