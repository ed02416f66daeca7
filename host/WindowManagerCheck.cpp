#include "WindowManagerCheck.h"

#include <SDL_syswm.h>

#if MIREL_HAVE_X11
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#endif

namespace host {

namespace {

#if MIREL_HAVE_X11
// A stale window id answers BadWindow, which is no reason to end the game.
int ignoreError(Display*, XErrorEvent*) {
    return 0;
}

// The window a window manager names in `property` of `window`, or none.
Window supportingWindow(Display* display, Window window, Atom property) {
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long left = 0;
    unsigned char* data = nullptr;
    Window found = None;
    if (XGetWindowProperty(display, window, property, 0, 1, False, XA_WINDOW, &type, &format, &count, &left,
                           &data) == Success &&
        type == XA_WINDOW && format == 32 && count == 1 && data != nullptr) {
        found = *reinterpret_cast<Window*>(data);
    }
    if (data != nullptr) XFree(data);
    return found;
}
#endif

}  // namespace

bool hasWindowManager(SDL_Window* window) {
#if MIREL_HAVE_X11
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (window == nullptr || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
        return true;
    Display* display = info.info.x11.display;
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
    if (check == None) return false;
    // A manager that went away leaves its property on the root behind; its own window has it too.
    XSync(display, False);
    auto* previous = XSetErrorHandler(ignoreError);
    const Window child = supportingWindow(display, DefaultRootWindow(display), check);
    const bool running = child != None && supportingWindow(display, child, check) == child;
    XSync(display, False);
    XSetErrorHandler(previous);
    return running;
#else
    (void)window;
    return true;
#endif
}

}  // namespace host
