#pragma once
// The toolbar's images and the frame's icon, drawn here in code (25 x 19
// pixels each, as the toolbar's image list holds them).
#include <QIcon>
#include <QString>

namespace rz {

// The image of a toolbar key ("new", "browse", ... "Video Lectures"); an
// empty icon for an unknown key.
QIcon ToolbarIcon(const QString &key);
QIcon FrameIcon();

} // namespace rz
