#include "platform/ui/font_config_warm_up.h"

#include <QFontDatabase>
#include <QStringList>

#ifdef REDOZOZAV_HAVE_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

namespace rz {

namespace {

FontConfigWarmUp *&living()
{
    static FontConfigWarmUp *warmUp = nullptr;
    return warmUp;
}

} // namespace

FontConfigWarmUp::FontConfigWarmUp()
{
    if (!living()) living() = this;
    reader_ = std::thread([made = application_.get_future()]() mutable {
#ifdef REDOZOZAV_HAVE_FONTCONFIG
        // The configuration and the font caches, once for the process; Qt's
        // own call later finds them loaded.
        FcInit();
#endif
        // Qt's font database is safe to use from any thread once the
        // application object has made the platform's.
        if (made.get()) (void)QFontDatabase::families();
    });
}

FontConfigWarmUp::~FontConfigWarmUp()
{
    wait();
    if (living() == this) living() = nullptr;
}

void FontConfigWarmUp::applicationMade()
{
    if (told_) return;
    told_ = true;
    application_.set_value(true);
}

void FontConfigWarmUp::wait()
{
    if (!reader_.joinable()) return;
    if (!told_) {
        // No application object to wait for: the configuration alone.
        told_ = true;
        application_.set_value(false);
    }
    reader_.join();
}

void WaitForFontConfig()
{
    if (FontConfigWarmUp *warmUp = living()) warmUp->wait();
}

} // namespace rz
