#pragma once
#include <QString>

#include <array>

// State of a frame-only card job, shared by its dialog, the entry window and the main
// window's card click.

// True from the card's drawing until the job ends; the entry window then takes runners
// for the frame card, and the card click only chooses the runner.
extern bool WakPrintMode;
// True while the entry window is open for the frame card or for the race card.
extern bool HenkoOpen;
// The card background in force before the job, given back when it ends.
extern long SaveBackColor;

// The entries of the frame card by runner 1 to 18: horse, jockey, the jockey's reading
// initial, silks text, "1" for a centrally registered horse ("0" not, empty never
// confirmed), and the owner of a centrally registered horse.
extern std::array<QString, 19> WakuBamei;
extern std::array<QString, 19> WakuKisyu;
extern std::array<QString, 19> WakuYomi;
extern std::array<QString, 19> WakuFuku;
extern std::array<QString, 19> WakuChuou;
extern std::array<QString, 19> WakuBanusi;

// Empties the six entry arrays.
void clearWakuEntries();
