/*
 * Builds the client message a window manager would send and passes it to the X server over a
 * connection opened and closed within the call.
 */
#include "tests/app_window/window_manager.h"

#include <X11/Xlib.h>

#include <cstdlib>

namespace tavik_test {

bool SendCloseButtonClick(const std::string& windowId) {
    char* end = nullptr;
    const unsigned long id = std::strtoul(windowId.c_str(), &end, 10);
    // The whole id must be decimal: "12a" stops at the "a" and is refused.
    if (windowId.empty() || *end != '\0')
        return false;
    Display* x = XOpenDisplay(nullptr);
    if (!x)
        return false;
    XEvent close{};
    close.xclient.type = ClientMessage;
    close.xclient.window = id;
    close.xclient.message_type = XInternAtom(x, "WM_PROTOCOLS", False);
    close.xclient.format = 32;
    close.xclient.data.l[0] = static_cast<long>(XInternAtom(x, "WM_DELETE_WINDOW", False));
    close.xclient.data.l[1] = CurrentTime;
    const bool sent = XSendEvent(x, id, False, NoEventMask, &close) != 0;
    XFlush(x);
    XCloseDisplay(x);
    return sent;
}

}  // namespace tavik_test
