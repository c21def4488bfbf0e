-- The meeting index: one row per meeting day. The meeting-selection grid shows the
-- columns in this order under these names. A free venue slot holds NULL.

CREATE TABLE KAISAI (
    Year TEXT,
    MonthDay TEXT,
    DataKubun TEXT,
    LinkDB TEXT,
    JyoCD1 TEXT,
    JyoCD2 TEXT,
    JyoCD3 TEXT,
    "開催日" TEXT,
    "場1" TEXT,
    "場2" TEXT,
    "場3" TEXT,
    "メイン1" TEXT,
    "メイン2" TEXT,
    "メイン3" TEXT,
    "成績" TEXT,
    RaceNum1 TEXT,
    RaceNum2 TEXT,
    RaceNum3 TEXT
);
CREATE UNIQUE INDEX KAISAI_Key ON KAISAI (Year, MonthDay);
