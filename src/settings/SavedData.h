#pragma once
#include <QString>
#include <QStringList>

// The saved weeks of the saved-data folder brought into line with a new saved-data mode or
// folder: moved, deleted, archived or extracted. Every routine works from SaveDir (the
// stored folder) and the new folder it is given, with DataCn closed.

// The step an apply runs with the saved weeks.
enum SavePendingStep : int {
    SaveNothing = 0,   // only a changed folder moves them
    SaveKill = 1,      // every saved week deleted
    SaveAssyuku = 2,   // databases archived
    SaveKaito = 3,     // archives extracted
};

// The step for the change from the stored mode to the mode chosen last; deleting needs the
// last answer to the deletion question. None when the two modes are equal.
SavePendingStep savedDataStep(int storedMode, int chosenMode, bool deleteAnswered);

// Whether two folder texts name the same place (a final "/", a link, "." parts).
bool sameFolder(const QString& a, const QString& b);

// The saved weeks of a folder, databases or archives ("Data", eight digits and the
// extension ".mdb" or ".lzh"), in name order; nothing for an empty folder text.
QStringList savedWeekFiles(const QString& folder, const QString& extension);

// What a conversion did: the files it could not handle and whether it stopped.
struct SavedDataResult {
    // File names. A step that stopped names last the file that stopped it: what stands in
    // the way in the new folder, or else the file of the old folder it could not handle.
    QStringList failed;
    bool stopped = false; // a week could not be moved, archived or extracted
    // The settings file that did not take the mode and folder (stopped then as well).
    QString settingsFile;
};

// The conversions make every new file first (under its name with ".part"), then put them
// all in their places, and only then remove the old files; a copy within one file system is
// a rename. A conversion that stops (a full disk, a folder or file that cannot be written, a
// damaged archive, a folder in the way, an old folder whose files cannot be removed) removes
// what it made and changes nothing else; it is told with its own first line, the file that
// stopped it and the reason. An old file that cannot be removed once every new one stands
// only stays behind, and is told.

// Moves every saved database and every archive of SaveDir into `newDir`: "次の保存データを
// 移動できません。保存先は変更しません。" when it stops.
SavedDataResult SaveFile_Move(const QString& newDir);
// Deletes the saved weeks that the meeting index lists from SaveDir, and their rows, except
// the rows of weeks whose files could not be deleted; other files of the folder stay. An
// index that cannot be read deletes nothing and stops. LinkCn ends closed, DataCn on the
// current week's database.
SavedDataResult SaveFile_Kill();
// Archives every saved database of SaveDir into `newDir` and then deletes it; a week that is
// only an archive moves into `newDir` as it is (where a whole archive of it stands there
// already, that one stays), so that every week goes along: "圧縮中にエラーが発生しました。
// 処理を中断します！" when it stops.
SavedDataResult SaveFile_Assyuku(const QString& newDir);
// Extracts every archive of SaveDir into `newDir` and then deletes it; a week that has a
// database beside its archive keeps that database, which moves into `newDir`. Every week
// ends a plain database, without a mark of an extraction: "解凍中にエラーが発生しました。
// 処理を中断します！" when it stops.
SavedDataResult SaveFile_Kaito(const QString& newDir);

// DataCn on the current week's database; a database that does not open leaves it closed,
// and is told. While there is none yet (a start-up finishing an earlier conversion puts it
// in place afterwards) DataCn stays closed.
void reopenCurrentWeek();

// A change of the stored saved-data mode and folder, and the step it runs with the saved
// weeks of the old folder (SaveNothing: they move when the folder changes).
struct SavedDataChange {
    int oldMode = 0;
    QString oldDir;
    int newMode = 0;
    QString newDir;
    SavePendingStep step = SaveNothing;
};

// Runs the change from SaveDir (which must be its old folder) and stores the mode and
// folder it leads to, both in one step, into SaveMode, SaveDir and File/SaveKubun, SaveDir.
// Mode 0 keeps the old folder, where the weeks kept stay, unless the weeks were deleted;
// from mode 0 into mode 1 the weeks are extracted (SaveKaito), since copy mode reads no
// archives.
// A step that touches files is written down first in a journal of the data folder, with how
// far it has come (its new files under way, being put in place, all in place), and the
// journal goes once the settings are stored, so that a run cut short is finished at the
// next start: one whose new files all stood only removes the old ones. A stopped step
// stores the old mode and folder, which hold every week as before; weeks that a run cut
// short had renamed into the new folder go back into the old one. (Archive mode instead,
// where a compression of an earlier build left a week in the old folder as an archive
// alone.) The new folder is claimed for this program folder only once the step is done. A settings file that cannot be written stops the change before
// anything moves; one that fails afterwards keeps the journal, so that the next start
// stores what the files hold (SaveMode and SaveDir already name it). Either is told once,
// naming the file. So does a week's database, in either folder, that another program holds
// open (heldDatabaseText): nothing moves, and DataCn ends on the current week's database.
SavedDataResult applySavedDataChange(const SavedDataChange& change);

// At start-up, before a day is opened: a change that a previous run did not finish is run
// again from its old folder, and the user is told once what became of it. Leftover partial
// files of the saved-data folders go, and so do the logs beside saved weeks that were open
// when a run was cut short (settleSavedWeeks). Nothing else when no change was left
// unfinished.
void finishSavedDataChange();
