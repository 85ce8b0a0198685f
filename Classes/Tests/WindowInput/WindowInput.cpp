/*
 * Plays a person's mouse and keyboard input to the program's main window through the X server's
 * test extension, and reads back what the screen shows. OpenMainWindow hands out an object only
 * when the window, a second server connection and the extension are all there, so the other
 * methods use the connection unchecked. Callers give points in the window's coordinates, and
 * OnRoot turns them into root pixels for input and for screen reads alike. The input methods end
 * in Sync, so the server has taken the input when they return, but the program must still turn its
 * own event loop to see it.
 */
#include "Classes/Tests/WindowInput/WindowInput.h"

#include "Classes/UI/OrvexView.h"
#include "Platform/AppFramework/Screen.h"
#include "Platform/AppFramework/SystemKeyboard.h"
#include "Runtime/GfxDevice/TextureFormat.h"
#include "Runtime/Graphics/ImageEncoding.h"
#include "Runtime/Graphics/ImageView.h"
#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"
#include "Runtime/Input/TouchScreenSize.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

// Last: the X11 headers bring macros (Bool, None, Status) that nothing after them may meet.
#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace Orvex {

// A connection of its own to the program's X server, beside SDL's: requests sent on it are taken
// in order, and what they make the server send goes to SDL's connection like a person's input.
struct WindowInput::Server {
    Display* display = nullptr;
    ::Window window = 0;

    // The display can still be null here, when OpenMainWindow gives up after a failed
    // XOpenDisplay, and XCloseDisplay must not be given null.
    ~Server() {
        if (display != nullptr)
            XCloseDisplay(display);
    }
};

namespace {

// Rounds halves away from zero: 2.5 becomes 3 and -2.5 becomes -3.
int Round(float value) {
    return static_cast<int>(std::lround(value));
}

struct KeyStroke {
    KeyCode code = 0;
    bool shifted = false;
};

// The key that types the character, and whether it is the key's shifted level; none for a character
// outside printable ASCII (whose X key symbols are their codes) or one the keyboard lacks.
std::optional<KeyStroke> StrokeOf(Display* display, char character) {
    // Where char is signed, bytes above 0x7f are negative and fall to the first comparison, so the
    // bytes of multi-byte UTF-8 characters are refused either way.
    if (character < 0x20 || character > 0x7e)
        return std::nullopt;
    const KeySym symbol = static_cast<KeySym>(character);
    const KeyCode code = XKeysymToKeycode(display, symbol);
    if (code == 0)
        return std::nullopt;
    // Only the first group's plain and shifted levels are tried, because TypeText can hold nothing
    // but Shift. On a US layout 'a' is found at level 0 and 'A' at level 1 of the same key; a
    // symbol that needs another modifier yields none.
    if (XkbKeycodeToKeysym(display, code, 0, 0) == symbol)
        return KeyStroke{code, false};
    if (XkbKeycodeToKeysym(display, code, 0, 1) == symbol)
        return KeyStroke{code, true};
    return std::nullopt;
}

// A channel of an image's pixel by its mask, scaled to 8 bits.
uint8_t Channel(unsigned long pixel, unsigned long mask) {
    // Without this the loop below would look for a set bit that a zero mask does not have.
    if (mask == 0)
        return 0;
    int shift = 0;
    while (((mask >> shift) & 1) == 0)
        ++shift;
    // The highest value the channel can hold. For mask 0xF800 the shift is 11 and the top 31, so a
    // stored 16 becomes 16 * 255 / 31 = 131, and 31 becomes 255.
    const unsigned long top = mask >> shift;
    return static_cast<uint8_t>(((pixel & mask) >> shift) * 255 / top);
}

WindowInput::Colour ColourOf(XImage& image, int x, int y) {
    const unsigned long pixel = XGetPixel(&image, x, y);
    return {Channel(pixel, image.red_mask), Channel(pixel, image.green_mask), Channel(pixel, image.blue_mask)};
}

// The root window's children, as the X server stacks them, bottom first.
std::vector<::Window> ChildrenOfRoot(Display* display) {
    ::Window root = 0;
    ::Window parent = 0;
    ::Window* children = nullptr;
    unsigned int count = 0;
    std::vector<::Window> windows;
    // A failed query gives an empty list, which callers cannot tell from a root without children.
    if (XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count) == 0)
        return windows;
    // Xlib owns the array, so the ids are copied out before it is freed.
    windows.assign(children, children + count);
    if (children != nullptr)
        XFree(children);
    return windows;
}

} // namespace

