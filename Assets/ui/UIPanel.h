// Assets/ui/UIPanel.h
#pragma once
// A panel draws the widgets below it that have no nearer panel: it gathers their quads by widget
// depth, fades them by its alpha multiplied down the panels above it, cuts them to its clip region
// when clipping is on, and fills one dynamic mesh a material with them, drawn on screen after the
// panels of lower depth. Each frame it draws again only when something it draws changed, and walks
// its subtree for its widgets only when widgets told it they appeared, went or moved. The meshes
// are its own: it releases them at once when it no longer draws them.
#include "Assets/kit/NativeHandle.h"
#include "Assets/ui/UIDrawCall.h"
#include "Assets/ui/UIPanelFill.h"
#include "Assets/ui/UIPanelWidgets.h"
#include "OrvexEngine/Api/GameObject.h"
#include "OrvexEngine/Api/Mesh.h"
#include "OrvexEngine/Api/Transform.h"
#include "OrvexEngine/BehaviourClasses.h"

#include <cstdint>
#include <vector>

namespace Game {

struct UIPanel;
struct UIWidget;

// The panel's settings as its last fill drew them.
struct UIPanelDrawn {
    int32_t depth = 0;
    bool clipping = false;
    Orvex::Vector4Layout clipRange{};
    float alpha = 0;
    int32_t layer = 0;

    bool operator==(const UIPanelDrawn& other) const {
        return depth == other.depth && clipping == other.clipping && clipRange.x == other.clipRange.x &&
               clipRange.y == other.clipRange.y && clipRange.z == other.clipRange.z &&
               clipRange.w == other.clipRange.w && alpha == other.alpha && layer == other.layer;
    }
};

struct UIPanelState {
    UIPanelFill fill;
    // In the order the last refill drew them.
    std::vector<UIDrawCall> drawCalls;
    UIPanelWidgets widgets;
    UIPanelDrawn drawn;
    // The panel's own transform and object, held by the engine while the panel lives.
    OrvexEngine::Transform space;
    OrvexEngine::GameObject object;
    // The panels above, nearest first, as they stood when panels last appeared, went or moved.
    std::vector<UIPanel*> above;
    uint32_t aboveFoundAt = 0;
    // The round of late steps it last stepped in.
    uint32_t steppedIn = 0;
    // The panels' draws counted together when it last drew: what keeps a copy of its batches sees
    // when they changed, and a panel made where a gone one stood never reads as that one.
    uint32_t drawnAt = 0;
};

struct UIPanel : Orvex::ScriptBehaviourLayout {
    int32_t depth;
    float alpha;
    bool clipping;
    // Centre x, centre y, width and height, in the panel's space.
    Orvex::Vector4Layout clipRange;
    NativeHandle<UIPanelState> m_State;
    // Set by its widgets when one appears, goes or moves: the next frame gathers them again.
    bool m_WidgetsChanged;

    // The panel nearest above the transform, itself included; null without one.
    static UIPanel* Of(OrvexEngine::Transform transform);

    // Field initialisers: a panel added from code draws its widgets opaque.
    void Construct() { alpha = 1; }
    // Its alpha times that of every panel above it.
    float GetFinalAlpha();
    // Gathers its widgets and draws them, whatever changed.
    void Refill();
    // The mesh of a material key's first batch after the last refill, or a null mesh.
    OrvexEngine::Mesh GetMesh(int32_t key);
    // The draw call of a material key's batch (its first, or the one after as many of that key)
    // after the last refill, or null.
    const UIDrawCall* GetDrawCall(int32_t key, int32_t occurrence = 0);
    // The draw call of the batch that drew the widget in the last refill, or null.
    const UIDrawCall* DrawCallOf(const UIWidget& widget);
    const std::vector<UIDrawBatch>& GetBatches() { return m_State.Get().fill.GetBatches(); }

    void LateUpdate();
    void OnEnable();
    void OnDisable();
    void OnTransformParentChanged();
    void OnDestroy();
    // Content unloaded object by object frees a panel without its OnDisable or OnDestroy.
    void Finalize();

private:
    const std::vector<UIPanel*>& PanelsAbove();
    // Leaves the kit's list and releases its batches and state.
    void ReleaseAll(bool immediate);
    // Its batches' objects shown while it is enabled, hidden while it is not.
    void ShowDrawCalls(bool shown);
    UIPanelDrawn Settings();
    void Draw();
    // Panels appeared, went or moved: every panel finds the panels above it again.
    static void PanelsMoved();
    // A panel stepping again starts the next frame's round, in which each atlas is read once.
    void CountRound();
};

} // namespace Game
