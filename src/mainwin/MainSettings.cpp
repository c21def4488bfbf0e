/*
 * Reads the main window's start-up settings into shared state and writes some of them back
 * normalised. It also bounds the MainForm placement in twips. Placement takes two paths:
 * readPlacement then startPlacement at start-up, and storedPlacement then writePlacement at
 * shutdown.
 */
#include "mainwin/MainSettings.h"

#include "access/MainState.h"
#include "access/SharedState.h"
#include "platform/ui/ProgramFolder.h"
#include "platform/ui/Settings.h"
#include "settings/DisplayItems.h"

#include <cmath>

namespace {

// Twips beyond any screen are no placement.
constexpr double kTwipsLimit = 1.0e6;

} // namespace

double twipsSetting(const QString& key, double defaultValue)
{
    bool ok = false;
    // Blanks are trimmed before parsing. Text that is no number, infinite or NaN, or 1e6 or more
    // in size gives the default: " 12000 " reads 12000, while "2e6" and "abc" read the default.
    const double value = GetSetting("MainForm", key, QString::number(defaultValue)).trimmed().toDouble(&ok);
    return ok && std::isfinite(value) && std::abs(value) < kTwipsLimit ? value : defaultValue;
}

void readSaveSettings()
{
    // A SaveKubun outside 0 to 2 reads as 1. That value and what programRelative returns for
    // SaveDir are written back in one call.
    SaveMode = intSetting("File", "SaveKubun", 1, 0, 2);
    const QString chosen = programRelative(GetSetting("File", "SaveDir", ""));
    SaveSettings("File", {{"SaveKubun", QString::number(SaveMode)}, {"SaveDir", chosen}});
    SaveDir = chosen.isEmpty() ? ProgramFolder() + "/data" : chosen;
}

void readDisplaySettings()
{
    for (const auto& d : kDisplayItems)
        DspItem[d.item] = intSetting("Disp", d.key, d.standard, 0, 1);
    KisyuNmKubun = intSetting("Disp", kJockeyNameKey, 0, 0, 1);
    ChokyoNmKubun = intSetting("Disp", kTrainerNameKey, 0, 0, 1);
    // Print direction and font size have only a lower bound here.
    PrnMuki = intSetting("Print", "向き", 0, 0);
    PrnFontName = GetSetting("Print", "FNAME", "ＭＳ ゴシック");
    PrnFontSize = intSetting("Print", "FSIZE", 7, 1);
    PrnMaisu = intSetting("Print", "MAISU", 5, 1, 8);
    PrnRetu = intSetting("Print", "RETU", 1, 1, 8);
    CardDirection = intSetting("Disp", "方向", 1, 1, 2);
}

void readDataServiceSettings()
{
    DialupCutOpt = intSetting("JVData", "DialKill", 0, 0, 1);
    RaceViewOpt = intSetting("JVData", "Viewer", 1, 0, 1);
    ViewCheckOpt = intSetting("JVData", "ViewCheck", 1, 0, 1);
    // DialKill is read but never written back; Viewer and ViewCheck are stored again after their
    // range check.
    SaveSetting("JVData", "Viewer", QString::number(RaceViewOpt));
    SaveSetting("JVData", "ViewCheck", QString::number(ViewCheckOpt));
}

Placement readPlacement()
{
    return {twipsSetting("Left", 0), twipsSetting("Top", 0), twipsSetting("Width", 12000),
            twipsSetting("Height", 8625)};
}

Placement startPlacement(Placement p)
{
    // A height below 6795 is raised to it (5000 becomes 6795); 7000 stays.
    if (p.Height <= kNoVScrollHeight && p.Height < 6795)
        p.Height = 6795;
    if (p.Width <= kNoHScrollWidth && p.Width < 9585)
        p.Width = 9585;
    return p;
}

Placement storedPlacement(Placement p)
{
    if (p.Left < 0 || p.Left > 10000)
        p.Left = 0;
    if (p.Top < 0 || p.Top > 5000)
        p.Top = 0;
    // A width over 15400 is capped, but one under 3000 is reset to 9585 rather than raised to
    // 3000: 20000 becomes 15400, 2000 becomes 9585.
    if (p.Width > 15400)
        p.Width = 15400;
    else if (p.Width < 3000)
        p.Width = 9585;
    // Heights follow the same pattern: 12000 becomes 11100, 4000 becomes 6795.
    if (p.Height > 11100)
        p.Height = 11100;
    else if (p.Height < 5000)
        p.Height = 6795;
    return p;
}

void writePlacement(const Placement& p)
{
    SaveSetting("MainForm", "Left", QString::number(p.Left));
    SaveSetting("MainForm", "Top", QString::number(p.Top));
    SaveSetting("MainForm", "Width", QString::number(p.Width));
    SaveSetting("MainForm", "Height", QString::number(p.Height));
}
