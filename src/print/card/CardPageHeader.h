#pragma once
#include <QString>

class PictureBox;
class PrinterDC;

// The header column of a printed race-card page (and of a page of a special race's
// registrant list) at the edge where the card begins: x 3780 to 3960 layout units when the
// card runs right to left (CardDirection 1), 95 to 275 otherwise. From the top: the
// date; the post time (or "ページ" and page/pages on a registrant list); meeting and
// venue; race number; track, distance and course note; edition; subtitle, race name with
// its grade and the conditions line written vertically; the title picture. At y 300 of
// the page it prints the registrant text (a registrant list) or "出走予定馬　n頭" (an
// entries list, CardKubun "1").
//
// Precondition: NowRace holds the page's race (or special race), CardKubun is set ("T" a
// registrant list) and PrnScale is set for hDC; lnkPage is the running page number of a
// registrant list, 1 on a race card. A day-of change of post time or course (HassoChange,
// CourseChange, race-card stages "1" and "2") is written into NowRace (HassoTime; TrackCD
// and Kyori), where the rest of the page finds it. Draws with the pen selected in hDC,
// makes and releases its own fonts, leaves the text colour black. `picTitle` is the main
// window's title picture, `txtTokubetu` its registrant-count text.
void NewRaceNm(PrinterDC& hDC, int lnkPage, const PictureBox& picTitle, const QString& txtTokubetu);

// The vertical texts of the header for NowRace: the race name (the first 23 characters
// of Hondai, or the race kind without "サラ系" and the condition when it has none) with its
// grade label; the subtitle (Fukudai and Kakko in brackets); the conditions line (kind,
// condition and "・" unless they are the name, then the race symbol and weight rule).
struct HeaderNames {
    QString name;
    QString subtitle;
    QString conditions;
};
HeaderNames headerNames();
