// Assets/ui_common/ScrollListFrame.h
#pragma once
// The steps the screens' paged scroll lists share: the list placed in the common pop-up's scale,
// which follows the screen's aspect, and its pages taken down before a new build.
#include "Assets/kit/ManagedTypeOf.h"
#include "OrvexEngine/Api/GameObject.h"

namespace Orvex {
struct ScriptBehaviourLayout;
}

namespace Game::ScrollListFrame {

// Where a list stands and how much of it the scroll view shows, before the screen's scale.
struct Frame {
    float parentY;
    float clipWidth;
    float clipHeight;
    float ownY;
};

// The list and its scroll view's clip in the pop-up's scale, which it hands back; the list's own z
// scale is 0, as the screens' layouts have it.
void Place(Orvex::ScriptBehaviourLayout& list, const Frame& frame, float& ratioScaleX, float& ratioScaleY);
// Each page switched off first, so that none of its widgets looks for a panel before it goes, then
// destroyed; the list emptied.
void DestroyPages(ListOf<OrvexEngine::GameObject>* pages);
// The list's scroll view back at its start.
void ResetScrollView(Orvex::ScriptBehaviourLayout& list);

} // namespace Game::ScrollListFrame
