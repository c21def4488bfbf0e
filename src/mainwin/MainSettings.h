#pragma once
#include "platform/ui/Settings.h"

#include <QString>

// The settings the main window reads at start-up and writes back. A stored value that is
// no number, or lies outside the key's range, reads as the key's default.

// A length in twips of section MainForm.
double twipsSetting(const QString& key, double defaultValue);

// File/SaveKubun and File/SaveDir into SaveMode and SaveDir (empty: the program folder's
// data folder; relative: taken from the program folder), both written back together. The
// data folder of an empty value is not written: it is the folder of each program folder.
void readSaveSettings();
// Section Disp into DspItem, KisyuNmKubun, ChokyoNmKubun and CardDirection; section
// Print into PrnMuki, PrnFontName, PrnFontSize, PrnMaisu and PrnRetu.
void readDisplaySettings();
// JVData/DialKill, Viewer and ViewCheck; Viewer and ViewCheck are written back.
void readDataServiceSettings();

// The MainForm placement (twips) as stored, and the bounds of start-up and of shutdown.
struct Placement {
    double Left;
    double Top;
    double Width;
    double Height;
};
Placement readPlacement();
// Start-up: a height up to 10900 (a width up to 15000) is raised to at least 6795 (9585).
Placement startPlacement(Placement stored);
// Shutdown: each edge and size brought into the range it is stored in.
Placement storedPlacement(Placement window);
void writePlacement(const Placement& placement);

// Start-up bounds of the scroll bars: above these the bar is hidden.
constexpr double kNoVScrollHeight = 10900;
constexpr double kNoHScrollWidth = 15000;
