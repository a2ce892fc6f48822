#include "platform/ui/startup_warm_up.h"

#include "platform/common/prefaulted_heap.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QScreen>
#include <QStringList>

#include <memory>

#ifdef REDOZOZAV_HAVE_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

namespace rz {

namespace {

StartupWarmUp *&living()
{
    static StartupWarmUp *warmUp = nullptr;
    return warmUp;
}

constexpr std::size_t kFontReadingHeap = std::size_t(2) << 20;

std::size_t startupHeapBytes()
{
    constexpr std::size_t kFrameBuilding = std::size_t(2) << 20;
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen) return 0;
    const QSize pixels = screen->size() * screen->devicePixelRatio();
    return std::size_t(pixels.width()) * std::size_t(pixels.height()) * 4 + kFrameBuilding;
}

} // namespace

StartupWarmUp::StartupWarmUp()
{
    if (!living()) living() = this;
    // Made first in the program, before any other thread exists.
    KeepLargeBlocksInHeap();
    fontsRead_ = fontsReadPromise_.get_future();
    reader_ = PromptThread([this, made = std::make_shared<std::future<bool>>(application_.get_future())] {
        // Reading the fonts allocates about a megabyte in small pieces.
        ReserveThreadHeap(kFontReadingHeap);
#ifdef REDOZOZAV_HAVE_FONTCONFIG
        // The configuration and the font caches, once for the process; Qt's
        // own call later finds them loaded.
        FcInit();
#endif
        // Qt's font database is safe to use from any thread once the
        // application object has made the platform's.
        if (made->get()) (void)QFontDatabase::families();
        // Said before the thread ends: its ending (its own font caches let
        // go) need not be waited for.
        fontsReadPromise_.set_value();
    });
}

StartupWarmUp::~StartupWarmUp()
{
    wait();
    reader_.join();
    heap_.join();
    if (living() == this) living() = nullptr;
}

void StartupWarmUp::applicationMade()
{
    if (told_) return;
    told_ = true;
    application_.set_value(true);
    // The frame's first paint writes an image the size of the screen, and
    // building the frame grows the heap by a few megabytes more: a block
    // that large is faulted in beside that work, on a thread of its own.
    auto heap = std::make_shared<HeapBlock>(startupHeapBytes());
    heap_ = PromptThread([heap] {
        heap->faultInAndFree();
    });
}

void StartupWarmUp::wait()
{
    if (!fontsRead_.valid()) return;
    if (!told_) {
        // No application object to wait for: the configuration alone.
        told_ = true;
        application_.set_value(false);
    }
    fontsRead_.wait();
}

void WaitForFonts()
{
    if (StartupWarmUp *warmUp = living()) warmUp->wait();
}

} // namespace rz
