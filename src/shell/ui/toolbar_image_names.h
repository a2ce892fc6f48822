#pragma once
// The toolbar's images and the frame's icon are drawn at build time into PNG
// files the program carries as resources: their keys and file names, shared
// by the build tool that draws them and the program that loads them.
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

// "Video Lectures" -> "video_lectures.png".
inline QString ToolbarImageFileName(const QString &key)
{
    QString name = key.toLower();
    name.replace(' ', '_');
    return name + ".png";
}

inline constexpr const char *kFrameImageFileName = "frame.png";
// The resource folder the images stand in.
inline constexpr const char *kToolbarImageFolder = ":/toolbar/";

} // namespace rz
