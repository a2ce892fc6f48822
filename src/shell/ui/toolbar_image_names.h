#pragma once
// The toolbar's images and the frame's icon are drawn at build time into
// files the program carries as resources: their keys, file names and form,
// shared by the build tool that draws them and the program that reads them.
//
// The form is the pixels as they are, so that reading them at every start
// costs nothing: the width and the height (two bytes each, low byte first),
// then the premultiplied RGBA bytes row by row.
#include <QByteArray>
#include <QImage>
#include <QString>
#include <QStringList>

namespace rz {

// The toolbar's keys with an image, in the toolbar's order.
inline const QStringList &ToolbarImageKeys()
{
    static const QStringList keys{"new",     "browse",  "save",  "persdet",      "income",        "deduct",
                                  "fintools", "reports", "irp10", "mscalculator", "Video Lectures"};
    return keys;
}

// "Video Lectures" -> "video_lectures.rgba".
inline QString ToolbarImageFileName(const QString &key)
{
    QString name = key.toLower();
    name.replace(' ', '_');
    return name + ".rgba";
}

inline constexpr const char *kFrameImageFileName = "frame.rgba";

inline QByteArray PackedImagePixels(const QImage &image)
{
    const QImage rgba = image.convertToFormat(QImage::Format_RGBA8888_Premultiplied);
    QByteArray bytes;
    for (const int size : {rgba.width(), rgba.height()}) {
        bytes.append(char(size & 0xff));
        bytes.append(char((size >> 8) & 0xff));
    }
    for (int y = 0; y < rgba.height(); ++y)
        bytes.append(reinterpret_cast<const char *>(rgba.constScanLine(y)), rgba.width() * 4);
    return bytes;
}

// A null image when the bytes are not a whole image of this form.
inline QImage UnpackedImagePixels(const QByteArray &bytes)
{
    if (bytes.size() < 4) return {};
    const auto byte = [&](int i) { return static_cast<int>(static_cast<unsigned char>(bytes[i])); };
    const int width = byte(0) | byte(1) << 8;
    const int height = byte(2) | byte(3) << 8;
    if (width == 0 || height == 0 || bytes.size() != 4 + qsizetype(width) * height * 4) return {};
    const QImage view(reinterpret_cast<const uchar *>(bytes.constData()) + 4, width, height, width * 4,
                      QImage::Format_RGBA8888_Premultiplied);
    return view.copy();
}
// The resource folder the images stand in.
inline constexpr const char *kToolbarImageFolder = ":/toolbar/";

} // namespace rz
