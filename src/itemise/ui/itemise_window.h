#pragma once
// frmItemise: the one window in which every itemisable amount is broken down
// into rows. It shows the schedule its opener chose (gItemiseMode with
// gItemiseIncomeNo, gItemiseDeductNo or gItemiseAsset) in the grid
// dbgItemise over the schedule's Temp table, checks each edited cell, writes
// each row as the cursor leaves it, and on OK (cmdOKItemise_Click) hands the
// list's totals back to its opener and closes.
#include "platform/ui/child_window.h"

#include <memory>

class QFrame;
class QLabel;
class QModelIndex;
class QPushButton;

namespace rz::db { class Database; }

namespace rz::itemise {

class ItemiseGrid;
class ItemiseModel;
struct CellVerdict;
struct RowRefusal;
struct Schedule;

inline constexpr const char *kItemiseWindowName = "frmItemise";

class frmItemise : public ChildWindow {
    Q_OBJECT
public:
    frmItemise();
    ~frmItemise() override;

    Qt::WindowFlags mdiFrameFlags() const override;

    // Commits the list: the cell being typed and its row are taken (what
    // cannot be taken is dropped without a message), the totals go to the
    // assessment, the opener's fields and flags, the opener is enabled again
    // and works the assessment out with them, and the window closes; when it
    // was the active window its opener becomes active again. Asks nothing;
    // the totals' failure to be read is told once. Other windows call it
    // while gItemiseOpen is 1.
    void cmdOKItemise_Click();

    ItemiseGrid *dbgItemise;
    QFrame *Picture1;
    QLabel *sivbLB1;
    QPushButton *cmdOKItemise;
    QPushButton *cmdHelp;

    ItemiseModel *model() const { return model_.get(); }
    const Schedule *schedule() const { return schedule_; }

protected:
    void onActivate() override; // Form_Activate
    void onQueryUnload(bool &cancel, UnloadMode mode) override;
    void onUnload() override;   // Form_Unload

private:
    void bind();
    void closeData();
    CellVerdict dbgItemise_BeforeColUpdate(const QModelIndex &index, const QString &typed);
    void dbgItemise_GotFocus();
    void dbgItemise_RowColChange(const QModelIndex &current);
    void cmdHelp_Click();
    void okButtonClicked();
    void deleteRows(const QList<int> &rows);
    // Writes a row / every row with changes; a failure is told, false. A
    // refused row is told and holds the cursor (writeRow), or is dropped
    // without a word (writeDirtyRows, a commit from elsewhere).
    bool writeRow(int row);
    bool writeDirtyRows();
    // The first row with changes that cannot be written is told and holds
    // the cursor: true. False when every row can be written.
    bool holdRefusedRow();
    void tellRefusedRow(int row, const RowRefusal &refusal);
    void tellFailure(const QString &what, const QString &why);
    // True when the main database's name no longer names the file the list
    // was read from (another program replaced or moved it): nothing can be
    // written to it any more, and the user is told so once.
    bool databaseReplaced() const;
    void tellDatabaseReplaced();
    void returnToIncomeOrDeductions(bool read);
    void returnToCapitalGains(bool read);
    // The window whose list is shown (the page or the calculator), if loaded.
    ChildWindow *openerWindow() const;

    std::unique_ptr<db::Database> data1_;   // Data1: holds the main database while open
    std::unique_ptr<ItemiseModel> model_;   // destroyed before data1_
    const Schedule *schedule_ = nullptr;
    bool failureTold_ = false;
    bool replacedTold_ = false;
    QByteArray boundFile_; // the identity (device, inode) of the file bound
};

} // namespace rz::itemise
