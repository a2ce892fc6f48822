#pragma once
// What a laid-out page really covers: each text run measured in its own font
// and placed in its box as its alignment places it, so a test can tell when
// two runs print over each other or off the paper.
#include "platform/report/page_model.h"

#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QStringList>

#include <cmath>

namespace rz::test {

// The left and right edge, in mm, of the ink of a run as painted.
inline std::pair<double, double> DrawnSpan(const report::PageModel &model, const report::TextRun &run)
{
    // Measured at 1200 dpi, the resolution a PDF is written at.
    static QImage device = [] {
        QImage image(1, 1, QImage::Format_Mono);
        const int dpm = int(std::lround(1200 / 25.4 * 1000));
        image.setDotsPerMeterX(dpm);
        image.setDotsPerMeterY(dpm);
        return image;
    }();
    QFont font(model.fontFamily);
    font.setPointSizeF(run.size);
    font.setBold(run.bold);
    font.setItalic(run.italic);
    const double width = QFontMetricsF(font, &device).horizontalAdvance(run.text) * 25.4 / 1200;
    const QRectF &box = run.rect;
    switch (run.align) {
    case report::Align::Left: return {box.left(), box.left() + width};
    case report::Align::Right: return {box.right() - width, box.right()};
    case report::Align::Center: return {box.center().x() - width / 2, box.center().x() + width / 2};
    }
    return {box.left(), box.left() + width};
}

// Every pair of runs on one page whose ink meets on the same line, and every
// run that leaves the paper, described for a failure message.
inline QStringList Overprints(const report::PageModel &model)
{
    constexpr double kTouch = 0.05; // mm: runs that only touch are apart
    QStringList found;
    for (int p = 0; p < model.pages.size(); ++p) {
        const QList<report::TextRun> &runs = model.pages[p].texts;
        for (int i = 0; i < runs.size(); ++i) {
            if (runs[i].text.trimmed().isEmpty()) continue;
            const auto [l1, r1] = DrawnSpan(model, runs[i]);
            if (l1 < -kTouch || r1 > model.paperMm.width() + kTouch)
                found << QString("page %1: \"%2\" runs off the paper").arg(p + 1).arg(runs[i].text);
            for (int j = i + 1; j < runs.size(); ++j) {
                if (runs[j].text.trimmed().isEmpty()) continue;
                const QRectF &a = runs[i].rect, &b = runs[j].rect;
                if (a.bottom() <= b.top() + kTouch || b.bottom() <= a.top() + kTouch) continue; // other lines
                const auto [l2, r2] = DrawnSpan(model, runs[j]);
                if (r1 <= l2 + kTouch || r2 <= l1 + kTouch) continue;
                found << QString("page %1: \"%2\" prints over \"%3\"").arg(p + 1).arg(runs[i].text, runs[j].text);
            }
        }
    }
    return found;
}

} // namespace rz::test
