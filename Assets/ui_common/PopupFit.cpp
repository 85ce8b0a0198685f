// Assets/ui_common/PopupFit.cpp
#include "Assets/ui_common/PopupFit.h"

#include "Assets/ui/UILabel.h"
#include "Assets/ui/UIRoot.h"
#include "Assets/ui/UISprite.h"
#include "OrvexEngine/Api/Transform.h"

#include <algorithm>
#include <cmath>

namespace Game::PopupFit {
namespace {

// The form's own children, as both of the common pop-up's forms name them.
constexpr const char* kTitle = "Label-Title";
constexpr const char* kText = "Label-Desc";
constexpr const char* kGround = "Sprite_bg";
constexpr const char* kFrame = "Sprite_frame";
constexpr const char* kMark = "Sprite_exclamation_mark";
constexpr const char* kCloses[] = {"Button-Close", "Button-Close-Non"};
constexpr const char* kButtons[] = {"NormalBtn", "TrophyBtn", "Button-Left", "Button-Right"};
// The room the frame keeps from the screen's edges.
constexpr int32_t kScreenMargin = 24;

const UIRoot* RootAbove(const OrvexEngine::GameObject& form) {
    for (OrvexEngine::Transform at = form.transform(); at; at = at.parent()) {
        if (const UIRoot* root = at.gameObject().GetComponent<UIRoot>())
            return root;
    }
    return nullptr;
}

template <typename T>
T* Child(const OrvexEngine::GameObject& form, const char* name) {
    const OrvexEngine::Transform child = form.transform().Find(name);
    return child ? child.gameObject().GetComponent<T>() : nullptr;
}

void Move(const OrvexEngine::GameObject& form, const char* name, int32_t dx, int32_t dy) {
    const OrvexEngine::Transform child = form.transform().Find(name);
    if (!child)
        return;
    OrvexEngine::Vector3 at = child.localPosition();
    at.x += static_cast<float>(dx);
    at.y += static_cast<float>(dy);
    child.localPosition(at);
}

void Grow(UIWidget* widget, int32_t dw, int32_t dh) {
    if (widget == nullptr)
        return;
    widget->width += dw;
    widget->height += dh;
}

void Apply(const OrvexEngine::GameObject& form, PopupGrowth growth) {
    const int32_t dw = growth.width;
    const int32_t dh = growth.height;
    Grow(Child<UISprite>(form, kGround), dw, dh);
    Grow(Child<UISprite>(form, kFrame), dw, dh);
    Grow(Child<UILabel>(form, kText), dw, dh);
    Grow(Child<UILabel>(form, kTitle), dw, 0);
    Move(form, kTitle, 0, dh / 2);
    Move(form, kMark, -dw / 2, dh / 2);
    for (const char* close : kCloses)
        Move(form, close, dw / 2, dh / 2);
    for (const char* button : kButtons)
        Move(form, button, 0, -dh / 2);
}

// How far the label's laid text runs past its box, rounded up to whole even pixels so that the
// form's halves move by whole pixels.
PopupGrowth Overrun(UILabel* label) {
    if (label == nullptr || label->Fill() == 0)
        return {};
    const auto even = [](float past) { return past <= 0 ? 0 : (static_cast<int32_t>(std::ceil(past)) + 1) & ~1; };
    return {even(label->get_drawnWidth() - static_cast<float>(label->width)),
            even(label->get_drawnHeight() - static_cast<float>(label->height))};
}

} // namespace

PopupGrowth Fit(const OrvexEngine::GameObject& form, PopupGrowth held) {
    if (!form)
        return {};
    Apply(form, {-held.width, -held.height});
    const PopupGrowth title = Overrun(Child<UILabel>(form, kTitle));
    const PopupGrowth text = Overrun(Child<UILabel>(form, kText));
    PopupGrowth growth{std::max(title.width, text.width), text.height};
    // The frame grows no nearer the screen's edges than the margin: the layout the root keeps whole.
    const UIRoot* root = RootAbove(form);
    const UISprite* frame = Child<UISprite>(form, kFrame);
    if (root != nullptr && frame != nullptr) {
        const auto room = [](int32_t screen, int32_t built) {
            return std::max(0, (screen - 2 * kScreenMargin - built) & ~1);
        };
        growth.width = std::min(growth.width, room(root->minimumWidth, frame->width));
        growth.height = std::min(growth.height, room(root->minimumHeight, frame->height));
    }
    Apply(form, growth);
    return growth;
}

} // namespace Game::PopupFit
