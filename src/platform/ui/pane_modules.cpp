#include "platform/ui/pane_modules.h"

#include "platform/ui/line_chart_pane.h"
#include "platform/ui/pdf_pane.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QLibrary>

namespace rz {

namespace {

// File names from the build (CMakeLists.txt), entry points from the modules.
struct PaneModule {
    const char *fileName;
    const char *factory;
};
constexpr PaneModule kPdfModule{REDOZOZAV_PDF_PANE_MODULE, kPdfPaneFactory};
constexpr PaneModule kChartModule{REDOZOZAV_LINE_CHART_PANE_MODULE, kLineChartPaneFactory};

QString &setFolder()
{
    static QString folder;
    return folder;
}

// Resolves a module's factory, loading the module the first time. Only a
// success is kept: a module put back in the folder is found on the next ask.
// A loaded module stays loaded, since its panes live on in their windows.
// Windows are made on the GUI thread only, so no lock is needed.
QFunctionPointer factory(const PaneModule &module, QString *why)
{
    static QHash<QString, QFunctionPointer> loaded;
    const QString path = QDir(ModuleFolder()).filePath(module.fileName);
    if (const auto found = loaded.constFind(path); found != loaded.cend()) return *found;

    QString problem;
    QFunctionPointer function = nullptr;
    if (!QFileInfo::exists(path)) {
        problem = QString("%1 is missing from the program's folder.").arg(module.fileName);
    } else {
        QLibrary library(path);
        library.setLoadHints(QLibrary::PreventUnloadHint);
        if (!library.load())
            problem = QString("%1 in the program's folder is damaged or needs a library this computer does not have (%2).")
                          .arg(module.fileName, library.errorString());
        else if (!(function = library.resolve(module.factory)))
            problem = QString("%1 in the program's folder is not the one this program needs.").arg(module.fileName);
    }
    if (!function) {
        if (why) *why = problem;
        return nullptr;
    }
    loaded.insert(path, function);
    return function;
}

template <class Pane>
Pane *create(const PaneModule &module, QWidget *parent, QString *why)
{
    using Factory = Pane *(*)(QWidget *);
    const QFunctionPointer function = factory(module, why);
    return function ? reinterpret_cast<Factory>(function)(parent) : nullptr;
}

} // namespace

QString ModuleFolder()
{
    return setFolder().isEmpty() ? QCoreApplication::applicationDirPath() : setFolder();
}

void SetModuleFolder(const QString &folder)
{
    setFolder() = folder;
}

QStringList PaneModuleFileNames()
{
    return {kPdfModule.fileName, kChartModule.fileName};
}

PdfPane *CreatePdfPane(QWidget *parent, QString *why)
{
    return create<PdfPane>(kPdfModule, parent, why);
}

LineChartPane *CreateLineChartPane(QWidget *parent, QString *why)
{
    return create<LineChartPane>(kChartModule, parent, why);
}

} // namespace rz
