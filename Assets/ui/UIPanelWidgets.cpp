// Assets/ui/UIPanelWidgets.cpp
#include "Assets/ui/UIPanelWidgets.h"

#include "Assets/kit/ManagedTypeOf.h"
#include "Assets/ui/UIAtlas.h"
#include "Assets/ui/UIFontGlyphSource.h"
#include "Assets/ui/UIGlyphSource.h"
#include "Assets/ui/UILabel.h"
#include "Assets/ui/UIPanel.h"
#include "Assets/ui/UISprite.h"
#include "Assets/ui/UITexture.h"
#include "OrvexEngine/Api/GameObject.h"
#include "OrvexEngine/Api/ScriptBehaviour.h"

#include <cmath>
#include <cstring>
#include <utility>

namespace Game {
namespace {

using OrvexEngine::ScriptBehaviour;
using OrvexEngine::Transform;

// Handles compared as the references they hold: no call, and a destroyed object's stays its own.
bool Same(OrvexEngine::Object a, OrvexEngine::Object b) {
    return a.GetLayout() == b.GetLayout();
}

// A fill's batch key, and the material it draws with when it draws.
struct DrawnBy {
    int32_t key = 0;
    OrvexEngine::Material material;
};

template <typename Layout>
DrawnBy FillAs(UIWidget& widget) {
    auto& layout = static_cast<Layout&>(widget);
    const int32_t key = layout.Fill();
    return {key, key != 0 ? layout.GetDrawMaterial() : OrvexEngine::Material()};
}

// The widget's scale in the panel's space: its own and its parents' below the panel, multiplied, so
// that a widget under unscaled parents keeps exactly 1.
std::pair<float, float> ScaleIn(Transform widget, Transform space) {
    float x = 1, y = 1;
    for (Transform at = widget; at && !Same(at, space); at = at.parent()) {
        const OrvexEngine::Vector3 scale = at.localScale();
        x *= scale.x;
        y *= scale.y;
    }
    return {x, y};
}

// The widget's turn about the panel's z axis, as the cosine and sine of its x axis there. A turn
// too small to move a vertex by a rounding's worth counts as none, so that unturned widgets keep
// their exact places.
std::pair<float, float> TurnIn(Transform widget, Transform space) {
    constexpr float kNoTurn = 1e-6f;
    const OrvexEngine::Vector3 axis = space.InverseTransformDirection(widget.right());
    const float length = std::sqrt(axis.x * axis.x + axis.y * axis.y);
    if (length <= 0)
        return {1, 0};
    const float turnCos = axis.x / length;
    const float turnSin = axis.y / length;
    if (std::fabs(turnSin) < kNoTurn && turnCos > 0)
        return {1, 0};
    return {turnCos, turnSin};
}

// What a fill reads of a widget's own fields: its colour, depth and size, which lie together (the
// anchors move it only through those), then every field its class adds after the kit's own. The
// sizes are the layout's, so that a frame's compare of each widget is a few loads, not a call.
template <typename Layout>
struct FillFields {
    static constexpr size_t kWidgetBytes = sizeof(Orvex::ColorLayout) + 3 * sizeof(int32_t);

    static const std::byte* WidgetPart(const UIWidget& widget) {
        return reinterpret_cast<const std::byte*>(&widget.color);
    }
    static const std::byte* ClassPart(const UIWidget& widget) {
        return reinterpret_cast<const std::byte*>(&widget.m_Panel + 1);
    }
    static size_t ClassBytes(const UIWidget& widget) {
        return static_cast<size_t>(reinterpret_cast<const std::byte*>(&widget) + sizeof(Layout) - ClassPart(widget));
    }
    static size_t Bytes(const UIWidget& widget) { return kWidgetBytes + ClassBytes(widget); }

