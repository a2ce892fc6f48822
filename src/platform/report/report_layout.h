#pragma once
// Lays a template out over its data into pages. Bands run in this order: the
// page header at the top and the page footer at the bottom of every page;
// the report header; for each [detail] in file order its header, its rows
// (with group headers and footers where a group column's value changes) and
// its footer; the report footer. A row that does not fit goes to the next
// page; wrapped text continues on the next page line by line.
#include "platform/report/page_model.h"
#include "platform/report/report_data.h"
#include "platform/report/report_template.h"

#include <QDate>

namespace rz::report {

PageModel LayoutReport(const Template &tmpl, const ReportData &data, const QDate &printDate = QDate::currentDate());

// The text a field shows under the item's format ("# ### ##0.00", date,
// yesno, or none) and blankzero.
QString FormatValue(const QVariant &value, const QString &format, bool blankZero);

} // namespace rz::report
