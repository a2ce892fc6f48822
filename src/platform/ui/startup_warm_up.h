#pragma once
// Reads the system's fonts and maps in memory for the main thread's heap on
// worker threads while the program starts.
//
// The first text the program lays out waits for the font configuration
// (dozens of files) to be read and for Qt's list of the fonts to be made.
// Started before the application object is made, a worker reads the
// configuration beside that work; once the application object exists
// (applicationMade()), it makes Qt's list of fonts, and another maps in a
// block of the heap as large as the screen's image and more (see
// prefaulted_heap.h), beside the building of the frame's menus and toolbar.
// WaitForFonts() is called before the first text is laid out, so the
// program's own thread never does this work again.
#include "platform/common/prompt_thread.h"

#include <future>

namespace rz {

// While one lives, WaitForFonts() waits for its fonts.
class StartupWarmUp
{
public:
    StartupWarmUp();
    ~StartupWarmUp();
    StartupWarmUp(const StartupWarmUp &) = delete;
    StartupWarmUp &operator=(const StartupWarmUp &) = delete;

    // The application object now exists: Qt's list of fonts may be made.
    void applicationMade();
    // Waits for the fonts; the heap's work needs no waiting for and ends
    // by the end.
    void wait();

private:
    std::promise<bool> application_;
    bool told_ = false;
    std::promise<void> fontsReadPromise_;
    std::future<void> fontsRead_;
    PromptThread reader_;
    PromptThread heap_;
};

// Waits for the fonts of the living warm-up, if any; at once otherwise. On
// the thread that made the warm-up only.
void WaitForFonts();

} // namespace rz
