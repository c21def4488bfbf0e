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
