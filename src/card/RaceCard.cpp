/*
 * Draws the race card onto Picture4 in two passes and fills the per-slot runner arrays (UmaWaku,
 * UmaFuku, UmaTorikesi and the rest) that the second pass reads. DispSub1 clears that state and
 * reads the runners once. It records every frame first, then reads the race-wide tables into
 * RaceReads and has a fresh ColumnDrawer draw each column while the anchors step one column at a
 * time. DispSub2 must follow it: it walks cardColumns slots again and uses the arrays and
 * columnLines to draw silks, silks text, caps and scratch marks. Some1_sub and Some2_sub recolour
 * a copied cap cell.
 */
#include "card/RaceCard.h"

#include "access/HorseReader.h"
#include "access/NameLookups.h"
#include "access/SharedState.h"
#include "card/CardDrawing.h"
#include "card/CardLayout.h"
#include "card/CardState.h"
#include "card/CardText.h"
#include "card/RaceRows.h"
#include "platform/db/Recordset.h"
#include "platform/text/Text.h"
#include "silks/SilksPalette.h"
#include "silks/SilksParser.h"
#include "silks/SilksRenderer.h"
#include "silks/basSyobu1.h"

#include <QCoreApplication>
#include <QHash>

#include <string_view>
#include <unordered_map>

namespace {

// Colours are in the canvas's form with red in the low byte, so 0xFF0000 is blue and 0x0000FF is
// red.
constexpr long kBlack = 0x000000;
constexpr long kWhite = 0xFFFFFF;
constexpr long kBlue = 0xFF0000;
constexpr long kRed = 0x0000FF;

QString trim(const QString& text)
{
    return trimBlanks(text);
}

// The race's runners as a subquery: what the race-wide reads below select by.
constexpr auto kRaceRunners =
    "SELECT %1 FROM UMA_RACE WHERE Year = ? AND MonthDay = ? AND JyoCD = ? AND RaceNum = ?";

// These are the bind values of kRaceRunners, in its placeholder order: year, month-day, venue and
// race number.
QVariantList shownRace()
{
    return {KaisaiYear, KaisaiMonthDay, CurJyoCD, CurRaceNum};
}

// The master rows (jockeys, trainers) of the codes the race's runners carry, read once a
// card with the columns the card shows: a column's text by code, blanks trimmed, empty
// without a row.
class CodeRows {
public:
    // Reads only the master rows whose code is carried by some runner of the shown race. For
    // example, KISYU rows are read where KisyuCode is in the race's KisyuCode column, all in one
    // query for the card.
    CodeRows(const char* table, const char* code, const char* columns)
    {
        rs_.Open(DataCn,
                 QString("SELECT %1, %2 FROM %3 WHERE %1 IN (%4)")
                     .arg(code, columns, table, QString(kRaceRunners).arg(code)),
                 shownRace());
        // Stores the row position rather than the text, so each text() call moves the recordset
        // back to that row. Only the first row of a code is kept, and later duplicates are
        // ignored.
        for (int row = 0; row < rs_.RecordCount(); ++row) {
            rs_.Move(row);
            if (!rows_.contains(rs_.Text(code)))
                rows_.insert(rs_.Text(code), row);
        }
    }

    // Returns empty for a code without a master row; otherwise the named column of that code's
    // first row, with blanks trimmed.
    QString text(const QString& code, const char* column)
    {
        const auto found = rows_.constFind(code);
        if (found == rows_.constEnd())
            return {};
        rs_.Move(found.value());
        return trim(rs_.Text(column));
    }

private:
    Recordset rs_;
    QHash<QString, int> rows_;
};

// The last five results of every runner of the race, newest first, read once a card.
class LastRuns {
public:
    struct Run {
        QString kakuteiJyuni, ijyoCD, ninki;
    };

    // Makes one query for all runners, restricted to rows with DataKubun 7, A or B. Rows are
    // ordered by horse and then newest date first, so the first five rows seen for a horse are its
    // five latest.
    LastRuns()
    {
        Recordset rs(DataCn,
                     "SELECT KettoNum, KakuteiJyuni, IJyoCD, Ninki FROM UMA_RACE WHERE KettoNum IN ("
                         + QString(kRaceRunners).arg("KettoNum")
                         + ") AND DataKubun IN ('7', 'A', 'B') ORDER BY KettoNum, Year DESC, MonthDay DESC",
                     shownRace());
        for (; !rs.Eof(); rs.MoveNext()) {
            // operator[] creates an empty list on a horse's first row, and later rows past five
            // are dropped.
            std::vector<Run>& runs = runs_[rs.Text(0)];
            if (runs.size() < 5)
                runs.push_back({rs.Text(1), rs.Text(2), rs.Text(3)});
        }
    }

