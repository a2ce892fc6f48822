#include "itemise/ui/itemise_window.h"

#include "engine/assessment_variables.h"
#include "engine/calculations.h"
#include "itemise/capital_gains_link.h"
#include "itemise/cell_rules.h"
#include "itemise/itemise_catalogue.h"
#include "itemise/itemise_model.h"
#include "itemise/itemise_totals.h"
#include "itemise/ui/itemise_grid.h"
#include "platform/controls/pending_entry.h"
#include "platform/controls/numeric_edit.h"
#include "platform/db/database.h"
#include "platform/db/db_error.h"
#include "platform/dialogs/dialogs.h"
#include "platform/ui/twips.h"
#include "platform/ui/window_registry.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMetaObject>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QPushButton>

#include <vector>

#include <sys/stat.h>

namespace rz::itemise {

namespace {

// The device and inode the name stands for; empty when it names nothing.
QByteArray FileIdentity(const QString &path)
{
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0) return {};
    return QByteArray::number(qulonglong(st.st_dev)) + ':' + QByteArray::number(qulonglong(st.st_ino));
}


using V = AssessmentVariables;

struct Field {
    const char *edit;
    double V::*variable;
};

// The fields of the opener that show a schedule's totals.
struct ScheduleFields {
    const char *mode;
    int number;
    std::vector<Field> fields;
};

const ScheduleFields kPageFields[] = {
    {kIncomeScreen, 1, {{"numInterestInc4201", &V::gINC4A}}},
    {kIncomeScreen, 2, {{"numLocIncome", &V::gLocIncome}, {"numLocTaxPaid", &V::gLocTaxPaid}}},
    {kIncomeScreen, 4, {{"num4218ForInterest", &V::gINC4C}, {"num4216ForDivInc", &V::gINC4B}}},
    {kIncomeScreen, 5, {{"num4222ProfBuss", &V::gProfBuss4222}, {"num4223LossBuss", &V::gLossBuss4223}}},
    {kIncomeScreen, 6, {{"num0192ProfFarm", &V::gProfFarm0192}, {"num0193LossFarm", &V::gLossFarm0193}}},
    {kIncomeScreen, 7, {{"num4228ProfOther", &V::gProfOther4228}, {"num4229LossOther", &V::gLossOther4229}}},
    {kIncomeScreen, 8, {{"num4230ProfCFC", &V::gProfCFC4230}}},
    {kIncomeScreen,
     9,
     {{"num4111ForTaxCredit", &V::gTP6},
      {"num4112ForTaxCreditDiv", &V::gTP6D},
      {"num4113ForTaxCreditInterest", &V::gTP6I}}},
    {kIncomeScreen, 11, {{"num4114ForCGTDed", &V::gForCGTTaxCred4114}}},
    {kIncomeScreen, 12, {{"numLocDivTaxFree", &V::gLocDivTaxFree}}},
    {kIncomeScreen, 13, {{"numTaxFreeDivs", &V::gTaxFreeDivs}}},
    {kIncomeScreen, 14, {{"numRET4238", &V::gRET4238}}},
    {kDeductionScreen, 8, {{"num4011Donations", &V::gDED3}}},
    {kDeductionScreen, 12, {{"num4016OthDedRF", &V::gODAMT2A}}},
};

struct CostField {
    const char *mode;
    const char *edit;
    std::vector<double> V::*amounts;
};

const CostField kCostFields[] = {
    {kCGTAcqCost, "numAcquiCost", &V::gCGTAcquiCost},
    {kCGTImproveMade, "numImproveMade", &V::gCGTImproveMade},
    {kCGTSaleCost, "numSaleCost", &V::gCGTSaleCost},
    {kCGTImproveMadeBefore, "numImproveMadeBefore", &V::gCGTImproveMadeBefore},
};

void SetEdit(QWidget *window, const char *name, double value)
{
    if (!window) return;
    if (auto *edit = window->findChild<NumericEdit *>(QLatin1String(name))) edit->setValue(value);
}

void Run(const std::function<void()> &f)
{
    if (f) f();
}

} // namespace

