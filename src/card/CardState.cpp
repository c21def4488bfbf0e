/*
 * Defines the shared card drawing state with its starting values. Anchors, counts and colours
 * start at zero, texts start empty, and TokuKubun starts true.
 */
#include "card/CardState.h"

int UmaIdx = 0;
int DspX1 = 0, DspY1 = 0;
int DspX2 = 0, DspY2 = 0;
int DspX3 = 0, DspY3 = 0;
int DspX6 = 0, DspY6 = 0;
int DspLineX = 0, DspLineY = 0;
int DspLine = 0;
std::array<int, 19> columnLines{};
long WakuColor = 0;
int cardColumns = 0;

QString HeadText1;
QString HeadGrade;
QString HeadText2;
QString HeadText3;
QString HeadText4;
QString HeadJyoken;
QString HeadText5;

QString TokuTorokuTosu;
QString TokuFrom;
QString TokuTo;
int TokuLastNum = 0;
// These three arrays are indexed directly by registration number 1 to 300, so index 0 holds no
// registrant.
std::array<QString, kTokuMaxNum + 1> TokuKettoNum;
std::array<QString, kTokuMaxNum + 1> TokuFuku;
std::array<QString, kTokuMaxNum + 1> TokuLabel;
bool TokuKubun = true;
QString TokuDayFrom;
QString TokuDayTo;
QString TokuUmaNum;
