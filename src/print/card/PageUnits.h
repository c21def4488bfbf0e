#pragma once
#include "platform/printer/PrinterDC.h"

#include <QString>

// What every page drawn on a printer's device context shares: the layout unit of 1/360
// inch, its scale to the device and one rounding of device values (halves to even).
//
// A page routine sets PrnScale = layoutScale(hDC) at its start. A layout value v stands at
// toDevice(v); a position A + d, A a device value already computed and d a layout
// distance (or a sum of them), at toDevice(A, d), rounded once. Fonts are made by
// pageFont with the item's size in points and selected for one group of texts:
//
//     const int a = toDevice(3790);
//     SelectedObject font(hDC, pageFont(hDC, "ＭＳ 明朝", 8));
//     hDC.TextOut(toDevice(a, 7), toDevice(385), text);

// Device pixels per layout unit of the page being drawn.
extern double PrnScale;

int toDevice(double layout);
int toDevice(int device, double distance);

// A font of the face (a vertical "@" face for escapement 2700) at that many points on
// the device; weight 0 normal, 700 bold, 800 extra bold.
GdiFont pageFont(const PrinterDC& hDC, const QString& face, double points, int weight = 0, int escapement = 0);

// The faces, weights, escapement and text colours the printed pages draw with (colours
// 24-bit with red in the low byte). A page file takes them in by `using namespace pagestyle;`.
namespace pagestyle {

inline const QString kMincho = QStringLiteral("ＭＳ 明朝");
inline const QString kPMincho = QStringLiteral("ＭＳ Ｐ明朝");
inline const QString kGothic = QStringLiteral("ＭＳ ゴシック");
inline const QString kPGothic = QStringLiteral("ＭＳ Ｐゴシック");
inline const QString kVMincho = QStringLiteral("@ＭＳ 明朝");
inline const QString kVPMincho = QStringLiteral("@ＭＳ Ｐ明朝");
inline const QString kVGothic = QStringLiteral("@ＭＳ ゴシック");
inline const QString kVPGothic = QStringLiteral("@ＭＳ Ｐゴシック");
inline constexpr int kBold = 700;
inline constexpr int kExtraBold = 800;
inline constexpr int kDown = 2700;   // escapement of a vertical text
inline constexpr long kBlack = 0x000000;
inline constexpr long kWhite = 0xFFFFFF;

} // namespace pagestyle
