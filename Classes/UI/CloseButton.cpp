#include "Classes/UI/CloseButton.h"

#include "Platform/AppFramework/Touch.h"
#include "Platform/AppFramework/TouchSet.h"

namespace Orvex {

CloseButton::CloseButton(const Rect& frame, std::string title, std::function<void()> action)
    : View(frame), m_Title(std::move(title)), m_Action(std::move(action)) {}

void CloseButton::TouchesEnded(const TouchSet& touches, const TouchEvent&) {
    for (const Touch* touch : touches)
        if (PointInside(ConvertPointFrom(touch->GetLocationInWindow(), nullptr))) {
            m_Action();
            return;
        }
}

} // namespace Orvex
