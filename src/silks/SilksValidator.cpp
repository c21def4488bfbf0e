/*
 * Checks a typed silks text against the grammar and fills the shared parse results as it goes.
 * fukuMessage reads the base colour, then part 2, then part 3, and checks the design names last;
 * it returns the text of the first rule broken. FukuCheck2 and SodeCheck show that text in a plain
 * message box. The sleeve checks read SodeText and FukuFound, which checkSleevePart sets before it
 * calls sleeveMessage, and they report through FukuError.
 */
#include "silks/SilksValidator.h"

#include "platform/ui/MsgBoxHook.h"
#include "silks/SilksParser.h"

#include <QString>

int FukuCheckOK = 0;
bool FukuError = false;

namespace {

// Only sleeve errors set FukuError; the body-design errors below leave it as it is.
QString sleeveError(const char* message)
{
    FukuError = true;
    return QString::fromUtf8(message);
}

bool hasSleevePart(const QString& part)
{
    return part.contains(u'袖');
}

// The message for the sleeve part SodeText ("袖" at FukuFound), empty when it is right.
QString sleeveMessage()
{
    // Here "袖" leads, as in "袖白一本輪", so the sleeve base keeps the body colour and only a design
    // colour and name follow.
    if (FukuFound == 1) {
        const QString rest = SodeText.mid(1);
        const int length = headColorLength(rest);
        if (length == 0)
            return sleeveError("袖の色が違っています");
        SodeDesColor = colorOfName(QStringView(rest).left(length));
        SodeDes = rest.mid(length);
        return {};
    }
    const int length = headColorLength(SodeText);
    if (length == 0)
        return sleeveError("袖の色が違っています");
    SodeColor = colorOfName(QStringView(SodeText).left(length));
    // Skips the one character after the colour, taken as "袖"; "黒袖白一本輪" leaves "白一本輪", which gives
    // SodeDesColor 白 and SodeDes "一本輪".
    const QString rest = SodeText.mid(length + 1);   // after the colour and "袖"
    if (rest.isEmpty())
        return {};
    const int restLength = headColorLength(rest);
    if (restLength == 0)
        return sleeveError("袖の色が違っています");
    const long color = colorOfName(QStringView(rest).left(restLength));
    if (color == SodeColor)
        return sleeveError("袖の基礎色とデザインの色が同じです");
    SodeDesColor = color;
    SodeDes = rest.mid(restLength);
    return {};
}

QString checkSleevePart(const QString& part)
{
    SodeText = part;
    // indexOf gives -1 when "袖" is absent, so FukuFound is 0 then, and 1 when "袖" leads.
    FukuFound = part.indexOf(u'袖') + 1;
    FukuError = false;
    return sleeveMessage();
}

// A body design part: part 2, or part 3 without "袖".
QString checkDesignPart(const QString& part)
{
    const int length = headColorLength(part);
    if (length == 0)
        return QStringLiteral("胴デザインの色が違っています");
    const long color = colorOfName(QStringView(part).left(length));
    // DoColor already holds the part 1 colour here, so "白，白縦縞" is refused.
    if (color == DoColor)
        return QStringLiteral("胴の基礎色とデザインの色が同じです");
    DoDesColor = color;
    DoDes = part.mid(length);
    return {};
}

// The sleeve designs accepted here: every sleeve design, and 帯.
bool acceptedSleeveDesign(const QString& name)
{
    // 帯 passes beside isSleeveDesign's names, because a body design that ends the text is copied
    // into SodeDes.
    return name.isEmpty() || isSleeveDesign(name) || name == u"帯";
}

// The message for the first rule FukuStr breaks, empty when it passes.
QString fukuMessage()
{
    // Clearing first keeps the results of an earlier text out of this check.
    clearFukuParse();
    if (FukuStr.isEmpty())
        return QStringLiteral("服色が入力されていません！");
    splitFuku();
    // After splitFuku, FukuFound is the position of the second "，"; a nonzero value with an empty
    // part 3 means the text ends in that comma, as in "白，黒縦縞，".
    if (FukuFound && FukuPart3.isEmpty())
        return QStringLiteral("、が違っています");
    if (!isColorName(FukuPart1))
        return QStringLiteral("胴の基礎色が違っています");
    DoColor = SodeColor = colorOfName(FukuPart1);

    if (hasSleevePart(FukuPart2)) {
        if (QString message = checkSleevePart(FukuPart2); !message.isEmpty())
            return message;
    } else if (!FukuPart2.isEmpty()) {
        if (QString message = checkDesignPart(FukuPart2); !message.isEmpty())
            return message;
        // When part 2 is the last part, the sleeves repeat the body design in its colour.
        if (FukuPart3.isEmpty()) {
            SodeDesColor = DoDesColor;
            SodeDes = DoDes;
        }
    }
    if (hasSleevePart(FukuPart3)) {
        if (QString message = checkSleevePart(FukuPart3); !message.isEmpty())
            return message;
    } else if (!FukuPart3.isEmpty()) {
        if (QString message = checkDesignPart(FukuPart3); !message.isEmpty())
            return message;
        applySawtoothRule();
    }

    // The names are checked only after every part is read, because SodeDes may hold the body
    // design by then.
    if (!DoDes.isEmpty() && !isBodyDesign(DoDes))
        return QStringLiteral("胴のデザインが違っています");
    if (!acceptedSleeveDesign(SodeDes))
        return QStringLiteral("袖のデザインが違っています");
    return {};
}

void showMessage(const QString& message)
{
    CoreMsgBox(message, vbOKOnly);
}

} // namespace

void SodeCheck()
{
    if (const QString message = sleeveMessage(); !message.isEmpty())
        showMessage(message);
}

void FukuCheck2()
{
    // FukuCheckOK is only ever set to 1 here; after a failure it keeps whatever the caller put
    // there.
    if (const QString message = fukuMessage(); !message.isEmpty())
        showMessage(message);
    else
        FukuCheckOK = 1;
}
