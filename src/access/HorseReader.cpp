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

// The column names of a count table, row i: <prefix>i<"Chakukaisu">j.
template <std::size_t Rows>
using CountColumns = std::array<std::array<QString, std::tuple_size_v<ChakukaisuRec>>, Rows>;

template <std::size_t Rows>
CountColumns<Rows> countColumns(const QString& prefix)
{
    CountColumns<Rows> names;
    for (std::size_t i = 1; i < Rows; ++i)
        names[i] = numberedColumns<std::tuple_size_v<ChakukaisuRec>>(prefix + QString::number(i) + "Chakukaisu");
    return names;
}

template <std::size_t Rows>
void copyCountTable(const Recordset& rs, std::array<ChakukaisuRec, Rows>& table, const CountColumns<Rows>& names)
{
    for (std::size_t i = 1; i < Rows; ++i)
        for (std::size_t j = 1; j < table[i].size(); ++j)
            table[i][j] = rs.Text(names[i][j]);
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
    // Made once a process: a horse reads some 160 of these columns.
    static const auto ba = countColumns<std::tuple_size_v<decltype(horse.BaChakukaisu)>>("Ba");
    static const auto jyotai = countColumns<std::tuple_size_v<decltype(horse.JyotaiChakukaisu)>>("Jyotai");
    static const auto kyori = countColumns<std::tuple_size_v<decltype(horse.KyoriChakukaisu)>>("Kyori");
    copyCountTable(rs, horse.BaChakukaisu, ba);
    copyCountTable(rs, horse.JyotaiChakukaisu, jyotai);
    copyCountTable(rs, horse.KyoriChakukaisu, kyori);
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
