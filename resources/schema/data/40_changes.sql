-- Day-of changes: scratches and exclusions, jockey changes, weather and going, body
-- weights, start-time and course changes, and the user's own silks changes.
-- Every column is text as cut from its record; the unique index on each table's key is
-- what sends a second record of the same key to the update.

-- One row per runner. A user's own scratch has HappyoTime "00000000".
CREATE TABLE TORIKESI_JYOGAI (
    RecordSpec TEXT,
    DataKubun TEXT,
    MakeDate TEXT,
    Year TEXT,
    MonthDay TEXT,
    JyoCD TEXT,
    Kaiji TEXT,
    Nichiji TEXT,
    RaceNum TEXT,
    HappyoTime TEXT,
    Umaban TEXT,
    Bamei TEXT,
    JiyuKubun TEXT
);
CREATE UNIQUE INDEX TORIKESI_JYOGAI_Key ON TORIKESI_JYOGAI (Year, MonthDay, JyoCD, Kaiji, Nichiji, RaceNum, Umaban);

-- One row per runner and announcement. A user's own change has HappyoTime "99999999".
CREATE TABLE KISYU_CHANGE (
    RecordSpec TEXT,
    DataKubun TEXT,
    MakeDate TEXT,
    Year TEXT,
    MonthDay TEXT,
    JyoCD TEXT,
    Kaiji TEXT,
    Nichiji TEXT,
    RaceNum TEXT,
    HappyoTime TEXT,
    Umaban TEXT,
    Bamei TEXT,
    AtoFutan TEXT,
    AtoKisyuCode TEXT,
    AtoKisyuName TEXT,
    AtoMinaraiCD TEXT,
    MaeFutan TEXT,
    MaeKisyuCode TEXT,
    MaeKisyuName TEXT,
    MaeMinaraiCD TEXT
);
CREATE UNIQUE INDEX KISYU_CHANGE_Key ON KISYU_CHANGE (Year, MonthDay, JyoCD, Kaiji, Nichiji, RaceNum, HappyoTime, Umaban);

-- The user's own silks changes: at most one row per runner.
CREATE TABLE FUKU_CHANGE (
    Year TEXT,
    MonthDay TEXT,
    JyoCD TEXT,
    RaceNum TEXT,
    Umaban TEXT,
    Bamei TEXT,
    AtoFukusyoku TEXT,
    MaeFukusyoku TEXT
);
CREATE UNIQUE INDEX FUKU_CHANGE_Key ON FUKU_CHANGE (Year, MonthDay, JyoCD, RaceNum, Umaban);

CREATE TABLE TENKO_BABA (
    RecordSpec TEXT,
    DataKubun TEXT,
    MakeDate TEXT,
    Year TEXT,
    MonthDay TEXT,
    JyoCD TEXT,
    Kaiji TEXT,
    Nichiji TEXT,
    HappyoTime TEXT,
    HenkoID TEXT,
    AtoTenkoCD TEXT,
    AtoSibaBabaCD TEXT,
    AtoDirtBabaCD TEXT,
    MaeTenkoCD TEXT,
    MaeSibaBabaCD TEXT,
    MaeDirtBabaCD TEXT
);
CREATE UNIQUE INDEX TENKO_BABA_Key ON TENKO_BABA (Year, MonthDay, JyoCD, Kaiji, Nichiji, HappyoTime, HenkoID);

