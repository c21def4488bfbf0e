#pragma once
#include <QString>

#include <functional>

class FlexGrid;
class QCheckBox;

// What the odds sheets read of the odds window and have it do: the main window's race
// texts it was opened with, the time and stage of its odds, the grids the sheets copy,
// the "人気順" boxes they clear, the fills that lay a grid out by horse number, and the
// flags that say what the grids hold. The odds window makes one for its print dialog.
struct OddsSheetWindow {
    QString txtYMD, txtKaisai, txtRno, txtRnm;
    const QString& OddsHappyoTime;
    const QString& OddsKubunNm;

    FlexGrid& flexOddsSel;
    FlexGrid& flexOddsWaku;
    FlexGrid& flexOddsUmaren;
    FlexGrid& flexOddsWide;
    FlexGrid& flexOddsUmatan;
    FlexGrid& flexOddsSanren;
    QCheckBox& chkURNinki;
    QCheckBox& chkWDNinki;
    QCheckBox& chkUTNinki;

    std::function<void()> Waku_Disp;
    std::function<void()> Umaren_Disp;
    std::function<void()> Wide_Disp;
    std::function<void()> Umatan_Disp;
    std::function<void(int)> Sanren_Disp;

    // The bracket grid has been filled; the race sells bracket quinella; the quinella,
    // wide and exacta grids hold the horse-number layout.
    const bool& WakuFilled;
    const bool& WakuShown;
    const bool& UmarenShown;
    const bool& WideShown;
    const bool& UmatanShown;
};
