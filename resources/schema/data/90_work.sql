-- Work tables of the runner detail window, emptied and refilled by it. The column order
-- is the order of the grid columns.

-- The past-performance list.
CREATE TABLE KAKO (
    走 TEXT,
    年月日 TEXT,
    開催 TEXT,
    馬場 TEXT,
    R TEXT,
    レース名 TEXT,
    コース TEXT,
    頭数 TEXT,
    枠 TEXT,
    馬番 TEXT,
    着順 TEXT,
    人気 TEXT,
    騎手 TEXT,
    負担 TEXT,
    タイム TEXT,
    上3F TEXT,
    コーナー通過 TEXT,
    馬体重 TEXT,
    増減 TEXT,
    B TEXT,
    "1(2)着馬" TEXT,
    秒差 TEXT,
    競走条件 TEXT,
    YMD TEXT,
    DataKubun TEXT
);

-- The best-time ranking.
CREATE TABLE TIMEALL (
    順位 TEXT,
    馬番 TEXT,
    馬名 TEXT,
    タイム TEXT,
    差 TEXT,
    馬場 TEXT,
    着順 TEXT,
    負担 TEXT,
    上3F TEXT,
    年月日 TEXT,
    場 TEXT,
    R TEXT,
    Time TEXT
);

-- The payout list of one venue, rebuilt by the payout window: three to seven rows a race,
-- read back in the order they were written.
CREATE TABLE HARAI_JYO (
    レース TEXT,
    単勝 TEXT,
    複勝 TEXT,
    枠連 TEXT,
    馬連 TEXT,
    ワイド TEXT,
    馬単 TEXT,
    ３連複 TEXT,
    ３連単 TEXT,
    返還 TEXT,
    レース名 TEXT,
    連番 INTEGER
);

-- Registrations of horses entered in several special races, with their races' columns.
CREATE TABLE TOKU_KEN (
    MakeDate TEXT,
    Year TEXT,
    MonthDay TEXT,
    JyoCD TEXT,
    Kaiji TEXT,
    Nichiji TEXT,
    RaceNum TEXT,
    Num TEXT,
    KettoNum TEXT,
    Bamei TEXT,
    UmaKigoCD TEXT,
    SexCD TEXT,
    TozaiCD TEXT,
    ChokyosiCode TEXT,
    ChokyosiRyakusyo TEXT,
    Futan TEXT,
    Koryu TEXT,
    DataKubun TEXT,
    YoubiCD TEXT,
    Ryakusyo10 TEXT,
    GradeCD TEXT,
    TorokuTosu TEXT,
    SyubetuCD TEXT,
    JyokenCD5 TEXT,
    KigoCD TEXT,
    JyuryoCD TEXT,
    TrackCD TEXT,
    Kyori TEXT
);
