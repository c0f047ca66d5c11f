#pragma once
// A test fixture piece: what a window manager sends to a window when its close button
// is clicked (WM_DELETE_WINDOW), sent to an X window by its id. Xlib stays in its own
// file: its macros clash with ordinary names.

#include <string>

namespace tavik_test {

// False when the display or the window cannot be reached.
bool SendCloseButtonClick(const std::string& windowId);

}  // namespace tavik_test
