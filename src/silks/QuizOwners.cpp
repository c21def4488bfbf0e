/*
 * Reads the owners of BANUSI once, then keeps two lists of positions into them: owners that may
 * stand on a label and owners that may still be asked about. pickQuestion draws from the second
 * list by trying to render each drawn owner's silks, and shrinks it as renders fail; pickChoice
 * draws from the first list. The quiz counters shared with the quiz window are defined here.
 */
#include "silks/QuizOwners.h"

#include "platform/db/Recordset.h"
#include "platform/text/Text.h"
#include "silks/SilksParser.h"
#include "silks/SilksRenderer.h"

#include <QRandomGenerator>

#include <algorithm>

int QuizCount = 0;
int QuizSeikai = 0;
float Ritu = 0;
int QuizAnswer = 0;
int QuizSound = 1;
int QuizUnloadMode = 0;

namespace {

bool startsWithFullWidthCapital(const QString& name)
{
    return !name.isEmpty() && name.front() >= QChar(u'Ａ') && name.front() <= QChar(u'Ｚ');
}

int drawIndex(std::size_t count)
{
    return static_cast<int>(QRandomGenerator::global()->bounded(static_cast<quint32>(count)));
}

} // namespace

QuizOwners::QuizOwners(Connection& cn)
{
    Recordset rs(cn, "SELECT BanusiName, Fukusyoku FROM BANUSI");
    rows_.reserve(static_cast<std::size_t>(rs.RecordCount()));
    for (; !rs.Eof(); rs.MoveNext()) {
        QString fuku = trimBlanks(rs.Text("Fukusyoku"));
        fuku.replace(u'・', u'，');
        rows_.push_back({trimBlanks(rs.Text("BanusiName")), fuku});
    }
    // Both lists start with the same positions; only askable_ shrinks later, so a failed render
    // never removes an owner from the labels.
    for (int position = 0; position < RecordCount(); ++position) {
        const Owner& o = owner(position);
        if (startsWithFullWidthCapital(o.name) || o.fuku.isEmpty())
            continue;
        choices_.push_back(position);
        askable_.push_back(position);
    }
}

int QuizOwners::pickQuestion(PictureBox& Picture5)
{
    while (!askable_.empty()) {
        const int at = drawIndex(askable_.size());
        const int position = askable_[static_cast<std::size_t>(at)];
        FukuStr = owner(position).fuku;
        // Set before the render so that only FukuDisp3 can clear it and mark the silks as failed.
        QuizFukuOK = true;
        FukuDisp3(Picture5);
        if (QuizFukuOK)
            return position;
        // The last position is moved into the failed slot before the pop, e.g. [4,7,9] failing at
        // 0 gives [9,7]; order does not matter because draws are random.
        askable_[static_cast<std::size_t>(at)] = askable_.back();
        askable_.pop_back();
    }
    return -1;
}

int QuizOwners::pickChoice(std::initializer_list<int> taken) const
{
    // Redraws until a position outside `taken` comes up; this ends only because choices_ holds
    // more positions than `taken`.
    for (;;) {
        const int position = choices_[static_cast<std::size_t>(drawIndex(choices_.size()))];
        if (std::find(taken.begin(), taken.end(), position) == taken.end())
            return position;
    }
}
