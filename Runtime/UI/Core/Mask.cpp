// Runtime/UI/Core/Mask.cpp
#include "Runtime/UI/Core/Mask.h"

#include "Assets/kit/ScriptClass.h"
#include "Assets/kit/VirtualCall.h"
#include "OrvexEngine/Api/Debug.h"
#include "OrvexEngine/Api/ICanvasRaycastFilter.h"
#include "OrvexEngine/Api/RectTransformUtility.h"
#include "OrvexEngine/Api/ScriptBehaviour.h"
#include "OrvexEngine/Api/String.h"
#include "Platform/ManagedRuntime/ManagedArray.h"
#include "Runtime/UI/Core/Graphic.h"
#include "Runtime/UI/Core/GraphicModifiers.h"
#include "Runtime/UI/Core/MaskInterfaces.h"
#include "Runtime/UI/Core/Misc.h"
#include "Runtime/UI/Core/UIAssembly.h"

namespace OrvexEngine::UI {
namespace {

// Binary 1111: one bit for each of the four channels.
constexpr int32_t kAllColourChannels = 15;

} // namespace

// A cached graphic that has been destroyed is looked up again, and a dead one is never returned,
// so callers need only a null test.
Graphic* Mask::graphic() {
    if (!ScriptBehaviour(m_Graphic))
        m_Graphic = ScriptBehaviour(this).GetComponent<Graphic>();
    return ScriptBehaviour(m_Graphic) ? m_Graphic : nullptr;
}

// Looked up once: a reference test, not a liveness one.
RectTransform Mask::rectTransform() {
    if (m_RectTransform.GetLayout() == nullptr)
        m_RectTransform = ScriptBehaviour(this).GetComponent<RectTransform>();
    return m_RectTransform;
}

void Mask::showMaskGraphic(bool value) {
    if (value == m_ShowMaskGraphic)
        return;
    // GetModifiedMaterial reads this flag when it builds the copy, so it is stored before the
    // graphic is told that its material is out of date.
    m_ShowMaskGraphic = value;
    if (Graphic* target = graphic())
        Game::CallVirtual<&Graphic::SetMaterialDirty>(target);
}

// The graphic is looked up only if the component is active. MaskableGraphic asks this when it
// counts stencil levels, so a mask without a graphic adds no level.
bool Mask::MaskEnabled() {
    return Game::CallVirtual<&EventSystems::UIBehaviour::IsActive>(static_cast<EventSystems::UIBehaviour*>(this)) &&
           graphic() != nullptr;
}

// Updates the mask's own graphic first, then walks the components below. It reads the active state
// afresh, so enabling, disabling and a sibling graphic's change can all share it.
void Mask::NotifyMaskStateChanged() {
    const bool active =
        Game::CallVirtual<&EventSystems::UIBehaviour::IsActive>(static_cast<EventSystems::UIBehaviour*>(this));
    if (Graphic* target = graphic()) {
        target->canvasRenderer().isMask(active);
        Game::CallVirtual<&Graphic::SetMaterialDirty>(target);
    }
    const ScriptBehaviour self(this);
    const GameObject own = self.gameObject();
    Orvex::ManagedArray* components = self.GetComponentsInChildren<Component>();
    const int32_t count = components != nullptr ? Orvex::ManagedArrayGetLength(components) : 0;
    for (int32_t index = 0; index < count; ++index) {
        // The array holds references, hence the pointer-sized stride.
        auto* object = *static_cast<Orvex::ManagedObject**>(
            Orvex::ManagedArrayElementAddress(components, static_cast<size_t>(index), sizeof(void*)));
        const Component component = Component::FromManagedReference(object);
        // Components on the mask's own object are skipped: a maskable graphic looks for masks from
        // its parent upwards, so this mask does not affect them.
        if (!component || component.gameObject() == own)
            continue;
        // The cast gives null for a component that is not maskable, and the walk goes on.
        if (IMaskable* maskable = Game::As<IMaskable>(object))
            maskable->ParentMaskStateChanged();
    }
}

void Mask::ClearCachedMaterial() {
    if (m_RenderMaterial)
        Misc::DestroyImmediate(m_RenderMaterial);
    // Emptied at once, so that a later call neither destroys the same copy again nor hands it out.
    m_RenderMaterial = Material();
}

bool Mask::IsRaycastLocationValid(Orvex::Vector2Layout sp, Camera eventCamera) {
    return RectTransformUtility::RectangleContainsScreenPoint(rectTransform(), sp, eventCamera);
}

// Each call gives up the previous copy before making a new one, so a material returned earlier
// must not be kept past the next call. An inactive mask returns the base material itself, which
// the caller does not own.
Material Mask::GetModifiedMaterial(Material baseMaterial) {
    ClearCachedMaterial();
    if (!Game::CallVirtual<&EventSystems::UIBehaviour::IsActive>(static_cast<EventSystems::UIBehaviour*>(this)))
        return baseMaterial;
    m_RenderMaterial = Material::New(baseMaterial);
    m_RenderMaterial.name(String("Mask  (" + ToUTF8(baseMaterial.name()) + ")"));
    // Hidden, not saved, and not unloaded with unused assets, so the copy lives until
    // ClearCachedMaterial destroys it.
    m_RenderMaterial.hideFlags(HideFlags::HideAndDontSave);
    // A value of 0 writes no colour, which hides the mask graphic while it is still drawn. A
    // shader without the property still gets the copy, along with a warning, and showMaskGraphic
    // then has no effect on it.
    if (m_RenderMaterial.HasProperty(String("_ColorMask")))
        m_RenderMaterial.SetInt(String("_ColorMask"), m_ShowMaskGraphic ? kAllColourChannels : 0);
    else
        Debug::LogWarning(String("Material " + ToUTF8(baseMaterial.ToString()) + " doesn't have color mask"),
                          baseMaterial);
    return m_RenderMaterial;
}

void Mask::OnEnable() {
    UIBehaviour::OnEnable();
    NotifyMaskStateChanged();
}

void Mask::OnDisable() {
    UIBehaviour::OnDisable();
    // The copy is released before the notification marks the graphic's material dirty, so a
    // rebuild starts without it.
    ClearCachedMaterial();
    NotifyMaskStateChanged();
}

void DefineMask(Orvex::ManagedImage& image) {
    using T = Mask;
    // IMask is the interface MaskableGraphic searches its ancestors for, so without it this
    // component would not count as a mask there.
    Game::DefineClass<T, EventSystems::UIBehaviour>(image, kUINamespace, "Mask")
        .Implements<IMask>()
        .Implements<IGraphicEnabledDisabled>()
        .Implements<ICanvasRaycastFilter>()
        .Implements<IMaterialModifier>()
        .SerializedField<&T::m_ShowMaskGraphic>("m_ShowMaskGraphic")
        .Field<&T::m_RenderMaterial>("m_RenderMaterial")
        .Field<&T::m_Graphic>("m_Graphic")
        .Field<&T::m_RectTransform>("m_RectTransform")
        .Constructor<&T::Construct>()
        .Method<static_cast<bool (T::*)()>(&T::showMaskGraphic)>("get_showMaskGraphic")
        .Method<static_cast<void (T::*)(bool)>(&T::showMaskGraphic)>("set_showMaskGraphic")
        .Method<&T::MaskEnabled>("MaskEnabled")
        .Method<&T::OnSiblingGraphicEnabledDisabled>("OnSiblingGraphicEnabledDisabled")
        .Method<&T::IsRaycastLocationValid>("IsRaycastLocationValid")
        .Method<&T::GetModifiedMaterial>("GetModifiedMaterial")
        .Override<&T::OnEnable>("OnEnable")
        .Override<&T::OnDisable>("OnDisable");
}

} // namespace OrvexEngine::UI