    static void Copy(std::byte* snapshot, const UIWidget& widget) {
        std::memcpy(snapshot, WidgetPart(widget), kWidgetBytes);
        std::memcpy(snapshot + kWidgetBytes, ClassPart(widget), ClassBytes(widget));
    }
    static bool Same(const std::byte* snapshot, const UIWidget& widget) {
        return std::memcmp(snapshot, WidgetPart(widget), kWidgetBytes) == 0 &&
               std::memcmp(snapshot + kWidgetBytes, ClassPart(widget), ClassBytes(widget)) == 0;
    }
};

} // namespace

void UIPanelWidgets::Forget() {
    m_Widgets.clear();
    m_Fields.clear();
    m_Atlases.clear();
    m_AtlasChanged.clear();
    m_Gathered = false;
}

template <typename Layout>
void UIPanelWidgets::GatherOf(UIPanel& panel, Kind kind) {
    const ScriptBehaviour self(&panel);
    auto* found =
        static_cast<ArrayOf<Layout*>*>(self.gameObject().template GetComponentsInChildren<Layout>());
    for (Layout* layout : *found) {
        const ScriptBehaviour script(layout);
        const Transform transform = script.transform();
        if (!script.enabled() || UIPanel::Of(transform) != &panel)
            continue;
        layout->m_Panel = &panel;
        Widget widget;
        widget.widget = layout;
        widget.kind = kind;
        widget.transform = transform;
        widget.parent = transform.parent();
        widget.fieldsAt = m_Fields.size();
        m_Fields.resize(m_Fields.size() + FillFields<Layout>::Bytes(*layout));
        m_Widgets.push_back(widget);
    }
}

void UIPanelWidgets::Gather(UIPanel& panel) {
    Forget();
    const Transform space = ScriptBehaviour(&panel).transform();
    m_ChangeCount = space.hierarchyChangeCount();
    GatherOf<UISprite>(panel, Kind::Sprite);
    GatherOf<UITexture>(panel, Kind::Texture);
    GatherOf<UILabel>(panel, Kind::Label);
    for (Widget& widget : m_Widgets) {
        Fill(widget);
        Place(widget, space);
        widget.transform.hasChanged(false);
    }
    m_Gathered = true;
}

bool UIPanelWidgets::Update(UIPanel& panel, Transform space) {
    m_AtlasChanged.assign(m_Atlases.size(), false);
    bool anyAtlasChanged = false;
    for (size_t index = 0; index < m_Atlases.size(); ++index) {
        const UIAtlasState& now = UIAtlasState::ReadOnce(m_Atlases[index].atlas);
        if (!(now == m_Atlases[index])) {
            m_Atlases[index] = now;
            m_AtlasChanged[index] = true;
            anyAtlasChanged = true;
        }
    }
    // Unless the subtree's count moved on, no widget's changed flag can have been set.
    const int32_t changeCount = space.hierarchyChangeCount();
    const bool transformsToLookAt = changeCount != m_ChangeCount;
    m_ChangeCount = changeCount;
    bool changed = false;
    m_Moved = false;
    for (Widget& widget : m_Widgets) {
        // A sprite's only source is its atlas: with none moved on, there is nothing to look at.
        const bool sourcesToLookAt = widget.kind != Kind::Sprite || anyAtlasChanged;
        if (FieldsChanged(widget) || (sourcesToLookAt && SourceChanged(widget)))
            changed |= Fill(widget);
        if (transformsToLookAt && widget.transform.hasChanged()) {
            widget.transform.hasChanged(false);
            m_Moved = true;
            if (Reparented(widget, panel))
                return true;
            changed |= Place(widget, space);
        }
    }
    return changed;
}

bool UIPanelWidgets::Fill(Widget& widget) {
    UIWidget& layout = *widget.widget;
    const UIQuadBuffer before = layout.Geometry();
    std::byte* snapshot = m_Fields.data() + widget.fieldsAt;
    DrawnBy drawn;
    switch (widget.kind) {
    case Kind::Sprite:
        drawn = FillAs<UISprite>(layout);
        FillFields<UISprite>::Copy(snapshot, layout);
        widget.atlas = AtlasOf(static_cast<UISprite&>(layout).atlas);
        break;
    case Kind::Texture:
        drawn = FillAs<UITexture>(layout);
        FillFields<UITexture>::Copy(snapshot, layout);
        widget.texture = TextureOfMaterial(layout);
        break;
    case Kind::Label:
        drawn = FillAs<UILabel>(layout);
        FillFields<UILabel>::Copy(snapshot, layout);
        widget.source = SourceOf(layout);
        widget.rebuilds = widget.source != nullptr ? widget.source->GetRebuildCount() : 0;
        break;
    }
    const auto& [key, material] = drawn;
    const bool changed =
        key != widget.key || (key != 0 && (!Same(material, widget.material) || layout.depth != widget.depth ||
                                           !(before == layout.Geometry())));
    widget.key = key;
    widget.material = material;
    widget.depth = layout.depth;
    return changed;
}

bool UIPanelWidgets::Place(Widget& widget, Transform space) {
    const OrvexEngine::Vector3 at = space.InverseTransformPoint(widget.transform.position());
    const auto [scaleX, scaleY] = ScaleIn(widget.transform, space);
    const auto [turnCos, turnSin] = TurnIn(widget.transform, space);
    const bool moved = at.x != widget.x || at.y != widget.y || scaleX != widget.scaleX || scaleY != widget.scaleY ||
                       turnCos != widget.turnCos || turnSin != widget.turnSin;
    widget.x = at.x;
    widget.y = at.y;
    widget.scaleX = scaleX;
    widget.scaleY = scaleY;
    widget.turnCos = turnCos;
    widget.turnSin = turnSin;
    return moved && widget.key != 0;
}

bool UIPanelWidgets::Reparented(Widget& widget, UIPanel& panel) {
    if (Same(widget.transform.parent(), widget.parent))
        return false;
    panel.m_WidgetsChanged = true;
    widget.widget->FindPanel();
    return true;
}

bool UIPanelWidgets::FieldsChanged(const Widget& widget) const {
    const std::byte* snapshot = m_Fields.data() + widget.fieldsAt;
    switch (widget.kind) {
    case Kind::Sprite:
        return !FillFields<UISprite>::Same(snapshot, *widget.widget);
    case Kind::Texture:
        return !FillFields<UITexture>::Same(snapshot, *widget.widget);
    case Kind::Label:
        return !FillFields<UILabel>::Same(snapshot, *widget.widget);
    }
    return false;
}

bool UIPanelWidgets::SourceChanged(const Widget& widget) const {
    switch (widget.kind) {
    case Kind::Sprite:
        return m_AtlasChanged[widget.atlas];
    case Kind::Texture: {
        const auto& texture = static_cast<const UITexture&>(*widget.widget);
        // Without a material it could make, it tries again each frame, as the shader may come.
        const bool waiting = widget.key == 0 && texture.mainTexture.GetLayout() != nullptr &&
                             texture.material.GetLayout() == nullptr &&
                             texture.m_DynamicMaterial.GetLayout() == nullptr;
        return waiting || !Same(TextureOfMaterial(texture), widget.texture);
    }
    case Kind::Label: {
        // A label naming a font keeps that font's source: the font is among its own fields.
        const auto& label = static_cast<const UILabel&>(*widget.widget);
        UIGlyphSource* source =
            label.font.GetLayout() != nullptr ? widget.source : UIGlyphSource::GetInstalled();
        return source != widget.source || (source != nullptr && source->GetRebuildCount() != widget.rebuilds);
    }
    }
    return false;
}

size_t UIPanelWidgets::AtlasOf(UIAtlas* atlas) {
    for (size_t index = 0; index < m_Atlases.size(); ++index)
        if (m_Atlases[index].atlas == atlas)
            return index;
    m_Atlases.push_back(UIAtlasState::Read(atlas));
    m_AtlasChanged.push_back(false);
    return m_Atlases.size() - 1;
}

// The texture a texture widget draws when it has none of its own: its material's.
OrvexEngine::Texture UIPanelWidgets::TextureOfMaterial(const UIWidget& widget) {
    const auto& texture = static_cast<const UITexture&>(widget);
    if (texture.mainTexture.GetLayout() != nullptr || !texture.material)
        return {};
    return texture.material.mainTexture();
}

UIGlyphSource* UIPanelWidgets::SourceOf(const UIWidget& widget) {
    const auto& label = static_cast<const UILabel&>(widget);
    UIGlyphSource* source = UIFontGlyphSource::Of(label.font);
    return source != nullptr ? source : UIGlyphSource::GetInstalled();
}

std::vector<UIDrawEntry> UIPanelWidgets::GetEntries() const {
    std::vector<UIDrawEntry> entries;
    entries.reserve(m_Widgets.size());
    for (const Widget& widget : m_Widgets)
        if (widget.key != 0)
            entries.push_back(
                {widget.key, widget.widget->depth, &widget.widget->Geometry(), widget.x, widget.y, 1,
                 widget.scaleX, widget.scaleY, widget.widget, widget.turnCos, widget.turnSin});
    return entries;
}

OrvexEngine::Material UIPanelWidgets::GetMaterial(int32_t key) const {
    for (const Widget& widget : m_Widgets)
        if (widget.key == key)
            return widget.material;
    return {};
}

} // namespace Game
