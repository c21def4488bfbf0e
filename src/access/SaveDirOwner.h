#pragma once
#include <QString>

// A saved-data folder serves one program folder. The first program folder that saves into
// it records itself there: the hidden file .Tarvik3-owner holds its path and the identity
// it keeps in its own data/.Tarvik3-id, which goes with it when it is moved or renamed. The
// data folder of a program folder serves that program folder without a record. No other
// program folder writes anything there (a week, a mark, a part of a file), nor converts,
// moves or deletes a week there.

// The program folder that `folder` serves; empty when none is known.
QString saveDirOwner(const QString& folder);

// Whether `folder` serves a program folder other than this one (ProgramFolder()). The record
// names this one when it holds this folder's path (a record of an earlier build without an
// identity, or one whose identity this folder has lost, takes this folder's identity), or
// when it holds its identity and no program folder stands at the path recorded (this folder
// was moved or renamed: the record takes its new path).
bool servesOtherProgram(const QString& folder);

// Records this program folder as the one that `folder` serves, unless one is known already.
// False when `folder` serves another program folder; a record or an identity that cannot be
// written leaves the folder unclaimed (the step that saves there then fails on its own files).
bool claimSaveDir(const QString& folder);

// What the user is told when a step of this program folder would touch the weeks of
// `folder`, which serves another one: that program folder named.
QString otherProgramText(const QString& folder);
// The same, for a step that goes on without the weeks of `folder`: they stay where they are.
QString othersWeeksStayText(const QString& folder);
