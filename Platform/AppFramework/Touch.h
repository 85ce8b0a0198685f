// Platform/AppFramework/Touch.h
#pragma once
#include "Platform/AppFramework/Geometry.h"

namespace Orvex {

class View;
class Window;

// One finger on the screen, the same object from its beginning to its end (identity by address).
// Locations are kept in the window's coordinates; timestamps in seconds.
class Touch {
public:
    enum class Phase { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Cancelled = 4 };

    Touch(Window& window, View* view, Point location, double timestamp, int tapCount);

    Phase GetPhase() const { return m_Phase; }
    // Null once the view (or its window) went away; such a touch is delivered no more.
    View* GetView() const { return m_View; }
    // The window the finger began on; to be read only while the touch is delivered.
    Window& GetWindow() const { return *m_Window; }
    Point GetLocationInWindow() const { return m_Location; }
    Point GetPreviousLocationInWindow() const { return m_PreviousLocation; }
    // In the view's coordinates; null gives the window's.
    Point LocationInView(const View* view) const;
    Point PreviousLocationInView(const View* view) const;
    int GetTapCount() const { return m_TapCount; }
    double GetTimestamp() const { return m_Timestamp; }

    // The back end's: a new phase at a new place and time; the old place becomes the previous one.
    void Update(Phase phase, Point location, double timestamp);
    // A view or window going away stops receiving the touch.
    void Forget(const View& gone);

private:
    Window* m_Window;
    View* m_View;
    Phase m_Phase = Phase::Began;
    Point m_Location;
    Point m_PreviousLocation;
    double m_Timestamp;
    int m_TapCount;
};

} // namespace Orvex
