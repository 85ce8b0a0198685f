// Platform/AppFramework/TextField.h
#pragma once
#include "Platform/AppFramework/TextInputView.h"

#include <functional>
#include <string>

namespace Orvex {

// A single-line text control with a placeholder; its delegate's "textFieldShouldReturn:" is the
// return handler.
class TextField : public TextInputView {
public:
    using ShouldReturn = std::function<bool(TextField&)>;

    explicit TextField(const Rect& frame);

    const std::string& GetPlaceholder() const { return m_Placeholder; }
    void SetPlaceholder(const std::string& placeholder) { m_Placeholder = placeholder; }
    void SetShouldReturnHandler(ShouldReturn handler) { m_ShouldReturn = std::move(handler); }

    // Asks the handler; false without one.
    bool HandleReturn() override;

private:
    std::string m_Placeholder;
    ShouldReturn m_ShouldReturn;
};

} // namespace Orvex
