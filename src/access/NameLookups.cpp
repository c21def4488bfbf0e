/*
 * Reads names, weights and name-origin texts into the shared state, one key at a time. lookUp
 * returns the first row's wanted columns from DataCn, and the jockey, trainer and owner readers
 * clear their globals, then copy those values back by position. Bataijyu_Read maps a BATAIJYU row
 * through weightsOf into TaijuInfo. Origin_Read scans the file that originPath picks and takes the
 * first line whose key matches.
 */
#include "access/NameLookups.h"

#include "access/ColumnCopy.h"
#include "access/SharedState.h"
#include "platform/text/Text.h"
#include "platform/ui/ProgramFolder.h"

#include <QFile>
#include <QRegularExpression>

namespace {

// An origin line: KettoNum (10 bytes), the horse name (36 bytes), then the text.
constexpr int kOriginKeyBytes = 10;
// 10 key bytes plus 36 name bytes, so the text starts at byte 46.
constexpr int kOriginTextAt = 46;

constexpr Column<BataijyuRec> kBataijyuColumns[] = {
    {"RecordSpec", &BataijyuRec::RecordSpec},
    {"DataKubun", &BataijyuRec::DataKubun},
    {"Year", &BataijyuRec::Year},
    {"MonthDay", &BataijyuRec::MonthDay},
    {"JyoCD", &BataijyuRec::JyoCD},
    {"Kaiji", &BataijyuRec::Kaiji},
    {"Nichiji", &BataijyuRec::Nichiji},
    {"RaceNum", &BataijyuRec::RaceNum},
};

constexpr Column<BataijyuInfoRec> kGroupColumns[] = {
    {"Umaban", &BataijyuInfoRec::Umaban},
    {"Bamei", &BataijyuInfoRec::Bamei},
    {"Bataijyu", &BataijyuInfoRec::Bataijyu},
    {"ZogenFugo", &BataijyuInfoRec::ZogenFugo},
    {"ZogenSa", &BataijyuInfoRec::ZogenSa},
};

// The first row's columns, blanks removed at both ends; empty texts without a row.
QStringList lookUp(const QString& sql, const QString& key, const QStringList& columns)
{
    Recordset rs(DataCn, sql, {key});
    // One entry per requested column even without a row, so callers can index the list by position
    // without a range check.
    QStringList values;
    for (const QString& column : columns)
        values << (rs.Eof() ? QString() : trimBlanks(rs.Text(column)));
    return values;
}

BataijyuRec weightsOf(const Recordset& rs)
{
    BataijyuRec weights;
    copyColumns(rs, weights, kBataijyuColumns);
    weights.MakeDate = splitDate(rs.Text("MakeDate"));
    const QString happyo = rs.Text("HappyoTime");
    // Four two-character pieces: "09301145" gives "09", "30", "11", "45"; a shorter text leaves
    // the missing pieces empty.
    weights.HappyoTime = {happyo.mid(0, 2), happyo.mid(2, 2), happyo.mid(4, 2), happyo.mid(6, 2)};
    // Slot 0 stays empty; slot k takes the columns suffixed with k, e.g. Umaban1 and Bamei1 for k
    // = 1.
    for (std::size_t k = 1; k < weights.BataijyuInfo.size(); ++k)
        for (const auto& column : kGroupColumns)
            weights.BataijyuInfo[k].*(column.member) = rs.Text(column.name + QString::number(k));
    return weights;
}

} // namespace

QString originPath(const QString& KettoNum)
{
    static const QRegularExpression tenDigits("^[0-9]{10}$");
    if (!tenDigits.match(KettoNum).hasMatch())
        return {};
    const QString year = KettoNum.left(4);
    // For "2019104321" the path is origin/2019/HY20191.dat: the year folder, then the year and the
    // key's last digit.
    return dataPath("origin/" + year + "/HY" + year + KettoNum.right(1) + ".dat");
}

void Kisyu_Read(const QString& KisyuCode)
{
    // Cleared before the query, so a throwing lookup does not leave the previous jockey's name
    // behind.
    KisyuFullName.clear();
    KisyuFullName = lookUp("SELECT * FROM KISYU WHERE KisyuCode = ?", KisyuCode, {"KisyuName"}).at(0);
}

void Chokyo_Read(const QString& ChokyosiCode)
{
    ChokyoName.clear();
    ChokyoSyotai.clear();
    const QStringList values =
        lookUp("SELECT * FROM CHOKYO WHERE ChokyosiCode = ?", ChokyosiCode, {"ChokyosiName", "Syotai"});
    ChokyoName = values.at(0);
    ChokyoSyotai = values.at(1);
}

void Banusi_Read(const QString& BanusiCode)
{
    BanusiNm.clear();
    BanusiFuku.clear();
    const QStringList values =
        lookUp("SELECT * FROM BANUSI WHERE BanusiCode = ?", BanusiCode, {"BanusiName", "Fukusyoku"});
    BanusiNm = values.at(0);
    BanusiFuku = values.at(1);
}

void Bataijyu_Read(const QString& Year, const QString& MonthDay, const QString& JyoCD, const QString& RaceNum)
{
    // Reset first, so a throw or a missing row reports no weights; TaijuInfo is only overwritten
    // on success.
    TaijuFound = false;
    Recordset rs(DataCn, "SELECT * FROM BATAIJYU WHERE Year = ? AND MonthDay = ? AND JyoCD = ? AND RaceNum = ?",
                 {Year, MonthDay, JyoCD, RaceNum});
    if (rs.RecordCount() == 0)
        return;
    TaijuInfo = weightsOf(rs);
    TaijuFound = true;
}

void Origin_Read(const QString& KettoNum)
{
    OriginText.clear();
    const QString path = originPath(KettoNum);
    if (path.isEmpty())
        return;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return;
    const QByteArray key = KettoNum.toLatin1();
    while (!file.atEnd()) {
        QByteArray line = file.readLine();
        // Strips both LF and CR, so the lines of a CRLF file compare and decode without a trailing
        // return.
        while (line.endsWith('\n') || line.endsWith('\r'))
            line.chop(1);
        // Only the first 10 bytes are compared, case-insensitively; the first matching line wins
        // and ends the scan.
        if (line.left(kOriginKeyBytes).compare(key, Qt::CaseInsensitive) == 0) {
            OriginText = fromCp932(line.mid(kOriginTextAt));
            return;
        }
    }
}
