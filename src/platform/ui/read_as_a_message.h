#pragma once
// A window of the program that puts its own text before the user to read and
// answer (the disclaimer: its paragraphs, a box to tick, OK and Cancel) is
// told to a screen reader as Qt tells a message box: an alert named by its
// title, its text as its value, and its paragraphs static text that labels
// nothing, which a reader reads with the window when it opens. Qt tells a
// plain widget as a "filler", which no reader reads: only its title and its
// focused control would be spoken.
#include <QList>

class QLabel;
class QWidget;

namespace rz {

// `window` is told as a message whose text is `paragraphs`, in that order.
// What it shows and does is unchanged. Call while it is built, before it
// is shown.
void ReadAsAMessage(QWidget *window, const QList<QLabel *> &paragraphs);

// Puts the interface in front of such windows. Once, after the application
// object exists.
void InstallReadAsAMessage();

} // namespace rz
