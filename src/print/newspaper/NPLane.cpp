// The lanes of the vertical newspaper sheet: a runner's rows from the horse name down to
// the odds row. Until they are drawn here a lane keeps only its frame and numbers.
#include "print/newspaper/NPPrintSub1.h"

void NPLane(PrinterDC&, VerticalSheet&) {}
