#pragma once
#include <QString>
#include <QTemporaryDir>

// A program folder of the test's own in a temporary directory: data/ with the empty
// templates DataClr.mdb and LinkClr.mdb, CodeTable.csv, and a settings store of its own.
// While it lives, ProgramFolder() and the settings store point into it. Start-up makes the
// program folder the current directory; when the folder goes, the directory current before
// it is current again, so that nothing later (a child process above all) starts in a
// directory that no longer exists.
class TestProgramFolder {
public:
    TestProgramFolder();
    ~TestProgramFolder();

    QString path() const { return dir_.path(); }
    QString dataPath(const QString& name) const { return dir_.path() + "/data/" + name; }
    // Copies data/DataClr.mdb to data/<name> (default Data.mdb) and returns its path.
    QString makeDataDb(const QString& name = "Data.mdb") const;
    // Copies data/LinkClr.mdb to data/Link.mdb and returns its path.
    QString makeLinkDb() const;
    // Copies a folder of the build's program folder (the sample week, the help) with all
    // its files into this one, under the same name.
    void copyBuiltFolder(const QString& name) const;

    // The build's program folder, where the real templates and resources are.
    static QString builtProgramFolder();

private:
    QString startDir_;
    QTemporaryDir dir_;
};
