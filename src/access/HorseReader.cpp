#include "access/HorseReader.h"

#include "access/ColumnCopy.h"
#include "access/SharedState.h"

namespace {

constexpr Column<UmaRec> kHorseColumns[] = {
    {"RecordSpec", &UmaRec::RecordSpec},
    {"DataKubun", &UmaRec::DataKubun},
    {"KettoNum", &UmaRec::KettoNum},
    {"DelKubun", &UmaRec::DelKubun},
    {"Bamei", &UmaRec::Bamei},
    {"BameiKana", &UmaRec::BameiKana},
    {"BameiEng", &UmaRec::BameiEng},
    {"UmaKigoCD", &UmaRec::UmaKigoCD},
    {"SexCD", &UmaRec::SexCD},
    {"HinsyuCD", &UmaRec::HinsyuCD},
    {"KeiroCD", &UmaRec::KeiroCD},
    {"TozaiCD", &UmaRec::TozaiCD},
    {"ChokyosiCode", &UmaRec::ChokyosiCode},
    {"ChokyosiRyakusyo", &UmaRec::ChokyosiRyakusyo},
    {"Syotai", &UmaRec::Syotai},
    {"BreederCode", &UmaRec::BreederCode},
    {"BreederName", &UmaRec::BreederName},
    {"SanchiName", &UmaRec::SanchiName},
    {"BanusiCode", &UmaRec::BanusiCode},
    {"BanusiName", &UmaRec::BanusiName},
    {"RuikeiHonsyoHeiti", &UmaRec::RuikeiHonsyoHeiti},
    {"RuikeiHonsyoSyogai", &UmaRec::RuikeiHonsyoSyogai},
    {"RuikeiFukaHeichi", &UmaRec::RuikeiFukaHeichi},
    {"RuikeiFukaSyogai", &UmaRec::RuikeiFukaSyogai},
    {"RuikeiSyutokuHeichi", &UmaRec::RuikeiSyutokuHeichi},
    {"RuikeiSyutokuSyogai", &UmaRec::RuikeiSyutokuSyogai},
    {"RaceCount", &UmaRec::RaceCount},
};

// Count table rows i: columns <prefix>i<"Chakukaisu">j.
template <std::size_t Rows>
void copyCountTable(const Recordset& rs, std::array<ChakukaisuRec, Rows>& table, const QString& prefix)
{
    for (std::size_t i = 1; i < Rows; ++i)
        copyNumbered(rs, table[i], prefix + QString::number(i) + "Chakukaisu");
}

UmaRec horseOf(const Recordset& rs)
{
    UmaRec horse;
    copyColumns(rs, horse, kHorseColumns);
    horse.MakeDate = splitDate(rs.Text("MakeDate"));
    horse.RegDate = splitDate(rs.Text("RegDate"));
    horse.DelDate = splitDate(rs.Text("DelDate"));
    horse.BirthDate = splitDate(rs.Text("BirthDate"));
    constexpr std::size_t kAncestors = std::tuple_size_v<decltype(horse.Ketto3Info)>;
    const auto& numbers = numberedColumns<kAncestors>("Ketto3InfoHansyokuNum");
    const auto& names = numberedColumns<kAncestors>("Ketto3InfoBamei");
    for (std::size_t k = 1; k < kAncestors; ++k)
        horse.Ketto3Info[k] = {rs.Text(numbers[k]), rs.Text(names[k])};
    copyNumbered(rs, horse.SogoChakukaisu, "SogoChakukaisu");
    copyNumbered(rs, horse.ChuoChakukaisu, "ChuoChakukaisu");
    copyCountTable(rs, horse.BaChakukaisu, "Ba");
    copyCountTable(rs, horse.JyotaiChakukaisu, "Jyotai");
    copyCountTable(rs, horse.KyoriChakukaisu, "Kyori");
    copyNumbered(rs, horse.Kyakusitu, "Kyakusitu");
    return horse;
}

} // namespace

void Uma_Read(const QString& KettoNum)
{
    UmaFound = false;
    try {
        if (!RsUma.Filter(KettoNum))
            return;
        const Recordset& rs = RsUma.Current();
        UmaInfo = horseOf(rs);
        UmaFound = rs.Text("DelKubun").compare("0", Qt::CaseInsensitive) == 0;
    } catch (const DbError&) {
        UmaFound = false;   // a failing read ends quietly as a horse not found; callers test UmaFound
    }
}
