#include "import/ImportLayout.h"

#include "platform/text/Text.h"

QString storedValue(Rule rule, const QString& cut)
{
    switch (rule) {
    case Rule::TrimOrBlank: {
        const QString trimmed = trimBlanks(cut);
        return trimmed.isEmpty() ? QStringLiteral(" ") : trimmed;
    }
    case Rule::Trim:
        return trimBlanks(cut);
    case Rule::Blank:
        return QStringLiteral(" ");
    default:
        return cut;
    }
}
