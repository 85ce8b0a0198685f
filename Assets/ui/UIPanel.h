// Assets/ui/UIPanel.h
#pragma once
// A panel draws the widgets below it that have no nearer panel: each frame it gathers their quads
// by widget depth, fades them by its alpha multiplied down the panels above it, cuts them to its
// clip region when clipping is on, and fills one dynamic mesh a material with them, drawn on
// screen after the panels of lower depth. The meshes are its own: it releases them at once when
// it no longer draws them.
#include "Assets/kit/NativeHandle.h"
#include "Assets/ui/UIDrawCall.h"
#include "Assets/ui/UIPanelFill.h"
#include "OrvexEngine/Api/Mesh.h"
#include "OrvexEngine/BehaviourClasses.h"

#include <cstdint>
#include <vector>

namespace Game {

struct UIPanelState {
    UIPanelFill fill;
    // In the order the last refill drew them.
    std::vector<UIDrawCall> drawCalls;
};

struct UIPanel : Orvex::ScriptBehaviourLayout {
    int32_t depth;
    float alpha;
    bool clipping;
    // Centre x, centre y, width and height, in the panel's space.
    Orvex::Vector4Layout clipRange;
    NativeHandle<UIPanelState> m_State;

    // Field initialisers: a panel added from code draws its widgets opaque.
    void Construct() { alpha = 1; }
    // Its alpha times that of every panel above it.
    float GetFinalAlpha();
    void Refill();
    // The mesh of a batch key after the last refill, or a null mesh.
    OrvexEngine::Mesh GetMesh(int32_t key);
    // The draw call of a batch key after the last refill, or null.
    const UIDrawCall* GetDrawCall(int32_t key);
    const std::vector<UIDrawBatch>& GetBatches() { return m_State.Get().fill.GetBatches(); }

    void LateUpdate() { Refill(); }
    void OnDestroy();
    void Finalize() { m_State.Release(); }
};

} // namespace Game
