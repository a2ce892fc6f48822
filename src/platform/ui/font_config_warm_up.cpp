#include "platform/ui/font_config_warm_up.h"

#ifdef REDOZOZAV_HAVE_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

namespace rz {

FontConfigWarmUp::FontConfigWarmUp()
{
#ifdef REDOZOZAV_HAVE_FONTCONFIG
    // Loads the configuration and the font caches once for the process; Qt's
    // own call later finds them loaded.
    reader_ = std::thread([] { FcInit(); });
#endif
}

FontConfigWarmUp::~FontConfigWarmUp()
{
    wait();
}

void FontConfigWarmUp::wait()
{
    if (reader_.joinable()) reader_.join();
}

} // namespace rz
