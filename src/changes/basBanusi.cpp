#include "changes/basBanusi.h"

#include "platform/text/Text.h"
#include "platform/text/jpTextCompare.h"
#include "platform/ui/MsgBox.h"

#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>

QString FukupPath;
QString NusiKey;
QString NusiFuku;
bool NusiExactOnly = false;

namespace {

// A field without the half-width blanks that pad it.
QString fieldValue(const QByteArray& bytes)
{
    qsizetype from = 0, to = bytes.size();
    while (from < to && bytes[from] == ' ')
        ++from;
    while (to > from && bytes[to - 1] == ' ')
        --to;
    return fromCp932(bytes.mid(from, to - from));
}

// The records of the open file, read one at a time by number (from 1).
class FukupRecords {
public:
    explicit FukupRecords(QIODevice& file) : file_(file), count_(file.size() / kFukupRecordSize) {}

    qint64 count() const { return count_; }

    // Reads record i; owner() and silks() are its fields.
    void read(qint64 i)
    {
        QByteArray bytes;
        if (file_.seek((i - 1) * kFukupRecordSize))
            bytes = file_.read(2 * kFukupFieldSize);
        owner_ = fieldValue(bytes.left(kFukupFieldSize));
        silksBytes_ = bytes.mid(kFukupFieldSize, kFukupFieldSize);
    }
    const QString& owner() const { return owner_; }
    QString silks() const { return fieldValue(silksBytes_); }

private:
    QIODevice& file_;
    const qint64 count_;
    QString owner_;
    QByteArray silksBytes_;
};

// Half a sum of two record numbers, a half taken to the even neighbour.
qint64 halfToEven(qint64 sum)
{
    const qint64 down = sum / 2;
    return sum % 2 == 0 || down % 2 == 0 ? down : down + 1;
}

// Lists the run of owners beginning with NusiKey around record i, which begins with it.
void listRun(FukupRecords& records, qint64 i, QStringList& run)
{
    while (jpTextBeginsWith(records.owner(), NusiKey)) {
        if (--i < 1)
            break;
        records.read(i);
    }
    for (++i; i <= records.count(); ++i) {
        records.read(i);
        if (!jpTextBeginsWith(records.owner(), NusiKey))
            break;
        run << records.owner();
    }
}

const QString kNoData = QStringLiteral("データなし");

// Opens the owner-silks file, or says that there is none.
bool openFukup(QFile& file)
{
    if (QFileInfo(FukupPath).isFile() && file.open(QIODevice::ReadOnly))
        return true;
    MsgBox("勝負服データがありません！", vbCritical);
    return false;
}

// One search of the panel for the owner box's text: the run it lists, and whether it hit.
NusiResult searchOwner(QFile& file, QLineEdit& txtNusi, QListWidget& lstNusi, QStringList& run)
{
    NusiFuku.clear();
    lstNusi.clear();
    NusiKey = txtNusi.text();
    Banusi_Search(file, run);
    file.close();
    return NusiFuku.isEmpty() ? NusiResult::NoHit : NusiResult::Hit;
}

}  // namespace

void Banusi_Search(QIODevice& file, QStringList& run)
{
    NusiFuku.clear();
    FukupRecords records(file);
    if (records.count() == 0)
        return;
    qint64 upper = records.count() + 1;
    qint64 lower = 0;
    for (;;) {
        const qint64 i = halfToEven(upper + lower);
        records.read(i);
        const int order = jpTextCompare(records.owner(), NusiKey);
        if (order == 0) {
            NusiFuku = records.silks();
            return;
        }
        if (!NusiExactOnly && jpTextBeginsWith(records.owner(), NusiKey)) {
            listRun(records, i, run);
            return;
        }
        if (order < 0)
            lower = i;
        else
            upper = i;
        if (lower + 1 == upper)
            return;
    }
}

NusiResult Banusi_SerchClick(QLineEdit& txtNusi, QListWidget& lstNusi)
{
    if (trimBlanks(txtNusi.text()).isEmpty()) {
        MsgBox("馬主を入力して下さい！");
        txtNusi.setFocus();
        return NusiResult::Refused;
    }
    QFile file(FukupPath);
    if (!openFukup(file))
        return NusiResult::Refused;
    QStringList run;
    const NusiResult result = searchOwner(file, txtNusi, lstNusi, run);
    if (result == NusiResult::NoHit)
        lstNusi.addItems(run.isEmpty() ? QStringList{kNoData} : run);
    return result;
}

NusiResult Banusi_ListClick(QLineEdit& txtNusi, QListWidget& lstNusi, const QString& entry)
{
    txtNusi.setText(entry);
    QFile file(FukupPath);
    if (!openFukup(file))
        return NusiResult::Refused;
    QStringList run;
    NusiExactOnly = true;
    const NusiResult result = searchOwner(file, txtNusi, lstNusi, run);
    NusiExactOnly = false;
    return result;
}
