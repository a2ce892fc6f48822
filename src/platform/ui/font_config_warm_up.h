#pragma once
// Reads the system's fonts on a worker thread while the program starts.
//
// The first text the program lays out waits for the font configuration
// (dozens of files) to be read and for Qt's list of the fonts to be made.
// Started before the application object is made, the worker reads the
// configuration beside that work; once the application object exists
// (applicationMade()), it makes Qt's list too, beside the building of the
// frame's menus. WaitForFontConfig() is called before the first text is
// laid out, so the program's own thread never does this work a second time.
#include <future>
#include <thread>

namespace rz {

// While one lives, WaitForFontConfig() waits for its work.
class FontConfigWarmUp
{
public:
    FontConfigWarmUp();
    ~FontConfigWarmUp();
    FontConfigWarmUp(const FontConfigWarmUp &) = delete;
    FontConfigWarmUp &operator=(const FontConfigWarmUp &) = delete;

    // The application object now exists: Qt's list of fonts may be made.
    void applicationMade();
    void wait();

private:
    std::promise<bool> application_;
    bool told_ = false;
    std::thread reader_;
};

// Waits for the work of the living warm-up, if any; at once otherwise. On
// the thread that made the warm-up only.
void WaitForFontConfig();

} // namespace rz
