// Assets/ui/UIWidget.h
#pragma once
// The base of everything a panel draws: colour (its alpha the widget's), depth within the panel,
// and a size in pixels around the widget's position, with its four anchor points (a relative place
// along the anchoring rectangle, 0 its left or bottom edge and 1 its right or top, plus an offset in
// pixels), which the scene lays out and the screens' code moves. Its quads, in its own space, live
// in native state that the panel reads when it refills. It tells the panel that draws it when it
// appears, goes or moves to another parent, so that the panel gathers its widgets again.
#include "Assets/kit/NativeHandle.h"
#include "Assets/ui/UIQuadBuffer.h"
#include "OrvexEngine/BehaviourClasses.h"

#include <cstdint>

namespace Game {

class UIDrawCall;
struct UIPanel;

struct UIWidget : Orvex::ScriptBehaviourLayout {
    Orvex::ColorLayout color;
    int32_t depth;
    int32_t width;
    int32_t height;
    float leftAnchorRelative;
    int32_t leftAnchorAbsolute;
    float rightAnchorRelative;
    int32_t rightAnchorAbsolute;
    float bottomAnchorRelative;
    int32_t bottomAnchorAbsolute;
    float topAnchorRelative;
    int32_t topAnchorAbsolute;
    NativeHandle<UIQuadBuffer> m_Geometry;
    // The panel that draws it, as last found.
    UIPanel* m_Panel;

    // Field initialisers: a widget added from code starts white and opaque.
    void Construct() { color = {1, 1, 1, 1}; }
    float get_alpha() { return color.a; }
    void set_alpha(float value) { color.a = value; }
    // The colour as vertex bytes, rounded.
    Orvex::Color32Layout GetColor32() const;
    // The widget's rectangle around its position.
    UIRect GetRect() const;
    UIQuadBuffer& Geometry() { return m_Geometry.Get(); }
    // The draw call that drew it in its panel's last refill, or null.
    const UIDrawCall* drawCall();

    // Finds the panel that draws it and tells it to gather its widgets again. Without one it waits
    // among the orphans, whose transforms the panels look at, for a parent that puts it under one.
    void FindPanel();
    // Orphans that moved since the last look find their panel: parents may be set unannounced.
    static void AdoptOrphans();

    void OnEnable() { FindPanel(); }
    void OnDisable();
    void OnTransformParentChanged();
    void OnDestroy();
    void Finalize() { m_Geometry.Release(); }

private:
    void MarkPanel();
};

} // namespace Game
