/*
 * Describes the fixed-width runner record SE as an ordered table of column positions and passes
 * it, with target table UMA_RACE and its key columns, to ImportEngine through the constructor.
 * Nothing else runs here: any change to how SE is read is a change to kSeLayout or kSeKey.
 */
#include "import/race/clsImportSE.h"

namespace {

using enum Rule;

// One block of the three repeated at position 394, with offsets relative to the block's start: 10
// characters then 36, so 46 per block. The three blocks fill 394 to 531, and TimeDiff starts at
// 532.
constexpr Field kChakuUma[] = {
    {0, 10, AsCut, "KettoNum#"},
    {10, 36, TrimOrBlank, "Bamei#"},
};

// Positions count from 1, and each entry starts where the one before ends. The head fills 1 to 11
// and the race key 12 to 27, so Wakuban sits at 28. Resizing one field shifts every later
// position.
constexpr Item kSeLayout[] = {
    columns(1, 1, kRecordHead),
    columns(12, 1, kRaceKeyFields),
    field(28, 1, AsCut, "Wakuban"),
    field(29, 2, AsCut, "Umaban"),
    field(31, 10, AsCut, "KettoNum"),
    field(41, 36, TrimOrBlank, "Bamei"),
    field(77, 2, AsCut, "UmaKigoCD"),
    field(79, 1, AsCut, "SexCD"),
    field(80, 1, AsCut, "HinsyuCD"),
    field(81, 2, AsCut, "KeiroCD"),
    field(83, 2, AsCut, "Barei"),
    field(85, 1, AsCut, "TozaiCD"),
    field(86, 5, AsCut, "ChokyosiCode"),
    field(91, 8, AsCut, "ChokyosiRyakusyo"),
    field(99, 6, AsCut, "BanusiCode"),
    field(105, 64, TrimOrBlank, "BanusiName"),
    field(169, 60, TrimOrBlank, "Fukusyoku"),
    field(229, 60, TrimOrBlank, "reserved1"),
    field(289, 3, AsCut, "Futan"),
    field(292, 3, AsCut, "FutanBefore"),
    field(295, 1, AsCut, "Blinker"),
    field(296, 1, AsCut, "reserved2"),
    field(297, 5, AsCut, "KisyuCode"),
    field(302, 5, AsCut, "KisyuCodeBefore"),
    field(307, 8, AsCut, "KisyuRyakusyo"),
    field(315, 8, AsCut, "KisyuRyakusyoBefore"),
    field(323, 1, AsCut, "MinaraiCD"),
    field(324, 1, AsCut, "MinaraiCDBefore"),
    field(325, 3, AsCut, "BaTaijyu"),
    field(328, 1, AsCut, "ZogenFugo"),
    field(329, 3, AsCut, "ZogenSa"),
    field(332, 1, AsCut, "IJyoCD"),
    field(333, 2, AsCut, "NyusenJyuni"),
    field(335, 2, AsCut, "KakuteiJyuni"),
    field(337, 1, AsCut, "DochakuKubun"),
    field(338, 1, AsCut, "DochakuTosu"),
    field(339, 4, AsCut, "Time"),
    field(343, 3, AsCut, "ChakusaCD"),
    field(346, 3, AsCut, "ChakusaCDP"),
    field(349, 3, AsCut, "ChakusaCDPP"),
    field(352, 2, AsCut, "Jyuni1c"),
    field(354, 2, AsCut, "Jyuni2c"),
    field(356, 2, AsCut, "Jyuni3c"),
    field(358, 2, AsCut, "Jyuni4c"),
    field(360, 4, AsCut, "Odds"),
    field(364, 2, AsCut, "Ninki"),
    field(366, 8, AsCut, "Honsyokin"),
    field(374, 8, AsCut, "Fukasyokin"),
    field(382, 3, AsCut, "reserved3"),
    field(385, 3, AsCut, "reserved4"),
    field(388, 3, AsCut, "HaronTimeL4"),
    field(391, 3, AsCut, "HaronTimeL3"),
    columns(394, 3, kChakuUma),
    field(532, 4, AsCut, "TimeDiff"),
    field(536, 1, AsCut, "RecordUpKubun"),
    field(537, 1, AsCut, "DMKubun"),
    field(538, 5, AsCut, "DMTime"),
    field(543, 4, AsCut, "DMGosaP"),
    field(547, 4, AsCut, "DMGosaM"),
    field(551, 2, AsCut, "DMJyuni"),
    field(553, 1, AsCut, "KyakusituKubun"),
    field(554, 2, Skip),
};
// The last entry, 2 characters at 554, ends at 555; a layout whose positions do not reach exactly
// that length fails to compile.
static_assert(recordLength(kSeLayout) == 555);

// The race key columns plus Umaban and KettoNum, so two runners of one race differ in the key.
constexpr const char* kSeKey[] = {"Year", "MonthDay", "JyoCD", "Kaiji", "Nichiji", "RaceNum", "Umaban", "KettoNum"};

constexpr ImportSpec kSeSpec{kSeLayout, "UMA_RACE", kSeKey, {}};

} // namespace

clsImportSE::clsImportSE(Connection& cn) : ImportEngine(cn, kSeSpec) {}
