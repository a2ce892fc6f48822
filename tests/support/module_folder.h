#pragma once
// Points the pane modules at a folder of the test's own (empty unless the
// test puts files in it), and back at the build's program folder when done.
#include "platform/ui/pane_modules.h"

#include <QTemporaryDir>

namespace rz::testing {

class ModuleFolderOfItsOwn {
public:
    ModuleFolderOfItsOwn() { SetModuleFolder(dir.path()); }
    ~ModuleFolderOfItsOwn() { SetModuleFolder(REDOZOZAV_PROGRAM_DIR); }
    ModuleFolderOfItsOwn(const ModuleFolderOfItsOwn &) = delete;
    ModuleFolderOfItsOwn &operator=(const ModuleFolderOfItsOwn &) = delete;

    QTemporaryDir dir;
};

} // namespace rz::testing
