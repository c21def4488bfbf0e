#pragma once
#include "access/SharedState.h"
#include "platform/db/Connection.h"
#include "support/TestProgramFolder.h"

#include <QString>

#include <gtest/gtest.h>

// A meeting day with changes of every kind at two venues, Tokyo (05) and Hanshin (09), on
// 2026-12-20, written straight into the change tables.
namespace henkoday {

inline const QString kYear = "2026";
inline const QString kMonthDay = "1220";

void addWeather(Connection& cn, const QString& jyoCD, const QString& happyoTime, const QString& henkoID,
                const QString& ato, const QString& mae);   // "tenko,siba,dirt"
void addStartTime(Connection& cn, const QString& jyoCD, const QString& raceNum, const QString& happyoTime,
                  const QString& mae, const QString& ato);  // "hhmm"
void addCourse(Connection& cn, const QString& jyoCD, const QString& raceNum, const QString& happyoTime,
               const QString& maeTruck, const QString& maeKyori, const QString& atoTruck, const QString& atoKyori);
void addScratch(Connection& cn, const QString& jyoCD, const QString& raceNum, const QString& umaban,
                const QString& happyoTime, const QString& dataKubun, const QString& bamei);
void addJockey(Connection& cn, const QString& jyoCD, const QString& raceNum, const QString& umaban,
               const QString& happyoTime, const QString& bamei, const QString& mae, const QString& ato);
                                                            // "name,minarai,futan"

// Every kind: weather and going at both venues, start-time and course changes, scratches
// and an exclusion, jockey changes of the day, of the day before and of the user.
void writeEveryKind(Connection& cn);

// How many races of the table hold a change.
int filled(const ChangeTable& table);

// The day loaded as a current week: its database (data/Data.mdb) on DataCn, the code table
// of the build, both change arrays empty.
class DayTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    TestProgramFolder folder;
};

} // namespace henkoday
