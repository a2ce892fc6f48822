#pragma once
// The program's application object: a QApplication that lets every command
// finish the entry being typed before the command's event is delivered (see
// command_gate.h), a screen reader's press included (gated_accessibility.h),
// and that drops an Alt chord nothing owns (unowned_alt_chords.h).
// The program and the window tests both run on it.
#include <QApplication>

namespace rz {

class ProgramApplication : public QApplication {
    Q_OBJECT
public:
    ProgramApplication(int &argc, char **argv);

    bool notify(QObject *receiver, QEvent *event) override;
};

} // namespace rz
