/*
 * Defines the shared state that the header declares and gives it its starting values. Saving
 * starts in copy mode (SaveMode 1) and cards start right to left (CardDirection 1). Prints start
 * on the first form and layout with no job under way (PrintDone true, PrintNow false), and the
 * newer data sets start in use. Runner selections start at 0, so none is chosen. The numeric
 * arrays are zero-filled by their empty braces, and every text array starts as empty strings.
 */
#include "access/SharedState.h"

#include "platform/text/Text.h"

Connection DataCn;
Connection LinkCn;

QString KaisaiYear;
QString KaisaiMonthDay;
std::array<QString, 4> KaisaiJyoCD;
QString KaisaiDataKubun;
QString DBFileName;
bool KaisaiFound = false;

QString CurJyoCD;
QString CurRaceNum;

QString TokuYear;
QString TokuMonthDay;
QString TokuJyoCD;
QString TokuRaceNum;

QString CardKubun;
int SelUmaban = 0;
int MeisaiUmaban = 0;

bool MeisaiOpen = false;
QString MeisaiBamei;

QString WorkStr;

std::array<QString, 301> UmaWaku;
std::array<QString, 19> UmaKettoNum;
std::array<QString, 19> UmaBamei;
std::array<QString, 19> UmaBameiSel;
std::array<QString, 19> UmaBanusi;
std::array<QString, 19> UmaFutan;
std::array<QString, 19> UmaMinarai;
std::array<QString, 19> UmaKisyuCode;
std::array<QString, 19> UmaKisyu;
std::array<QString, 19> UmaChokyoCode;
std::array<QString, 19> UmaChokyo;
std::array<QString, 19> UmaOddsStr;
std::array<QString, 19> UmaTanOdds;
std::array<QString, 19> UmaFuku;
std::array<QString, 19> UmaFukuHenko;
std::array<QString, 19> UmaTaijyu;
std::array<QString, 19> UmaTorikesi;
std::array<QString, 19> UmaHenkoFlag;
std::array<float, 19> UmaNinki{};
std::array<int, 19> UmaKigo{};

// Zero-filled, so every optional card row starts off until the display options set it.
std::array<int, 14> DspItem{};
int KisyuNmKubun = 0;
int ChokyoNmKubun = 0;
int CardDirection = 1;

bool BusyFlag = false;
bool PrnCancel = false;
bool PrintNow = false;
bool PrintDone = true;
int PrtKeisiki = 1;
int PrtLayout = 1;
int PrnKind = 0;
int SelKaisai = 0;

RaceRec NowRace;
RaceRec KakoRace;
bool KakoRaceFound = false;
bool RaceFound = false;
RaceUmaRec NowUma;
UmaRec UmaInfo;
bool UmaFound = false;
HorseMasterSet RsUma;
BataijyuRec TaijuInfo;
bool TaijuFound = false;

QString KisyuFullName;
QString ChokyoName;
QString ChokyoSyotai;
QString BanusiNm;
QString BanusiFuku;
QString OriginText;

ChangeTable HassoChange;
ChangeTable CourseChange;

int SaveMode = 1;
QString SaveDir;
QString LzhBuffer;

bool NewSpec = true;
QString HoyuUpdate;

clsCodeConv CodeConv;

QString meetingText(const QString& kaiji, const QString& jyoCD, const QString& nichiji)
{
    // Val's result goes through long long before it is formatted, so the text has no fraction and
    // no leading zero: kaiji "05" and nichiji "08" become "5" and "8" around the venue name.
    const auto whole = [](const QString& digits) { return QString::number(static_cast<long long>(Val(digits))); };
    return whole(kaiji) + "回" + CodeConv.GetCodeName("2001", jyoCD, 3) + whole(nichiji) + "日";
}
