// Classes/Tests/WindowInput/WindowInput.h
#pragma once
#include "Platform/AppFramework/Geometry.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace Orvex {

// A person's mouse and keyboard on the program's own window, sent through the X server's test
// extension: what it sends reaches the program as any player's input does, through the X server,
// SDL and the shell, so a window test plays the game the way a player does. For the test builds of
// the player program that run in a window; a point is in the window's pixels from its top left.
class WindowInput {
public:
    // The main screen's window on $DISPLAY; none (the reason reported) headless, before the window
    // is made, or where the X server lacks the test extension.
    static std::unique_ptr<WindowInput> OpenMainWindow();
    ~WindowInput();
    WindowInput(const WindowInput&) = delete;
    WindowInput& operator=(const WindowInput&) = delete;

    // A point of the game's screen in its pixels from the lower left, as the screen kit's probes and
    // a camera's screen points give it, in the window's pixels: where the shell's view stands in the
    // window, at its scale and in its orientation. None before the shell has a view or a screen.
    static std::optional<Point> FromGameScreen(Point screenPoint);

    // Whether a point of the window lies on the X server's screen, where the pointer can reach it:
    // a window turned where it stood may reach past the screen's edge.
    bool Reaches(Point at) const;

    void MovePointer(Point at);
    // Buttons by the X server's numbers: 1 the left, 2 the middle, 3 the right.
    void PressButton(int button = 1);
    void ReleaseButton(int button = 1);
    // The pointer moved to the point, the left button pressed and released there.
    void Click(Point at);

    // Keys by their X key names ("Escape", "F5", "space", "f", "Left", "Return"); false for a name
    // the server's keyboard has no key for.
    bool PressKey(const std::string& name);
    bool ReleaseKey(const std::string& name);
    bool TapKey(const std::string& name);
    // Whether the shell takes the window's keys as typed text (a text field has the keyboard and the
    // window's text input is on), so that what TypeText types reaches the field.
    static bool TakesTypedText();
    // Each character a key press and release, shifted where the keyboard needs it; false, with
    // nothing typed, for text with a character no key of the keyboard types.
    bool TypeText(const std::string& text);

    // Returns once the X server has taken every request sent, so the program's next look at its
    // events finds them.
    void Sync();

    // What the X server's screen shows, as a person sees it: the program's window with whatever
    // stands over it, such as a hub page the web view put up, which the program's own frame never
    // holds.
    struct Colour {
        uint8_t red = 0;
        uint8_t green = 0;
        uint8_t blue = 0;
    };
    // Whether a pixel of the box between the window's points, both included, shows the colour, each
    // channel within 10; false where the screen cannot be read there.
    bool ScreenHolds(Point from, Point to, Colour colour) const;
    // Whether a shown window other than the program's stands on the X server's screen.
    bool ShowsWindowOver() const;
    // The screen where the window stands written as a PNG picture, in the window's pixels; false
    // when it cannot be read or written.
    bool WriteScreen(const std::string& path) const;

private:
    struct Server;
    explicit WindowInput(std::unique_ptr<Server> server);

    bool SendKey(const std::string& name, bool down);
    Point OnRoot(Point at) const;
    // The program's window's ancestor that is a child of the root window.
    unsigned long TopLevel() const;

    std::unique_ptr<Server> m_Server;
};

} // namespace Orvex
