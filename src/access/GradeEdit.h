#pragma once
#include <QString>

// The grade label of a race in the form Kind: "2" the bracketed long form written behind
// a race name, "3" the plain long form, "4" the short form; empty for a race without one.
QString Grade_Edit(const QString& Kind, const QString& DataKubun, const QString& Year,
                   const QString& KigoCD, const QString& GradeCD, const QString& Ryakusyo6);
