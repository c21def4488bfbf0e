#pragma once

// Validation of a typed silks text: the first rule it breaks is shown in a message box
// (the text alone, an OK button, no icon, no title). The parse results are filled as
// FukuParse fills them.

// 1 once FukuCheck2 accepted the text; the caller sets 0 before the call.
extern int FukuCheckOK;
// Set by SodeCheck when the sleeve part is wrong.
extern bool FukuError;

// Validates FukuStr; sets FukuCheckOK to 1 when it passes, else shows why it does not.
void FukuCheck2();
// Validates the sleeve part SodeText ("袖" at FukuFound); shows what is wrong and sets
// FukuError.
void SodeCheck();
