// Platform/AppFramework/Tests/ScreenPixels.h
#pragma once
// What a person sees on the test's X server, read off its screen: every window on it, the
// desktop's own (a web page's) as well as the application's. Include it last: the X11 headers
// bring macros.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace Orvex {

class ScreenPixels {
public:
    ScreenPixels() : m_Display(XOpenDisplay(nullptr)) {}
    ~ScreenPixels() {
        if (m_Display != nullptr)
            XCloseDisplay(m_Display);
    }
    ScreenPixels(const ScreenPixels&) = delete;
    ScreenPixels& operator=(const ScreenPixels&) = delete;

    // Null where the display named by DISPLAY cannot be opened.
    Display* GetDisplay() const { return m_Display; }

    // The colour at the screen's point as 0xRRGGBB; 0 where it cannot be read.
    unsigned long At(int x, int y) const {
        XSync(m_Display, False);
        XImage* image = XGetImage(m_Display, DefaultRootWindow(m_Display), x, y, 1, 1, AllPlanes, ZPixmap);
        if (image == nullptr)
            return 0;
        const unsigned long pixel = XGetPixel(image, 0, 0) & 0xFFFFFF;
        XDestroyImage(image);
        return pixel;
    }

private:
    Display* m_Display;
};

} // namespace Orvex
