#include "print/newspaper/NPRaceNm.h"

#include "platform/printer/PrinterDC.h"

void NPRaceNm1(PrinterDC&, const PictureBox&) {}

void NPRaceNm2(PrinterDC&, const PictureBox&) {}
