#include "shell/ui/toolbar_icons.h"

#include "shell/ui/toolbar_image_names.h"

#include <QPixmap>
#include <QResource>

namespace rz {

namespace {

QIcon carried(const QString &fileName, qreal devicePixelRatio)
{
    const QResource resource(QString(kToolbarImageFolder) + fileName);
    if (!resource.isValid()) return {};
    QImage image = UnpackedImagePixels(resource.uncompressedData());
    if (image.isNull()) return {};
    image.setDevicePixelRatio(devicePixelRatio);
    return QIcon(QPixmap::fromImage(std::move(image)));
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
