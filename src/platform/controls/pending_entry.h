#pragma once
// An input that can hold typed text not yet taken into its value: the
// numeric, long and date edits, and a grid whose cell is being edited.
// Every command first asks the one the user is typing in to finish (see
// CommitPendingEntry), exactly as leaving it with Tab would.
class QObject;
class QWidget;

namespace rz {

class PendingEntry {
public:
    virtual ~PendingEntry() = default;
    // Something typed and not yet taken.
    virtual bool hasPendingEntry() const = 0;
    // Takes it as Tab would: checked, and a refusal told. False when it was
    // refused; the input then keeps the focus and the typed text.
    virtual bool commitPendingEntry() = 0;
    // Throws it away, as Escape does, without a word.
    virtual void dropPendingEntry() {}
};

// What a command does with the figure being typed. Commands take it first,
// a print frame's Cancel among them; Help leaves it as it is, for the user
// to go on typing (Escape alone drops it). Only a command in the window
// typed in keeps it: one in another window takes the typing, as any click
// into another window does.
enum class FigureUse { Take, Keep };
// Marks a button or an action where the window makes it.
void SetFigureUse(QObject *command, FigureUse use);
// The mark (a toolbar button's is its action's), else Take.
FigureUse FigureUseOf(const QObject *command);

// The input holding typed text in `window` (its focus widget or the nearest
// input around it), or nullptr. Without a window: the active window's.
PendingEntry *PendingEntryIn(QWidget *window = nullptr);
// The widget of an input found by PendingEntryIn.
QWidget *PendingEntryWidget(PendingEntry *entry);

// Takes what is being typed in `window` before a command runs. False when
// the figure was refused: the command must not run.
bool CommitPendingEntry(QWidget *window = nullptr);

} // namespace rz
