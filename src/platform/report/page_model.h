#pragma once
// The laid-out report: pages of positioned text runs and ruled lines, in
// millimetres from the paper's top left corner. Layout writes it, the painter
// draws it, tests read it.
#include "platform/report/report_template.h"

#include <QLineF>
#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>

namespace rz::report {

// Which band a run came from, so tests can check band order.
enum class BandKind { PageHeader, PageFooter, ReportHeader, ReportFooter, DetailHeader, Detail, DetailFooter,
                      GroupHeader, GroupFooter };

struct TextRun {
    QRectF rect;     // one line of text
    QString text;
    Align align = Align::Left;
    double size = 9; // points
    bool bold = false;
    bool italic = false;
    BandKind band = BandKind::Detail;
};

struct RuleRun {
    QLineF line;
    double weight = 0.5; // points
};

struct Page {
    QList<TextRun> texts;
    QList<RuleRun> rules;
    // The page's text as lines, top to bottom, runs on one line joined by a
    // blank in left-to-right order; for tests and quick checks.
    QStringList textLines() const;
};

struct PageModel {
    QString title;
    QSizeF paperMm{210, 297};
    QString fontFamily = "DejaVu Sans";
    QList<Page> pages;
};

} // namespace rz::report
