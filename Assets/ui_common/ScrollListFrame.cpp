// Assets/ui_common/ScrollListFrame.cpp
#include "Assets/ui_common/ScrollListFrame.h"

#include "Assets/ui/UIList.h"
#include "Assets/ui/UIPanel.h"
#include "Assets/ui/UIScrollView.h"
#include "Assets/ui/UITools.h"
#include "OrvexEngine/Api/ScriptBehaviour.h"

namespace Game::ScrollListFrame {

void Place(Orvex::ScriptBehaviourLayout& list, const Frame& frame, float& ratioScaleX, float& ratioScaleY) {
    const OrvexEngine::GameObject popup = OrvexEngine::GameObject::Find("Panel-Popup");
    // Without the pop-up panel the list is laid out unscaled.
    const OrvexEngine::Vector3 scale = popup ? popup.transform().localScale() : OrvexEngine::Vector3{1, 1, 1};
    ratioScaleX = scale.x;
    ratioScaleY = scale.y;
    const OrvexEngine::Transform at = OrvexEngine::ScriptBehaviour(&list).transform();
    if (const OrvexEngine::Transform parent = at.parent()) {
        parent.localPosition({0, frame.parentY, 0});
        // The clip area grows with the panel: a clipWidth of 600 at a scale of 1.2 becomes 720.
        // The parent's own offset, parentY, is not scaled, while ownY below is.
        if (UIPanel* panel = parent.gameObject().GetComponent<UIPanel>())
            panel->clipRange = {0, 0, frame.clipWidth * ratioScaleX, frame.clipHeight * ratioScaleY};
    }
    at.localScale({ratioScaleX, ratioScaleY, 0});
    at.localPosition({0, frame.ownY * ratioScaleY, 0});
}

void DestroyPages(ListOf<OrvexEngine::GameObject>* pages) {
    for (int32_t at = 0; at < UIList::Count(pages); ++at) {
        const OrvexEngine::GameObject page = UIList::At(pages, at);
        if (!page)
            continue;
        // Destruction takes effect only at the end of the frame, so the page is hidden first and
        // doesn't show beside its replacements.
        page.SetActive(false);
        UITools::Destroy(page);
    }
    // Cleared after the loop, so indexes stay valid during it and no destroyed page remains in the
    // list.
    UIList::Clear(pages);
}

void ResetScrollView(Orvex::ScriptBehaviourLayout& list) {
    const OrvexEngine::Transform parent = OrvexEngine::ScriptBehaviour(&list).transform().parent();
    // A list without a parent, or whose parent has no scroll view, is left as it is.
    if (UIScrollView* view = parent ? parent.gameObject().GetComponent<UIScrollView>() : nullptr)
        view->ResetPosition();
}

} // namespace Game::ScrollListFrame
