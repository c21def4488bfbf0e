#pragma once
#include <QString>

#include <functional>

// A record folder about to be read from its beginning while the current week or the origins
// hold data read from another one. What was read from the old folder goes with the user's
// answer (the week emptied as the data recovery empties it, the entries typed this week with
// it, the origins), so that the two folders' records never stand side by side; the weeks
// saved from the old folder stay, and open where the new folder holds no day of theirs.

// How the folder came: chosen in JV-Link設定, or found set in the settings file (changed while
// the program was closed).
enum class FolderCame { Chosen, Found };

// Tells what follows a change to `to` and, when something was read from another folder,
// asks; `resetWeek` empties the main window once the week is emptied (true: the week was
// reset). True when `to` may be read from its beginning: nothing to empty, or emptied. False
// when the user keeps the old folder, or a step failed (told).
bool takeRecordFolder(const QString& to, FolderCame came, const std::function<void(bool weekReset)>& resetWeek);
