#pragma once
// The PDF viewer and the line chart live in modules of their own beside the
// executable, loaded the first time a window asks for one: most sessions
// open neither, and start-up is spared loading QtPdf and QtCharts (and all
// they pull in). A module that is missing or cannot be loaded gives no pane
// and a reason in words that names its file; nothing crashes.
#include <QString>
#include <QStringList>

class QWidget;

namespace rz {

class LineChartPane;
class PdfPane;

// The folder the modules are looked for in: the executable's own, or the
// one set (tests set the build's program folder; empty returns to the
// executable's).
QString ModuleFolder();
void SetModuleFolder(const QString &folder);

// The modules' file names, for whatever copies a program folder.
QStringList PaneModuleFileNames();

// A pane owned by parent, or nullptr with why set.
PdfPane *CreatePdfPane(QWidget *parent, QString *why);
LineChartPane *CreateLineChartPane(QWidget *parent, QString *why);

} // namespace rz
