/*
 * Keeps the page scale, converts layout units to device pixels rounded once half-to-even, and
 * makes fonts sized in points for the device.
 */
#include "print/card/PageUnits.h"

double PrnScale = 1;

int toDevice(double layout)
{
    return roundHalfEven(layout * PrnScale);
}

int toDevice(int device, double distance)
{
    return roundHalfEven(device + distance * PrnScale);
}

GdiFont pageFont(const PrinterDC& hDC, const QString& face, double points, int weight, int escapement)
{
    return CreateFont(fontHeight(hDC, points), escapement, weight, face);
}
