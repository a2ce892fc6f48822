// Qt's own file dialog, as File > Backup shows it (every file dialog of the
// program is that one): a reader's call on any of its lists (the files in
// either view, the places, the folder and file type lists and their
// drop-downs, the file name's completions) or on anything in them, of any
// interface, at a place in the list or past it, with the folder empty or
// holding four copies, is refused or meets what the accessibility bridge
// uses. A place past the files is refused or meets the stand-in cell.
#include "app/keys_frame_fixture.h"

#include "platform/ui/reader_call_guard.h"
#include "platform/ui/widget_dialogs.h"
#include "support/bridge_calls.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QCompleter>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QListView>
#include <QPointer>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeView>

#include <functional>

namespace rz::testing {
namespace {

QAccessibleInterface *of(QObject *o) { return QAccessible::queryAccessibleInterface(o); }

// The real file dialog behind the seam; `whileUp` runs once it is up, and
// the dialog is cancelled after it. Messages take their default answer.
class FileDialogWithChecks : public WidgetDialogs {
public:
    std::function<void(QFileDialog *)> whileUp;
    bool ran = false;

    MsgAnswer message(const MessageRequest &request) override { return DefaultAnswer(request); }
    FileDialogResult fileDialog(const FileDialogRequest &request) override
    {
        QTimer::singleShot(20, [this] { runWhenUp(0); });
        return WidgetDialogs::fileDialog(request);
    }

private:
    void runWhenUp(int tries)
    {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible()) {
            if (tries < 400) QTimer::singleShot(10, [this, tries] { runWhenUp(tries + 1); });
            return;
        }
        const QPointer<QFileDialog> up(dialog);
        whileUp(dialog);
        ran = true;
        if (up) up->reject();
    }
};

struct Folder {
    const char *name;
    int files;
    QFileDialog::ViewMode mode;
};
std::ostream &operator<<(std::ostream &os, const Folder &f) { return os << f.name; }

class FileDialogLists : public KeysFrameTest, public ::testing::WithParamInterface<Folder> {};

TEST_P(FileDialogLists, EveryCallOnEveryListIsRefusedOrMeetsACell)
{
    const Folder folder = GetParam();
    QTemporaryDir home;
    for (int i = 1; i <= folder.files; ++i) {
        QFile copy(home.filePath(QStringLiteral("Copy%1.mdb").arg(i)));
        ASSERT_TRUE(copy.open(QIODevice::WriteOnly));
    }
    FileDialogWithChecks seam;
    seam.whileUp = [&](QFileDialog *dialog) {
        dialog->setViewMode(folder.mode);
        dialog->setDirectory(home.path());
        QAbstractItemView *files = folder.mode == QFileDialog::Detail
                                       ? static_cast<QAbstractItemView *>(dialog->findChild<QTreeView *>("treeView"))
                                       : dialog->findChild<QListView *>("listView");
        ASSERT_NE(files, nullptr);
        ASSERT_TRUE(QTest::qWaitFor([&] { return files->model()->rowCount(files->rootIndex()) == folder.files; }, 5000))
            << "the list never showed the folder's " << folder.files << " files";
        PageTest::settle();

        QAccessibleInterface *list = of(files);
        ASSERT_NE(list, nullptr);
        ASSERT_NE(list->tableInterface(), nullptr);
        EXPECT_EQ(list->tableInterface()->rowCount(), folder.files);
        // A place past the files: refused, or answered by the stand-in cell
        // that stands in no row.
        if (!RefusedReaderCall(BridgeCall(list, "Table", "IsSelected", {folder.files, 0}))) {
            QAccessibleInterface *past = list->tableInterface()->cellAt(folder.files, 0);
            ASSERT_TRUE(past && past->tableCellInterface());
            EXPECT_EQ(past->tableCellInterface()->rowIndex(), -1);
        }

        QList<QAbstractItemView *> views = dialog->findChildren<QAbstractItemView *>();
        if (auto *name = dialog->findChild<QLineEdit *>("fileNameEdit"); name && name->completer())
            views << name->completer()->popup();
        int checked = 0;
        for (QAbstractItemView *view : views) {
            QAccessibleInterface *iface = of(view);
            if (!iface) continue;
            QList<QAccessibleInterface *> objects{iface};
            if (iface->childCount() > 0) objects << iface->child(0) << iface->child(iface->childCount() - 1);
            if (QAccessibleTableInterface *table = iface->tableInterface()) objects << table->cellAt(0, 0);
            const int rows = view->model() ? view->model()->rowCount(view->rootIndex()) : 0;
            const int columns = view->model() ? view->model()->columnCount(view->rootIndex()) : 0;
            for (QAccessibleInterface *object : objects) {
                if (!object) continue;
                ++checked;
                for (const QDBusMessage &call : EveryInterfaceCall(object, {-1, 0, rows - 1, rows, rows + 1},
                                                                   {-1, 0, columns - 1, columns})) {
                    if (RefusedReaderCall(call)) continue;
                    EXPECT_EQ(WhatTheBridgeMisses(object, call), QString())
                        << view->metaObject()->className() << " " << view->objectName().toStdString() << ": "
                        << qPrintable(Described(call));
                }
            }
        }
        EXPECT_GE(checked, 4) << "the dialog's lists were not found";
    };
    frame->item("mnuBackup")->trigger();
    PageTest::settle();
    EXPECT_TRUE(seam.ran) << "Backup's file dialog never came up";
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

const Folder kFolders[] = {
    {"EmptyFolderInDetail", 0, QFileDialog::Detail},
    {"FourCopiesInDetail", 4, QFileDialog::Detail},
    {"EmptyFolderAsAList", 0, QFileDialog::List},
    {"FourCopiesAsAList", 4, QFileDialog::List},
};

INSTANTIATE_TEST_SUITE_P(Backup, FileDialogLists, ::testing::ValuesIn(kFolders),
                         [](const ::testing::TestParamInfo<Folder> &info) { return std::string(info.param.name); });

} // namespace
} // namespace rz::testing
