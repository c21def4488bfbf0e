/*
 * Builds a scratch program folder inside a QTemporaryDir and points the program-folder and
 * settings lookups at it. It does this by copying the template databases and the code table from
 * the build's folder. Every copy goes through copyOrThrow, so a failed copy surfaces as an
 * exception from the constructor or helper. The destructor unsets the program folder and, if the
 * current directory lies inside the scratch folder, returns to the directory recorded at
 * construction.
 */
#include "support/TestProgramFolder.h"

#include "platform/ui/ProgramFolder.h"
#include "platform/ui/Settings.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QFile>

#include <stdexcept>

namespace {

// QFile::copy will not overwrite an existing file, hence the removal first. The copy is then made
// owner read-write so that a template taken from a read-only source can still be written.
void copyOrThrow(const QString& from, const QString& to)
{
    QFile::remove(to);
    if (!QFile::copy(from, to))
        throw std::runtime_error(("cannot copy " + from + " to " + to).toStdString());
    QFile(to).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
}

} // namespace

// startDir_ is captured before anything else changes, so the destructor has the directory to
// return to.
TestProgramFolder::TestProgramFolder() : startDir_(QDir::currentPath())
{
    const QString built = builtProgramFolder();
    QDir(dir_.path()).mkpath("data");
    QDir(dir_.path()).mkpath("settings");
    // A template missing from the build is skipped rather than treated as an error, so the folders
    // are still created.
    for (const char* name : {"DataClr.mdb", "LinkClr.mdb"})
        if (QFile::exists(built + "/data/" + name))
            copyOrThrow(built + "/data/" + name, dataPath(name));
    if (QFile::exists(built + "/CodeTable.csv"))
        copyOrThrow(built + "/CodeTable.csv", dir_.path() + "/CodeTable.csv");
    setProgramFolder(dir_.path());
    setSettingsFolder(dir_.path() + "/settings");
}

TestProgramFolder::~TestProgramFolder()
{
    // An empty path unsets the program folder so that nothing later resolves paths into the
    // deleted directory.
    setProgramFolder({});
    const QString current = QDir::currentPath();
    // Matches the folder itself or any path below it; the added '/' keeps a sibling such as <dir>x
    // from counting as inside.
    if (current == dir_.path() || current.startsWith(dir_.path() + '/'))
        QDir::setCurrent(startDir_);
}

QString TestProgramFolder::makeDataDb(const QString& name) const
{
    // Overwrites any earlier copy of the same name, so each call yields a fresh copy of the empty
    // template.
    copyOrThrow(dataPath("DataClr.mdb"), dataPath(name));
    return dataPath(name);
}

QString TestProgramFolder::makeLinkDb() const
{
    copyOrThrow(dataPath("LinkClr.mdb"), dataPath("Link.mdb"));
    return dataPath("Link.mdb");
}

void TestProgramFolder::copyBuiltFolder(const QString& name) const
{
    const QString built = builtProgramFolder() + "/" + name;
    QDirIterator files(built, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString from = files.next();
        // The part of the source path below the built folder is kept: built/help/a/b.html gives
        // /a/b.html, placed under <dir>/help.
        const QString to = dir_.path() + "/" + name + from.mid(built.size());
        QDir().mkpath(QFileInfo(to).absolutePath());
        copyOrThrow(from, to);
    }
}

QString TestProgramFolder::builtProgramFolder()
{
    // TARVIK_PROGRAM_DIR must be defined as a string literal at compile time.
    return QStringLiteral(TARVIK_PROGRAM_DIR);
}
