#pragma once
#include "access/RaceRec.h"

#include <QString>

#include <array>

class Printer;

// The reference lists of the open meeting day: for each chosen course a block of pages
// with the course header, then every race in two columns, one race line and one line per
// runner, either of every runner (weight, jockey) or of every runner's owner and silks.

enum class ReferenceKind { Syusso, FukuData };

struct ReferenceJob {
    ReferenceKind kind = ReferenceKind::Syusso;
    int PrnMuki = 0;                 // 0 portrait, 1 landscape
    QString PrnFontName;
    double PrnFontSize = 7;          // of the portrait layout; landscape prints at 9
    std::array<bool, 4> chkJo{};     // courses 1 to 3 of KaisaiJyoCD; cleared as printed
};

// Prints the chosen courses as one document, a new page for each course, and ends it.
// A course without races or a race without runners gives its message and ends the
// document with the pages made; the later courses are not printed. Failures of the
// printer and of the database reach the caller with the document still open.
void printReferenceList(Printer& p, ReferenceJob& job);

// The texts of a course's pages.

// "1回中山8日   1月 5日(日)" of the race's meeting.
QString referenceMeetingText(const RaceRec& race);
// The race number, name, grade, kind, condition and rules: "１Ｒ　メイクデビュー 2歳新馬 定".
QString referenceRaceText(const RaceRec& race);
// Surface, distance and post time, changes marked "*": "ダ1200ｍ 10:05".
QString referenceCourseText(const RaceRec& race);
