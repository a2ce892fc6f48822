// Build tool: draws the toolbar's images and the frame's icon into PNG files
// the program carries as resources. Usage: iconbuild <output folder>
#include "icons/toolbar_icon_drawing.h"
#include "shell/ui/toolbar_image_names.h"

#include <QDir>
#include <QGuiApplication>
#include <cstdio>

// Stored without compression: the program reads them at every start, and
// unpacking costs more there than the few kilobytes saved.
constexpr int kStoredWhole = 100;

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
        if (!rz::DrawToolbarImage(key).save(file, "PNG", kStoredWhole)) {
            std::fprintf(stderr, "iconbuild: cannot write %s\n", qPrintable(file));
            return 1;
        }
    }
    const QString frame = out.filePath(rz::kFrameImageFileName);
    if (!rz::DrawFrameImage().save(frame, "PNG", kStoredWhole)) {
        std::fprintf(stderr, "iconbuild: cannot write %s\n", qPrintable(frame));
        return 1;
    }
    return 0;
}
