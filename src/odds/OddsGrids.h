#pragma once
#include "odds/OddsGrid.h"

#include <array>
#include <optional>

// The grids of the odds window, read from the odds tables of the race of NowRace on
// DataCn, in the cell layouts the prints read. Each gives nothing when the race has no
// rows for it (the grid then keeps what it showed). Database errors reach the caller.

// The win and place list (ODDS_SEL); the horses marked in `chosen` highlighted.
OddsGrid oddsSelGrid(const std::array<int, 19>& chosen);
// The bets of the axis horses (ODD_JIKU).
OddsGrid jikuGrid();
// The bracket quinella pairs folded into four column pairs.
std::optional<OddsGrid> wakuGrid();
// Quinella (or wide) pairs folded into nine column pairs.
std::optional<OddsGrid> umarenGrid(bool wide);
// Exacta: a column pair a first-placed horse, a row a second-placed one.
std::optional<OddsGrid> umatanGrid();
// The trios of one axis horse, a block a smaller partner.
std::optional<OddsGrid> sanrenGrid(int axis);

// A list in blocks of 20 lines (popularity or entry number, combination, odds) and the
// number of entries listed; `overflow` when a formation was cut at its limit.
struct BlockList {
    OddsGrid grid;
    int count = 0;
    bool overflow = false;
};

enum class NinkiKind { Umaren, Umatan, Wide, Sanren, SanTan };
// The combinations of a bet type by popularity; `axis` marks the trios holding it.
std::optional<BlockList> ninkiList(NinkiKind kind, int axis = 0);

// The trifecta selection of the panel.
enum class SanTanMethod { Nagasi1, Nagasi2, Nagasi3, Box, Formation };
struct SanTanSelection {
    SanTanMethod method = SanTanMethod::Nagasi1;
    bool multi = false;
    bool ninki = false;
    int nagasiUma = 0;
    std::array<int, 19> selUma1{};
    std::array<int, 19> selUma2{};
    std::array<int, 19> selUma3{};
};
// The trifecta combinations of the selection (at most 800 for a formation). A nagashi
// without fixed horse gives the empty list.
std::optional<BlockList> sanTanList(const SanTanSelection& sel);

// An empty block list (column 0 alone).
OddsGrid emptyBlockGrid();
