// Platform/AppFramework/Window.h
#pragma once
#include "Platform/AppFramework/View.h"

namespace Orvex {

class Screen;
class ViewController;

// A view at the top of a hierarchy, shown on a screen. Its root view controller's view fills it;
// one window at a time is the key window, which receives touches and rotates with the device.
class Window : public View {
public:
    // On the main screen, hidden until made key and visible.
    explicit Window(const Rect& frame);
    ~Window() override;

    Window* GetWindow() const override { return const_cast<Window*>(this); }

    // Null when detached from every screen.
    Screen* GetScreen() const { return m_Screen; }
    void SetScreen(Screen* screen) { m_Screen = screen; }

    ViewController* GetRootViewController() const { return m_RootViewController; }
    // Not owned. The old controller's view leaves the window and is told it disappears; the new
    // controller's view fills the window and, while the window shows, is told it appears.
    void SetRootViewController(ViewController* controller);

    // Shows the window and makes it the key window; its root controller's view appears.
    void MakeKeyAndVisible();
    bool IsKeyWindow() const { return GetKeyWindow() == this; }
    static Window* GetKeyWindow();

    // Turns the root controller to the interface orientation (1 to 4) when it allows it: the
    // controller is told before and after, and a quarter turn swaps the window's width and height.
    // False when the controller refuses or already has the orientation.
    bool RotateToInterfaceOrientation(int orientation, double duration = 0.0);
    // 1 to 4: the orientation the window's contents show in.
    int GetInterfaceOrientation() const { return m_Orientation; }

private:
    void FillWithRootView();
    // Takes the orientation without telling the controller: the size swaps on a quarter turn.
    void ApplyOrientation(int orientation);
    void SendAppearance(bool appearing);

    Screen* m_Screen;
    ViewController* m_RootViewController = nullptr;
    int m_Orientation = 1;
};

} // namespace Orvex
