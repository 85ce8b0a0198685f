// Platform/AppFramework/Toolbar.h
#pragma once
#include "Platform/AppFramework/BarButtonItem.h"
#include "Platform/AppFramework/View.h"

#include <string_view>
#include <vector>

namespace Orvex {

// A bar of button items (and any subviews, such as a text field on it).
class Toolbar : public View {
public:
    explicit Toolbar(const Rect& frame);

    const std::vector<BarButtonItem>& GetItems() const { return m_Items; }
    void SetItems(std::vector<BarButtonItem> items) { m_Items = std::move(items); }
    // Taps the first item with the title; false when none has it.
    bool TapItem(std::string_view title) const;

private:
    std::vector<BarButtonItem> m_Items;
};

} // namespace Orvex
