#pragma once
#include <QtGlobal>

// The CRC-16 of LHA archives (polynomial 0x8005, reflected, starting at 0), continued
// from `crc` over `size` bytes.
quint16 lhaCrc16(quint16 crc, const char* data, qsizetype size);
