#include "platform/printer/PrinterError.h"

#include <cerrno>

PrinterError::PrinterError(QString device, QString message)
    : std::runtime_error((message + " [" + device + "]").toStdString()),
      device_(std::move(device)), message_(std::move(message))
{
}

QString fileFaultText(int errorNumber)
{
    switch (errorNumber) {
    case ENOSPC:
    case EDQUOT:
        return QStringLiteral("ディスクの空きが足りません");
    case EFBIG:
        return QStringLiteral("ファイルが大きすぎて書き込めません");
    case EROFS:
        return QStringLiteral("書き込みが禁止されたディスクです");
    case EACCES:
    case EPERM:
        return QStringLiteral("書き込みが許可されていません");
    case EBUSY:
    case ETXTBSY:
        return QStringLiteral("ほかのプログラムが使用中です");
    case ENOENT:
    case ENOTDIR:
        return QStringLiteral("フォルダが見つかりません");
    case EISDIR:
        return QStringLiteral("同じ名前のフォルダがあります");
    case ENAMETOOLONG:
        return QStringLiteral("ファイル名が長すぎます");
    case EMFILE:
    case ENFILE:
        return QStringLiteral("開いているファイルが多すぎます");
    case EIO:
        return QStringLiteral("ディスクの読み書きに失敗しました");
    default:
        return QStringLiteral("ファイルに書き込めません（エラー番号 %1）").arg(errorNumber);
    }
}
