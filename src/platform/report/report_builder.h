#pragma once
// From a template file to laid-out pages: read the template, read its tables
// from the database beside it, lay them out. Any failure comes back as a
// sentence for the user and no pages.
#include "platform/report/page_model.h"

#include <QDate>
#include <QString>
#include <optional>

namespace rz::report {

struct BuildResult {
    std::optional<PageModel> model;
    QString error;
};

// The template names its database by file name only (CRYSPRIN.mdb unless it
// says otherwise); the file is looked for in the template's own folder.
BuildResult BuildReport(const QString &templatePath, const QDate &printDate = QDate::currentDate());

} // namespace rz::report
