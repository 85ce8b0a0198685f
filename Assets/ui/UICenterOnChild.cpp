// Assets/ui/UICenterOnChild.cpp
#include "Assets/ui/UICenterOnChild.h"

#include "Assets/ui/UIScrollView.h"
#include "OrvexEngine/Api/ScriptBehaviour.h"

#include <limits>

namespace Game {
namespace {

// Turns a child's place into a spring target for the scroll view around it. Both entry points find
// the view by walking up the parents; Recenter only picks a child and hands it to CenterOn, which
// works out the move and remembers the child.
UIScrollView* CenteringScrollView(OrvexEngine::Transform from) {
    for (OrvexEngine::Transform at = from; at; at = at.parent())
        if (UIScrollView* view = at.GetComponent<UIScrollView>())
            return view;
    return nullptr;
}

} // namespace

void UICenterOnChild::CenterOn(OrvexEngine::Transform target) {
    UIScrollView* view = CenteringScrollView(OrvexEngine::ScriptBehaviour(this).transform());
    if (view == nullptr || !target)
        return;
    const OrvexEngine::Transform panel = OrvexEngine::ScriptBehaviour(view).transform();
    const UIRect window = view->GetWindow();
    const Orvex::Vector3Layout at = panel.InverseTransformPoint(target.position());
    const Orvex::Vector3Layout scale = panel.localScale();
    // The offset is in the panel's own units but localPosition is in its parent's, hence the
    // scale: a window from 0 to 200, a child at 160 and a scale of 0.5 give (100 - 160) * 0.5 =
    // -30.
    float moveX = ((window.minX + window.maxX) * 0.5f - at.x) * scale.x;
    float moveY = ((window.minY + window.maxY) * 0.5f - at.y) * scale.y;
    if (view->movement == static_cast<int32_t>(UIScrollMovement::Horizontal))
        moveY = 0;
    else if (view->movement == static_cast<int32_t>(UIScrollMovement::Vertical))
        moveX = 0;
    const Orvex::Vector3Layout position = panel.localPosition();
    view->SpringTo({position.x + moveX, position.y + moveY, position.z});
    m_CenteredObject = target.gameObject();
}

void UICenterOnChild::Recenter() {
    const OrvexEngine::Transform self = OrvexEngine::ScriptBehaviour(this).transform();
    UIScrollView* view = CenteringScrollView(self);
    if (view == nullptr)
        return;
    const OrvexEngine::Transform panel = OrvexEngine::ScriptBehaviour(view).transform();
    const UIRect window = view->GetWindow();
    const float middleX = (window.minX + window.maxX) * 0.5f;
    const float middleY = (window.minY + window.maxY) * 0.5f;
    // Stays null when no child is active, and CenterOn then returns without moving the view.
    OrvexEngine::Transform nearest;
    float best = std::numeric_limits<float>::max();
    for (int32_t index = 0; index < self.childCount(); ++index) {
        const OrvexEngine::Transform child = self.GetChild(index);
        if (!child.gameObject().activeSelf())
            continue;
        const Orvex::Vector3Layout at = panel.InverseTransformPoint(child.position());
        // Left squared, as only the order of the distances matters.
        const float distance = (at.x - middleX) * (at.x - middleX) + (at.y - middleY) * (at.y - middleY);
        // Strictly less, so of two children equally near the earlier one is kept.
        if (distance < best) {
            best = distance;
            nearest = child;
        }
    }
    CenterOn(nearest);
}

} // namespace Game
