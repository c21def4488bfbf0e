/*
 * Turns a cut field into its stored value by its Rule, editing the text in its own buffer.
 */
#include "import/ImportLayout.h"

#include "platform/text/Text.h"

namespace {

void setBlank(QString& text)
{
    text.resize(1);
    text[0] = u' ';
}

} // namespace

void toStoredValue(Rule rule, QString& cut)
{
    switch (rule) {
    case Rule::TrimOrBlank:
        trimBlanksInPlace(cut);
        if (cut.isEmpty())
            setBlank(cut);
        break;
    case Rule::Trim:
        trimBlanksInPlace(cut);
        break;
    case Rule::Blank:
        setBlank(cut);
        break;
    // AsCut, Joined, Skip and NewerOnly leave the cut text as it is.
    default:
        break;
    }
}
