// Platform/AppFramework/BarButtonItem.h
#pragma once
#include <functional>
#include <string>

namespace Orvex {

// A button on a toolbar: its title ("Done", "Cancel", ...) and what a tap does.
class BarButtonItem {
public:
    using Action = std::function<void()>;

    BarButtonItem(std::string title, Action action)
        : m_Title(std::move(title)), m_Action(std::move(action)) {}

    const std::string& GetTitle() const { return m_Title; }
    // Runs the action; false when there is none.
    bool Tap() const;

private:
    std::string m_Title;
    Action m_Action;
};

} // namespace Orvex
