#pragma once
// What an import window does, without its widgets: the opening with its
// questions, Locate Database, the list and the details pane, the choice of
// an entry and the import. The window shows this state and passes on its
// clicks; questions and the file dialog go through the dialog seam.
#include "import/import_source.h"
#include "import/record_import.h"

#include <QList>
#include <QString>

#include <optional>

namespace rz::import {

// The window's own texts.
struct ImportTexts {
    QString windowTitle;       // "Import Redozozav 2019 Data"
    QString notFoundTitle;     // "Redozozav 2019 Database not found!"
    QString incorrectTitle;    // " Redozozav 2019 Database not found!"
    QString versionAtLoad;
    QString versionAtLocate;
    QString dialogTitle;       // "Locate File Name : ZNVadid2019.Mdb"
    QString presetName;        // "ZNVadid2019.Mdb"
};
const ImportTexts &TextsOf(SourceKind kind);

class ImportSession {
public:
    explicit ImportSession(SourceKind kind);

    SourceKind kind() const { return kind_; }
    // The opening: false when the window is to close (No, or the dialog
    // cancelled after the not-found question). A file that cannot be read
    // leaves the window open with an empty list and the path file as it was.
    bool load();
    // Locate Database: false when the window is to close (No to the
    // incorrect-file question). A file that cannot be read changes neither
    // the source open until now nor the path file.
    bool locate();
    // A click on list row r (0-based).
    void selectRow(int row);
    // The import of the selected row: Nothing when no row is selected (the
    // window puts the focus on the list).
    enum class ImportOutcome { NothingSelected, Failed, Imported };
    ImportOutcome importSelected();
    // Cancel and closing: the source is released.
    void close();

    const QString &sourcePath() const { return sourcePath_; }
    bool sourceOpen() const { return source_.isOpen(); }
    const QList<ListEntry> &entries() const { return entries_; }
    bool importEnabled() const { return importEnabled_; }
    bool rowSelected() const { return selectedRow_ >= 0; }
    int selectedRow() const { return selectedRow_; }
    // The details pane: the selected entry, or the first record's preview.
    const std::optional<ListEntry> &details() const { return details_; }
    const QStringList &lastNotes() const { return lastNotes_; }

private:
    // The file dialog; false when cancelled. The chosen file becomes the
    // candidate path.
    bool chooseFile(QString &chosen);
    // reason: why the file was not opened, in the user's words.
    OpenOutcome tryOpen(const QString &path, ImportSource &out, QString &reason);
    // A file that cannot be read: no question, the window's own answer
    // (the sister's version message, last year's beep) with the reason.
    void tellUnusable(const QString &path, const QString &reason, bool atLocate);
    void clearList();
    // Version check, list fill; the opening's or Locate's message.
    void fillFromSource(bool atLocate);
    void remember(const QString &path);

    SourceKind kind_;
    QString sourcePath_;
    ImportSource source_;
    QList<ListEntry> entries_;
    std::optional<ListEntry> details_;
    int selectedRow_ = -1;
    bool importEnabled_ = false;
    QStringList lastNotes_;
};

} // namespace rz::import
