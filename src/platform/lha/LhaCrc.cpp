/*
 * Computes the LHA CRC-16 byte by byte from a table built at compile time.
 */
#include "platform/lha/LhaCrc.h"

#include <array>

namespace {

constexpr std::array<quint16, 256> makeTable()
{
    std::array<quint16, 256> table{};
    for (unsigned i = 0; i < 256; ++i) {
        unsigned value = i;
        for (int bit = 0; bit < 8; ++bit)
            value = (value & 1) ? (value >> 1) ^ 0xA001 : value >> 1;
        table[i] = static_cast<quint16>(value);
    }
    return table;
}

constexpr auto kTable = makeTable();

} // namespace

quint16 lhaCrc16(quint16 crc, const char* data, qsizetype size)
{
    for (qsizetype i = 0; i < size; ++i)
        crc = static_cast<quint16>(kTable[(crc ^ static_cast<quint8>(data[i])) & 0xFF] ^ (crc >> 8));
    return crc;
}
