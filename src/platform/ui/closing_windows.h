#pragma once
// The frame has closed: whatever else the program opened goes with it. A
// window without a parent (a print preview) would otherwise keep the program
// running without its frame, and holding its lock; a dialog waiting over it
// is withdrawn, innermost first, so the code waiting on it ends and lets
// nothing go ahead.
class QWidget;

namespace rz {

void CloseEveryOtherWindow(const QWidget *frame);

} // namespace rz