    const std::vector<Run>& of(const QString& kettoNum) const
    {
        // A static empty list lets a horse without runs be returned by reference like any other.
        static const std::vector<Run> none;
        const auto found = runs_.constFind(kettoNum);
        return found == runs_.constEnd() ? none : found.value();
    }

private:
    QHash<QString, std::vector<Run>> runs_;
};

// What a card reads once for all its columns.
struct RaceReads {
    RaceRows scratches{"TORIKESI_JYOGAI", "Umaban"};
    RaceRows jockeys{"KISYU_CHANGE", "Umaban, HappyoTime DESC"};
    RaceRows silks{"FUKU_CHANGE", "Umaban"};
    RaceRows odds{"ODDS_TANPUKU", "Umaban"};
    // CodeRows and LastRuns query in their constructors, so creating one RaceReads does all of
    // their reads at once for the whole card.
    CodeRows jockeyNames{"KISYU", "KisyuCode", "KisyuName"};
    CodeRows trainerNames{"CHOKYO", "ChokyosiCode", "ChokyosiName, Syotai"};
    LastRuns lastRuns;
};

// Empties every per-slot runner array, so slots past this race's runners keep nothing from the
// previous card.
void clearRunnerArrays()
{
    UmaWaku.fill({});
    for (auto* a : {&UmaKettoNum, &UmaBamei, &UmaBameiSel, &UmaBanusi, &UmaFutan, &UmaMinarai, &UmaKisyuCode,
                    &UmaKisyu, &UmaChokyoCode, &UmaChokyo, &UmaOddsStr, &UmaTanOdds, &UmaFuku, &UmaFukuHenko,
                    &UmaTaijyu, &UmaTorikesi, &UmaHenkoFlag})
        a->fill({});
}

// The columns of the race's runners that a card reads (a card reads no other: each cell
// read costs its decoding).
constexpr auto kRunnerColumns =
    "Umaban, Wakuban, DataKubun, KettoNum, Bamei, UmaKigoCD, SexCD, KeiroCD, Barei, TozaiCD, ChokyosiCode,"
    " ChokyosiRyakusyo, BanusiName, Fukusyoku, Futan, Blinker, KisyuCode, KisyuCodeBefore, KisyuRyakusyo,"
    " MinaraiCD, BaTaijyu, ZogenFugo, ZogenSa, IJyoCD";

// The current row of the runners' recordset, its columns looked up once a card.
class RunnerRow {
public:
    // Holds a reference only, so text() reads whatever row the recordset is on at call time; the
    // card loop's MoveNext is what moves every column to its runner.
    explicit RunnerRow(const Recordset& rs) : rs_(rs) {}

    // Each field index is looked up once and cached under a string_view of the name. The names
    // passed must therefore outlive the RunnerRow, as the string literals used here do.
    QString text(const char* column) const
    {
        auto found = columns_.find(column);
        if (found == columns_.end())
            found = columns_.emplace(column, rs_.FieldIndex(QLatin1String(column))).first;
        if (found->second < 0)
            return rs_.Text(QLatin1String(column));   // no such field: the recordset's own error
        return rs_.Text(found->second);
    }

private:
    const Recordset& rs_;
    mutable std::unordered_map<std::string_view, int> columns_;
};

// One pass of the card loop: the column of slot UmaIdx on the current runner row.
class ColumnDrawer {
public:
    // A ColumnDrawer is built fresh for each slot, so jockey_, jockeyChanged_ and drawn_ start
    // clean for every runner. Its references point into DispSub1's locals.
    ColumnDrawer(CardPictures& pictures, const RunnerRow& runner, RaceReads& reads, int columns)
        : pic_(pictures), canvas_(pictures.Picture4), row_(runner), scratches_(reads.scratches),
          jockeys_(reads.jockeys), silks_(reads.silks), odds_(reads.odds), reads_(reads), columns_(columns)
    {
    }

    // copyRow must come first, because it fills the slot's arrays and the jockey change that every
    // later step reads. Uma_Read runs before the texts that test UmaFound.
    void draw()
    {
        copyRow();
        Uma_Read(text("KettoNum"));
        frameBox();
        frameNumber();
        slotNumber();
        scratchState();
        blinker();
        if (DspItem[12] != 0)
            runnerMarks();
        columnTexts();
    }

private:
    QString text(const char* column) const { return row_.text(column); }

