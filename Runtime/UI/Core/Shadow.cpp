// Runtime/UI/Core/Shadow.cpp
#include "Runtime/UI/Core/Shadow.h"

#include "Assets/kit/ScriptClass.h"
#include "OrvexEngine/Api/ScriptBehaviour.h"
#include "OrvexEngine/Api/Vector2.h"
#include "Runtime/UI/Core/Graphic.h"
#include "Runtime/UI/Core/UIAssembly.h"
#include "Runtime/UI/EventSystems/ValueList.h"

#include <algorithm>
#include <utility>

namespace OrvexEngine::UI {
namespace {

using Vertices = EventSystems::ValueList<UIVertex>;

// Vertex effects rewrite a graphic's vertex list in ModifyVertices when the graphic rebuilds. Each
// first asks ActiveNow and leaves the list alone when inactive. Changing a setting rebuilds
// nothing by itself: the setter stores the value and marks the graphic's vertices dirty. Shadow
// and Outline share ApplyShadow, which turns a range into the shadow and appends the unchanged
// vertices behind it.
constexpr float kMaxEffectDistance = 600.0F;

} // namespace

// The component is looked up on first use and kept. While none is found, each call looks again.
Graphic* BaseVertexEffect::graphic() {
    if (!ScriptBehaviour(m_Graphic))
        m_Graphic = ScriptBehaviour(this).GetComponent<Graphic>();
    // Tested again because the lookup may have found nothing; callers then get a plain null that
    // they can test directly.
    return ScriptBehaviour(m_Graphic) ? m_Graphic : nullptr;
}

void BaseVertexEffect::SetGraphicVerticesDirty() {
    if (Graphic* target = graphic())
        Game::CallVirtual<&Graphic::SetVerticesDirty>(target);
}

// Dispatched as a virtual call, so a class that overrides IsActive decides the answer.
bool BaseVertexEffect::ActiveNow() {
    return Game::CallVirtual<&EventSystems::UIBehaviour::IsActive>(static_cast<EventSystems::UIBehaviour*>(this));
}

void BaseVertexEffect::OnEnable() {
    UIBehaviour::OnEnable();
    SetGraphicVerticesDirty();
}

// The graphic has to rebuild here as well, or it would go on showing the vertices this effect
// changed.
void BaseVertexEffect::OnDisable() {
    SetGraphicVerticesDirty();
    UIBehaviour::OnDisable();
}

// Half-transparent black, one unit right and one down. The fields are written directly, not
// through the setters, so no graphic is looked up during construction.
void Shadow::Construct() {
    m_EffectColor = {0.0F, 0.0F, 0.0F, 0.5F};
    m_EffectDistance = {1.0F, -1.0F};
    m_UseGraphicAlpha = true;
}

// Stores and marks dirty even when the colour is the same; of the three setters only
// effectDistance compares first.
void Shadow::effectColor(Orvex::ColorLayout value) {
    m_EffectColor = value;
    SetGraphicVerticesDirty();
}

void Shadow::effectDistance(Orvex::Vector2Layout value) {
    // Clamping comes before the comparison, so an out-of-range value is judged by what would be
    // stored: with (600, -5) held, setting (700, -5) changes nothing.
    const Vector2 clamped(std::clamp(value.x, -kMaxEffectDistance, kMaxEffectDistance),
                          std::clamp(value.y, -kMaxEffectDistance, kMaxEffectDistance));
    if (clamped == Vector2(m_EffectDistance))
        return;
    m_EffectDistance = clamped;
    SetGraphicVerticesDirty();
}

void Shadow::useGraphicAlpha(bool value) {
    m_UseGraphicAlpha = value;
    SetGraphicVerticesDirty();
}

void Shadow::ApplyShadow(VertexList* verts, Orvex::Color32Layout color, int32_t start, int32_t end, float x,
                         float y) {
    const int32_t count = verts->GetCount();
    // Twice the count covers the largest range, the whole list. When the room can't be had, the
    // list stays as it was.
    if (!Vertices::Reserve(verts, count * 2))
        return;
    // The end was fixed by the caller, so the copies appended in the loop are not visited
    // themselves.
    for (int32_t index = start; index < end; ++index) {
        // Items is asked for again at each use, because Add may have moved the storage since the
        // last one.
        UIVertex v = Vertices::Items(verts)[static_cast<size_t>(index)];
        // The copy must be appended before the offset and colour are applied: it is the vertex
        // that stays visible on top.
        Vertices::Add(verts, v);
        v.position.x += x;
        v.position.y += y;
        Orvex::Color32Layout shadowColor = color;
        // Scales by the vertex's own alpha and rounds down: a shadow alpha of 128 over a vertex
        // alpha of 51 gives 6528 / 255 = 25. It reads v.color, so it has to precede the assignment
        // below.
        if (m_UseGraphicAlpha)
            shadowColor.a = static_cast<uint8_t>(static_cast<uint32_t>(shadowColor.a) * v.color.a / 255u);
        v.color = shadowColor;
        Vertices::Items(verts)[static_cast<size_t>(index)] = v;
    }
}

void Shadow::ModifyVertices(VertexList* verts) {
    if (ActiveNow())
        ApplyShadow(verts, Color32(Color(m_EffectColor)), 0, verts->GetCount(), m_EffectDistance.x,
                    m_EffectDistance.y);
}

void Shadow::ModifyOutline(VertexList* verts) {
    if (!ActiveNow())
        return;
    const Orvex::Color32Layout color = Color32(Color(m_EffectColor));
    const float x = m_EffectDistance.x;
    const float y = m_EffectDistance.y;
    int32_t start = 0;
    // Each pass shadows the unchanged copies the previous one appended, so offsets and alpha don't
    // build up. Four vertices grow to 8, 12, 16 and 20: the shadows fill 0 to 15 and the originals
    // end at 16 to 19.
    for (const auto& [dx, dy] : {std::pair{x, y}, std::pair{x, -y}, std::pair{-x, y}, std::pair{-x, -y}}) {
        const int32_t end = verts->GetCount();
        ApplyShadow(verts, color, start, end, dx, dy);
        start = end;
    }
}

void PositionAsUV1::ModifyVertices(VertexList* verts) {
    if (!ActiveNow())
        return;
    // Iterates by reference, so the list is changed in place; z is dropped and the count stays the
    // same.
    for (UIVertex& v : Vertices::Items(verts))
        v.uv1 = {v.position.x, v.position.y};
}

void DefineVertexEffects(Orvex::ManagedImage& image) {
    using B = BaseVertexEffect;
    Game::DefineClass<B, EventSystems::UIBehaviour>(image, kUINamespace, "BaseVertexEffect",
                                                    Orvex::kManagedTypePublic | Orvex::kManagedTypeAbstract)
        .Implements<IVertexModifier>()
        .Field<&B::m_Graphic>("m_Graphic")
        .Override<&B::OnEnable>("OnEnable")
        .Override<&B::OnDisable>("OnDisable")
        .Abstract<&B::ModifyVertices>("ModifyVertices");
    using S = Shadow;
    // Each class is defined after its base. The casts choose between the getter and setter
    // overloads, which share one name.
    Game::DefineClass<S, B>(image, kUINamespace, "Shadow")
        .SerializedField<&S::m_EffectColor>("m_EffectColor")
        .SerializedField<&S::m_EffectDistance>("m_EffectDistance")
        .SerializedField<&S::m_UseGraphicAlpha>("m_UseGraphicAlpha")
        .Constructor<&S::Construct>()
        .Method<static_cast<Orvex::ColorLayout (S::*)()>(&S::effectColor)>("get_effectColor")
        .Method<static_cast<void (S::*)(Orvex::ColorLayout)>(&S::effectColor)>("set_effectColor")
        .Method<static_cast<Orvex::Vector2Layout (S::*)()>(&S::effectDistance)>("get_effectDistance")
        .Method<static_cast<void (S::*)(Orvex::Vector2Layout)>(&S::effectDistance)>("set_effectDistance")
        .Method<static_cast<bool (S::*)()>(&S::useGraphicAlpha)>("get_useGraphicAlpha")
        .Method<static_cast<void (S::*)(bool)>(&S::useGraphicAlpha)>("set_useGraphicAlpha")
        .Override<&S::ModifyVertices>("ModifyVertices");
    // Shadow's Construct serves here too, so an outline starts with the same colour, distance and
    // alpha setting.
    Game::DefineClass<Outline, S>(image, kUINamespace, "Outline")
        .Constructor<&S::Construct>()
        .Override<&Outline::ModifyVertices>("ModifyVertices");
    Game::DefineClass<PositionAsUV1, B>(image, kUINamespace, "PositionAsUV1")
        .Override<&PositionAsUV1::ModifyVertices>("ModifyVertices");
}

} // namespace OrvexEngine::UI