-- One row per race: the newest announcement. Group k holds horse number k.
CREATE TABLE BATAIJYU (
    RecordSpec TEXT,
    DataKubun TEXT,
    MakeDate TEXT,
    Year TEXT,
    MonthDay TEXT,
    JyoCD TEXT,
    Kaiji TEXT,
    Nichiji TEXT,
    RaceNum TEXT,
    HappyoTime TEXT,
    Umaban1 TEXT,
    Bamei1 TEXT,
    Bataijyu1 TEXT,
    ZogenFugo1 TEXT,
    ZogenSa1 TEXT,
    Umaban2 TEXT,
    Bamei2 TEXT,
    Bataijyu2 TEXT,
    ZogenFugo2 TEXT,
    ZogenSa2 TEXT,
    Umaban3 TEXT,
    Bamei3 TEXT,
    Bataijyu3 TEXT,
    ZogenFugo3 TEXT,
    ZogenSa3 TEXT,
    Umaban4 TEXT,
    Bamei4 TEXT,
    Bataijyu4 TEXT,
    ZogenFugo4 TEXT,
    ZogenSa4 TEXT,
    Umaban5 TEXT,
    Bamei5 TEXT,
    Bataijyu5 TEXT,
    ZogenFugo5 TEXT,
    ZogenSa5 TEXT,
    Umaban6 TEXT,
    Bamei6 TEXT,
    Bataijyu6 TEXT,
    ZogenFugo6 TEXT,
    ZogenSa6 TEXT,
    Umaban7 TEXT,
    Bamei7 TEXT,
    Bataijyu7 TEXT,
    ZogenFugo7 TEXT,
    ZogenSa7 TEXT,
    Umaban8 TEXT,
    Bamei8 TEXT,
    Bataijyu8 TEXT,
    ZogenFugo8 TEXT,
    ZogenSa8 TEXT,
    Umaban9 TEXT,
    Bamei9 TEXT,
    Bataijyu9 TEXT,
    ZogenFugo9 TEXT,
    ZogenSa9 TEXT,
    Umaban10 TEXT,
    Bamei10 TEXT,
    Bataijyu10 TEXT,
    ZogenFugo10 TEXT,
    ZogenSa10 TEXT,
    Umaban11 TEXT,
    Bamei11 TEXT,
    Bataijyu11 TEXT,
    ZogenFugo11 TEXT,
    ZogenSa11 TEXT,
    Umaban12 TEXT,
    Bamei12 TEXT,
    Bataijyu12 TEXT,
    ZogenFugo12 TEXT,
    ZogenSa12 TEXT,
    Umaban13 TEXT,
    Bamei13 TEXT,
    Bataijyu13 TEXT,
    ZogenFugo13 TEXT,
    ZogenSa13 TEXT,
    Umaban14 TEXT,
    Bamei14 TEXT,
    Bataijyu14 TEXT,
    ZogenFugo14 TEXT,
    ZogenSa14 TEXT,
    Umaban15 TEXT,
    Bamei15 TEXT,
    Bataijyu15 TEXT,
    ZogenFugo15 TEXT,
    ZogenSa15 TEXT,
    Umaban16 TEXT,
    Bamei16 TEXT,
    Bataijyu16 TEXT,
    ZogenFugo16 TEXT,
    ZogenSa16 TEXT,
    Umaban17 TEXT,
    Bamei17 TEXT,
    Bataijyu17 TEXT,
    ZogenFugo17 TEXT,
    ZogenSa17 TEXT,
    Umaban18 TEXT,
    Bamei18 TEXT,
    Bataijyu18 TEXT,
    ZogenFugo18 TEXT,
    ZogenSa18 TEXT
);
CREATE UNIQUE INDEX BATAIJYU_Key ON BATAIJYU (Year, MonthDay, JyoCD, Kaiji, Nichiji, RaceNum);

-- One row per race and announcement; older saved weeks lack these two tables.
CREATE TABLE HASSOU_JIKOKU_CHANGE (
    RecordSpec TEXT,
    DataKubun TEXT,
    MakeDate TEXT,
    Year TEXT,
    MonthDay TEXT,
    JyoCD TEXT,
    Kaiji TEXT,
    Nichiji TEXT,
    RaceNum TEXT,
    HappyoTime TEXT,
    AtoJi TEXT,
    AtoFun TEXT,
    MaeJi TEXT,
    MaeFun TEXT
);
CREATE UNIQUE INDEX HASSOU_JIKOKU_CHANGE_Key ON HASSOU_JIKOKU_CHANGE (Year, MonthDay, JyoCD, Kaiji, Nichiji, RaceNum, HappyoTime);

CREATE TABLE COURSE_CHANGE (
    RecordSpec TEXT,
    DataKubun TEXT,
    MakeDate TEXT,
    Year TEXT,
    MonthDay TEXT,
    JyoCD TEXT,
    Kaiji TEXT,
    Nichiji TEXT,
    RaceNum TEXT,
    HappyoTime TEXT,
    AtoKyori TEXT,
    AtoTruckCD TEXT,
    MaeKyori TEXT,
    MaeTruckCD TEXT,
    JiyuCD TEXT
);
CREATE UNIQUE INDEX COURSE_CHANGE_Key ON COURSE_CHANGE (Year, MonthDay, JyoCD, Kaiji, Nichiji, RaceNum, HappyoTime);
