#include "shell/ui/startup.h"

#include "platform/common/number_rules.h"
#include "platform/ui/widget_dialogs.h"
#include "shell/program_folder.h"

#include <QApplication>
#include <QMainWindow>
#include <QMdiArea>
#include <QMessageBox>
#include <QScreen>
#include <cstdio>

namespace rz {

int RunProgram(QApplication &app)
{
    QApplication::setApplicationName("Redozozav 2020");
    WidgetDialogs dialogs; // every message box and common dialog from here on
    QString why;
    if (!CanWriteProgramFolder(&why)) {
        const QString text = why + "\n\nRedozozav 2020 keeps its databases in its own folder. "
                                   "Copy the program folder to a place you can write to and start it there.";
        std::fprintf(stderr, "%s\n", qPrintable(text));
        QMessageBox::critical(nullptr, "Redozozav 2020", text);
        return 1;
    }
    QMainWindow frame;
    frame.setWindowTitle("Redozozav 2020   Ver: " + ProgramVersionCaption());
    frame.setCentralWidget(new QMdiArea(&frame));
    // Without a window manager "maximised" means nothing: fill the screen ourselves.
    if (QScreen *screen = QGuiApplication::primaryScreen()) frame.setGeometry(screen->availableGeometry());
    frame.showMaximized();
    return app.exec();
}

} // namespace rz
