#pragma once
#include <QString>

// Validation of a typed silks text with the reason for a refusal. The parse results are
// filled as FukuParse fills them.

// 1 once FukuCheck2 accepted the text; the caller sets 0 before the call.
extern int FukuCheckOK;
// Set by SodeCheck when the sleeve part is wrong.
extern bool FukuError;

// Validates FukuStr. Returns the message for the first rule it breaks (shown to the user
// in a box with an OK button, no icon and no title), or an empty text after setting
// FukuCheckOK to 1.
QString FukuCheck2();
// Validates the sleeve part SodeText ("袖" at FukuFound); returns its message and sets
// FukuError when it is wrong.
QString SodeCheck();