std::unique_ptr<WindowInput> WindowInput::OpenMainWindow() {
    const unsigned long window = Screen::GetMainScreen().GetNativeWindow();
    if (window == 0) {
        ReportError(0, "Window input: the program shows no window");
        return nullptr;
    }
    // Owned from the start, so each early return below also closes the connection if it was
    // opened.
    auto server = std::make_unique<Server>();
    server->display = XOpenDisplay(nullptr);
    if (server->display == nullptr) {
        ReportError(0, "Window input: the X server of DISPLAY cannot be opened");
        return nullptr;
    }
    int event = 0;
    int error = 0;
    int major = 0;
    int minor = 0;
    if (!XTestQueryExtension(server->display, &event, &error, &major, &minor)) {
        ReportError(0, "Window input: the X server has no test extension");
        return nullptr;
    }
    server->window = static_cast<::Window>(window);
    return std::unique_ptr<WindowInput>(new WindowInput(std::move(server)));
}

WindowInput::WindowInput(std::unique_ptr<Server> server) : m_Server(std::move(server)) {}

// Defined here because destroying the unique_ptr needs the complete Server type, which only this
// source file has.
WindowInput::~WindowInput() = default;

std::optional<Point> WindowInput::FromGameScreen(Point screenPoint) {
    const OrvexView* view = OrvexGetMainView();
    const TouchScreenSize& screen = GetModuleInterface<TouchScreenSize>();
    // The size check also guards the divisions below against zero.
    if (view == nullptr || screen.GetWidth() <= 0 || screen.GetHeight() <= 0)
        return std::nullopt;
    // The inverse of how a touch in the view is read as a point of the screen: the screen's pixels
    // spread over the view's bounds, its rows counted from the bottom.
    const Size bounds = view->GetBounds().size;
    // With a 200x100 screen over a view of 100x50, the point (50, 25) becomes x = 50 * 100 / 200 =
    // 25 and y = (1 - 0.25) * 50 = 37.5.
    const Point inView{screenPoint.x * bounds.width / static_cast<float>(screen.GetWidth()),
                       (1.0f - screenPoint.y / static_cast<float>(screen.GetHeight())) * bounds.height};
    return view->ConvertPointTo(inView, nullptr);
}

// The X server moves the pointer in the root window's pixels; where the window stands there is the
// server's to say (no window manager places it under the tests' X server, but one may).
Point WindowInput::OnRoot(Point at) const {
    Display* display = m_Server->display;
    int x = 0;
    int y = 0;
    ::Window child = 0;
    // The point is rounded to whole pixels before the server translates it, so fractions of a
    // pixel are lost.
    XTranslateCoordinates(display, m_Server->window, DefaultRootWindow(display), Round(at.x), Round(at.y), &x, &y,
                          &child);
    return {static_cast<float>(x), static_cast<float>(y)};
}

bool WindowInput::Reaches(Point at) const {
    Display* display = m_Server->display;
    const Point root = OnRoot(at);
    const int screen = DefaultScreen(display);
    // The far edges are exclusive: on a screen 1280 pixels wide, x may be 0 to 1279. Only the
    // screen is tested, not whether the point lies inside the window.
    return root.x >= 0 && root.y >= 0 && root.x < DisplayWidth(display, screen) &&
           root.y < DisplayHeight(display, screen);
}

void WindowInput::MovePointer(Point at) {
    const Point root = OnRoot(at);
    // Screen -1 stands for the one the pointer is on. The server keeps the pointer within the
    // screen, so a point that Reaches refuses would end up somewhere else.
    XTestFakeMotionEvent(m_Server->display, -1, Round(root.x), Round(root.y), CurrentTime);
    Sync();
}