    void copyRow()
    {
        const int i = UmaIdx;
        // On an entries card the frame pass has already set UmaWaku to the row number plus 10, so
        // it is kept. Otherwise the stored frame is normalised, for example "01" -> "1".
        if (CardKubun != "1")
            UmaWaku[i] = QString::number(static_cast<int>(Val(text("Wakuban"))));
        UmaKettoNum[i] = text("KettoNum");
        UmaFuku[i] = trim(text("Fukusyoku"));
        UmaBamei[i] = trim(text("Bamei"));
        UmaBanusi[i] = trim(text("BanusiName"));
        UmaKisyuCode[i] = text("KisyuCode");
        UmaKisyu[i] = trim(text("KisyuRyakusyo"));
        UmaFutan[i] = text("Futan");
        UmaChokyoCode[i] = text("ChokyosiCode");
        UmaChokyo[i] = trim(text("ChokyosiRyakusyo"));
        UmaMinarai[i] = CodeConv.GetCodeName("2303", text("MinaraiCD"), 1);
        UmaBameiSel[i] = UmaBamei[i];
        UmaTorikesi[i] = "0";
        UmaHenkoFlag[i] = "0";
        // A silks change replaces the entered silks text and sets UmaFukuHenko, which makes
        // DispSub2 print that text in blue.
        if (const Recordset* change = silks_.of(i)) {
            UmaFuku[i] = trim(change->Text("AtoFukusyoku"));
            UmaFukuHenko[i] = "1";
        }
        // The change row is kept even after results are in, because weightCarried reads jockey_
        // whatever the DataKubun is.
        if (const Recordset* change = jockeys_.of(i))
            jockey_ = {true, change->Text("AtoKisyuCode"), trim(change->Text("AtoKisyuName")),
                       change->Text("AtoFutan"), change->Text("MaeFutan"), change->Text("AtoMinaraiCD")};
        // Before the results are in, a changed jockey is the runner's jockey.
        jockeyChanged_ = jockey_.found && text("DataKubun") <= "4";
        if (jockeyChanged_) {
            UmaKisyu[i] = jockey_.name;
            UmaKisyuCode[i] = jockey_.code;
        }
    }

    void frameBox()
    {
        // The frame box spans DspX1 - 20 to DspX1 + 35, one 55-pixel column, and is filled in the
        // frame colour. The thick border runs down to DspY1 + 540, and the five rules split the
        // column into its sections.
        canvas_.Line(DspX1 - 20, DspY1 - 5, DspX1 + 35, DspY1 + 25, frameBoxColor(text("Wakuban")), LineKind::BoxFilled);
        thickBox(canvas_, DspX1 - 20, DspY1 - 5, DspX1 + 35, DspY1 + 540, kBlack);
        for (int dy : {25, 55, 127, 339, 356})
            canvas_.Line(DspX1 - 20, DspY1 + dy, DspX1 + 35, DspY1 + dy, kBlack);
        // Slot 1 has no column before it. From slot 2 on, a frame equal to the previous slot's
        // joins the two boxes.
        if (UmaIdx > 1 && UmaWaku[UmaIdx - 1] == UmaWaku[UmaIdx])
            joinSharedFrame();
    }

    // Two columns of one frame: one box of the frame colour over both, and a thinner
    // border between them.
    void joinSharedFrame()
    {
        // The border to the previous column is on the right for direction 1, where runner 1 is at
        // the right, and on the left otherwise.
        const int xb = CardDirection == 1 ? DspX1 + 35 : DspX1 - 20;
        canvas_.Line(xb, DspY1 - 4, xb, DspY1 + 24, FKColor[11]);
        thickLine(canvas_, xb, DspY1 - 4, xb, DspY1 + 24, frameBoxColor(UmaWaku[UmaIdx]));
        // Below the box, the border is painted in the background colour, so only the rules
        // re-crossing it keep the pair's sections lined up.
        canvas_.Line(xb, DspY1 + 26, xb, DspY1 + 538, CardBackColor);
        for (int dy : {55, 127, 339, 356})   // every rule of the column crosses the border
            canvas_.Line(xb, DspY1 + dy, xb + 1, DspY1 + dy, kBlack);
    }

    void frameNumber()
    {
        canvas_.setForeColor(frameNumberColor(UmaWaku[UmaIdx]));
        canvas_.setFontSize(20);
        canvas_.setCurrentY(DspY1 - 4);
        const FramePlace place = framePlacement(UmaIdx, columns_, UmaWaku);
        if (place != FramePlace::None) {
            // Shifted moves the number 28 pixels right or 27 left, toward the previous column, so
            // that it sits over the border of the pair.
            const int shift = CardDirection == 1 ? 28 : -27;
            canvas_.setCurrentX(place == FramePlace::Shifted ? DspX1 + shift : DspX1);
            canvas_.Print(UmaWaku[UmaIdx]);
        }
        // The colour and size are reset because later steps print with whatever the canvas is
        // currently set to.
        canvas_.setForeColor(kBlack);
        canvas_.setFontSize(18);
    }

    void slotNumber()
    {
        if (CardKubun == "1")
            return;
        // Two-digit slots start ten pixels further left than single-digit ones.
        canvas_.setCurrentX(UmaIdx > 9 ? DspX2 - 10 : DspX2);
        canvas_.setCurrentY(DspY2);
        canvas_.Print(" " + QString::number(UmaIdx));
    }

