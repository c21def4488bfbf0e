#pragma once
#include "card/RaceCard.h"

#include <QString>
#include <QStringList>

// The registrant card of a special race: one column per registration (table TOKU) in
// number order, read with the horse master and the owners' registered silks. A page is
// always drawn by the pair DispToku, DispToku2 with a refresh between them.

// Clears the canvas and draws the registrants numbered sNum to eNum (three-digit texts),
// at most 18 and no more than the race has rows in that range, recording each one's
// owner silks text in TokuFuku. While TokuKubun is false (the first page of a newly
// chosen race) every registrant of the race is also classified in TokuLabel, and the
// count line for the header is returned ("   （20頭 ＋ 兼5頭）"); otherwise the result is
// empty. cardColumns becomes the number of columns drawn. Database failures reach the
// caller.
QString DispToku(CardPictures& pictures, const QString& year, const QString& monthDay, const QString& jyoCD,
                 const QString& raceNum, const QString& sNum, const QString& eNum);

// Draws the silks pictures and silks texts of the columns the last DispToku drew, from
// sNum on; an empty silks text is drawn as white silks.
void DispToku2(CardPictures& pictures, const QString& sNum);

// The registered silks text of a horse's owner, trimmed; empty when the horse is not a
// live row of RsUma (which the caller holds open) or its owner has none.
QString registeredSilks(const QString& kettoNum);

// The registrations of a horse within the window TokuDayFrom to TokuDayTo (yyyymmdd): how
// many rows it holds, the special race's own among them (0 for a horse without a
// registration number), and, when more than one, up to three lines of the others
// ("<venue><day>.<race>R", the third ending in "*" when there are more than three).
struct OtherRegistrations {
    int count = 0;
    QStringList lines;
};
OtherRegistrations otherRegistrationLines(const QString& kettoNum, const QString& year, const QString& monthDay,
                                          const QString& jyoCD, const QString& raceNum);

// The window of the other registrations: the days three days before and after the
// special race, as yyyymmdd (calendar arithmetic across month and year ends); both empty
// for a date that is no day.
struct DayWindow {
    QString from;
    QString to;
};
DayWindow otherRegistrationWindow(const QString& year, const QString& monthDay);
