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

// The day-of changes of the race in NowRace as a printed header shows them: at a result
// stage ("3" to "7") the stored before-values tell; at the card stage ("1" or "2", not a
// registrant list) the announced change of the race in HassoChange or CourseChange is
// written into NowRace (HassoTime; TrackCD and Kyori). True when the post time or the
// course counts as changed.
bool applyPostTimeChange();
bool applyCourseChange();
// The track label by the direction group of code 2009 (1 "芝・直" to 6 "ダ・左", 7 the
// first character of the track's name, none otherwise) and the course note by TrackCD
// ("外回り", "内→外", "　襷" ...) of NowRace.
QString trackLabel();
QString courseNote();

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
