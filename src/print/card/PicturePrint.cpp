/*
 * Puts the silks, cap and title pictures on a printed page. Each entry point picks a destination
 * rectangle in layout units from PrtKeisiki, CardDirection, the kind and the slot. transfer then
 * reads the picture's pixels into the caller's buffer and stretches a fixed source rectangle of
 * them onto the device.
 */
#include "print/card/PicturePrint.h"

#include "access/SharedState.h"
#include "platform/ui/PictureBox.h"
#include "print/card/PageUnits.h"

#include <cstdint>

namespace {

// A destination in layout units.
struct Place {
    double x, y, width, height;
};

// Slot arithmetic is 16-bit, as the layouts were computed.
double slotValue(int base, int step, int slot)
{
    // The sum is cut to 16 bits before it becomes a layout value; slot 18 of a direction-1 card
    // gives 3785 - 205 × 18 = 95, well inside that range.
    return static_cast<std::int16_t>(base + step * slot);
}

// Reads the picture into the buffer and stretches its source rectangle onto the page.
long transfer(const PictureBox& picture, std::vector<quint32>& buffer, PrinterDC& hDC, int srcWidth,
              int srcHeight, const Place& to)
{
    const int width = picture.ScaleWidth(), height = picture.ScaleHeight();
    const BITMAPINFOHEADER info{width, height};
    buffer.assign(size_t(std::max(0, width)) * size_t(std::max(0, height)), 0);
    // The read counts only when every one of the height scan lines comes back; a zero or negative
    // height skips GetDIBits altogether.
    const bool read = height > 0 && GetDIBits(picture, 0, height, buffer, info) == height;
    hDC.StretchDIBits(toDevice(to.x), toDevice(to.y), toDevice(to.width), toDevice(to.height), 0, 0, srcWidth,
                      srcHeight, buffer, info, DIB_RGB_COLORS, SRCCOPY);
    return read ? long(width) * height : -1;
}

} // namespace

long FukuPic_Print(const PictureBox& picture, std::vector<quint32>& buffer, PrinterDC& hDC, int slot, int kind)
{
    Place to;
    if (PrtKeisiki == 1)
        to = {CardDirection == 1 ? slotValue(3785, -205, slot) : slotValue(75, 205, slot), 670, 195, 171};
    else if (kind == 1)
        to = {slotValue(3623, -195, slot), 720, 170, 158};
    else
        to = {722, slotValue(273, 195, slot), 170, 162};
    return transfer(picture, buffer, hDC, 53, 49, to);
}

long BosiPic_Print(const PictureBox& picture, std::vector<quint32>& buffer, PrinterDC& hDC, int slot)
{
    const double x = CardDirection == 1 ? slotValue(3840, -205, slot) : slotValue(130, 205, slot);
    return transfer(picture, buffer, hDC, 25, 15, {x, 600, 87.5, 52.5});
}

long TitlePic_Print(const PictureBox& picture, std::vector<quint32>& buffer, PrinterDC& hDC, int kind)
{
    Place to;
    if (PrtKeisiki == 1)
        to = {CardDirection == 1 ? 3790.0 : 102.0, 2430, 165, 66};
    else if (kind == 1)
        to = {3792, 2130, 165, 66};
    else
        to = {2035, 205, 165, 66};
    return transfer(picture, buffer, hDC, 170, 68, to);
}
