#pragma once
#include "access/SharedState.h"

#include <QString>

// Module-level state that the main window fills at start-up and the other windows read.

// Reference lists and the sheet of silks pictures: layout choice, font, copies per line,
// lines per picture.
extern int PrnMuki;
extern QString PrnFontName;
extern int PrnFontSize;
extern int PrnMaisu;
extern int PrnRetu;

// Data-service options (0 or 1): hang up after downloads, race video, video check.
extern int DialupCutOpt;
extern int RaceViewOpt;
extern int ViewCheckOpt;

// The meeting day to reopen (yyyymmdd, or empty).
extern QString LastYMD;
// The folder of the horse-name-origin texts while they are wanted (HoyuUpdate "1").
extern QString OriginDir;

// The main window is minimized (set and cleared by its layout).
extern bool MainMinimized;

// Venue button (1 to 3) and race number picked in the meeting-day selection; 0 for none.
extern int KaisaiSelJyo;
extern int KaisaiSelRace;
// The selection grid waits for the user (false while a click is processed).
extern bool GridReady;

// The meeting line of the chosen venue and its venue name (code table 2001, name 3).
extern QString HeadKaisai;
extern QString KaisaiJyoName;