    void scratchState()
    {
        const QString stage = text("DataKubun");
        // This is a string compare, so only the single characters "3" to "7" match, and "A" or "B"
        // do not. IJyoCD 1, 2 and 3 map to "1", "3" and "2", the codes DispSub2 turns into its
        // four-character mark; anything else gives "0".
        if (stage >= "3" && stage <= "7") {
            const QString ijyo = text("IJyoCD");
            UmaTorikesi[UmaIdx] = ijyo == "1" ? "1" : ijyo == "2" ? "3" : ijyo == "3" ? "2" : "0";
            return;
        }
        if (const Recordset* scratch = scratches_.of(UmaIdx)) {
            UmaTorikesi[UmaIdx] = scratch->Text("DataKubun");
            UmaHenkoFlag[UmaIdx] = scratch->Text("HappyoTime") == "00000000" ? "1" : "0";
        }
    }

    void blinker()
    {
        if (text("Blinker") != "1")
            return;
        canvas_.setFontSize(12);
        canvas_.setFontBold(true);
        canvas_.setCurrentX(DspX2 + 34);
        canvas_.setCurrentY(DspY2 + 10);
        canvas_.Print("B");
    }

    void runnerMarks() { paintMarks(canvas_, pic_.picUKigo, text("UmaKigoCD")); }

    void columnTexts()
    {
        // runnerMarks ran for any nonzero DspItem[12], but the horse name is printed only when it
        // is exactly 1.
        if (DspItem[12] == 1)
            horseName();
        // Bold can still be on from blinker, so it is switched off before the remaining texts.
        canvas_.setFontBold(false);
        if (UmaFound && DspItem[11] == 1)
            sireAndDam();
        sexLine();
        winOdds();
        weightCarried();
        optionalRows();
        UmaTaijyu[UmaIdx] = bodyWeight();
    }

    void horseName() { printHorseName(canvas_, trim(text("Bamei"))); }

    void sireAndDam()
    {
        canvas_.setForeColor(kBlack);
        canvas_.setFontSize(8);
        const struct {
            int parent;
            int dx;
        } rows[] = {{1, 24}, {2, -12}};
        // Ketto3Info[1] is printed at DspX3 + 24 and Ketto3Info[2] at DspX3 - 12, each in full
        // width, at most 13 characters, starting from DspY3 + 15.
        for (const auto& r : rows) {
            canvas_.setCurrentY(DspY3 + 15);
            VerticalText_Print(canvas_, toFullWidth(trim(UmaInfo.Ketto3Info[r.parent].Bamei)), DspX3 + r.dx, 2,
                               false, 13);
        }
    }

    void sexLine()
    {
        canvas_.setCurrentX(DspX6 - 5);
        canvas_.setCurrentY(DspY6 - 13);
        canvas_.setFontSize(9);
        // StayOnLine keeps the sex, the age and the coat on one line. The age is printed one pixel
        // higher in 10 points, and the baseline is then restored.
        canvas_.Print(CodeConv.GetCodeName("2202", text("SexCD"), 4), PrintEnd::StayOnLine);
        canvas_.setFontSize(10);
        canvas_.setCurrentY(canvas_.CurrentY() - 1);
        canvas_.Print(QString::number(static_cast<int>(Val(text("Barei")))), PrintEnd::StayOnLine);
        canvas_.setCurrentY(canvas_.CurrentY() + 1);
        // This is a string compare, so a stored age such as "05" sorts below "10" and gets a
        // narrow 5-point blank after it, while "12" does not.
        if (text("Barei") < "10") {
            canvas_.setFontSize(5);
            canvas_.Print(" ", PrintEnd::StayOnLine);
        }
        canvas_.setFontSize(9);
        // The coat ends a pixel clear of the column's thick right border.
        canvas_.PrintFit(CodeConv.GetCodeName("2203", text("KeiroCD"), 4), DspX1 + 33 - canvas_.CurrentX());
    }

    void winOdds()
    {
        if (odds_.empty())
            return;   // every slot stays empty
        // Odds are looked up by the runner's Umaban, not by slot; the two differ on an entries
        // card, where slots follow the horse names.
        const Recordset* row = odds_.of(static_cast<int>(Val(text("Umaban"))));
        UmaTanOdds[UmaIdx] = row ? row->Text("TanOdds") : QString();
        UmaOddsStr[UmaIdx] = row ? oddsText(UmaTanOdds[UmaIdx]) : QString();
    }