frmItemise::frmItemise()
{
    setObjectName(QLatin1String(kItemiseWindowName));
    setFixedSize(TwipsSize(9735, 3345));
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, QColor(0x80, 0xFF, 0x80));
    setPalette(palette);

    dbgItemise = new ItemiseGrid(this);
    dbgItemise->setObjectName(QStringLiteral("dbgItemise"));
    dbgItemise->setAccessibleName(QStringLiteral("Itemised list"));
    dbgItemise->setGeometry(TwipsRect(120, 120, 9495, 2295));
    // The grid and the help line keep the desktop's own colours.
    QPalette plain = QApplication::palette();
    plain.setResolveMask(~QPalette::ResolveMask(0));
    dbgItemise->setPalette(plain);

    Picture1 = new QFrame(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setFrameShape(QFrame::Panel);
    Picture1->setFrameShadow(QFrame::Sunken);
    Picture1->setGeometry(TwipsRect(120, 2400, 9495, 405));
    Picture1->setPalette(plain);
    Picture1->setAutoFillBackground(true);
    sivbLB1 = new QLabel(Picture1);
    sivbLB1->setObjectName(QStringLiteral("sivbLB1"));
    sivbLB1->setAccessibleName(QStringLiteral("Column help"));
    sivbLB1->setGeometry(TwipsRect(0, 30, 9375, 285));
    QFont bold(QStringLiteral("Sans Serif"));
    bold.setPointSizeF(8.25);
    bold.setBold(true);
    sivbLB1->setFont(bold);

    cmdOKItemise = new QPushButton(QStringLiteral("&OK"), this);
    cmdOKItemise->setObjectName(QStringLiteral("cmdOKItemise"));
    cmdOKItemise->setGeometry(TwipsRect(2880, 2880, 1335, 375));
    cmdHelp = new QPushButton(QStringLiteral("Help"), this);
    cmdHelp->setObjectName(QStringLiteral("cmdHelp"));
    // Help opens beside the typing and leaves it as it is.
    SetFigureUse(cmdHelp, FigureUse::Keep);
    cmdHelp->setGeometry(TwipsRect(5040, 2880, 1335, 375));
    setTabOrder(cmdOKItemise, cmdHelp);
    setTabOrder(cmdHelp, dbgItemise);

    dbgItemise->beforeColUpdate = [this](const QModelIndex &index, const QString &typed) {
        return dbgItemise_BeforeColUpdate(index, typed);
    };
    dbgItemise->tellRefusal = [](const QString &message) { MsgBox(message, MsgButtons::Ok, MsgIcon::None); };
    dbgItemise->hasRefusedRow = [this] { return model_ && model_->firstRefusedRow(); };
    dbgItemise->holdRefusedRow = [this] { return holdRefusedRow(); };
    connect(dbgItemise, &ItemiseGrid::gotFocus, this, [this] { dbgItemise_GotFocus(); });
    connect(dbgItemise, &ItemiseGrid::deleteRows, this, [this](const QList<int> &rows) { deleteRows(rows); });
    connect(cmdOKItemise, &QPushButton::clicked, this, [this] { okButtonClicked(); });
    connect(cmdHelp, &QPushButton::clicked, this, [this] { cmdHelp_Click(); });
}

frmItemise::~frmItemise()
{
    closeData();
}

Qt::WindowFlags frmItemise::mdiFrameFlags() const
{
    // No control box, no minimise or maximise button: left through OK.
    return Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
}

void frmItemise::onActivate()
{
    auto &v = g;
    v.gItemiseOpen = 1;
    v.gLoadedDCLNO = v.gAssessmentLoaded != 0 ? v.gDCLNO : 999999;
    // Coming back with a cell still being typed keeps it as it is.
    if (QLineEdit *editor = dbgItemise->cellEditor()) {
        editor->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (model_ && model_->hasDirtyRows()) {
        // A row that cannot be written stays on screen to be corrected.
        if (holdRefusedRow()) return;
        writeDirtyRows();
    }
    bind();
    dbgItemise_GotFocus();
    if (model_) {
        for (int c = 0; c < model_->columnCount(); ++c) {
            if (dbgItemise->isColumnHidden(c)) continue;
            dbgItemise->setCurrentIndex(model_->index(0, c));
            break;
        }
    }
    dbgItemise->setFocus(Qt::OtherFocusReason);
}

void frmItemise::bind()
{
    closeData();
    schedule_ = SelectedSchedule();
    if (!schedule_) return;
    try {
        data1_ = std::make_unique<db::Database>(db::Database::open(g.gMainDbPath));
        boundFile_ = FileIdentity(g.gMainDbPath);
        auto model = std::make_unique<ItemiseModel>(*schedule_, *data1_);
        model->select();
        model_ = std::move(model);
    } catch (const db::DbError &e) {
        closeData();
        tellFailure(QStringLiteral("The itemised list could not be read from the database."), e.text);
        return;
    }
    dbgItemise->setModel(model_.get());
    connect(dbgItemise->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex &current) { dbgItemise_RowColChange(current); });
    connect(dbgItemise->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &, const QModelIndex &previous) {
                // The row the cursor leaves is written (dbgItemise_BeforeUpdate
                // stamps it with the record number and the asset).
                if (model_ && previous.isValid() && model_->isDirty(previous.row())) writeRow(previous.row());
            });
}

