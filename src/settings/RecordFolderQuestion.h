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
// reset). Taken when `to` may be read from its beginning: nothing to empty, or emptied;
// Declined when the user keeps the old folder; Failed when a step could not be done (told:
// another program holding the week's database is named, with when the folder is taken).
// At every step the old folder's week and origins stand with their from-times, or are gone
// with their from-times back at the beginning: none is lost unread, none read twice.
enum class FolderTaken { Taken, Declined, Failed };
FolderTaken takeRecordFolder(const QString& to, FolderCame came, const std::function<void(bool weekReset)>& resetWeek);

// At start-up and before a data update: a record folder set in the settings file that is not
// the folder the from-times count in is asked as JV-Link設定 asks; Yes begins it (the week and
// the origins of the old folder emptied), No gives the old folder back. Nothing is asked when
// nothing was read from the old folder (the new one is begun), nor while the new one is not
// there to be read (the read tells that). False when the old week stays and the record folder
// is not the one it was read from (a step failed, told): nothing may be read then, and the
// folder set is asked for again at the next start or update.
bool settleRecordFolder(const std::function<void(bool weekReset)>& resetWeek);