    void weightCarried()
    {
        // A change row with a weight other than "000" replaces the weight and UmaFutan. It prints
        // in blue when the before and after weights differ: Futan "560" with MaeFutan "560" and
        // AtoFutan "550" prints "55" in blue.
        QString weight = weightText(text("Futan"));
        QString mark = UmaMinarai[UmaIdx];
        long color = kBlack;
        if (jockey_.found) {
            if (jockey_.futan != "000") {
                weight = weightText(jockey_.futan);
                UmaFutan[UmaIdx] = jockey_.futan;
                if (jockey_.maeFutan != jockey_.futan)
                    color = kBlue;
            }
            // Whenever a change row exists, the apprentice mark comes from it, even when its
            // weight is "000".
            mark = CodeConv.GetCodeName("2303", jockey_.minarai, 1);
            UmaMinarai[UmaIdx] = mark;
        }
        // A four-character weight such as "57.5" prints at 12 points, 8 pixels left and 1 lower. A
        // two-character one such as "55" prints at 14 points at the anchor.
        const bool tenths = weight.size() == 4;
        canvas_.setFontSize(tenths ? 12 : 14);
        canvas_.setCurrentX(tenths ? DspX6 - 8 : DspX6);
        canvas_.setCurrentY(tenths ? DspY6 + 1 : DspY6);
        canvas_.setForeColor(color);
        // An empty mark prints a full-width blank, so the weight keeps its place.
        canvas_.Print(mark.isEmpty() ? QStringLiteral("　") : mark, PrintEnd::StayOnLine);
        canvas_.Print(weight);
        canvas_.setFontSize(10);
        canvas_.setForeColor(kBlack);
    }

    // Up to three rows chosen by the display options, the first at the right.
    void optionalRows()
    {
        DspLine = 0;
        const struct {
            int item;
            bool needsHorse;
            void (ColumnDrawer::*row)(int x);
        } candidates[] = {
            {3, false, &ColumnDrawer::jockeyRow},       {4, false, &ColumnDrawer::trainerRow},
            {1, false, &ColumnDrawer::ownerRow},        {5, true, &ColumnDrawer::breederRow},
            {6, true, &ColumnDrawer::birthDateRow},     {7, true, &ColumnDrawer::damSireRow},
            {8, true, &ColumnDrawer::damDamRow},        {9, false, &ColumnDrawer::resultsRow},
        };
        // The candidates are tried in fixed order, and the first three enabled ones (with a found
        // horse where needed) take x = DspLineX, DspLineX - 15 and DspLineX - 30. With items 3, 1
        // and 9 on, the jockey is at DspLineX, the owner at -15 and the results at -30.
        for (const auto& c : candidates) {
            if (DspLine < 3 && DspItem[c.item] != 0 && (!c.needsHorse || UmaFound)) {
                // drawn_ is set before each row. A row with nothing to show clears it, and its
                // place then goes to the next candidate.
                drawn_ = true;
                canvas_.setCurrentY(DspLineY);
                (this->*c.row)(DspLineX - 15 * DspLine);
                if (drawn_)
                    ++DspLine;
            }
            // After the jockey and trainer candidates the size drops to 9 whether or not they were
            // drawn, so the rows after them start at 9 points.
            if (c.item == 3 || c.item == 4)
                canvas_.setFontSize(9);
        }
        // The row count is saved per slot, and DispSub2 shifts that slot's silks text 15 pixels
        // left per row.
        columnLines[UmaIdx] = DspLine;
    }

    void jockeyRow(int x)
    {
        QString name = trim(text("KisyuRyakusyo"));
        long color = kBlack;
        if (jockeyChanged_) {
            name = jockey_.name;
            color = kBlue;
        } else {
            // With KisyuNmKubun 0, a full name found in the jockey master replaces the short name,
            // both on the card and in UmaKisyu. A changed jockey keeps the change row's name.
            if (KisyuNmKubun == 0) {
                KisyuFullName = reads_.jockeyNames.text(text("KisyuCode"), "KisyuName");
                if (!KisyuFullName.isEmpty()) {
                    name = trim(KisyuFullName);
                    UmaKisyu[UmaIdx] = name;
                }
            }
            // On a result card the change rows are not merged: a jockey other than the
            // entered one is marked while the race has changes.
            if (text("DataKubun") > "4" && text("KisyuCodeBefore") != "00000" && !jockeys_.empty())
                color = kBlue;
        }
        canvas_.setFontSize(11);
        canvas_.setForeColor(color);
        VerticalText_Print(canvas_, name, x, 3, true);
        canvas_.setForeColor(kBlack);
    }

    void trainerRow(int x)
    {
        // The prefix is the code name from table 2301 plus "・". With ChokyoNmKubun 0 and a
        // non-blank Syotai, its first two characters plus "・" are used instead.
        QString prefix = CodeConv.GetCodeName("2301", text("TozaiCD"), 3) + "・";
        QString name = trim(text("ChokyosiRyakusyo"));
        if (ChokyoNmKubun == 0) {
            ChokyoName = reads_.trainerNames.text(text("ChokyosiCode"), "ChokyosiName");
            ChokyoSyotai = reads_.trainerNames.text(text("ChokyosiCode"), "Syotai");
            if (!ChokyoName.isEmpty()) {
                name = trim(ChokyoName);
                UmaChokyo[UmaIdx] = name;
            }
            if (!trim(ChokyoSyotai).isEmpty())
                prefix = ChokyoSyotai.left(2) + "・";
        }
        canvas_.setForeColor(kBlack);
        // The first prefix character prints as a plain line and the second goes through
        // VerticalText_Print. A third, present only for a three-character prefix, prints plainly
        // again, so a two-character prefix ends with its "・" in the second step.
        printLine(prefix.left(1), x);
        VerticalText_Print(canvas_, prefix.mid(1, 1), x, 3, false, 1);
        if (prefix.size() == 3)
            printLine(prefix.mid(2, 1), x);
        VerticalText_Print(canvas_, name, x, 3, true, 9);
    }