void frmItemise::closeData()
{
    if (dbgItemise) dbgItemise->setModel(nullptr);
    model_.reset();
    if (data1_) data1_->close();
    data1_.reset();
}

CellVerdict frmItemise::dbgItemise_BeforeColUpdate(const QModelIndex &index, const QString &typed)
{
    if (!schedule_) return CheckCell(g.gItemiseMode, QVariant(), index.column(), typed);
    return CheckCell(*schedule_, index.column(), typed);
}

void frmItemise::dbgItemise_GotFocus()
{
    if (!schedule_ || !model_) return;
    QList<int> widths;
    for (int c = 0; c < static_cast<int>(schedule_->columns.size()); ++c) {
        const Column &col = schedule_->columns[std::size_t(c)];
        dbgItemise->setColumnHidden(c, col.hidden);
        widths << (!col.hidden && col.widthTwips > 0 ? Twips(col.widthTwips) : 0);
    }
    // Designed widths, widened where a figure or reference needs the room.
    dbgItemise->setDesignColumnWidths(widths);
}

void frmItemise::dbgItemise_RowColChange(const QModelIndex &current)
{
    if (!schedule_ || !current.isValid()) return;
    const Column &col = schedule_->columns[std::size_t(current.column())];
    if (col.help) sivbLB1->setText(QString::fromLatin1(col.help));
}

void frmItemise::cmdHelp_Click()
{
    WindowRegistry *r = registry();
    if (!r) return;
    ChildWindow *help = r->window(QStringLiteral("frmHelpBrowser"));
    if (!help) return;
    QWidget *shown = help->frameWidget();
    QWidget *frame = r->mdiArea() ? r->mdiArea()->window() : nullptr;
    auto place = [shown, frame] {
        if (!frame) return;
        const QRect outer = frame->frameGeometry();
        const QSize size = shown->frameGeometry().size();
        shown->move(outer.x() + (outer.width() - size.width()) / 2, outer.y() + (outer.height() - size.height()) / 4);
    };
    // A minimised or maximised help window is not moved: it is shown again
    // where it was.
    const bool move = !shown->isMinimized() && !shown->isMaximized();
    const bool first = !shown->isVisible();
    if (shown->isMinimized()) shown->setWindowState(shown->windowState() & ~Qt::WindowMinimized);
    if (move) place();
    r->show(QStringLiteral("frmHelpBrowser"));
    // Its title bar is known only once it is shown: placed again with it.
    if (move && first) place();
}

void frmItemise::okButtonClicked()
{
    // The OK button first takes the cell being typed as leaving it would,
    // and a row that cannot be stored: a refusal is told and keeps the
    // cursor there.
    if (!dbgItemise->commitPendingEntry()) return;
    cmdOKItemise_Click();
}

bool frmItemise::holdRefusedRow()
{
    const std::optional<int> row = model_ ? model_->firstRefusedRow() : std::nullopt;
    if (!row) return false;
    tellRefusedRow(*row, *model_->refusal(*row));
    return true;
}

void frmItemise::tellRefusedRow(int row, const RowRefusal &refusal)
{
    const QPointer<frmItemise> self(this);
    if (dbgItemise->tellRefusal) dbgItemise->tellRefusal(refusal.message);
    // Closed while the message was up: nothing of it is left to touch.
    if (!self || !model_) return;
    // As a refused cell does, the row holds the cursor, on the cell to
    // correct; once the grid has finished the move that left the row.
    const QPersistentModelIndex cell = model_->index(row, refusal.column);
    QMetaObject::invokeMethod(
        this,
        [this, cell] {
            if (!cell.isValid()) return;
            dbgItemise->setCurrentIndex(cell);
            dbgItemise->setFocus(Qt::OtherFocusReason);
        },
        Qt::QueuedConnection);
}

