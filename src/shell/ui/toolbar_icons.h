#pragma once
// The toolbar's images (25 x 19 pixels each, as the toolbar's image list
// holds them, carried at twice the size for sharp high-dpi screens) and the
// frame's icon, drawn at build time and carried as resources.
#include <QIcon>
#include <QString>

namespace rz {

// The image of a toolbar key ("new", "browse", ... "Video Lectures"); an
// empty icon for an unknown key.
QIcon ToolbarIcon(const QString &key);
QIcon FrameIcon();

} // namespace rz
