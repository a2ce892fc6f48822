#include "platform/report/page_model.h"

#include <algorithm>

namespace rz::report {

QStringList Page::textLines() const
{
    QList<const TextRun *> runs;
    for (const TextRun &r : texts) runs << &r;
    std::stable_sort(runs.begin(), runs.end(), [](const TextRun *a, const TextRun *b) {
        if (qAbs(a->rect.top() - b->rect.top()) > 0.01) return a->rect.top() < b->rect.top();
        return a->rect.left() < b->rect.left();
    });
    QStringList lines;
    double lastTop = -1e9;
    for (const TextRun *r : runs) {
        if (r->text.isEmpty()) continue;
        if (qAbs(r->rect.top() - lastTop) > 0.01 || lines.isEmpty()) {
            lines << r->text;
            lastTop = r->rect.top();
        } else {
            lines.last() += ' ' + r->text;
        }
    }
    return lines;
}

} // namespace rz::report