    void ownerRow(int x)
    {
        canvas_.setForeColor(kBlack);
        VerticalText_Print(canvas_, trim(text("BanusiName")), x, 3, true, 15);
    }

    void breederRow(int x)
    {
        // At most 3 place characters, "・" and 11 breeder characters make 15 lines, so maxChars 15
        // never cuts this text.
        VerticalText_Print(canvas_, trim(UmaInfo.SanchiName).left(3) + "・" + trim(UmaInfo.BreederName).left(11), x,
                           3, true, 15);
    }

    void birthDateRow(int x)
    {
        const DateParts& born = UmaInfo.BirthDate;
        const QString month = birthPartText(born.Month);
        const QString day = birthPartText(born.Day);
        printLine(born.Year.right(2), x);
        printLine("年", x);
        // A month or day with a leading blank is printed 2 pixels further left.
        printLine(month, month.startsWith(' ') ? x - 2 : x);
        printLine("月", x);
        printLine(day, day.startsWith(' ') ? x - 2 : x);
        printLine("日", x);
        printLine("生", x);
    }

    // Ketto3Info entries 5 and 6 are printed with raise 0, so small katakana get no shift.
    void damSireRow(int x) { VerticalText_Print(canvas_, trim(UmaInfo.Ketto3Info[5].Bamei), x, 0, true, 15); }
    void damDamRow(int x) { VerticalText_Print(canvas_, trim(UmaInfo.Ketto3Info[6].Bamei), x, 0, true, 15); }

    // The last five runs, newest first: places, then from 100 pixels lower the win
    // popularity; first places red, second places blue.
    void resultsRow(int x)
    {
        const std::vector<LastRuns::Run>& runs = reads_.lastRuns.of(text("KettoNum"));
        // A horse with no past runs draws nothing and clears drawn_, so this row's place goes to
        // the next enabled candidate.
        if (runs.empty()) {
            drawn_ = false;
            return;
        }
        printLine("着", x);
        printLine("順", x);
        for (const LastRuns::Run& run : runs) {
            // An IJyoCD other than 0, 6 or 7 prints its name from table 2101 in red in place of
            // the place.
            if (run.ijyoCD != "0" && run.ijyoCD != "6" && run.ijyoCD != "7")
                printLine(CodeConv.GetCodeName("2101", run.ijyoCD, 5), x, kRed);
            else
                printRanked(run.kakuteiJyuni, x);
        }
        // Popularity starts 100 pixels below the row top, however far the place lines reached.
        canvas_.setCurrentY(DspLineY + 100);
        printLine("人", x);
        printLine("気", x);
        for (const LastRuns::Run& run : runs)
            printRanked(run.ninki, x);
    }

    void printRanked(const QString& stored, int x)
    {
        // For example, "01" prints " 1" in red, "02" prints " 2" in blue and "10" prints "10" in
        // black.
        printLine(placeText(stored), x, stored == "01" ? kRed : stored == "02" ? kBlue : kBlack);
    }

    void printLine(const QString& line, int x, long color = kBlack)
    {
        canvas_.setCurrentX(x);
        canvas_.setForeColor(color);
        canvas_.Print(line);
        canvas_.setForeColor(kBlack);
    }

    QString bodyWeight() const
    {
        // Rows with DataKubun 7 carry their own body weight. Otherwise, when TaijuFound is set,
        // the weight comes from TaijuInfo indexed by slot, and if it is not set the result is
        // empty.
        if (text("DataKubun") == "7")
            return bodyWeightText(text("BaTaijyu"), text("ZogenFugo"), text("ZogenSa"));
        if (TaijuFound) {
            const BataijyuInfoRec& w = TaijuInfo.BataijyuInfo[UmaIdx];
            return bodyWeightText(w.Bataijyu, w.ZogenFugo, w.ZogenSa);
        }
        return {};
    }

    struct JockeyChange {
        bool found = false;
        QString code;
        QString name;
        QString futan;
        QString maeFutan;
        QString minarai;
    };

    CardPictures& pic_;
    PictureBox& canvas_;
    const RunnerRow& row_;
    RaceRows& scratches_;
    RaceRows& jockeys_;
    RaceRows& silks_;
    RaceRows& odds_;
    RaceReads& reads_;
    int columns_;
    JockeyChange jockey_;
    bool jockeyChanged_ = false;
    bool drawn_ = true;
};

} // namespace

