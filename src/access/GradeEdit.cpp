/*
 * Builds a race's grade label from one of three sources: code table 2003, the built-in Jpn names
 * or table 9901. Grade_Edit picks the source by year, data kind and symbol code. Every source maps
 * the requested form through formName, which gives no label for a form outside 2 to 4.
 */
#include "access/GradeEdit.h"

#include "access/SharedState.h"
#include "platform/text/Text.h"

namespace {

// Grades of domestic graded races from 2007 on, by form "2", "3" and "4".
struct JpnGrade {
    const char* gradeCD;
    const char* forms[3];
};

constexpr JpnGrade kJpnGrades[] = {
    {"A", {"(JpnⅠ)", "JpnⅠ", "JⅠ"}},
    {"B", {"(JpnⅡ)", "JpnⅡ", "JⅡ"}},
    {"C", {"(JpnⅢ)", "JpnⅢ", "JⅢ"}},
};

bool same(const QString& a, const char* b)
{
    return a.compare(QString::fromUtf8(b), Qt::CaseInsensitive) == 0;
}

// Form 2 takes name 2 of the grade table, forms 3 and 4 its name 3.
int formName(const QString& Kind)
{
    if (Kind == "2")
        return 2;
    if (Kind == "3" || Kind == "4")
        return 3;
    return 0;
}

QString fromGradeTable(const QString& Kind, const QString& GradeCD)
{
    const int name = formName(Kind);
    return name ? CodeConv.GetCodeName("2003", GradeCD, name) : QString();
}

QString jpnLabel(const QString& Kind, const QString& GradeCD)
{
    for (const auto& grade : kJpnGrades) {
        if (same(GradeCD, grade.gradeCD)) {
            // Form "2" picks entry 0, "3" entry 1 and "4" entry 2; other forms give no label.
            const int form = formName(Kind) ? Kind.toInt() - 2 : -1;
            return form >= 0 ? QString::fromUtf8(grade.forms[form]) : QString();
        }
    }
    return fromGradeTable(Kind, GradeCD);
}

// International races: the system's own table 9901 (key Year followed by Ryakusyo6)
// names the races whose grade is a Jpn grade; its name 2 tells.
QString internationalLabel(const QString& Kind, const QString& Year, const QString& GradeCD,
                           const QString& Ryakusyo6)
{
    if (GradeCD.isEmpty())
        return {};
    const QString key = Year + Ryakusyo6;
    const QString label = CodeConv.GetCodeName("9901", key, 2);
    // Only a name 2 beginning with "(J", in any case, marks a Jpn-graded race.
    const bool jpn = label.startsWith("(J", Qt::CaseInsensitive);
    if (!formName(Kind))
        return label;
    if (!jpn)
        return fromGradeTable(Kind, GradeCD);
    // For Jpn races, form 2 reuses the name already read; forms 3 and 4 read names 3 and 4 of
    // table 9901.
    return Kind == "2" ? label : CodeConv.GetCodeName("9901", key, Kind.toInt());
}

} // namespace

QString Grade_Edit(const QString& Kind, const QString& DataKubun, const QString& Year,
                   const QString& KigoCD, const QString& GradeCD, const QString& Ryakusyo6)
{
    // The year is compared as text, which orders four-digit years correctly; earlier years and
    // data kind "B" use table 2003 alone.
    const bool jpnEra = Year >= QLatin1String("2007") && !same(DataKubun, "B");
    if (!jpnEra)
        return fromGradeTable(Kind, GradeCD);
    if (!KigoCD.startsWith('N', Qt::CaseInsensitive))
        return jpnLabel(Kind, GradeCD);
    return internationalLabel(Kind, Year, GradeCD, Ryakusyo6);
}

QString editionText(const QString& Nkai)
{
    const auto edition = static_cast<long long>(Val(Nkai));
    return edition > 0 ? " 第" + QString::number(edition) + "回 " : QString();
}
