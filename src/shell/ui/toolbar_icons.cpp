#include "shell/ui/toolbar_icons.h"

#include "shell/ui/toolbar_image_names.h"

#include <QPixmap>

namespace rz {

namespace {

QIcon carried(const QString &fileName, qreal devicePixelRatio)
{
    // Named as PNG: Qt need not ask its image plugins what the data is.
    QPixmap image(QString(kToolbarImageFolder) + fileName, "PNG");
    if (image.isNull()) return {};
    image.setDevicePixelRatio(devicePixelRatio);
    return QIcon(image);
}

} // namespace

QIcon ToolbarIcon(const QString &key)
{
    if (!ToolbarImageKeys().contains(key)) return {};
    return carried(ToolbarImageFileName(key), 2);
}

QIcon FrameIcon()
{
    return carried(kFrameImageFileName, 1);
}

} // namespace rz
