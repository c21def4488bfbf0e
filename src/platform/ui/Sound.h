#pragma once
#include <QString>

#include <functional>

// Flags of PlaySound, values as the program passes them.
constexpr unsigned SND_SYNC = 0x0000;
constexpr unsigned SND_ASYNC = 0x0001;
constexpr unsigned SND_FILENAME = 0x20000;

// Plays a WAV file. With SND_ASYNC it returns at once (a new sound stops the one playing);
// otherwise it returns when the sound has played. Silent, and false, without an audio
// device or when the file cannot be played.
bool PlaySound(const QString& fileName, unsigned flags);

// Tests hear the sounds through a handler; an empty handler restores the real player.
using PlaySoundHandler = std::function<bool(const QString& fileName, unsigned flags)>;
void setPlaySoundHandler(PlaySoundHandler handler);
