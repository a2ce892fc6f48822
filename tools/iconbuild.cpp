// Build tool: draws the toolbar's images and the frame's icon into files the
// program carries as resources (their form: toolbar_image_names.h).
// Usage: iconbuild <output folder>
#include "icons/toolbar_icon_drawing.h"
#include "shell/ui/toolbar_image_names.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <cstdio>

namespace {

bool write(const QString &file, const QImage &image)
{
    QFile out(file);
    return !image.isNull() && out.open(QIODevice::WriteOnly) && out.write(rz::PackedImagePixels(image)) > 0
           && out.flush();
}

} // namespace

int main(int argc, char **argv)
{
    // No display is needed to draw into images.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: iconbuild <output folder>\n");
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    if (!QDir().mkpath(out.path())) {
        std::fprintf(stderr, "iconbuild: cannot make %s\n", argv[1]);
        return 1;
    }
    for (const QString &key : rz::ToolbarImageKeys()) {
        const QString file = out.filePath(rz::ToolbarImageFileName(key));
        if (!write(file, rz::DrawToolbarImage(key))) {
            std::fprintf(stderr, "iconbuild: cannot write %s\n", qPrintable(file));
            return 1;
        }
    }
    const QString frame = out.filePath(rz::kFrameImageFileName);
    if (!write(frame, rz::DrawFrameImage())) {
        std::fprintf(stderr, "iconbuild: cannot write %s\n", qPrintable(frame));
        return 1;
    }
    return 0;
}
