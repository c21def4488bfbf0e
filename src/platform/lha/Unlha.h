#pragma once
#include <QString>
#include <QStringList>

// Results of Unlha: 0 for success, else the code of the failure.
enum UnlhaResult : int {
    UnlhaOk = 0,
    UnlhaFileCrc = 0x800C,        // a member's data do not match its header
    UnlhaNotExist = 0x800F,       // a file to add, or a member named for extraction, is missing
    UnlhaMakeDirectory = 0x8012,  // the extraction folder cannot be made
    UnlhaCannotWrite = 0x8013,    // a file cannot be written
    UnlhaArcFileOpen = 0x8018,    // the archive cannot be opened
    UnlhaNotArcFile = 0x8019,     // the file is no LHA archive
    UnlhaCommandName = 0x801C,    // unknown command or malformed command line
};

// The archiver, called with a command line whose paths are in double quotes:
//   e [-c] [-y] archive folder/ [member...]
//       extracts the members (every member when none is named) into the folder, under
//       their names without stored folders, readable and writable by the user alone,
//       replacing files (and links) of the same name; a member is written beside its file
//       and takes its place only once its data have matched their CRC, and the folder is
//       made only for a member to write. When a
//       member to extract has a name that is no plain file name of the folder, nothing is
//       written and the result is UnlhaCannotWrite
//   a archive file...
//       adds the files under their names without folder, stored as they are (-lh0-),
//       replacing members of the same name; the new archive (the user's alone) is written beside the old
//       one and read back before it takes its place, so a failure leaves it as it was
// `output` receives one line per member handled, then the failure if there is one.
int Unlha(const QString& commandLine, QString* output = nullptr);

// The same two commands with their paths as arguments, for callers that hold the paths
// themselves: no quoting, so any file name can be given.
// Extracts the members named (every member when none is) into the folder, as "e -cy".
int UnlhaExtract(const QString& archive, const QString& folder, const QStringList& members = {},
                 QString* output = nullptr);
// Extracts the member `member` (stored without folder) into the file `file`, written beside
// it and renamed over it once its data have matched their CRC, as "e -cy" writes a member.
int UnlhaExtractMember(const QString& archive, const QString& member, const QString& file,
                       QString* output = nullptr);
// Adds the files to the archive, as "a".
int UnlhaAdd(const QString& archive, const QStringList& files, QString* output = nullptr);

// Whether the archive holds the file whole: a member under the file's name (no stored
// folder) whose data match their CRC, with the file's length and CRC. False for an archive
// that cannot be read and for a file that cannot be read.
bool archiveHoldsFile(const QString& archive, const QString& file);
// Whether the archive holds a member of that name (no stored folder) whose data match
// their CRC.
bool archiveHoldsWhole(const QString& archive, const QString& name);
