#pragma once
#include <QString>

#include <functional>

// Flags of PlaySound, values as the program passes them.
constexpr unsigned SND_SYNC = 0x0000;
constexpr unsigned SND_ASYNC = 0x0001;
constexpr unsigned SND_FILENAME = 0x20000;

// Plays a WAV file. With SND_ASYNC it returns at once (a new sound stops the one playing);
// otherwise it returns when the sound has played, and never later than the sound's length
// after the call. Silent, and false, without an audio device or when the file cannot be
// played; a wait for the sound then still takes its length (through Sleep), so that what
// follows the sound keeps its pace.
bool PlaySound(const QString& fileName, unsigned flags);

// The length of a WAV file's sound in milliseconds (its data over its byte rate); 0 for a
// file that is missing or no WAV file.
int soundLength(const QString& fileName);

// Tests hear the sounds through a handler; an empty handler restores the real player.
using PlaySoundHandler = std::function<bool(const QString& fileName, unsigned flags)>;
void setPlaySoundHandler(PlaySoundHandler handler);

// Tests say whether an audio device is present; an empty probe asks the system.
using AudioDeviceProbe = std::function<bool()>;
void setAudioDeviceProbe(AudioDeviceProbe probe);
