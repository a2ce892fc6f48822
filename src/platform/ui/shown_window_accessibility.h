#pragma once
// A window inside the frame reads as shown while any of it is in the frame's
// work area: Qt's own interface calls a sub-window "off screen" as soon as
// part of it goes past the area's edge (a window moved up under the toolbar
// to keep the focus in view), while its controls go on reading as shown.
// Qt also calls the sub-window focused while a control in it has the focus,
// so a reader meets two focused objects. Each sub-window's interface is
// Qt's with those mended: off screen only when none of it can be seen (all
// of it outside the area, or behind other windows), and active (not
// focused) while the focus is inside it.
namespace rz {

// Puts the mended interface in front of every sub-window. Once, after the
// application object exists.
void InstallShownWindowAccessibility();

} // namespace rz
