/*
 * Tracks one finger's current and previous window positions and its target view, converting
 * positions to a view's coordinates on request.
 */
#include "Platform/AppFramework/Touch.h"

#include "Platform/AppFramework/Window.h"

namespace Orvex {

Touch::Touch(Window& window, View* view, Point location, double timestamp, int tapCount)
    : m_Window(&window), m_View(view), m_Location(location), m_PreviousLocation(location),
      m_Timestamp(timestamp), m_TapCount(tapCount) {}

Point Touch::LocationInView(const View* view) const {
    return view ? view->ConvertPointFrom(m_Location, nullptr) : m_Location;
}

Point Touch::PreviousLocationInView(const View* view) const {
    return view ? view->ConvertPointFrom(m_PreviousLocation, nullptr) : m_PreviousLocation;
}

void Touch::Forget(const View& gone) {
    // The window's going ends delivery as well, even when the target is another view. m_Window
    // keeps its old address, which is only compared here, not followed.
    if (m_View == &gone || static_cast<const View*>(m_Window) == &gone)
        m_View = nullptr;
}

void Touch::Update(Phase phase, Point location, double timestamp) {
    m_Phase = phase;
    m_PreviousLocation = m_Location;
    m_Location = location;
    m_Timestamp = timestamp;
}

} // namespace Orvex
