// Classes/UI/CloseButton.h
#pragma once
#include "Platform/AppFramework/View.h"

#include <functional>
#include <string>

namespace Orvex {

// A button with a title that runs its action when a touch ends inside it.
class CloseButton : public View {
public:
    CloseButton(const Rect& frame, std::string title, std::function<void()> action);

    const std::string& GetTitle() const { return m_Title; }
    void TouchesEnded(const TouchSet& touches, const TouchEvent& event) override;

private:
    std::string m_Title;
    std::function<void()> m_Action;
};

} // namespace Orvex
