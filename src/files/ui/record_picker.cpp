#include "files/ui/record_picker.h"

#include "files/ui/file_window.h"
#include "platform/controls/elided_line_delegate.h"
#include "platform/ui/twips.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

namespace rz::files {

RecordPicker::RecordPicker(QWidget *window, int referenceWidth)
    : QObject(window)
{
    List1 = new QListWidget(window);
    List1->setObjectName("List1");
    List1->setAccessibleName("Saved assessments");
    List1->setSelectionMode(QAbstractItemView::SingleSelection);
    List1->setUniformItemSizes(true);
    List1->setGeometry(TwipsRect(120, 120, 8055, 1815));
    // A long entry ends in "…" and shows whole as its tool tip.
    new ElidedLineDelegate(List1);
    QFont plain = List1->font();
    plain.setBold(false);
    List1->setFont(plain);

    Frame1 = new QFrame(window);
    Frame1->setObjectName("Frame1");
    Frame1->setFrameShape(QFrame::Box);
    Frame1->setFrameShadow(QFrame::Sunken);
    Frame1->setGeometry(TwipsRect(120, 2040, 8055, 1335));

    QLabel *l0 = MakeCaption(Frame1, "Initials && surname    :", 120, 240, 2030, 255);
    Text1 = MakeTextBox(Frame1, l0, 33, 2160, 240, 5535, 285);
    QLabel *l1 = MakeCaption(Frame1, "Reference Number  :", 120, 600, 1935, 255);
    Text2 = MakeTextBox(Frame1, l1, 20, 2160, 600, referenceWidth, 285);
    QLabel *l2 = MakeCaption(Frame1, "Description             :", 120, 960, 1935, 255);
    Text3 = MakeTextBox(Frame1, l2, 25, 2160, 960, 4335, 285);
    int n = 0;
    for (QLineEdit *t : {Text1, Text2, Text3}) {
        t->setReadOnly(true);
        t->setObjectName(QStringLiteral("Text%1").arg(++n));
    }

    // A click and a move of the selection by keyboard both pick.
    // (The list's current row alone is no pick: taking the focus sets it.)
    connect(List1, &QListWidget::itemSelectionChanged, this, [this] {
        const int row = selectedRow();
        if (filling_ || row < 0) return;
        show(&entries_[row]);
        mEntrySelected = 1;
    });
    connect(List1, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) {
        const int row = List1->row(item);
        if (row < 0 || row >= entries_.size()) return;
        show(&entries_[row]);
        mEntrySelected = 1;
    });
    connect(List1, &QListWidget::itemDoubleClicked, this, [this] { emit doubleClicked(); });
}

void RecordPicker::show(const RecordEntry *entry)
{
    Text1->setText(entry ? entry->nameText() : QString());
    Text2->setText(entry ? entry->reference : QString());
    Text3->setText(entry ? entry->description : QString());
}

void RecordPicker::clear()
{
    filling_ = true;
    List1->clear();
    entries_.clear();
    show(nullptr);
    mEntrySelected = 0;
    filling_ = false;
}

void RecordPicker::fill(const QList<RecordEntry> &entries)
{
    List1->setUpdatesEnabled(false);
    clear();
    filling_ = true;
    entries_ = entries;
    QStringList lines;
    lines.reserve(entries.size());
    for (const RecordEntry &e : entries) lines << e.listText();
    List1->addItems(lines);
    List1->setCurrentRow(-1);
    List1->clearSelection();
    show(entries_.isEmpty() ? nullptr : &entries_.front());
    filling_ = false;
    List1->setUpdatesEnabled(true);
}

int RecordPicker::selectedRow() const
{
    const QList<QListWidgetItem *> items = List1->selectedItems();
    if (items.isEmpty()) return -1;
    const int row = List1->row(items.front());
    return row >= 0 && row < entries_.size() ? row : -1;
}

std::optional<RecordEntry> RecordPicker::picked() const
{
    const int row = selectedRow();
    if (mEntrySelected == 0 || row < 0) return std::nullopt;
    return entries_[row];
}

} // namespace rz::files
