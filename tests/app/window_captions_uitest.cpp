// Every window of the catalogue, opened in the frame at the program's own
// font: no caption cut or covered, no two fields drawn over each other, no
// tab past its bar's edge (tests/support/caption_fit.h says what is read).
#include "platform/ui/window_registry.h"
#include "shell/ui/frame_fixture.h"
#include "support/caption_fit.h"

#include <QDir>
#include <QRegularExpression>

namespace rz::testing {
namespace {

class WindowCaptions : public FrameTest {
protected:
    // Where to leave pictures for a look: REDOZOZAV_CAPTIONS_OUT, else
    // nowhere.
    void keepPicture(QWidget *w, const QString &name) const
    {
        const QString folder = qEnvironmentVariable("REDOZOZAV_CAPTIONS_OUT");
        if (!folder.isEmpty()) w->grab().save(QDir(folder).filePath(name + ".png"));
    }
};

TEST_F(WindowCaptions, EveryWindowOfTheCatalogueAsItOpens)
{
    const QStringList names = windows().registeredNames();
    ASSERT_GT(names.size(), 30);
    for (const QString &name : names) {
        SCOPED_TRACE(name.toStdString());
        dialogs.answer(MsgAnswer::Ok).answer(MsgAnswer::Ok);
        ChildWindow *w = windows().show(name);
        QApplication::processEvents();
        if (!w || !w->isVisible()) continue;
        keepPicture(w, name);
        const QStringList faults = CaptionFaultsOnEveryTab(w, [&](const QString &tab) {
            keepPicture(w, name + "-" + QString(tab).remove(QRegularExpression("[^A-Za-z0-9]")));
        });
        EXPECT_TRUE(faults.isEmpty()) << name.toStdString() << ":\n  " << faults.join("\n  ").toStdString();
        windows().unloadWindow(name);
        QApplication::processEvents();
    }
}

// A caption that does not fit gets the room it needs, never a smaller font:
// on every page of every window the captions share one size.
TEST_F(WindowCaptions, CaptionsShareOneSizeOnEveryPage)
{
    for (const QString &name : windows().registeredNames()) {
        SCOPED_TRACE(name.toStdString());
        dialogs.answer(MsgAnswer::Ok).answer(MsgAnswer::Ok);
        ChildWindow *w = windows().show(name);
        QApplication::processEvents();
        if (!w || !w->isVisible()) continue;
        QStringList faults = CaptionSizeFaults(w);
        CaptionFaultsOnEveryTab(w, [&](const QString &tab) {
            for (const QString &fault : CaptionSizeFaults(w))
                if (!faults.contains(fault)) faults << QStringLiteral("[%1] %2").arg(tab, fault);
        });
        EXPECT_TRUE(faults.isEmpty()) << name.toStdString() << ":\n  " << faults.join("\n  ").toStdString();
        windows().unloadWindow(name);
        QApplication::processEvents();
    }
}

} // namespace
} // namespace rz::testing
