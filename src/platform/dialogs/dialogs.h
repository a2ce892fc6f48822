#pragma once
// The one seam through which every message box and common dialog goes.
// The program installs the real (widget) dialogs at start-up; tests install a
// ScriptedDialogs that answers from a script and records what was asked.
// Core code may call these: the interface needs QtCore only.
#include <QString>
#include <QStringList>

namespace rz {

inline constexpr const char *kProgramTitle = "Redozozav 2020";
// What a common dialog reports when the user cancels it.
inline constexpr int kErrDialogCancelled = 32755;

enum class MsgButtons { Ok, OkCancel, YesNo, YesNoCancel, RetryCancel, AbortRetryIgnore };
enum class MsgIcon { None, Critical, Question, Exclamation, Information };
enum class MsgAnswer { Ok, Cancel, Yes, No, Retry, Abort, Ignore };

struct MessageRequest {
    QString text;
    QString title = kProgramTitle;
    MsgButtons buttons = MsgButtons::Ok;
    MsgIcon icon = MsgIcon::None;
    int defaultButton = 1; // 1, 2 or 3: which button Enter presses
};

struct FileDialogRequest {
    enum class Kind { Open, Save };
    Kind kind = Kind::Open;
    QString title;
    QString filter;        // "Database (*.Mdb);;All files (*)"
    QString initialFolder;
    QString fileName;      // preset name
    bool confirmOverwrite = true;
    bool mustExist = true;
};

struct FileDialogResult {
    bool cancelled = true;
    QString path;
    // 32755 when cancelled, else 0, as the Parts test it.
    int error() const { return cancelled ? kErrDialogCancelled : 0; }
};

struct PrinterDialogRequest {
    int copies = 1;
};

struct PrinterDialogResult {
    bool cancelled = true;
    QString printerName;
    int copies = 1;
    // The PDF file chosen with "Print to File (PDF)" instead of a printer.
    QString outputFile;
    int error() const { return cancelled ? kErrDialogCancelled : 0; }
};

class DialogSeam {
public:
    virtual ~DialogSeam() = default;
    virtual MsgAnswer message(const MessageRequest &request) = 0;
    virtual FileDialogResult fileDialog(const FileDialogRequest &request) = 0;
    virtual PrinterDialogResult printerDialog(const PrinterDialogRequest &request) = 0;
    virtual void beep() {}
    // What a long step is doing right now, in words for the user (empty: it
    // is done). Never waits for an answer.
    virtual void progress(const QString &words) { (void)words; }
};

// Installs the seam that answers from now on; nullptr returns to the
// fallback, which answers every question with its default button and
// cancels every dialog (so code running without a window never blocks).
void SetDialogSeam(DialogSeam *seam);
// A seam for the calling thread only, over the one installed above: a
// worker thread asks its questions through a relay to the thread that shows
// them. nullptr returns the thread to the installed seam.
void SetThreadDialogSeam(DialogSeam *seam);
DialogSeam *CurrentDialogSeam();

// Shorthands in the original's argument order: text, buttons and icon, title.
MsgAnswer MsgBox(const QString &text, MsgButtons buttons = MsgButtons::Ok, MsgIcon icon = MsgIcon::None,
                 const QString &title = kProgramTitle, int defaultButton = 1);
FileDialogResult ShowFileDialog(const FileDialogRequest &request);
// How many messages have been asked so far, by any seam: code that must know
// whether a step told the user something compares two readings.
int MessagesAsked();
PrinterDialogResult ShowPrinterDialog(const PrinterDialogRequest &request = {});
void Beep();
void ShowProgress(const QString &words);

// A seam for tests: answers come from queues, every request is recorded.
// Running out of answers is a test fault: the message's default is used and
// the request is marked unanswered so the test can fail on it.
class ScriptedDialogs : public DialogSeam {
public:
    ScriptedDialogs();               // installs itself
    ~ScriptedDialogs() override;     // restores the seam it replaced

    ScriptedDialogs &answer(MsgAnswer a) { messageAnswers_ << a; return *this; }
    ScriptedDialogs &chooseFile(const QString &path);
    ScriptedDialogs &cancelFile();
    ScriptedDialogs &choosePrinter(const QString &name = "default", int copies = 1);
    ScriptedDialogs &cancelPrinter();
    ScriptedDialogs &choosePrintToFile(const QString &pdfPath);

    MsgAnswer message(const MessageRequest &request) override;
    FileDialogResult fileDialog(const FileDialogRequest &request) override;
    PrinterDialogResult printerDialog(const PrinterDialogRequest &request) override;
    void beep() override { ++beeps; }
    void progress(const QString &words) override { progressWords << words; }

    QList<MessageRequest> messages;
    QList<FileDialogRequest> fileRequests;
    QList<PrinterDialogRequest> printerRequests;
    int beeps = 0;
    int unanswered = 0;
    QStringList progressWords;

    // Texts of the messages asked so far, for short assertions.
    QStringList messageTexts() const;
    QStringList messageTitles() const;

private:
    QList<MsgAnswer> messageAnswers_;
    QList<FileDialogResult> fileAnswers_;
    QList<PrinterDialogResult> printerAnswers_;
    DialogSeam *previous_ = nullptr;
};

// The answer a message box gives when Enter is pressed: its default button.
MsgAnswer DefaultAnswer(const MessageRequest &request);

} // namespace rz
