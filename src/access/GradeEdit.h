#pragma once
#include <QString>

// The grade label of a race in the form Kind: "2" the bracketed long form written behind
// a race name, "3" the plain long form, "4" the short form; empty for a race without one.
QString Grade_Edit(const QString& Kind, const QString& DataKubun, const QString& Year,
                   const QString& KigoCD, const QString& GradeCD, const QString& Ryakusyo6);

// The edition written before a race name, " 第12回 " for Nkai "012"; empty for a race
// without one (Nkai "000", blank or no number).
QString editionText(const QString& Nkai);
