/*
 * Prints the header column of a race card page: the date, the post time or page number, the
 * meeting, venue, race number, course, edition and vertical title lines, then the title picture
 * and the top captions. Everything is read from the shared NowRace and from card settings such as
 * CardKubun and CardDirection. applyPostTimeChange and applyCourseChange decide whether a change
 * prints in colour, and for entry-stage data they also write the day-of change into NowRace, so
 * each runs before its field is printed.
 */
#include "print/card/CardPageHeader.h"

#include "access/GradeEdit.h"
#include "access/RaceReaders.h"
#include "access/SharedState.h"
#include "card/CardState.h"
#include "platform/printer/PrinterDC.h"
#include "platform/text/Text.h"
#include "print/card/PageUnits.h"
#include "print/card/PicturePrint.h"
#include "silks/SilksPalette.h"

#include <cmath>
#include <vector>

using namespace pagestyle;

namespace {

// Column geometry of the two card directions, layout units.
struct Column {
    double left, right;   // the rules
    double a, b, v;       // text, race-number and title anchors
};
constexpr Column kColumns[] = {{3780, 3960, 3790, 3810, 3930}, {95, 275, 100, 125, 245}};
constexpr double kRules[] = {430, 530, 780, 930};

// Course notes by track code.
constexpr struct {
    // Rows with fewer than three codes leave the rest null, and courseNote skips those.
    const char* codes[3];
    const char* note;
} kCourseNotes[] = {
    {{"12", "18", "55"}, "外回り"}, {{"13", "19", "57"}, "内→外"}, {{"14", "20", "56"}, "外→内"},
    {{"15", "21", "58"}, "内２周"}, {{"16", "22", "59"}, "外２周"}, {{"51"}, "　襷"},
    {{"52"}, "芝→ダ"},
};
// Track labels by the direction group of code 2009 (1 to 6; 7 takes the track's name).
const char* const kTrackLabels[] = {"", "芝・直", "芝・右", "芝・左", "ダ・直", "ダ・右", "ダ・左"};

bool isDigits(const QString& text)
{
    if (text.isEmpty())
        return false;
    for (QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

// A stored number without its leading zeros; a text that is no number stays as stored.
QString numberText(const QString& text)
{
    // For example, "05" prints as 5, while "ab" or an empty text stays as stored.
    return isDigits(text) ? QString::number(text.toLongLong()) : text;
}

QString rightIn2(const QString& text)
{
    // Right-aligned in two places: "05" becomes " 5", and "12" stays "12".
    return numberText(text).rightJustified(2, QLatin1Char(' '));
}

bool isResultStage(const QString& dataKubun)
{
    // Data kinds "3" to "7", compared as text, count as results data.
    return !(dataKubun < "3" || dataKubun > "7");
}

// The day-of change of the race CurRaceNum of the venue, empty where there is none or the
// keys are outside the tables (venue 1 to 10, race 1 to 12).
QString changeOf(const ChangeTable& table)
{
    const int venue = static_cast<int>(Val(NowRace.JyoCD)), race = static_cast<int>(Val(CurRaceNum));
    if (venue < 1 || venue > 10 || race < 1 || race > 12)
        return {};
    return table[venue][race];
}

void put(PrinterDC& hDC, const GdiFont& font, int x, int y, const QString& text)
{
    SelectedObject selected(hDC, font);
    hDC.TextOut(x, y, text);
}

QString raceKind()
{
    // The kind name comes from code table 2005. Three characters are dropped from the first prefix
    // and two from the second.
    QString kind = CodeConv.GetCodeName("2005", NowRace.SyubetuCD, 4);
    if (kind.startsWith(QStringLiteral("サラ系")))
        kind = kind.mid(3);
    else if (kind.startsWith(QStringLiteral("サラ障害")))
        kind = kind.mid(2);
    return kind;
}

// Post time of a race card in its colour and size (step 2 of the header).
void printPostTime(PrinterDC& hDC, int a)
{
    double points = 8;
    // Called before the text is built, because for entry-stage data it writes the changed time
    // into NowRace.HassoTime.
    if (applyPostTimeChange()) {
        hDC.SetTextColor(FKColor[2]);
        points = 9;
    }
    QString text;
    // Data kind "9" overrides any change colour: the cancellation text prints at 8 points in
    // FKColor[1].
    if (NowRace.DataKubun == "9") {
        text = QStringLiteral("中 止");
        hDC.SetTextColor(FKColor[1]);
        points = 8;
    } else {
        // HHMM becomes H:MM with the hour right-aligned: "0930" prints as " 9:30".
        text = rightIn2(NowRace.HassoTime.left(2)) + ":" + NowRace.HassoTime.mid(2, 2);
    }
    put(hDC, pageFont(hDC, kGothic, points), toDevice(a, 35), toDevice(480), text);
    // Colour back to 0, so later text does not print in the change colour.
    hDC.SetTextColor(0);
}

// Track, distance and course note in the colour of a course change (step 6).
void printCourse(PrinterDC& hDC, int a)
{
    // As with the post time, the change is applied first, so the track label and distance below
    // read the changed values.
    if (applyCourseChange())
        hDC.SetTextColor(FKColor[2]);
    put(hDC, pageFont(hDC, kPGothic, 9, kBold), toDevice(a, 15), toDevice(785), trackLabel());
    put(hDC, pageFont(hDC, kPGothic, 11, kBold), toDevice(a, 5), toDevice(830), NowRace.Kyori + "m");
    put(hDC, pageFont(hDC, kMincho, 7), toDevice(a, 35), toDevice(890), courseNote());
    hDC.SetTextColor(0);
}

} // namespace

bool applyPostTimeChange()
{
    const QString& dk = NowRace.DataKubun;
    // Results data carries its own earlier value, and "0000" means the time was not changed.
    if (isResultStage(dk))
        return NowRace.HassoTimeBefore != "0000";
    const QString change = changeOf(HassoChange);
    // Day-of changes apply only to entry data (kinds "1" and "2") and never to a registrants card.
    if ((dk != "1" && dk != "2") || CardKubun == "T" || change.isEmpty())
        return false;
    NowRace.HassoTime = change;
    return true;
}

bool applyCourseChange()
{
    const QString& dk = NowRace.DataKubun;
    // Changed unless both the earlier track and the earlier distance hold their zero values.
    if (isResultStage(dk))
        return !(NowRace.TrackCDBefore == "00" && NowRace.KyoriBefore == "0000");
    const QString change = changeOf(CourseChange);
    if ((dk != "1" && dk != "2") || CardKubun == "T" || change.isEmpty())
        return false;
    // The change text holds the track code in its first two characters and the distance in its
    // last four.
    NowRace.TrackCD = change.left(2);
    NowRace.Kyori = change.right(4);
    return true;
}

QString trackLabel()
{
    // Groups 1 to 6 use the fixed labels. Group 7 takes the first character of the name read with
    // argument 2, and any other value gives an empty label.
    const int group = static_cast<int>(Val(CodeConv.GetCodeName("2009", NowRace.TrackCD, 4)));
    if (group >= 1 && group <= 6)
        return QString::fromUtf8(kTrackLabels[group]);
    if (group == 7)
        return CodeConv.GetCodeName("2009", NowRace.TrackCD, 2).left(1);
    return {};
}

QString courseNote()
{
    for (const auto& row : kCourseNotes)
        for (const char* code : row.codes)
            if (code && NowRace.TrackCD == QLatin1String(code))
                return QString::fromUtf8(row.note);
    return {};
}

HeaderNames headerNames()
{
    HeaderNames names;
    const QString kindAndCondition = raceKind() + CodeConv.GetCodeName("2007", NowRace.JyokenCD[5], 1);
    // Up to 23 characters of the main title; when there is none, the kind and condition stand in
    // as the name.
    names.name = trimBlanks(NowRace.Hondai.left(23));
    if (names.name.isEmpty())
        names.name = kindAndCondition;
    names.name += toFullWidth(Grade_Edit("2", NowRace.DataKubun, NowRace.Year, NowRace.KigoCD, NowRace.GradeCD,
                                         NowRace.Ryakusyo6));
    const QString kakko = trimBlanks(NowRace.Kakko);
    names.subtitle = trimBlanks(NowRace.Fukudai) + (kakko.isEmpty() ? QString() : "（" + kakko + "）");
    // Kind and condition open the conditions line only when a main title exists, since otherwise
    // they already form the name.
    names.conditions = (trimBlanks(NowRace.Hondai).isEmpty() ? QString() : kindAndCondition + "・")
                       + CodeConv.GetCodeName("2006", NowRace.KigoCD, 1)
                       + CodeConv.GetCodeName("2008", NowRace.JyuryoCD, 1);
    return names;
}

void NewRaceNm(PrinterDC& hDC, int lnkPage, const PictureBox& picTitle, const QString& txtTokubetu)
{
    const bool registrants = CardKubun == "T";
    // CardDirection 1 takes the column at 3780 to 3960; any other value takes the one at 95 to
    // 275.
    const Column& column = kColumns[CardDirection == 1 ? 0 : 1];
    const int a = toDevice(column.a), b = toDevice(column.b), v = toDevice(column.v);

    for (double y : kRules) {
        hDC.MoveToEx(toDevice(column.left), toDevice(y));
        hDC.LineTo(toDevice(column.right), toDevice(y));
    }

    const QString monthDay = registrants ? TokuMonthDay : KaisaiMonthDay;
    // Month and day come from MMDD text, each right-aligned in two places: "0305" prints month 3
    // and day 5, each with a leading blank.
    put(hDC, pageFont(hDC, kMincho, 8), toDevice(a, 7), toDevice(385),
        rightIn2(monthDay.left(2)) + "月" + rightIn2(monthDay.mid(2, 2)) + "日");

    if (!registrants) {
        put(hDC, pageFont(hDC, kGothic, 8), toDevice(a, 45), toDevice(435), QStringLiteral("発走"));
        printPostTime(hDC, a);
    } else {
        put(hDC, pageFont(hDC, kGothic, 8), toDevice(a, 20), toDevice(435), QStringLiteral("ページ"));
        // The page count takes the registrant count over 18 and rounds it up.
        const int pages = static_cast<int>(std::ceil(Val(TokuTorokuTosu) / 18));
        put(hDC, pageFont(hDC, kGothic, 8), toDevice(a, 25), toDevice(480),
            toFullWidth(QString::number(lnkPage) + "/" + QString::number(pages)));
    }

    put(hDC, pageFont(hDC, kGothic, 8), a, toDevice(540),
        rightIn2(NowRace.Kaiji) + "回" + rightIn2(NowRace.Nichiji) + "日");
    put(hDC, pageFont(hDC, kGothic, 12), toDevice(a, 20), toDevice(595),
        CodeConv.GetCodeName("2001", NowRace.JyoCD, 3));

    const QString raceNum = numberText(registrants ? TokuRaceNum : CurRaceNum);
    put(hDC, pageFont(hDC, kPGothic, 24, kBold), toDevice(b, raceNum.size() == 1 ? 20 : -20), toDevice(655), raceNum);
    put(hDC, pageFont(hDC, kPGothic, 12, kBold), toDevice(b, 100), toDevice(705), QStringLiteral("R"));

    printCourse(hDC, a);

    // "000" and non-numeric editions print nothing. Editions of 100 and above start at offset -5
    // instead of 5.
    if (NowRace.Nkai != "000" && isDigits(NowRace.Nkai)) {
        const long long edition = NowRace.Nkai.toLongLong();
        put(hDC, pageFont(hDC, kPGothic, 10), toDevice(a, edition >= 100 ? -5 : 5), toDevice(940),
            "第" + QString::number(edition) + "回");
    }

    const HeaderNames names = headerNames();
    if (!names.subtitle.isEmpty())
        put(hDC, pageFont(hDC, kVMincho, 8, 0, kDown), toDevice(v, 25), toDevice(995), names.subtitle);
    // A name of 20 characters or more prints at 12 points instead of 14. With a subtitle, the
    // name's x is offset by -15 from the title anchor; without one, it sits on the anchor itself.
    put(hDC, pageFont(hDC, kVPGothic, names.name.size() >= 20 ? 12 : 14, 0, kDown),
        names.subtitle.isEmpty() ? v : toDevice(v, -15), toDevice(995), names.name);
    put(hDC, pageFont(hDC, kVMincho, 10, 0, kDown), toDevice(a, trimBlanks(NowRace.Fukudai).isEmpty() ? 55 : 50),
        toDevice(1190), names.conditions);

    std::vector<quint32> buffer;
    TitlePic_Print(picTitle, buffer, hDC, 1);

    // With CardDirection 1 the top captions sit at x 3000 (3300 for the runner count); otherwise
    // they sit at 100.
    const int topX = toDevice(CardDirection == 1 ? 3000 : 100);
    if (registrants)
        put(hDC, pageFont(hDC, kPGothic, 11, kBold), topX, toDevice(300), txtTokubetu);
    // Card kind "1" shows the planned runner count where a registrants card shows txtTokubetu.
    if (CardKubun == "1")
        put(hDC, pageFont(hDC, kPGothic, 11, kBold), toDevice(CardDirection == 1 ? 3300 : 100), toDevice(300),
            "出走予定馬　" + numberText(NowRace.TorokuTosu) + "頭");
}
