#pragma once
// The files of the sample week in a record folder.
#include <QString>

namespace sample {

void writeWeek(const QString& folder);

} // namespace sample
