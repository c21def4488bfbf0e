/*
 * Reads one horse master row into the shared UmaInfo. horseColumnNames fixes the order of every
 * column. HorseFields resolves the column indexes once per recordset opening and hands out texts
 * in that order. horseOf consumes them in exactly the same order, so the three must change
 * together. Uma_Read selects the row through RsUma and sets UmaFound.
 */
#include "access/HorseReader.h"

#include "access/ColumnCopy.h"
#include "access/SharedState.h"

namespace {

// These come first in horseColumnNames, and horseOf copies them in this order; a column added here
// is read by both.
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

// The names prefix1 to prefix<size - 1>.
void addNamed(std::vector<QString>& names, const QString& prefix, std::size_t size)
{
    for (std::size_t k = 1; k < size; ++k)
        names.push_back(prefix + QString::number(k));
}

// The columns of a horse, in the order horseOf reads them: the listed ones, the dates, the
// ancestors (number and name of each), then the counts of finishes and the running styles.
const std::vector<QString>& horseColumnNames()
{
    // Built once per process; the default UmaRec only supplies array sizes, and entry 0 of each
    // array gets no column.
    static const std::vector<QString> names = [] {
        UmaRec horse;
        std::vector<QString> made;
        for (const auto& column : kHorseColumns)
            made.push_back(column.name);
        made.insert(made.end(), {"MakeDate", "RegDate", "DelDate", "BirthDate"});
        // Number before name for each ancestor, matching the two reads per ancestor in horseOf.
        for (std::size_t k = 1; k < horse.Ketto3Info.size(); ++k)
            made.insert(made.end(), {"Ketto3InfoHansyokuNum" + QString::number(k), "Ketto3InfoBamei" + QString::number(k)});
        addNamed(made, "SogoChakukaisu", horse.SogoChakukaisu.size());
        addNamed(made, "ChuoChakukaisu", horse.ChuoChakukaisu.size());
        // Nested counts put the group number inside the name: group 2 of BaChakukaisu yields
        // Ba2Chakukaisu1, Ba2Chakukaisu2 and so on, up to that group's size less one.
        for (std::size_t i = 1; i < horse.BaChakukaisu.size(); ++i)
            addNamed(made, "Ba" + QString::number(i) + "Chakukaisu", horse.BaChakukaisu[i].size());
        for (std::size_t i = 1; i < horse.JyotaiChakukaisu.size(); ++i)
            addNamed(made, "Jyotai" + QString::number(i) + "Chakukaisu", horse.JyotaiChakukaisu[i].size());
        for (std::size_t i = 1; i < horse.KyoriChakukaisu.size(); ++i)
            addNamed(made, "Kyori" + QString::number(i) + "Chakukaisu", horse.KyoriChakukaisu[i].size());
        addNamed(made, "Kyakusitu", horse.Kyakusitu.size());
        return made;
    }();
    return names;
}

// The texts of a row's horse columns one after the other. Their indexes are found once for
// each opening of a recordset: the horses of a race share one (some 250 columns a horse).
class HorseFields {
public:
    explicit HorseFields(const Recordset& rs) : rs_(rs)
    {
        // One cache is shared by every HorseFields. A new opening rebuilds it, and so does
        // switching from one recordset to another and back. The empty test covers the first use.
        static quint64 opening = 0;
        static std::vector<int> indexes;
        if (opening != rs.Opening() || indexes.empty()) {
            indexes.clear();
            for (const QString& name : horseColumnNames())
                indexes.push_back(rs.FieldIndex(name));
            opening = rs.Opening();
        }
        // next_ points into the static vector, so the fields must be read before another
        // HorseFields rebuilds it.
        next_ = indexes.data();
    }
    // An unknown column throws, as reading it by name does.
    QString next() { return rs_.Text(*next_++); }
    template <std::size_t Size>
    void fill(std::array<QString, Size>& entries)
    {
        // Fills entries 1 to Size - 1, leaving entry 0 empty.
        for (std::size_t k = 1; k < Size; ++k)
            entries[k] = next();
    }

private:
    const Recordset& rs_;
    const int* next_;
};

UmaRec horseOf(const Recordset& rs)
{
    UmaRec horse;
    HorseFields fields(rs);
    for (const auto& column : kHorseColumns)
        horse.*(column.member) = fields.next();
    for (DateParts* date : {&horse.MakeDate, &horse.RegDate, &horse.DelDate, &horse.BirthDate})
        *date = splitDate(fields.next());
    for (std::size_t k = 1; k < horse.Ketto3Info.size(); ++k) {
        // The number is taken before the name, the order in which horseColumnNames lists them.
        QString number = fields.next();
        horse.Ketto3Info[k] = {std::move(number), fields.next()};
    }
    fields.fill(horse.SogoChakukaisu);
    fields.fill(horse.ChuoChakukaisu);
    for (std::size_t i = 1; i < horse.BaChakukaisu.size(); ++i)
        fields.fill(horse.BaChakukaisu[i]);
    for (std::size_t i = 1; i < horse.JyotaiChakukaisu.size(); ++i)
        fields.fill(horse.JyotaiChakukaisu[i]);
    for (std::size_t i = 1; i < horse.KyoriChakukaisu.size(); ++i)
        fields.fill(horse.KyoriChakukaisu[i]);
    fields.fill(horse.Kyakusitu);
    return horse;
}

} // namespace

void Uma_Read(const QString& KettoNum)
{
    // Cleared first so an early return or a failure reports no horse.
    UmaFound = false;
    try {
        if (!RsUma.Filter(KettoNum))
            return;
        const Recordset& rs = RsUma.Current();
        UmaInfo = horseOf(rs);
        // Compared ignoring case; any DelKubun other than "0" leaves the copied row marked as not
        // found.
        UmaFound = rs.Text("DelKubun").compare("0", Qt::CaseInsensitive) == 0;
    } catch (const DbError&) {
        UmaFound = false;   // a failing read ends quietly as a horse not found; callers test UmaFound
    }
}
