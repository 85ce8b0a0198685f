// Runtime/UI/Core/MaskableGraphic.cpp
#include "Runtime/UI/Core/MaskableGraphic.h"

#include "Assets/kit/ScriptClass.h"
#include "Assets/kit/ScriptInterface.h"
#include "Assets/kit/VirtualCall.h"
#include "OrvexEngine/Api/ScriptBehaviour.h"
#include "Runtime/UI/Core/ComponentWalk.h"
#include "Runtime/UI/Core/MaskInterfaces.h"
#include "Runtime/UI/Core/StencilMaterial.h"
#include "Runtime/UI/Core/UIAssembly.h"

#include <algorithm>

namespace OrvexEngine::UI {
namespace {

// Each level takes one bit of the stencil value, and (1 << 8) - 1 = 255 is the largest that fits
// in 8 bits.
constexpr int32_t kMaxStencilDepth = 8;

// Both ancestor walks start here, so a mask on the graphic's own object never clips that graphic.
Transform ParentOf(MaskableGraphic* graphic) {
    return ScriptBehaviour(graphic).transform().parent();
}

// Answers per object, so two masks on one object count as one level. With enabledOnly false a
// disabled mask is enough. The walk visits the remaining components after a match, but the flag
// spares them the MaskEnabled call.
bool HasMask(Transform t, bool enabledOnly) {
    bool found = false;
    ForEachComponentOf<IMask>(t, [&found, enabledOnly](IMask* mask) {
        if (!found && (!enabledOnly || mask->MaskEnabled()))
            found = true;
    });
    return found;
}

} // namespace

void MaskableGraphic::Construct() {
    m_Maskable = true;
    m_ShouldRecalculate = true;
    Graphic::Construct();
}

void MaskableGraphic::maskable(bool value) {
    if (value == m_Maskable)
        return;
    m_Maskable = value;
    Game::CallVirtual<&Graphic::SetMaterialDirty>(static_cast<Graphic*>(this));
}

// The state is refreshed first, because the choice and the stencil value below depend on it. The
// variant is then kept until SetMaterialDirty or OnDisable gives it back.
Material MaskableGraphic::material() {
    UpdateInternalState();
    const Material baseMaterial = Graphic::material();
    if (!m_IncludeForMasking)
        return baseMaterial;
    // One bit per level: depths 0, 1, 2 and 3 give 0, 1, 3 and 7.
    if (!m_MaskMaterial)
        m_MaskMaterial = StencilMaterial::Add(baseMaterial, (1 << m_StencilValue) - 1);
    return m_MaskMaterial ? m_MaskMaterial : baseMaterial;
}

void MaskableGraphic::ParentMaskStateChanged() {
    // Set before the material is marked dirty, so the next read of material() counts the masks
    // again.
    m_ShouldRecalculate = true;
    Game::CallVirtual<&Graphic::SetMaterialDirty>(static_cast<Graphic*>(this));
}

void MaskableGraphic::SetMaterialDirty() {
    Graphic::SetMaterialDirty();
    ClearMaskMaterial();
}

void MaskableGraphic::OnEnable() {
    Graphic::OnEnable();
    // Masks or ancestors may have changed while the graphic was disabled, so the stored count is
    // not relied on.
    m_ShouldRecalculate = true;
}

void MaskableGraphic::OnDisable() {
    Graphic::OnDisable();
    ClearMaskMaterial();
}

void MaskableGraphic::OnTransformParentChanged() {
    Graphic::OnTransformParentChanged();
    m_ShouldRecalculate = true;
}

// Runs only when flagged, as walking all ancestors on each material read would be costly. The two
// results differ on purpose: the count takes enabled masks only, while inclusion accepts any mask,
// so under a single disabled mask the graphic is included with a stencil value of 0.
void MaskableGraphic::UpdateInternalState() {
    if (!m_ShouldRecalculate)
        return;
    m_StencilValue = GetStencilForGraphic();
    m_IncludeForMasking = false;
    // Stops at the nearest object with a mask; a graphic that is not maskable skips the walk and
    // stays excluded.
    for (Transform t = ParentOf(this); m_Maskable && t && !m_IncludeForMasking; t = t.parent())
        m_IncludeForMasking = HasMask(t, false);
    m_ShouldRecalculate = false;
}

int32_t MaskableGraphic::GetStencilForGraphic() {
    int32_t count = 0;
    for (Transform t = ParentOf(this); t; t = t.parent()) {
        // Ancestors with an enabled mask, none, and an enabled mask give 2; ten masked ancestors
        // give 8.
        if (HasMask(t, true))
            count = std::clamp(count + 1, 0, kMaxStencilDepth);
    }
    return count;
}

// Pairs with the Add in material(). Emptying the handle keeps one variant from being given back
// twice and makes the next material() request a new one.
void MaskableGraphic::ClearMaskMaterial() {
    StencilMaterial::Remove(m_MaskMaterial);
    m_MaskMaterial = Material();
}

void DefineMaskInterfaces(Orvex::ManagedImage& image) {
    Game::DefineInterface<IMask>(image, kUINamespace, "IMask").Method<&IMask::MaskEnabled>("MaskEnabled");
    Game::DefineInterface<IMaskable>(image, kUINamespace, "IMaskable")
        .Method<&IMaskable::ParentMaskStateChanged>("ParentMaskStateChanged");
}

void DefineMaskableGraphic(Orvex::ManagedImage& image) {
    // The interfaces come first, since the class below implements IMaskable.
    DefineMaskInterfaces(image);
    using T = MaskableGraphic;
    Game::DefineClass<T, Graphic>(image, kUINamespace, "MaskableGraphic",
                                  Orvex::kManagedTypePublic | Orvex::kManagedTypeAbstract)
        .Implements<IMaskable>()
        .Field<&T::m_Maskable>("m_Maskable")
        .Field<&T::m_MaskMaterial>("m_MaskMaterial")
        .Field<&T::m_IncludeForMasking>("m_IncludeForMasking")
        .Field<&T::m_StencilValue>("m_StencilValue")
        .Field<&T::m_ShouldRecalculate>("m_ShouldRecalculate")
        .Constructor<&T::Construct>()
        .Method<static_cast<bool (T::*)()>(&T::maskable)>("get_maskable")
        .Method<static_cast<void (T::*)(bool)>(&T::maskable)>("set_maskable")
        .Override<&T::OnEnable>("OnEnable")
        .Override<&T::OnDisable>("OnDisable")
        .Override<&T::OnTransformParentChanged>("OnTransformParentChanged")
        .Override<&T::SetMaterialDirty>("SetMaterialDirty")
        .Override<static_cast<Material (T::*)()>(&T::material)>("get_material")
        .Virtual<&T::ParentMaskStateChanged>("ParentMaskStateChanged");
}

} // namespace OrvexEngine::UI