// Draws every runner column and returns true when the odds table had rows for the race. It leaves
// cardColumns, columnLines and the runner arrays for DispSub2.
bool DispSub1(CardPictures& pictures)
{
    PictureBox& canvas = pictures.Picture4;
    canvas.Cls();
    // All anchors and per-slot state are reset before any read, so a card with fewer runners shows
    // nothing of the previous one.
    startAnchors();
    clearRunnerArrays();
    columnLines.fill(0);
    cardColumns = 0;

    const bool entries = CardKubun == "1";
    // An entries card orders by horse name and numbers its columns in that order; any other card
    // orders by Umaban.
    Recordset runners(DataCn,
                      QString("SELECT %1 FROM UMA_RACE WHERE Year = ? AND MonthDay = ? AND JyoCD = ? AND RaceNum = ?"
                              " ORDER BY %2")
                          .arg(kRunnerColumns, entries ? "Bamei" : "Umaban"),
                      {KaisaiYear, KaisaiMonthDay, CurJyoCD, CurRaceNum});
    // The number of columns is the smallest of the registered count, 18 and the rows read: 16
    // registered with 15 rows gives 15.
    const int columns = std::min({static_cast<int>(Val(NowRace.TorokuTosu)), kCardMaxColumns, runners.RecordCount()});

    // Frame pass: the frame of every runner, so that a column can look at the next one.
    for (int k = 1; !runners.Eof(); runners.MoveNext(), ++k) {
        // The slot is the row count on an entries card and the Umaban otherwise, and slots outside
        // UmaWaku are skipped. Entries get frame k + 10, such as "11", which frameColor gives no
        // colour.
        const int slot = entries ? k : static_cast<int>(Val(runners.Text("Umaban")));
        if (slot >= 1 && slot < static_cast<int>(UmaWaku.size()))
            UmaWaku[slot] = entries ? QString::number(k + 10) : runners.Text("Wakuban");
    }
    // Returns to the first runner for the drawing loop, after the frame pass has walked every row.
    runners.MoveFirst();

    RaceReads reads;
    TaijuFound = false;
    // Whether the separate body-weight read is needed is judged by the first runner alone: a
    // DataKubun of 7 skips it.
    if (!runners.Eof() && runners.Text("DataKubun") != "7")
        Bataijyu_Read(NowRace.Year, NowRace.MonthDay, NowRace.JyoCD, NowRace.RaceNum);
    HorseMasterOpen horses;
    RsUma.ReadRace(KaisaiYear, KaisaiMonthDay, CurJyoCD, CurRaceNum);
    QCoreApplication::processEvents();   // once a card: the window paints what is shown so far

    const RunnerRow runner(runners);
    // UmaIdx and the recordset advance together, so each ColumnDrawer reads its own slot's row.
    // cardColumns counts only the columns already drawn.
    for (UmaIdx = 1; UmaIdx <= columns; ++UmaIdx, runners.MoveNext()) {
        ColumnDrawer(pictures, runner, reads, columns).draw();
        cardColumns = UmaIdx;
        // The anchors move one column: 55 pixels left for direction 1 and right otherwise.
        moveAnchors(columnStep(CardDirection));
    }
    return !reads.odds.empty();
}

