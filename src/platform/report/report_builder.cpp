#include "platform/report/report_builder.h"

#include "platform/report/report_data.h"
#include "platform/report/report_layout.h"
#include "platform/report/report_template.h"

#include <QDir>
#include <QFileInfo>

namespace rz::report {

BuildResult BuildReport(const QString &templatePath, const QDate &printDate)
{
    const ParseResult parsed = LoadTemplateFile(templatePath);
    if (!parsed.tmpl) return {std::nullopt, parsed.error};
    const QString database = QFileInfo(templatePath).absoluteDir().filePath(parsed.tmpl->database);
    const DataResult data = LoadReportData(*parsed.tmpl, database);
    if (!data.error.isEmpty()) return {std::nullopt, data.error};
    return {LayoutReport(*parsed.tmpl, data.data, printDate), {}};
}

} // namespace rz::report
