#include "platform/ui/Sound.h"

#include <QAudioDevice>
#include <QCoreApplication>
#include <QEventLoop>
#include <QFileInfo>
#include <QMediaDevices>
#include <QPointer>
#include <QSoundEffect>
#include <QTimer>
#include <QUrl>

namespace {

// Bounds of the waits for a sound to load and to play, so a stuck device never hangs a window.
constexpr int kLoadLimitMs = 3000;
constexpr int kPlayLimitMs = 10000;

PlaySoundHandler& handler()
{
    static PlaySoundHandler h;
    return h;
}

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
    if (QMediaDevices::defaultAudioOutput().isNull() || !QFileInfo(fileName).isFile())
        return false;
    if (playing())
        playing()->stop();

    auto* effect = new QSoundEffect(QCoreApplication::instance());
    effect->setSource(QUrl::fromLocalFile(fileName));
    waitFor(effect, [effect] { return effect->status() != QSoundEffect::Loading
                                      && effect->status() != QSoundEffect::Null; }, kLoadLimitMs);
    if (effect->status() != QSoundEffect::Ready) {
        effect->deleteLater();
        return false;
    }
    playing() = effect;
    QObject::connect(effect, &QSoundEffect::playingChanged, effect, [effect] {
        if (!effect->isPlaying())
            effect->deleteLater();
    });
    effect->play();
    if ((flags & SND_ASYNC) == 0)
        waitFor(effect, [effect] { return !effect->isPlaying(); }, kPlayLimitMs);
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
