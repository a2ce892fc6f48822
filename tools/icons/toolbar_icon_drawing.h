#pragma once
// The toolbar's images and the frame's icon, drawn in code. The build draws
// them once into image files that the program carries; the program itself
// never draws them.
#include <QImage>
#include <QString>

namespace rz {

// A key's image, 25 x 19 drawn at twice the size (device pixel ratio 2) for
// sharp high-dpi screens; a null image for an unknown key.
QImage DrawToolbarImage(const QString &key);
// The frame's icon, 32 x 32.
QImage DrawFrameImage();

} // namespace rz
