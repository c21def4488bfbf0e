#pragma once
// The sample's people: the owners with their silks, the jockeys and trainers of the two
// training centres, the breeders.
#include <QDate>
#include <QString>

#include <vector>

namespace sample {

struct Silks {
    QString text;
    QString body;    // the designs the text must parse to
    QString sleeve;
};

Silks ownerSilks(int i);
void checkSilks();
// The owner and the breeder of each of the season's horses, by their number.
std::vector<int> ownersOf(int horses);
std::vector<int> breedersOf(int horses);

QString jockeyCode(int j);
QString jockeyName(int j);
QString jockeyReading(int j);
QString jockeyShort(int j);
QString trainerCode(int t);
QDate trainerLicensedOn(int t);
QDate trainerBornOn(int t);
QString trainerName(int t);
QString trainerReading(int t);
QString trainerShort(int t);
QString jockeyTozai(int j);
QString trainerTozai(int t);
QString tozaiName(const QString& tozai);
QString ownerCode(int o);
QString ownerName(int o);
QString ownerFormalName(int o);
QString ownerKana(int o);
// The prefix owner o names its horses with, empty for an owner that does not.
QString ownerPrefix(int o);
QString breederCode(int b);
QString breederName(int b);
QString breederFormalName(int b);
QString breederKana(int b);
QString breederTown(int b);
QString breederAddress(int b);

bool female(int j);
QDate licensedOn(int j);
QDate jockeyBornOn(int j);
// The wins of the jockeys in the sample's races, counted as the season is run; the marks
// follow them.
void clearWins();
void countWin(int j, const QDate& day);
int winsBefore(int j, const QDate& day);
int minaraiCodeOf(int j, const QDate& day);
int allowanceOf(int j, const QDate& day);
bool apprentice(int j);

} // namespace sample
