// Records error reports instead of showing the error window. Weak, so that
// the real error window wins wherever the library brings it in.
#include "ReportStub.h"

QList<QPair<QString, QString>> gReports;

__attribute__((weak)) void ReportError(const QString& message, const QString& codeLineMark)
{
    gReports.append({message, codeLineMark});
}
