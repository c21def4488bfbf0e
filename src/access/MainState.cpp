/*
 * Defines the shared print settings, options, chosen-day texts and grid state, each starting at
 * zero, false or empty.
 */
#include "access/MainState.h"

int PrnMuki = 0;
QString PrnFontName;
int PrnFontSize = 0;
int PrnMaisu = 0;
int PrnRetu = 0;

int DialupCutOpt = 0;
int RaceViewOpt = 0;
int ViewCheckOpt = 0;

QString LastYMD;
QString OriginDir;

bool MainMinimized = false;

int KaisaiSelJyo = 0;
int KaisaiSelRace = 0;
bool GridReady = false;

QString HeadKaisai;
QString KaisaiJyoName;
