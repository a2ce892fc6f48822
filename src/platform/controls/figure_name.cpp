#include "platform/controls/figure_name.h"

#include <QLabel>
#include <QWidget>

namespace rz {

QString FigureName(const QWidget *field)
{
    if (!field) return {};
    if (!field->accessibleName().trimmed().isEmpty()) return field->accessibleName().trimmed();
    for (const QLabel *label : field->window()->findChildren<QLabel *>()) {
        if (label->buddy() != field) continue;
        QString caption = label->text();
        caption.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
        caption.remove(QLatin1Char('&'));
        caption.replace(QStringLiteral("\x01"), QStringLiteral("&"));
        caption = caption.trimmed();
        while (caption.endsWith(QLatin1Char(':'))) caption = caption.chopped(1).trimmed();
        return caption;
    }
    return {};
}

} // namespace rz
