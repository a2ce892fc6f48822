#include "import/import_session.h"

#include "engine/assessment_variables.h"
#include "import/path_file.h"
#include "platform/db/db_error.h"
#include "platform/dialogs/dialogs.h"

#include <QDir>
#include <QFileInfo>

namespace rz::import {

const ImportTexts &TextsOf(SourceKind kind)
{
    static const ImportTexts lastYear{
        "Import Redozozav 2019 Data",
        "Redozozav 2019 Database not found!",
        " Redozozav 2019 Database not found!",
        "Please ensure that you are importing from version 1.02 or later of Redozozav 2019!!",
        "Please ensure that you are importing from (at least) version 1.02 or later of Redozozav 2019!!",
        "Locate File Name : ZNVadid2019.Mdb",
        "ZNVadid2019.Mdb",
    };
    static const ImportTexts sister{
        "Import Record From Calloway 2020",
        "Calloway 2020 Database not found!",
        " Calloway 2020 Database not found!",
        "Please ensure that you are importing from version 2.08 or later of Calloway2020!!",
        "Please ensure that you are importing from (at least) version 2.08 or later of Calloway2020!!",
        "Locate File Name : Vadid2020.Mdb",
        "Vadid2020.Mdb",
    };
    return kind == SourceKind::Sister ? sister : lastYear;
}

ImportSession::ImportSession(SourceKind kind) : kind_(kind) {}

bool ImportSession::chooseFile(QString &chosen)
{
    const ImportTexts &t = TextsOf(kind_);
    FileDialogRequest r;
    r.kind = FileDialogRequest::Kind::Open;
    r.title = t.dialogTitle;
    r.filter = QStringLiteral("Access Database (.mdb) (*.[mM][dD][bB])");
    const QFileInfo remembered(sourcePath_);
    r.initialFolder = !sourcePath_.isEmpty() && remembered.dir().exists() ? remembered.absolutePath() : QDir::homePath();
    r.fileName = QDir(r.initialFolder).filePath(t.presetName);
    r.mustExist = true;
    const FileDialogResult res = ShowFileDialog(r);
    if (res.cancelled) return false;
    chosen = res.path;
    return true;
}

OpenOutcome ImportSession::tryOpen(const QString &path, ImportSource &out, QString &reason)
{
    reason.clear();
    const OpenOutcome outcome = ImportSource::open(path, kind_, out, &reason);
    if (outcome == OpenOutcome::NotFound) reason = QStringLiteral("it cannot be found");
    return outcome;
}

void ImportSession::remember(const QString &path)
{
    sourcePath_ = path;
    const QString pathFile = PathFilePath(kind_);
    if (ReadPathFile(pathFile) == path) return; // stored already
    QString why;
    if (!WritePathFile(pathFile, path, &why))
        MsgBox(QStringLiteral("Where %1 lies could not be stored in %2: %3.\r\nThat file has been left as it was, so "
                              "the next import may ask you to locate the file again.")
                   .arg(QDir::toNativeSeparators(path), QDir::toNativeSeparators(pathFile), why),
               MsgButtons::Ok, MsgIcon::Exclamation, kProgramTitle);
}

void ImportSession::tellUnusable(const QString &path, const QString &reason, bool atLocate)
{
    const QString line = QStringLiteral("%1 cannot be read: %2.").arg(QDir::toNativeSeparators(path), reason);
    if (kind_ == SourceKind::Sister) {
        // The sister's window answers with its version message: no
        // usable source passed the check.
        const ImportTexts &t = TextsOf(kind_);
        MsgBox((atLocate ? t.versionAtLocate : t.versionAtLoad) + "\r\n\r\n" + line, MsgButtons::Ok, MsgIcon::None,
               kProgramTitle);
    } else {
        // Last year's window beeps over its empty list; the reason follows.
        Beep();
        MsgBox(line, MsgButtons::Ok, MsgIcon::None, kProgramTitle);
    }
}

void ImportSession::clearList()
{
    entries_.clear();
    details_.reset();
    selectedRow_ = -1;
    importEnabled_ = false;
}

bool ImportSession::load()
{
    const ImportTexts &t = TextsOf(kind_);
    clearList();
    source_.close();
    if (const auto p = ReadPathFile(PathFilePath(kind_))) sourcePath_ = *p;

    QString candidate = sourcePath_;
    ImportSource opened;
    QString reason;
    OpenOutcome outcome = tryOpen(candidate, opened, reason);
    if (outcome == OpenOutcome::NotFound) {
        if (MsgBox("Database can not be found in the default folder!\r\nDo you want to set the search path?",
                   MsgButtons::YesNo, MsgIcon::None, t.notFoundTitle) != MsgAnswer::Yes)
            return false;
        if (!chooseFile(candidate)) return false;
        outcome = tryOpen(candidate, opened, reason);
    }
    while (outcome == OpenOutcome::MissingTable) {
        if (MsgBox("Incorrect File Selected!\r\nDo you want to reset search path and file name?", MsgButtons::YesNo,
                   MsgIcon::None, t.incorrectTitle) != MsgAnswer::Yes)
            return false;
        QString chosen;
        if (chooseFile(chosen)) candidate = chosen;
        outcome = tryOpen(candidate, opened, reason);
    }
    if (outcome != OpenOutcome::Opened) {
        // No question: the window stays open without a source, its list
        // empty, and the path file keeps naming what it named.
        tellUnusable(candidate, reason, false);
        return true;
    }
    source_ = std::move(opened);
    remember(candidate);
    fillFromSource(false);
    return true;
}

bool ImportSession::locate()
{
    const ImportTexts &t = TextsOf(kind_);
    QString candidate;
    if (!chooseFile(candidate)) return true; // nothing changes
    ImportSource opened;
    QString reason;
    OpenOutcome outcome = tryOpen(candidate, opened, reason);
    while (outcome == OpenOutcome::MissingTable) {
        if (MsgBox("Incorrect File Selected!\r\nDo you want to continue importing an assessment?", MsgButtons::YesNo,
                   MsgIcon::None, t.incorrectTitle) != MsgAnswer::Yes)
            return false;
        QString chosen;
        if (chooseFile(chosen)) candidate = chosen;
        outcome = tryOpen(candidate, opened, reason);
    }
    if (outcome != OpenOutcome::Opened) {
        // The source open until now stays, and so do the path file and the
        // list that name it; last year's window lists it afresh.
        tellUnusable(candidate, reason, true);
        if (!source_.isOpen())
            clearList();
        else if (kind_ == SourceKind::LastYear)
            fillFromSource(true);
        return true;
    }
    source_ = std::move(opened);
    remember(candidate);
    fillFromSource(true);
    return true;
}

void ImportSession::fillFromSource(bool atLocate)
{
    const ImportTexts &t = TextsOf(kind_);
    selectedRow_ = -1;
    entries_.clear();
    if (atLocate) details_.reset();
    const auto rows = source_.mainRowCount();
    if (!rows || *rows == 0) {
        Beep();
        // After Locate the button stands over the empty list; after the
        // opening it stays disabled.
        importEnabled_ = atLocate;
        return;
    }
    if (!source_.versionPasses()) {
        MsgBox(atLocate ? t.versionAtLocate : t.versionAtLoad, MsgButtons::Ok, MsgIcon::None, kProgramTitle);
        importEnabled_ = false;
        return;
    }
    try {
        bool deceased = false;
        const auto first = source_.firstInOrder(&deceased);
        if (first) {
            if (kind_ == SourceKind::LastYear) {
                details_ = first;
                g.gSelDCLNO = first->dclno;
            } else if (deceased) {
                details_ = first;
            }
        }
        entries_ = source_.list();
    } catch (const db::DbError &e) {
        MsgBox(QStringLiteral("The records of %1 could not be listed:\r\n%2").arg(source_.path(), e.text),
               MsgButtons::Ok, MsgIcon::Exclamation, kProgramTitle);
        entries_.clear();
        importEnabled_ = false;
        return;
    }
    importEnabled_ = true;
}

void ImportSession::selectRow(int row)
{
    if (row < 0 || row >= entries_.size()) return;
    selectedRow_ = row;
    details_ = entries_[row];
}

ImportSession::ImportOutcome ImportSession::importSelected()
{
    if (selectedRow_ < 0 || selectedRow_ >= entries_.size()) return ImportOutcome::NothingSelected;
    const ImportResult r = ImportRecord(source_, entries_[selectedRow_].dclno);
    lastNotes_ = r.notes;
    if (!r.done) return ImportOutcome::Failed;
    return ImportOutcome::Imported;
}

void ImportSession::close()
{
    source_.close();
}

} // namespace rz::import
