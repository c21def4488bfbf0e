#pragma once
// What the print benchmarks share: a program folder holding the sample week after a new
// user's first update with its Sunday open, and the day's 24 races.
#include "SampleUpdate.h"

#include "access/CodeConv.h"
#include "access/Connections.h"
#include "access/SharedState.h"
#include "platform/printer/Printers.h"
#include "platform/ui/ProgramFolder.h"
#include "platform/ui/Settings.h"
#include "silks/SilksPalette.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <functional>

// The sample week updated into a folder of its own; Sunday 2026-12-20 of venues 06 and 09
// open, the standard colour set, and documents sent to the PDF file `pdfName` in the folder
// while it lives.
class SampleWeekFolder {
public:
    explicit SampleWeekFolder(const QString& pdfName) : pdfName_(pdfName)
    {
        const QString built = QStringLiteral(TARVIK_PROGRAM_DIR);
        setProgramFolder(dir_.path());
        setSettingsFolder(dir_.path() + "/settings");
        QDir(dir_.path()).mkpath("data");
        for (const char* name : {"DataClr.mdb", "LinkClr.mdb"})
            QFile::copy(built + "/data/" + name, dir_.path() + "/data/" + name);
        QFile::copy(built + "/CodeTable.csv", dir_.path() + "/CodeTable.csv");
        QFile::copy(dir_.path() + "/data/DataClr.mdb", dataPath("Data.mdb"));
        QFile::copy(dir_.path() + "/data/LinkClr.mdb", dataPath("Link.mdb"));
        CodeConv.FileName(dir_.path() + "/CodeTable.csv");
        setRecordFolder(built + "/sample");
        runSampleUpdate();
        DB_Close();
        DataCn.Open(dataPath("Data.mdb"));
        KaisaiYear = "2026";
        KaisaiMonthDay = "1220";
        KaisaiDataKubun = "2";
        KaisaiJyoCD = {QString(), "06", "09", QString()};
        ColorSet = "0";
        sendDocumentsToPdf(pdf());
    }
    ~SampleWeekFolder()
    {
        sendDocumentsToPdf({});
        DB_Close();
        setProgramFolder({});
    }
    SampleWeekFolder(const SampleWeekFolder&) = delete;
    SampleWeekFolder& operator=(const SampleWeekFolder&) = delete;

    QString pdf() const { return dir_.path() + "/" + pdfName_; }

    // Calls `race` for each of the day's 24 races with CurJyoCD and CurRaceNum set.
    static void forEachRace(const std::function<void()>& race)
    {
        for (const QString& venue : {QStringLiteral("06"), QStringLiteral("09")}) {
            for (int n = 1; n <= 12; ++n) {
                CurJyoCD = venue;
                CurRaceNum = QString::number(n).rightJustified(2, '0');
                race();
            }
        }
    }

private:
    QTemporaryDir dir_;
    QString pdfName_;
};
