#pragma once

// The optional rows of the race card: slot of DspItem, caption of its check box in the
// settings window (empty for the two boxes never shown), key of section Disp, default.
// The blank inside four captions is an ideographic space.
struct DisplayItem {
    int item;
    const char* caption;
    const char* key;
    int standard;
};

constexpr DisplayItem kDisplayItems[] = {
    {1, "馬　主", "馬主", 1},
    {2, "服　色", "勝負服名", 0},
    {3, "騎　手", "騎手", 1},
    {4, "調教師", "調教師", 0},
    {5, "生産者", "生産者", 0},
    {6, "生年月日", "生年月日", 0},
    {7, "母の父", "母の父", 0},
    {8, "母の母", "母の母", 0},
    {9, "前５走着順人気", "着順・人気", 0},
    {10, "", "＊＊", 0},
    {11, "父・母（馬名欄）", "父母", 1},
    {12, "馬　名", "馬名", 1},
    {13, "勝負服の表示", "勝負服", 1},
};

// Of items 1 to 10 at most this many may be shown; 11 to 13 are not counted.
constexpr int kCountedItems = 10;
constexpr int kMaxCountedShown = 3;

// Keys of the name forms (0 full name, 1 short name).
constexpr const char* kJockeyNameKey = "騎手名";
constexpr const char* kTrainerNameKey = "調教師名";
