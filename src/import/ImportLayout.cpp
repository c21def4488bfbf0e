#include "import/ImportLayout.h"

#include "platform/text/Text.h"

QString storedValue(Rule rule, QString cut)
{
    switch (rule) {
    case Rule::TrimOrBlank:
        trimBlanksInPlace(cut);
        return cut.isEmpty() ? QStringLiteral(" ") : cut;
    case Rule::Trim:
        trimBlanksInPlace(cut);
        return cut;
    case Rule::Blank:
        return QStringLiteral(" ");
    default:
        return cut;
    }
}
