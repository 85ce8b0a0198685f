// Assets/ui_common/PopupSubscription.h
#pragma once
// The handlers a screen keeps on the common pop-up while it listens: made from the screen's own
// members, added to the events they answer, and taken off again on whatever path the screen
// leaves by. Subscribing again replaces the last subscription, so a screen is never called twice
// for one press. A value the kit knows: a layout holding one declares it as a field, so that the
// collector finds the pop-up and the handlers inside.
#include "Assets/ui_common/PopupUIManager.h"

#include <cstdint>
#include <type_traits>

namespace Orvex {
class ManagedImage;
}

namespace Game {

class PopupSubscription {
public:
    // Not deduced from, so that a handler left out may be nullptr.
    template <typename Screen>
    using Handler = std::type_identity_t<void (Screen::*)(int32_t)>;

    // The screen's handlers on the pop-up's one-button and close events, and, when given, its left
    // and right ones.
    template <typename Screen>
    void Subscribe(PopupUIManager* popup, Screen* screen, Handler<Screen> single, Handler<Screen> close,
                   Handler<Screen> left = nullptr, Handler<Screen> right = nullptr) {
        Unsubscribe();
        if (popup == nullptr)
            return;
        m_Popup = popup;
        m_Single = single != nullptr ? MakeDelegate<PushSinglePopupBtn>(screen, single) : nullptr;
        m_Close = close != nullptr ? MakeDelegate<PushPopupCloseBtn>(screen, close) : nullptr;
        m_Left = left != nullptr ? MakeDelegate<PushChoosePopupLeftBtn>(screen, left) : nullptr;
        m_Right = right != nullptr ? MakeDelegate<PushChoosePopupRightBtn>(screen, right) : nullptr;
        Add();
    }
    // Every handler taken off the pop-up, when it is still there; nothing when none is on.
    void Unsubscribe();

    // Declares the value and its references, before the classes of the image that hold one.
    static void Define(Orvex::ManagedImage& image, const char* nameSpace);

private:
    void Add();

    PopupUIManager* m_Popup = nullptr;
    PushSinglePopupBtn* m_Single = nullptr;
    PushPopupCloseBtn* m_Close = nullptr;
    PushChoosePopupLeftBtn* m_Left = nullptr;
    PushChoosePopupRightBtn* m_Right = nullptr;
};

} // namespace Game
