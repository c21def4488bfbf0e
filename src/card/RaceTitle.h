#pragma once
#include <QString>

#include <optional>

// The header lines of the race in NowRace, with the newest course and post-time change of
// the race applied where the week's database holds those tables.
struct RaceTitleTexts {
    QString txtRno;    // race number
    QString txtRnm;    // edition, name and grade label
    QString txtRnm3;   // kind, condition, symbol and weight rule
    QString txtRnm2;   // course, distance, post time and subtitle
    // Weather and going of a race with final results; none leaves the venue's texts.
    std::optional<QString> txtTenko;
    std::optional<QString> txtBaba;
    // The count line of an entries list: shown with this text, hidden, or left as it is.
    enum class Count { Keep, Show, Hide } countLine = Count::Keep;
    QString txtTokubetu;
};

// Builds the header lines and writes the header texts HeadText1 to HeadText5, HeadGrade
// and HeadJyoken. Database failures reach the caller.
RaceTitleTexts raceTitleTexts();
