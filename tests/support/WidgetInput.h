#pragma once

class QScrollBar;

// A left click on the top (or left) arrow of a scroll bar, or on its bottom (right) one.
void clickScrollArrow(QScrollBar& bar, bool top);
