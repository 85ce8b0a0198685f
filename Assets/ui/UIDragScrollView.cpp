// Assets/ui/UIDragScrollView.cpp
#include "Assets/ui/UIDragScrollView.h"

#include "Assets/ui/UIScrollView.h"
#include "OrvexEngine/Api/ScriptBehaviour.h"
#include "OrvexEngine/Api/Transform.h"

namespace Game {

// Hands presses and drags to the first scroll view found walking up from the object's own
// transform, and keeps it in scrollView. A search that finds none is repeated on the next message.
UIScrollView* UIDragScrollView::Find() {
    if (scrollView == nullptr) {
        for (OrvexEngine::Transform at = OrvexEngine::ScriptBehaviour(this).transform(); at; at = at.parent())
            if ((scrollView = at.GetComponent<UIScrollView>()) != nullptr)
                break;
    }
    return scrollView;
}

void UIDragScrollView::OnPress(bool isPressed) {
    // The search runs before the enabled test, so even a disabled component fills scrollView.
    if (UIScrollView* view = Find(); view != nullptr && OrvexEngine::ScriptBehaviour(this).enabled())
        view->Press(isPressed);
}

void UIDragScrollView::OnDrag(Orvex::Vector2Layout delta) {
    if (UIScrollView* view = Find(); view != nullptr && OrvexEngine::ScriptBehaviour(this).enabled())
        view->Drag(delta);
}

} // namespace Game
