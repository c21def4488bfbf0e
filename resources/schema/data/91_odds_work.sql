-- Work tables of the odds window, emptied and refilled by it. The grids show the columns
-- in table order; rows are read back in the order they were added (rowid).

-- The win and place list, a row a runner in horse-number order.
CREATE TABLE ODDS_SEL (
    枠 TEXT,
    馬 INTEGER,
    馬名 TEXT,
    単勝 TEXT,
    複勝 TEXT,
    TanNinki INTEGER,
    FukuNinki INTEGER,
    Year TEXT,
    MonthDay TEXT,
    JyoCD TEXT,
    RaceNum TEXT
);

-- The bets of the chosen axis horses.
CREATE TABLE ODD_JIKU (
    馬連Kumi1 INTEGER,
    馬連Kumi2 INTEGER,
    馬連Odds TEXT,
    馬単Kumi1 INTEGER,
    馬単Kumi2 INTEGER,
    馬単Odds TEXT,
    馬単裏Kumi1 INTEGER,
    馬単裏Kumi2 INTEGER,
    馬単裏Odds TEXT,
    ワイドKumi1 INTEGER,
    ワイドKumi2 INTEGER,
    ワイドOdds TEXT,
    三連複Kumi1 INTEGER,
    三連複Kumi2 INTEGER,
    三連複Kumi3 INTEGER,
    三連複Odds TEXT,
    馬連Ninki INTEGER,
    馬単Ninki INTEGER,
    馬単裏Ninki INTEGER,
    ワイドNinki INTEGER,
    三連複Ninki INTEGER,
    Year TEXT,
    MonthDay TEXT,
    JyoCD TEXT,
    RaceNum TEXT,
    予備 TEXT
);
