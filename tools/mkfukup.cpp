// Writes the owner-silks file the program ships: mkfukup <file>
//
// Fictional owners, sorted by the owner search's text comparison, each with a silks text
// that the silks grammar and its validator accept. The same command always writes the same file.
#include "silks/SilksParser.h"
#include "silks/SilksValidator.h"
#include "support/FukupFile.h"

#include <cstdio>
#include <exception>

namespace {

constexpr int kOwners = 4000;

void checkSilks(const std::vector<FukupEntry>& owners)
{
    for (const FukupEntry& o : owners) {
        clearFukuParse();
        FukuStr = o.silks;
        FukuCheck();
        const bool accepted = FukuStr == o.silks;
        FukuCheckOK = 0;
        FukuCheck2();
        if (!accepted || FukuCheckOK != 1)
            throw std::runtime_error("silks text not accepted: " + o.silks.toStdString());
    }
    clearFukuParse();
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: mkfukup <file>\n");
        return 2;
    }
    try {
        const std::vector<FukupEntry> owners = fictionalOwners(kOwners);
        checkSilks(owners);
        writeFukupFile(QString::fromLocal8Bit(argv[1]), owners);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "mkfukup: %s\n", e.what());
        return 1;
    }
    return 0;
}
