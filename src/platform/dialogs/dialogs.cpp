/*
 * Sends every message box, file dialog, printer dialog, beep and progress note to one seam, chosen
 * on each call. The calling thread's own seam wins, then the process-wide installed one, then a
 * fallback that gives each message its default button and cancels every dialog. MsgBox counts each
 * message in an atomic counter before sending it on. ScriptedDialogs installs itself when built
 * and puts back the process-wide seam it found when destroyed. In between, it answers from queues
 * and records every request.
 */
#include "platform/dialogs/dialogs.h"

#include <atomic>

namespace rz {

namespace {

class FallbackDialogs : public DialogSeam {
public:
    // Beep and progress are not overridden here, so the fallback keeps the base class's do-nothing
    // versions.
    MsgAnswer message(const MessageRequest &request) override { return DefaultAnswer(request); }
    FileDialogResult fileDialog(const FileDialogRequest &) override { return {}; }
    PrinterDialogResult printerDialog(const PrinterDialogRequest &) override { return {}; }
};

FallbackDialogs &fallback()
{
    static FallbackDialogs instance;
    return instance;
}

// Returns a reference to the static, so SetDialogSeam assigns through it and nullptr means no seam
// is installed.
DialogSeam *&installed()
{
    static DialogSeam *seam = nullptr;
    return seam;
}

} // namespace

MsgAnswer DefaultAnswer(const MessageRequest &request)
{
    static const QList<MsgAnswer> ok{MsgAnswer::Ok};
    static const QList<MsgAnswer> okCancel{MsgAnswer::Ok, MsgAnswer::Cancel};
    static const QList<MsgAnswer> yesNo{MsgAnswer::Yes, MsgAnswer::No};
    static const QList<MsgAnswer> yesNoCancel{MsgAnswer::Yes, MsgAnswer::No, MsgAnswer::Cancel};
    static const QList<MsgAnswer> retryCancel{MsgAnswer::Retry, MsgAnswer::Cancel};
    static const QList<MsgAnswer> abortRetryIgnore{MsgAnswer::Abort, MsgAnswer::Retry, MsgAnswer::Ignore};
    // Starting at ok leaves a valid list even if the switch below matches no case.
    const QList<MsgAnswer> *buttons = &ok;
    switch (request.buttons) {
    case MsgButtons::Ok: buttons = &ok; break;
    case MsgButtons::OkCancel: buttons = &okCancel; break;
    case MsgButtons::YesNo: buttons = &yesNo; break;
    case MsgButtons::YesNoCancel: buttons = &yesNoCancel; break;
    case MsgButtons::RetryCancel: buttons = &retryCancel; break;
    case MsgButtons::AbortRetryIgnore: buttons = &abortRetryIgnore; break;
    }
    // The default button is clamped to the buttons shown. For YesNo with defaultButton 3,
    // qBound(1, 3, 2) gives 2, so index 1 and the answer No; defaultButton 0 clamps to 1, giving
    // Yes.
    const int index = qBound(1, request.defaultButton, static_cast<int>(buttons->size())) - 1;
    return buttons->at(index);
}

void SetDialogSeam(DialogSeam *seam)
{
    installed() = seam;
}

// thread_local, so every thread starts with nullptr and uses the installed seam until it sets its
// own.
static DialogSeam *&threadInstalled()
{
    thread_local DialogSeam *seam = nullptr;
    return seam;
}

void SetThreadDialogSeam(DialogSeam *seam)
{
    threadInstalled() = seam;
}

DialogSeam *CurrentDialogSeam()
{
    if (DialogSeam *own = threadInstalled()) return own;
    return installed() ? installed() : &fallback();
}

namespace {
std::atomic<int> &messagesAsked()
{
    static std::atomic<int> count{0};
    return count;
}
} // namespace

int MessagesAsked()
{
    return messagesAsked().load();
}

MsgAnswer MsgBox(const QString &text, MsgButtons buttons, MsgIcon icon, const QString &title, int defaultButton)
{
    // Counted before sending, so messages the fallback answers still change MessagesAsked.
    ++messagesAsked();
    MessageRequest request;
    request.text = text;
    request.buttons = buttons;
    request.icon = icon;
    // An explicitly empty title is replaced by the program title.
    request.title = title.isEmpty() ? QString(kProgramTitle) : title;
    request.defaultButton = defaultButton;
    return CurrentDialogSeam()->message(request);
}

FileDialogResult ShowFileDialog(const FileDialogRequest &request)
{
    return CurrentDialogSeam()->fileDialog(request);
}

PrinterDialogResult ShowPrinterDialog(const PrinterDialogRequest &request)
{
    return CurrentDialogSeam()->printerDialog(request);
}

void Beep()
{
    CurrentDialogSeam()->beep();
}

void ShowProgress(const QString &words)
{
    CurrentDialogSeam()->progress(words);
}

// Captures the process-wide seam, not the thread's own, since SetDialogSeam below replaces only
// that one.
ScriptedDialogs::ScriptedDialogs()
    : previous_(installed())
{
    SetDialogSeam(this);
}

ScriptedDialogs::~ScriptedDialogs()
{
    // Puts back the seam found at construction, so nested ScriptedDialogs leave the right seam
    // only when destroyed in reverse order.
    SetDialogSeam(previous_);
}

ScriptedDialogs &ScriptedDialogs::chooseFile(const QString &path)
{
    // Only cancelled is false, so error() reports 0.
    fileAnswers_ << FileDialogResult{false, path};
    return *this;
}

ScriptedDialogs &ScriptedDialogs::cancelFile()
{
    fileAnswers_ << FileDialogResult{};
    return *this;
}

ScriptedDialogs &ScriptedDialogs::choosePrinter(const QString &name, int copies)
{
    printerAnswers_ << PrinterDialogResult{false, name, copies, {}};
    return *this;
}

ScriptedDialogs &ScriptedDialogs::choosePrintToFile(const QString &pdfPath)
{
    // An empty printer name with an output file marks a print to PDF.
    printerAnswers_ << PrinterDialogResult{false, {}, 1, pdfPath};
    return *this;
}

ScriptedDialogs &ScriptedDialogs::cancelPrinter()
{
    printerAnswers_ << PrinterDialogResult{};
    return *this;
}

MsgAnswer ScriptedDialogs::message(const MessageRequest &request)
{
    // Recorded before looking for an answer, so unanswered requests also appear in messages.
    messages << request;
    // Running out of answers counts toward unanswered and falls back to the default button.
    if (messageAnswers_.isEmpty()) {
        ++unanswered;
        return DefaultAnswer(request);
    }
    return messageAnswers_.takeFirst();
}

FileDialogResult ScriptedDialogs::fileDialog(const FileDialogRequest &request)
{
    fileRequests << request;
    if (fileAnswers_.isEmpty()) {
        ++unanswered;
        return {};
    }
    return fileAnswers_.takeFirst();
}

PrinterDialogResult ScriptedDialogs::printerDialog(const PrinterDialogRequest &request)
{
    printerRequests << request;
    if (printerAnswers_.isEmpty()) {
        ++unanswered;
        return {};
    }
    return printerAnswers_.takeFirst();
}

QStringList ScriptedDialogs::messageTexts() const
{
    QStringList out;
    for (const auto &m : messages) out << m.text;
    return out;
}

QStringList ScriptedDialogs::messageTitles() const
{
    QStringList out;
    for (const auto &m : messages) out << m.title;
    return out;
}

} // namespace rz
