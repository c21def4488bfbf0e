#pragma once
#include <QString>

// The horse master row of KettoNum into UmaInfo, through RsUma, which the caller opens
// before a series of reads and closes after it. UmaFound is true only for a live row
// (DelKubun "0"); a deleted horse's row is copied all the same. Without a row UmaInfo
// keeps the horse it held. A failure (RsUma not open, a missing column) ends the read
// quietly with UmaFound false.
void Uma_Read(const QString& KettoNum);