void WindowInput::PressButton(int button) {
    // The button stays down on the server until ReleaseButton is called with the same number, so a
    // drag is a press, some moves and a release.
    XTestFakeButtonEvent(m_Server->display, static_cast<unsigned>(button), True, CurrentTime);
    Sync();
}

void WindowInput::ReleaseButton(int button) {
    XTestFakeButtonEvent(m_Server->display, static_cast<unsigned>(button), False, CurrentTime);
    Sync();
}

void WindowInput::Click(Point at) {
    // Must come first: a button event carries no position and lands wherever the pointer stands.
    MovePointer(at);
    PressButton();
    ReleaseButton();
}

bool WindowInput::SendKey(const std::string& name, bool down) {
    const KeySym symbol = XStringToKeysym(name.c_str());
    // An unknown name and a symbol that no key carries both end up as code 0, which is no valid
    // key code. Names are X keysym names without their prefix, such as "Return". Shift is not
    // added, so "A" presses the same key as "a".
    const KeyCode code = symbol != NoSymbol ? XKeysymToKeycode(m_Server->display, symbol) : 0;
    if (code == 0) {
        ReportError(0, ("Window input: no key is named " + name).c_str());
        return false;
    }
    XTestFakeKeyEvent(m_Server->display, code, down ? True : False, CurrentTime);
    Sync();
    return true;
}

bool WindowInput::PressKey(const std::string& name) {
    return SendKey(name, true);
}

bool WindowInput::ReleaseKey(const std::string& name) {
    return SendKey(name, false);
}

bool WindowInput::TapKey(const std::string& name) {
    // If the press fails, the release is skipped and the error is reported once.
    return SendKey(name, true) && SendKey(name, false);
}

bool WindowInput::TakesTypedText() {
    // Both conditions are needed, and TypeText does not check them itself.
    return SystemKeyboard::Instance().IsVisible() && SDL_IsTextInputActive() == SDL_TRUE;
}

bool WindowInput::TypeText(const std::string& text) {
    Display* display = m_Server->display;
    // All characters are looked up before a key is sent, so a text with one untypable character
    // types nothing at all. An empty text sends nothing and succeeds.
    std::vector<KeyStroke> strokes;
    for (const char character : text) {
        const std::optional<KeyStroke> stroke = StrokeOf(display, character);
        if (!stroke) {
            ReportError(0, ("Window input: no key types the text " + text).c_str());
            return false;
        }
        strokes.push_back(*stroke);
    }
    const KeyCode shift = XKeysymToKeycode(display, XK_Shift_L);
    for (const KeyStroke& stroke : strokes) {
        // Shift is pressed and released around each shifted character, so it never carries over to
        // the next. "Ab" gives shift down, A down, A up, shift up, then B down and B up.
        if (stroke.shifted)
            XTestFakeKeyEvent(display, shift, True, CurrentTime);
        XTestFakeKeyEvent(display, stroke.code, True, CurrentTime);
        XTestFakeKeyEvent(display, stroke.code, False, CurrentTime);
        if (stroke.shifted)
            XTestFakeKeyEvent(display, shift, False, CurrentTime);
    }
    Sync();
    return true;
}

void WindowInput::Sync() {
    // Waits until the server has processed everything sent so far. False keeps events already
    // queued on this connection instead of discarding them.
    XSync(m_Server->display, False);
}

// A window manager may put the window inside a frame of its own, so this climbs from parent to
// parent until the next one is the root. Without such a frame it returns the window itself, and
// when a query fails, the last window reached.
unsigned long WindowInput::TopLevel() const {
    Display* display = m_Server->display;
    ::Window at = m_Server->window;
    for (;;) {
        ::Window root = 0;
        ::Window parent = 0;
        ::Window* children = nullptr;
        unsigned int count = 0;
        if (XQueryTree(display, at, &root, &parent, &children, &count) == 0)
            return at;
        if (children != nullptr)
            XFree(children);
        if (parent == root || parent == 0)
            return at;
        at = parent;
    }
}

