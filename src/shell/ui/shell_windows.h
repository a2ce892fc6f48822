#pragma once
// The windows of the frame's own subsystem: the summary panel, About, the
// disclaimer, the help browser, and the Header & Footer window of the
// printing subsystem hosted as one of the frame's child windows.
namespace rz {

class WindowRegistry;

void RegisterShellWindows(WindowRegistry &registry);

} // namespace rz