void frmItemise::deleteRows(const QList<int> &chosen)
{
    if (!model_) return;
    QList<int> rows;
    for (int row : chosen)
        if (!model_->isNewRowLine(row)) rows << row;
    if (rows.size() > 1) {
        // Several rows go at once only when the user says so.
        QPointer<frmItemise> self(this);
        const ItemiseModel *asked = model_.get();
        const MsgAnswer answer =
            MsgBox(QStringLiteral("Delete the %1 selected rows ?").arg(rows.size()), MsgButtons::YesNo,
                   MsgIcon::Question, QStringLiteral("Delete Rows ?"), 2);
        if (!self || model_.get() != asked || answer != MsgAnswer::Yes) return;
    }
    for (int row : rows) {
        try {
            model_->deleteRow(row);
        } catch (const db::DbError &e) {
            tellFailure(QStringLiteral("The row could not be deleted."), e.text);
            return;
        }
    }
}

bool frmItemise::writeRow(int row)
{
    if (!model_) return true;
    try {
        model_->writeRow(row);
        return true;
    } catch (const RowRefused &refused) {
        tellRefusedRow(row, refused.refusal);
        return false;
    } catch (const db::DbError &e) {
        // Held here, the row could never be written: the window must close.
        if (databaseReplaced()) {
            tellDatabaseReplaced();
            return true;
        }
        tellFailure(QStringLiteral("The row could not be written to the database; it is still in the list."), e.text);
        return false;
    }
}

bool frmItemise::writeDirtyRows()
{
    if (!model_) return true;
    // Taken from elsewhere, a row that cannot be written is dropped without
    // a message, as a refused cell is.
    try {
        model_->writeDirtyRows();
        return true;
    } catch (const db::DbError &e) {
        if (databaseReplaced()) tellDatabaseReplaced();
        tellFailure(QStringLiteral("A row could not be written to the database."), e.text);
        return false;
    }
}

bool frmItemise::databaseReplaced() const
{
    return !boundFile_.isEmpty() && FileIdentity(g.gMainDbPath) != boundFile_;
}

void frmItemise::tellDatabaseReplaced()
{
    if (replacedTold_) return;
    replacedTold_ = true;
    MsgBox(QStringLiteral("The database %1 was changed outside the program while this list was open (another program "
                          "replaced or moved it), so what was typed here could not be written into it.\r\nChoose "
                          "OK in this window to close it; open the list again to enter the rows.")
               .arg(QDir::toNativeSeparators(g.gMainDbPath)),
           MsgButtons::Ok, MsgIcon::Exclamation);
}

void frmItemise::tellFailure(const QString &what, const QString &why)
{
    if (failureTold_ || replacedTold_) return;
    MsgBox(what + QStringLiteral("\r\n") + why, MsgButtons::Ok, MsgIcon::Exclamation);
}

void frmItemise::cmdOKItemise_Click()
{
    if (isUnloading()) return;
    // Left as the active child, the window hands the activation back to its
    // opener once it is gone (another window's activation that commits it
    // keeps its own).
    QMdiArea *area = registry() ? registry()->mdiArea() : nullptr;
    const bool active = area && subWindow() && area->activeSubWindow() == subWindow();
    // What the user typed last is taken before the totals are read.
    dbgItemise->finishEditing(false);
    failureTold_ = false;
    bool rowsWritten = writeDirtyRows();
    failureTold_ = !rowsWritten;

    const QString mode = g.gItemiseMode;
    QString why;
    bool read = true;
    if (mode == QLatin1String(kIncomeScreen) || mode == QLatin1String(kDeductionScreen)) {
        read = mode == QLatin1String(kIncomeScreen) ? AddIncomeScreenTotals(&why) : AddDeductionScreenTotals(&why);
        returnToIncomeOrDeductions(read);
    } else if (mode == QLatin1String(kCGTAdditCapGain)) {
        read = AddTrustOtherTotals(&why);
        returnToCapitalGains(read);
    } else {
        read = AddCostListTotals(&why);
        returnToCapitalGains(read);
    }
    if (!read)
        tellFailure(QStringLiteral("The totals of this list could not be read from the database, so the amounts "
                                   "shown before have been kept."),
                    why);
    failureTold_ = false;
    closeData();
    const QPointer<ChildWindow> opener = openerWindow();
    unloadMe();
    if (active && opener && opener->isEnabled() && opener->subWindow() && area)
        area->setActiveSubWindow(opener->subWindow());
}

