#pragma once
// Common ground of the numeric, long and date edits: a line edit whose typed
// text becomes the value only when the entry is finished (the focus leaves by
// Tab, a click or a shortcut; Enter; or commit() from code). That keeps a
// half-typed figure from reaching the program's variables.
//
// A finished entry is checked by the edit:
//   - accepted: the value changes (valueChanged) and the text is redisplayed;
//   - refused (not a valid entry, or outside minimum and maximum): the value
//     stays as it was, no value change is raised, and the edit raises its
//     invalidEntry or outOfRange signal. When something is connected to that
//     signal, the handler decides what follows (message, focus) as the
//     windows' own handlers do. When nothing is connected, the edit itself
//     shows a plain message through the dialog seam and takes the focus back.
//     While the focus is back in the edit the typed text stays, so it can be
//     corrected; otherwise the accepted value is shown again. Escape also
//     throws the typed text away.
//   Enter on a refused entry goes no further, so a window's default button
//   is not pressed with a refused figure, nor the entry checked twice.
//
// Writing the value from code never checks the range and never shows a
// message; it raises valueChanged whenever the value differs, as typing does.
//
// An edit hidden with its window while holding typed text takes it when
// acceptable and drops it otherwise, without events or messages.
//
// gotFocus and lostFocus are raised when the focus moves within the program
// (not when another program or a message box takes it for a while).
//
// However the focus comes back after a message (the window activated again
// at once, later, or not at all while keys still arrive), the next entry is
// finished exactly as a first one: Tab, Enter, a click elsewhere, the window
// closing or a command all take it.
#include "platform/controls/pending_entry.h"

#include <QLineEdit>

namespace rz {

class EntryEdit : public QLineEdit, public PendingEntry {
    Q_OBJECT
public:
    explicit EntryEdit(QWidget *parent = nullptr);

    // Checks and takes a typed entry now. True when there was nothing to take
    // or the entry was accepted.
    bool commit();
    // Takes a typed entry that is acceptable and drops one that is not,
    // without events or messages: for a window that is going away.
    void commitQuietly();
    bool hasPendingEntry() const override { return pending_; }
    bool commitPendingEntry() override { return commit(); }
    void dropPendingEntry() override;

    // Commits what is being typed in the active window (see
    // CommitPendingEntry).
    static bool CommitFocusedEntry();

signals:
    void gotFocus();
    void lostFocus();
    // A typed entry refused: not a number or date, or outside the range.
    void outOfRange();
    void invalidEntry();

protected:
    // Unreadable: refused with the edit's own message whatever handles the
    // other refusals (a comma that cannot be the decimal point: a window's
    // "not a number" handler would hide why).
    enum class Verdict { Accepted, Invalid, OutOfRange, Unreadable };
    // Reads the typed text; on Accepted it has stored the value already.
    virtual Verdict takeEntry(const QString &text) = 0;
    // Shows the current value as the edit displays it.
    virtual void showValue() = 0;
    // Raises the refusal's signal; returns false when nothing is connected.
    bool raiseRefusal(Verdict verdict);
    // The message the edit shows itself when no handler takes a refusal.
    virtual void showDefaultRefusal(Verdict verdict) = 0;

    // Call after the value was set from code: the typed text is gone.
    void clearPending() { pending_ = false; }
    bool isCommitting() const { return committing_; }

    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool event(QEvent *event) override;

private:
    // Has the focus, or gets it back as soon as its window is active again.
    bool holdsFocus() const;

    bool committing_ = false;
    bool pending_ = false;
    // The figure was selected whole when the focus left: given back to the
    // edit (the user returning to its window), it is selected again, as the
    // user left it, so typing still replaces it.
    bool leftSelected_ = false;
};

} // namespace rz
