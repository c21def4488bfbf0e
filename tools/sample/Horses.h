#pragma once
// The sample's horses and their pedigrees: the stable the season draws its runners from,
// their names, and three generations of ancestors.
#include <QDate>
#include <QSet>
#include <QString>

#include <array>
#include <vector>

namespace sample {

// The stallions of each generation of ancestors, the sires of the horses first.
constexpr int kGenerations = 3;
constexpr int kStallions[kGenerations] = {260, 200, 100};

struct Horse {
    QString kettoNum;
    QString name;
    QString origin;  // what its name means
    QString sexCD;
    int age;
    int owner, trainer, breeder;
    int sire, dam;  // the stallion and the mare of the first generation of ancestors
    double ability;
    int weight;    // the body weight before its first run of the sample
    QDate retired;  // the day it was struck off the register, none for a horse in training
    // The week from which it is a jump horse, which runs the jump races only, counted back
    // from this week (beyond the sample's first week for one that was before it); -1 for a
    // horse of the flat.
    int jumpsFrom = -1;

    bool jumperIn(int w) const { return jumpsFrom >= w; }
};

Horse makeHorse(int h);

// The horses of the sample by number: while the season is entered the whole stable, then
// the horses that ran or are entered, each with its name.
extern std::vector<Horse> gHorses;
const Horse& horse(int h);

struct Ancestor {
    bool mare;
    int generation;  // 0 the parents of the sample's horses
    int index;
};

QString nameOf(const Ancestor& a);
QString breedingNumber(const Ancestor& a);
std::array<Ancestor, 14> pedigreeOf(const Horse& h);
void breedDams(std::vector<Horse>& horses);
// Names the ancestors and then the horses, each horse with the origin of its name; no two
// alike.
void nameHorses(std::vector<Horse>& horses);
QString recordHolderName(int n);
QString coatOf(const Horse& h);
bool blinkersOn(const Horse& h, const QDate& day);
void checkPedigrees(const QSet<QString>& horseNames);

} // namespace sample
