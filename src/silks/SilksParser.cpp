#include "silks/SilksParser.h"

#include "silks/SilksPalette.h"

QString FukuStr;
QString FukuPart1;
QString FukuPart2;
QString FukuPart3;
long DoColor = -1;
long DoDesColor = -1;
QString DoDes;
long SodeColor = -1;
long SodeDesColor = -1;
long SodeDesColor2 = -1;
QString SodeDes;
QString SodeText;
int FukuFound = 0;
bool QuizFukuOK = false;

namespace {

// A colour name with its palette index; index 0 stands for the fixed value.
struct ColorName {
    const char16_t* name;
    int palette;
    long fixed;
};

constexpr ColorName kColorNames[] = {
    {u"白", 0, 0xFFFFFF}, {u"黒", 0, 0},    {u"赤", 1, 0},    {u"青", 2, 0},
    {u"黄", 3, 0},        {u"緑", 4, 0},    {u"橙", 5, 0},    {u"桃", 6, 0},
    {u"水色", 7, 0},      {u"海老", 8, 0},  {u"紫", 9, 0},    {u"茶", 10, 0},
    {u"鼠", 11, 0},       {u"薄紫", 12, 0},
};

constexpr const char16_t* kBodyDesigns[] = {
    u"一本輪", u"二本輪", u"三本輪", u"一文字", u"菱山形", u"山形一本輪", u"山形二本輪",
    u"山形三本輪", u"山形一文字", u"鋸歯形", u"襷", u"十字襷", u"縦縞", u"格子", u"元禄",
    u"ダイヤモンド", u"玉霰", u"星散", u"蛇目散", u"銭形散", u"うろこ", u"井桁絣", u"帯",
    u"四ツ割", u"斜縞",
};

// The body designs but 帯 and 四ツ割, and the sawtooth hoops.
constexpr const char16_t* kSleeveDesigns[] = {
    u"一本輪", u"二本輪", u"三本輪", u"一文字", u"菱山形", u"山形一本輪", u"山形二本輪",
    u"山形三本輪", u"山形一文字", u"鋸歯形", u"襷", u"十字襷", u"縦縞", u"格子", u"元禄",
    u"ダイヤモンド", u"玉霰", u"星散", u"蛇目散", u"銭形散", u"うろこ", u"井桁絣", u"斜縞",
    u"鋸一輪", u"鋸二輪", u"鋸三輪",
};

struct SawtoothHoop {
    const char16_t* hoop;
    const char16_t* sawtooth;
};

constexpr SawtoothHoop kSawtoothHoops[] = {
    {u"一本輪", u"鋸一輪"},
    {u"二本輪", u"鋸二輪"},
    {u"三本輪", u"鋸三輪"},
};

const ColorName* findColor(QStringView name)
{
    for (const auto& color : kColorNames)
        if (name == QStringView(color.name))
            return &color;
    return nullptr;
}

template <size_t N>
bool listed(const char16_t* const (&names)[N], QStringView name)
{
    for (const char16_t* listedName : names)
        if (name == QStringView(listedName))
            return true;
    return false;
}

int sleeveMark(const QString& part)
{
    return part.indexOf(u'袖') + 1;
}

// Reads the colour at the head of a design part into DoDesColor and the rest into DoDes.
bool readDesignPart(const QString& part)
{
    const int length = headColorLength(part);
    if (length == 0)
        return false;
    DoDesColor = colorOfName(QStringView(part).left(length));
    DoDes = part.mid(length);
    return true;
}

// Reads the design colour at the head of a sleeve design and the design after it.
bool readSleeveDesign(const QString& text)
{
    const int length = headColorLength(text);
    if (length == 0)
        return false;
    SodeDesColor = colorOfName(QStringView(text).left(length));
    SodeDes = text.mid(length);
    return true;
}

// The sleeve part SodeText with "袖" at FukuFound. Form A ("袖" first): a design colour
// and design, the sleeves keep the body colour. Form B: the sleeve colour, "袖", then
// optionally a design colour and design. False where a colour is missing; for the quiz
// also when nothing follows the sleeve colour and "袖".
bool readSleevePart(bool quiz)
{
    if (FukuFound == 1)
        return readSleeveDesign(SodeText.mid(1));
    const int length = headColorLength(SodeText);
    if (length == 0)
        return false;
    SodeColor = colorOfName(QStringView(SodeText).left(length));
    const QString rest = SodeText.mid(length + 1);   // after the colour and "袖"
    return rest.isEmpty() ? !quiz : readSleeveDesign(rest);
}

void reject()
{
    FukuStr = QStringLiteral("白");
    FukuPart2.clear();
    FukuPart3.clear();
}

} // namespace

