// Runtime/UI/Layout/LayoutElement.cpp
#include "Runtime/UI/Layout/LayoutElement.h"

#include "Assets/kit/ScriptClass.h"
#include "Assets/kit/VirtualCall.h"
#include "OrvexEngine/Api/RectTransform.h"
#include "OrvexEngine/Api/ScriptBehaviour.h"
#include "Runtime/UI/Core/SetPropertyUtility.h"
#include "Runtime/UI/Core/UIAssembly.h"
#include "Runtime/UI/Layout/LayoutInterfaces.h"
#include "Runtime/UI/Layout/LayoutRebuilder.h"

namespace OrvexEngine::UI {

// Stores size overrides for one rectangle and requests a new layout whenever they may have
// changed. Construct puts all six sizes at -1, so a fresh element overrides nothing. Setters,
// enabling, disabling and the parent and animation callbacks all end in SetDirty, which hands the
// rectangle to LayoutRebuilder; from there the rebuild climbs to the outermost group that has to
// run.
void LayoutElement::Construct() {
    m_MinWidth = m_MinHeight = m_PreferredWidth = m_PreferredHeight = m_FlexibleWidth = m_FlexibleHeight = -1.0F;
}

// Joining or leaving the group changes the placement of the siblings too, so this needs a rebuild
// just as a size does.
void LayoutElement::ignoreLayout(bool value) {
    if (SetPropertyUtility::SetStruct(m_IgnoreLayout, value))
        SetDirty();
}

// The six size setters pass their field by reference, so the change test and the mark are kept in
// one place.
void LayoutElement::Set(float& field, float value) {
    if (SetPropertyUtility::SetStruct(field, value))
        SetDirty();
}

void LayoutElement::OnEnable() {
    UIBehaviour::OnEnable();
    SetDirty();
}

// The mark comes before the base class's part, the reverse of OnEnable.
void LayoutElement::OnDisable() {
    SetDirty();
    UIBehaviour::OnDisable();
}

// The request goes through MarkIfActive, so calls made while IsActive returns false queue nothing.
void LayoutElement::SetDirty() {
    Orvex::ManagedObject* transform = ScriptBehaviour(this).transform().ToManagedObject();
    // The class is tested before the object is wrapped as a RectTransform; an object with a plain
    // Transform has no rectangle to lay out and is skipped.
    if (transform != nullptr && transform->m_Class->IsSubclassOf(ManagedClassOf<RectTransform>()))
        LayoutRebuilder::MarkIfActive(this, RectTransform::FromManagedReference(transform));
}

// The two interfaces are how layout finds this component: the rebuild passes look for
// ILayoutElement, and a group collecting its children asks ILayoutIgnorer. Getter and setter share
// a name, so each cast picks the overload to register.
void DefineLayoutElement(Orvex::ManagedImage& image) {
    using T = LayoutElement;
    Game::DefineClass<T, EventSystems::UIBehaviour>(image, kUINamespace, "LayoutElement")
        .Implements<ILayoutElement>()
        .Implements<ILayoutIgnorer>()
        .SerializedField<&T::m_IgnoreLayout>("m_IgnoreLayout")
        .SerializedField<&T::m_MinWidth>("m_MinWidth")
        .SerializedField<&T::m_MinHeight>("m_MinHeight")
        .SerializedField<&T::m_PreferredWidth>("m_PreferredWidth")
        .SerializedField<&T::m_PreferredHeight>("m_PreferredHeight")
        .SerializedField<&T::m_FlexibleWidth>("m_FlexibleWidth")
        .SerializedField<&T::m_FlexibleHeight>("m_FlexibleHeight")
        .Constructor<&T::Construct>()
        .Method<static_cast<bool (T::*)()>(&T::ignoreLayout)>("get_ignoreLayout")
        .Method<static_cast<void (T::*)(bool)>(&T::ignoreLayout)>("set_ignoreLayout")
        .Method<static_cast<float (T::*)()>(&T::minWidth)>("get_minWidth")
        .Method<static_cast<void (T::*)(float)>(&T::minWidth)>("set_minWidth")
        .Method<static_cast<float (T::*)()>(&T::minHeight)>("get_minHeight")
        .Method<static_cast<void (T::*)(float)>(&T::minHeight)>("set_minHeight")
        .Method<static_cast<float (T::*)()>(&T::preferredWidth)>("get_preferredWidth")
        .Method<static_cast<void (T::*)(float)>(&T::preferredWidth)>("set_preferredWidth")
        .Method<static_cast<float (T::*)()>(&T::preferredHeight)>("get_preferredHeight")
        .Method<static_cast<void (T::*)(float)>(&T::preferredHeight)>("set_preferredHeight")
        .Method<static_cast<float (T::*)()>(&T::flexibleWidth)>("get_flexibleWidth")
        .Method<static_cast<void (T::*)(float)>(&T::flexibleWidth)>("set_flexibleWidth")
        .Method<static_cast<float (T::*)()>(&T::flexibleHeight)>("get_flexibleHeight")
        .Method<static_cast<void (T::*)(float)>(&T::flexibleHeight)>("set_flexibleHeight")
        .Method<&T::layoutPriority>("get_layoutPriority")
        .Method<&T::CalculateLayoutInputHorizontal>("CalculateLayoutInputHorizontal")
        .Method<&T::CalculateLayoutInputVertical>("CalculateLayoutInputVertical")
        .Override<&T::OnEnable>("OnEnable")
        .Override<&T::OnDisable>("OnDisable")
        .Override<&T::OnTransformParentChanged>("OnTransformParentChanged")
        .Override<&T::OnBeforeTransformParentChanged>("OnBeforeTransformParentChanged")
        .Override<&T::OnDidApplyAnimationProperties>("OnDidApplyAnimationProperties");
}

} // namespace OrvexEngine::UI