// Makes the second pass over the columns DispSub1 drew. It sets its own start anchors and steps
// them by columnStep, as DispSub1 did.
void DispSub2(CardPictures& pictures)
{
    PictureBox& canvas = pictures.Picture4;
    const bool direction2 = CardDirection == 2;
    // Direction 2 starts at the left edge and steps right by 55; otherwise drawing starts at the
    // right and steps left.
    FukuX = direction2 ? 6 : 941;
    FukuY = 85;
    DspX2 = direction2 ? 15 : 950;
    DspY2 = 37;
    int textX = direction2 ? 40 : 975;
    const int textY = 367;
    const int step = columnStep(CardDirection);

    for (UmaIdx = 1; UmaIdx <= cardColumns; ++UmaIdx) {
        const int slot = UmaIdx;
        // Silks picture.
        FukuStr = trimBlanks(UmaFuku[slot]);
        // An empty silks text, or one holding both "・" and "，", is drawn as plain "白". Otherwise
        // every "・" becomes "，" before FukuDisp.
        if (FukuStr.isEmpty() || (FukuStr.contains("・") && FukuStr.contains("，")))
            FukuStr = "白";
        FukuStr.replace("・", "，");
        // With DspItem[13] off, the plain picture is drawn and the prepared text is put back into
        // FukuStr.
        if (DspItem[13] == 1) {
            FukuDisp(canvas);
        } else {
            const QString kept = FukuStr;
            FukuStr = "白";
            FukuDisp(canvas);
            FukuStr = kept;
        }

        // Silks text, one character a line, 15 lines.
        if (DspItem[2] != 0) {
            // The silks text prints the stored UmaFuku, not the rewritten FukuStr.
            FukuStr = UmaFuku[slot];
            canvas.setForeColor(UmaFukuHenko[slot] == "1" ? kBlue : kBlack);
            canvas.setFontSize(9);
            // The text stands left of the slot's optional rows, so two rows move it 30 pixels
            // left.
            const int x = textX - 15 * columnLines[slot];
            canvas.setCurrentY(textY);
            std::vector<ColumnLine> lines;
            // Always 15 lines are printed. Past the end of the text, mid returns empty strings, so
            // the remaining lines are empty.
            for (int k = 0; k < 15; ++k) {
                const QString c = FukuStr.mid(k, 1);
                if (c == "，")
                    lines.push_back({c, double(x + 8), 5});
                else
                    lines.push_back({c == "ー" ? QStringLiteral("｜") : c, double(x)});
            }
            canvas.PrintColumn(lines);
            canvas.setFontSize(9);
            canvas.setForeColor(kBlack);
        }

        // Cap in the frame colour.
        if (CardKubun != "1") {
            // A frame outside "1" to "8" leaves WakuColor as the previous slot set it.
            if (const auto color = frameColor(UmaWaku[slot]))
                WakuColor = *color;
            // Cell 0 is ANDed onto the canvas and then filled in the frame colour from inside the
            // cap. Any other cell is copied to picBosi1, and its red and green pixels are
            // recoloured onto the canvas by Some1_sub.
            const int cell = capCell(slot, cardColumns, UmaFuku, UmaWaku);
            // With SRCAND, white parts of the cell leave the canvas as it was and black parts
            // print black.
            canvas.BitBlt(DspX2 + 6, DspY2 + 30, 25, 15, pictures.picBosi, 25 * cell, 0, SRCAND);
            if (cell == 0) {
                Pic_Fill(canvas, DspX2 + 16, DspY2 + 40, WakuColor, kBlack);
            } else {
                pictures.picBosi1.BitBlt(0, 0, 25, 15, pictures.picBosi, 25 * cell, 0, SRCCOPY);
                Some1_sub(canvas, pictures.picBosi1);
            }
            canvas.setFillStyle(vbFSTransparent);
        }

        // Scratch mark.
        const QString scratch = UmaTorikesi[slot];
        if (scratch != "0" && !scratch.isEmpty()) {
            // DspX1 and DspY1 are overwritten here from the slot number: for slot 3 in direction
            // 1, 960 - 110 = 850.
            DspX1 = CardDirection == 1 ? 960 - 55 * (slot - 1) : 25 + 55 * (slot - 1);
            DspY1 = 8;
            for (int dx : {3, 10})
                canvas.Line(DspX1 + dx, DspY1 + 29, DspX1 + dx, DspY1 + 536, kBlack);
            canvas.setFontSize(16);
            canvas.setForeColor(kRed);
            // UmaTorikesi "1", "2" and "3" pick the first character, and "1" also changes the last
            // two. Any other value leaves the first line empty.
            const QString first = scratch == "1" ? "出" : scratch == "2" ? "競" : scratch == "3" ? "発" : "";
            const QString lines[] = {first, "走", scratch == "1" ? "取" : "除", scratch == "1" ? "消" : "外"};
            for (int k = 0; k < 4; ++k) {
                canvas.setCurrentX(DspX1 - 5);
                // The four characters stand 40 pixels apart, starting at DspY1 + 370.
                canvas.setCurrentY(DspY1 + 370 + 40 * k);
                canvas.Print(lines[k]);
            }
            canvas.setFontSize(9);
            canvas.setForeColor(kBlack);
        }

        DspX2 += step;
        textX += step;
    }
}

namespace {

// Recolours the red and green pixels of the cap cell, each through `set`.
template <class SetPixel>
void recolourCap(const PictureBox& picBosi1, SetPixel set)
{
    // A white frame colour is swapped for FKColor[7] in WakuColor itself, so every later reader of
    // WakuColor sees the swap too.
    if (WakuColor == kWhite)
        WakuColor = FKColor[7];
    for (int i = 0; i <= 14; ++i)
        for (int j = 0; j <= 24; ++j) {
            PixColor = picBosi1.Point(j, i);
            // Red pixels become white and both greens become the frame colour. All other pixels,
            // black and white included, are left alone.
            if (PixColor == kRed)
                set(j, i, kWhite);
            else if (PixColor == 0x008000 || PixColor == 0x008200)
                set(j, i, WakuColor);
        }
}

} // namespace

void Some1_sub(PictureBox& Picture4, const PictureBox& picBosi1)
{
    const PictureBox::PixelWriter pixels = Picture4.pixelWriter();
    // Writes each cap pixel at the same offset (DspX2 + 6, DspY2 + 30) that DispSub2's BitBlt
    // used.
    recolourCap(picBosi1, [&](int j, int i, long color) { pixels.PSet(DspX2 + 6 + j, DspY2 + 30 + i, color); });
}

void Some2_sub(PictureBox& picBosi1)
{
    const PictureBox::PixelWriter pixels = picBosi1.pixelWriter();
    // Reads and writes picBosi1 itself, pixel by pixel, so the cell is recoloured in place.
    recolourCap(picBosi1, [&](int j, int i, long color) { pixels.PSet(j, i, color); });
}
