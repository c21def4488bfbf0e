/*
 * Turns a system error number into a message for the user by a linear search of a fixed table,
 * where numbers of the same meaning share one text; any number the table lacks gets a general
 * message that carries the number itself.
 */
#include "platform/text/FileFault.h"

#include <cerrno>

namespace {

struct Fault {
    int errorNumber;
    const char* text;
};

constexpr Fault kFaults[] = {
    {ENOSPC, "ディスクの空きが足りません"},
    {EDQUOT, "ディスクの空きが足りません"},
    {EFBIG, "ファイルが大きすぎて書き込めません"},
    {EROFS, "書き込みが禁止されたディスクです"},
    {EACCES, "書き込みが許可されていません"},
    {EPERM, "書き込みが許可されていません"},
    {EBUSY, "ほかのプログラムが使用中です"},
    {ETXTBSY, "ほかのプログラムが使用中です"},
    {ENOENT, "フォルダが見つかりません"},
    {ENOTDIR, "フォルダが見つかりません"},
    {EISDIR, "同じ名前のフォルダがあります"},
    {ENAMETOOLONG, "ファイル名が長すぎます"},
    {EMFILE, "開いているファイルが多すぎます"},
    {ENFILE, "開いているファイルが多すぎます"},
    {EIO, "ディスクの読み書きに失敗しました"},
};

} // namespace

QString fileFaultText(int errorNumber)
{
    for (const Fault& f : kFaults)
        if (f.errorNumber == errorNumber)
            return QString::fromUtf8(f.text);
    // Not in the table, so 9999 gives the general text ending with 9999.
    return QStringLiteral("ファイルを読み書きできません（エラー番号 %1）").arg(errorNumber);
}
