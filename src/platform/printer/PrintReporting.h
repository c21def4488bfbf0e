#pragma once
#include <functional>

// Runs a print; a printer failure discards its document and says so
// ("プリンターエラーが発生しました！"). Returns false when the print failed.
bool printReporting(const std::function<void()>& print);
