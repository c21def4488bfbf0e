/*
 * Holds the palette globals, and reads and writes the two stored colour sets in settings.
 * readColorSettings then points FKColor at the standard palette or at set Color1.
 */
#include "silks/SilksPalette.h"

#include "platform/ui/Settings.h"

SilksPalette FKColor = standardPalette();
SilksPalette FKColor1 = standardPalette();
SilksPalette FKColor2 = standardPalette();
QString ColorSet = "0";
long CardBackColor = 0xFFFFFF;

namespace {

long readColor(const QString& section, const char* key, long defaultValue)
{
    bool ok = false;
    const long value = GetSetting(section, key, QString::number(defaultValue)).trimmed().toLong(&ok);
    // A negative value, a value above 0xFFFFFF such as 16777216, or non-numeric text falls back to
    // the entry's standard colour.
    return ok && value >= 0 && value <= 0xFFFFFF ? value : defaultValue;
}

} // namespace

SilksPalette readPalette(const QString& section)
{
    SilksPalette palette{};
    for (const auto& entry : kPaletteEntries)
        palette[entry.index] = readColor(section, entry.key, entry.standard);
    return palette;
}

void writePalette(const QString& section, const SilksPalette& palette)
{
    for (const auto& entry : kPaletteEntries)
        SaveSetting(section, entry.key, QString::number(palette[entry.index]));
}

void readColorSettings()
{
    ColorSet = GetSetting("Color", "Set", "0");
    FKColor1 = readPalette("Color1");
    FKColor2 = readPalette("Color2");
    bool ok = false;
    // Surrounding blanks are trimmed, so " 1 " selects Color1, while text such as "x" counts as
    // set 0.
    const int set = ColorSet.trimmed().toInt(&ok);
    if (!ok || set == 0)
        FKColor = standardPalette();
    else if (set == 1)
        FKColor = FKColor1;
}
