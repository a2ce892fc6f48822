#pragma once
// Reads the system's font configuration on a worker thread.
//
// The first text the program draws waits for the font configuration (dozens
// of files) to be read. Started before the application object is made, the
// reading runs beside that work; wait() is called before the first text is
// laid out, so the program's own thread never reads it a second time.
// Where Qt does not use the system's font configuration this does nothing.
#include <thread>

namespace rz {

class FontConfigWarmUp
{
public:
    FontConfigWarmUp();
    ~FontConfigWarmUp();
    FontConfigWarmUp(const FontConfigWarmUp &) = delete;
    FontConfigWarmUp &operator=(const FontConfigWarmUp &) = delete;

    void wait();

private:
    std::thread reader_;
};

} // namespace rz