bool isColorName(QStringView name)
{
    return findColor(name) != nullptr;
}

long colorOfName(QStringView name)
{
    const ColorName* color = findColor(name);
    if (!color)
        return -1;
    return color->palette ? FKColor[color->palette] : color->fixed;
}

int headColorLength(QStringView text)
{
    const QStringView one = text.left(1);
    if (one.size() == 1 && findColor(one))
        return 1;
    const QStringView two = text.left(2);
    return two.size() == 2 && findColor(two) ? 2 : 0;
}

bool isBodyDesign(QStringView name)
{
    return listed(kBodyDesigns, name);
}

bool isSleeveDesign(QStringView name)
{
    return listed(kSleeveDesigns, name);
}

void clearFukuParse()
{
    FukuPart1.clear();
    FukuPart2.clear();
    FukuPart3.clear();
    DoColor = DoDesColor = SodeColor = SodeDesColor = SodeDesColor2 = -1;
    DoDes.clear();
    SodeDes.clear();
    SodeText.clear();
    FukuFound = 0;
}

void splitFuku()
{
    const int first = FukuStr.indexOf(u'，');
    const int second = first < 0 ? -1 : FukuStr.indexOf(u'，', first + 1);
    FukuFound = second + 1;
    FukuPart1 = FukuStr.left(first);
    FukuPart2 = first < 0 ? QString() : FukuStr.mid(first + 1, second < 0 ? -1 : second - first - 1);
    FukuPart3 = second < 0 ? QString() : FukuStr.mid(second + 1);
}

void applySawtoothRule()
{
    if (DoDes == u"鋸歯形") {
        for (const auto& pair : kSawtoothHoops) {
            if (SodeDes == QStringView(pair.hoop)) {
                SodeDes = QString::fromUtf16(pair.sawtooth);
                SodeDesColor2 = SodeDesColor;
                SodeDesColor = DoDesColor;
                return;
            }
        }
    }
    SodeDes = DoDes;
    SodeDesColor = DoDesColor;
}

void FukuCheck()
{
    clearFukuParse();
    splitFuku();
    if (!isColorName(FukuPart1))
        return reject();
    FukuFound = sleeveMark(FukuPart2);
    if (FukuFound) {
        SodeText = FukuPart2;
        if (!readSleevePart(false))
            return reject();
    } else if (!FukuPart2.isEmpty() && !readDesignPart(FukuPart2)) {
        return reject();
    }
    if (!FukuPart3.isEmpty()) {
        FukuFound = sleeveMark(FukuPart3);
        if (FukuFound) {
            SodeText = FukuPart3;
            if (!readSleevePart(false))
                return reject();
        } else {
            if (!readDesignPart(FukuPart3))
                return reject();
            applySawtoothRule();
        }
    }
    if ((!DoDes.isEmpty() && !isBodyDesign(DoDes)) || (!SodeDes.isEmpty() && !isSleeveDesign(SodeDes)))
        reject();
}

namespace {

// Reads a sleeve part through SodeSet, or SodeSet3 for the quiz.
void readSleeve(const QString& part, bool quiz)
{
    SodeText = part;
    quiz ? SodeSet3() : SodeSet();
}

// The parse of an accepted FukuStr. For the quiz, a part it cannot read (an empty part 2
// among them) ends the parse with QuizFukuOK false.
void parseFuku(bool quiz)
{
    clearFukuParse();
    splitFuku();
    if (!isColorName(FukuPart1)) {
        if (quiz)
            QuizFukuOK = false;
        return;
    }
    DoColor = SodeColor = colorOfName(FukuPart1);
    FukuFound = sleeveMark(FukuPart2);
    if (FukuFound) {
        readSleeve(FukuPart2, quiz);
        if (quiz && !QuizFukuOK)
            return;
    } else if (readDesignPart(FukuPart2)) {
        if (FukuPart3.isEmpty()) {
            SodeDesColor = DoDesColor;
            SodeDes = DoDes;
        }
    } else if (quiz) {
        QuizFukuOK = false;
        return;
    }
    if (FukuPart3.isEmpty())
        return;
    FukuFound = sleeveMark(FukuPart3);
    if (FukuFound)
        readSleeve(FukuPart3, quiz);
    else if (readDesignPart(FukuPart3))
        applySawtoothRule();
    else if (quiz)
        QuizFukuOK = false;
}

} // namespace

void FukuParse()
{
    parseFuku(false);
}

void SodeSet()
{
    readSleevePart(false);
}

void SodeSet3()
{
    if (!readSleevePart(true))
        QuizFukuOK = false;
}

void quizFukuParse()
{
    parseFuku(true);
}