bool WindowInput::ScreenHolds(Point from, Point to, Colour colour) const {
    // XGetImage raises an X error for an area that leaves the screen, and Xlib's default handler
    // ends the process, so both corners are checked first.
    if (!Reaches(from) || !Reaches(to))
        return false;
    Display* display = m_Server->display;
    const Point first = OnRoot(from);
    const Point last = OnRoot(to);
    // Both corners belong to the area: from (10, 10) to (12, 10) is 3 by 1 pixels. A second corner
    // left of or above the first gives no area and returns false.
    const int width = Round(last.x - first.x) + 1;
    const int height = Round(last.y - first.y) + 1;
    if (width <= 0 || height <= 0)
        return false;
    XImage* image = XGetImage(display, DefaultRootWindow(display), Round(first.x), Round(first.y),
                              static_cast<unsigned>(width), static_cast<unsigned>(height), AllPlanes, ZPixmap);
    if (image == nullptr)
        return false;
    // Each channel may differ by up to 10, so a wanted 200 accepts 190 to 210.
    const auto near = [](uint8_t shown, uint8_t wanted) { return std::abs(int(shown) - int(wanted)) <= 10; };
    bool holds = false;
    for (int y = 0; y < height && !holds; ++y)
        for (int x = 0; x < width && !holds; ++x) {
            const Colour shown = ColourOf(*image, x, y);
            // One matching pixel anywhere in the area is enough, and both loops stop at it.
            holds = near(shown.red, colour.red) && near(shown.green, colour.green) && near(shown.blue, colour.blue);
        }
    XDestroyImage(image);
    return holds;
}

bool WindowInput::ShowsWindowOver() const {
    Display* display = m_Server->display;
    // The root's children include the frame, not the window inside it, so the program's own entry
    // has to be recognised by its top-level window.
    const ::Window own = TopLevel();
    for (const ::Window window : ChildrenOfRoot(display)) {
        XWindowAttributes attributes;
        // Unmapped windows and input-only ones, which draw nothing, do not count. Any other window
        // does, whatever its place or size.
        if (window != own && XGetWindowAttributes(display, window, &attributes) != 0 &&
            attributes.map_state == IsViewable && attributes.c_class == InputOutput)
            return true;
    }
    return false;
}

bool WindowInput::WriteScreen(const std::string& path) const {
    Display* display = m_Server->display;
    XWindowAttributes attributes;
    if (XGetWindowAttributes(display, m_Server->window, &attributes) == 0)
        return false;
    const int screen = DefaultScreen(display);
    const Point origin = OnRoot({0, 0});
    // The picture is cut to the part of the window on the screen, as XGetImage needs. A window 640
    // wide at x = -20 gives left = 0 and width = 620.
    const int left = std::max(0, Round(origin.x));
    const int top = std::max(0, Round(origin.y));
    const int width = std::min(Round(origin.x) + attributes.width, DisplayWidth(display, screen)) - left;
    const int height = std::min(Round(origin.y) + attributes.height, DisplayHeight(display, screen)) - top;
    // Zero or negative when the window lies wholly off the screen.
    if (width <= 0 || height <= 0)
        return false;
    XImage* image = XGetImage(display, DefaultRootWindow(display), left, top, static_cast<unsigned>(width),
                              static_cast<unsigned>(height), AllPlanes, ZPixmap);
    if (image == nullptr)
        return false;
    // The encoder takes the picture's bottom row first, as the GPU's frames hold them.
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height) * 3);
    for (int y = 0; y < height; ++y) {
        // The screen's top row goes to the end of the buffer: with a height of 3, y = 0 fills row
        // 2 and y = 2 fills row 0.
        uint8_t* row = &pixels[static_cast<size_t>(height - 1 - y) * static_cast<size_t>(width) * 3];
        for (int x = 0; x < width; ++x) {
            const Colour colour = ColourOf(*image, x, y);
            row[x * 3] = colour.red;
            row[x * 3 + 1] = colour.green;
            row[x * 3 + 2] = colour.blue;
        }
    }
    XDestroyImage(image);
    // Rows are packed without padding, so the stride is exactly three bytes per pixel, matching
    // the buffer's size.
    return EncodeImageToPNGFile(Images::ImageView(width, height, width * 3, kTexFormatRGB24, pixels.data()), path);
}

} // namespace Orvex