ChildWindow *frmItemise::openerWindow() const
{
    if (!registry()) return nullptr;
    const QString &mode = g.gItemiseMode;
    if (mode == QLatin1String(kIncomeScreen)) return registry()->loadedWindow(QStringLiteral("frmIncome"));
    if (mode == QLatin1String(kDeductionScreen)) return registry()->loadedWindow(QStringLiteral("frmDeduct"));
    return registry()->loadedWindow(QLatin1String(kCapitalGainsWindowName));
}

void frmItemise::returnToIncomeOrDeductions(bool read)
{
    const bool income = g.gItemiseMode == QLatin1String(kIncomeScreen);
    ChildWindow *page = registry() ? registry()->loadedWindow(QLatin1String(income ? "frmIncome" : "frmDeduct"))
                                   : nullptr;
    if (!page) return;
    if (read) {
        const QVariant number = income ? g.gItemiseIncomeNo : g.gItemiseDeductNo;
        for (const ScheduleFields &s : kPageFields) {
            if (g.gItemiseMode != QLatin1String(s.mode) || number.toDouble() != s.number) continue;
            for (const Field &f : s.fields) SetEdit(page, f.edit, g.*(f.variable));
        }
    }
    page->setEnabled(true);
    // The field's lock and its tick follow the flag at once.
    QMetaObject::invokeMethod(page, "ShowItemisedMarks");
    // What depends on the totals: the status bar and the summary panel show
    // the assessment worked out with them.
    Calculations::CalculateAssessment();
}

void frmItemise::returnToCapitalGains(bool read)
{
    auto &v = g;
    ChildWindow *calculator = registry() ? registry()->loadedWindow(QLatin1String(kCapitalGainsWindowName)) : nullptr;
    const CapitalGainsLink &link = InstalledCapitalGainsLink();
    if (v.gItemiseMode == QLatin1String(kCGTAdditCapGain)) {
        if (calculator) calculator->setEnabled(true);
        if (read) {
            SetEdit(calculator, "numAdditionalCapGain", v.gAdditCapGainLocal);
            SetEdit(calculator, "numAdditionalCapGainForeign", v.gAdditCapGainForeign);
        }
        Run(link.ADDITCGTCALC);
        return;
    }
    for (const CostField &f : kCostFields) {
        if (v.gItemiseMode != QLatin1String(f.mode)) continue;
        const std::vector<double> &amounts = v.*(f.amounts);
        const int asset = v.gCGTCurAsset;
        if (read && asset >= 0 && asset < static_cast<int>(amounts.size()))
            SetEdit(calculator, f.edit, amounts[std::size_t(asset)]);
        if (calculator) {
            // The flag spares this calculator's next activation, which would
            // show asset 1 again; a calculator opened afresh never skips its
            // own, so the flag goes with this one.
            v.gItemiseReturn = 1;
            connect(calculator, &ChildWindow::unloaded, calculator, [] { g.gItemiseReturn = 0; },
                    Qt::SingleShotConnection);
            calculator->setEnabled(true);
        }
        Run(link.CGTCALC);
    }
}

void frmItemise::onQueryUnload(bool &cancel, UnloadMode mode)
{
    // The window has no close box: a close from the window manager is an OK.
    if (mode != UnloadMode::CloseBox) return;
    cancel = true;
    QMetaObject::invokeMethod(this, [this] { cmdOKItemise_Click(); }, Qt::QueuedConnection);
}

void frmItemise::onUnload()
{
    // Closed without its commit (the program ending): what was typed is
    // still written to the list.
    if (model_) {
        dbgItemise->finishEditing(false);
        writeDirtyRows();
    }
    closeData();
    g.gItemiseOpen = 0;
}

} // namespace rz::itemise
