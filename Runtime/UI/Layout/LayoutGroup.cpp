// Runtime/UI/Layout/LayoutGroup.cpp
#include "Runtime/UI/Layout/LayoutGroup.h"

#include "Assets/kit/ScriptClass.h"
#include "Assets/kit/VirtualCall.h"
#include "OrvexEngine/Api/GameObject.h"
#include "OrvexEngine/Api/ScriptBehaviour.h"
#include "Runtime/UI/Core/ComponentWalk.h"
#include "Runtime/UI/Core/UIAssembly.h"
#include "Runtime/UI/Layout/LayoutInterfaces.h"
#include "Runtime/UI/Layout/LayoutRebuilder.h"

namespace OrvexEngine::UI {
namespace {

// Supplies what concrete layout groups share: collecting the children that take part, keeping the
// measured totals per axis, and turning an alignment into a start position. The horizontal input
// step fills the child list, and the later steps read that list instead of walking the hierarchy
// again, so it must run first in a rebuild. Derived classes store their totals through
// SetLayoutInputForAxis and place children through SetChildAlongAxis. Changes to the settings or
// the children lead back to LayoutRebuilder, which queues the rebuild.
bool IgnoresLayout(Transform child) {
    bool ignored = false;
    bool found = false;
    ForEachComponentOf<ILayoutIgnorer>(child, [&](ILayoutIgnorer* ignorer) {
        // The first ignorer found decides; later ones on the same child are not asked.
        if (!found)
            ignored = ignorer->ignoreLayout();
        found = true;
    });
    return ignored;
}

bool HasLayoutGroup(Transform t) {
    bool found = false;
    ForEachComponentOf<ILayoutGroup>(t, [&found](ILayoutGroup*) { found = true; });
    return found;
}

} // namespace

void LayoutGroup::Construct() {
    m_Padding = RectOffset::New();
    // The list is a managed object made once per group and refilled in place by each horizontal
    // input step.
    m_RectChildren = static_cast<Game::ListOf<RectTransform>*>(
        Orvex::ManagedHeap::NewObject(Game::ManagedClassFor<Game::ListOf<RectTransform>*>()));
    if (m_RectChildren != nullptr)
        m_RectChildren->Construct();
}

void LayoutGroup::padding(RectOffset value) {
    if (value.GetLayout() == m_Padding.GetLayout())
        return;
    m_Padding = value;
    SetDirty();
}

void LayoutGroup::childAlignment(int32_t value) {
    if (value == m_ChildAlignment)
        return;
    m_ChildAlignment = value;
    SetDirty();
}

// The component is looked up on first use and then kept in m_Rect.
RectTransform LayoutGroup::rectTransform() {
    return LayoutRebuilder::OwnRect(m_Rect, this);
}

// The index must be below RectChildCount, and the list holds the children as they were at the last
// horizontal input step.
RectTransform LayoutGroup::RectChild(int32_t index) {
    return RectTransform::FromManagedReference(m_RectChildren->ReferenceAt(index));
}

void LayoutGroup::CalculateLayoutInputHorizontal() {
    // Resetting the size empties the list but keeps the list object for reuse. Without it,
    // children from the previous rebuild would be counted again.
    m_RectChildren->m_Size = 0;
    const RectTransform rect = rectTransform();
    for (int32_t index = 0; rect && index < rect.childCount(); ++index) {
        const Transform child = rect.GetChild(index);
        Orvex::ManagedObject* object = child.ToManagedObject();
        // The list is typed for RectTransform, so a child with a plain Transform must not get in.
        if (object == nullptr || !object->m_Class->IsSubclassOf(ManagedClassOf<RectTransform>()))
            continue;
        // An inactive child takes up no space and leaves no gap, because the derived groups never
        // see it.
        if (!child.gameObject().activeInHierarchy() || IgnoresLayout(child))
            continue;
        m_RectChildren->AddReference(object);
    }
}

// Axis 0 writes the x parts and any other value the y parts, so measuring one axis leaves the
// other's totals alone.
void LayoutGroup::SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int32_t axis) {
    (axis == 0 ? m_TotalMinSize.x : m_TotalMinSize.y) = totalMin;
    (axis == 0 ? m_TotalPreferredSize.x : m_TotalPreferredSize.y) = totalPreferred;
    (axis == 0 ? m_TotalFlexibleSize.x : m_TotalFlexibleSize.y) = totalFlexible;
}

float LayoutGroup::GetStartOffset(int32_t axis, float requiredSpaceWithoutPadding) {
    const float required =
        requiredSpaceWithoutPadding + static_cast<float>(axis == 0 ? m_Padding.horizontal() : m_Padding.vertical());
    const Orvex::RectLayout rect = rectTransform().rect();
    // Negative when the content is larger than the rectangle; centred content then sticks out on
    // both sides.
    const float surplus = (axis == 0 ? rect.width : rect.height) - required;
    // The number counts three columns per row: 5 gives column 2 and row 1, so 1.0 (right) across
    // and 0.5 (middle) down. In a width of 400 with padding 10 on each side, content of 200 leaves
    // 180, and centring it starts at 10 + 90 = 100.
    const float alignment = static_cast<float>(axis == 0 ? m_ChildAlignment % 3 : m_ChildAlignment / 3) * 0.5F;
    return static_cast<float>(axis == 0 ? m_Padding.left() : m_Padding.top()) + surplus * alignment;
}

// The position is an inset from the parent's left or top edge, so on the vertical axis larger
// values lie further down.
void LayoutGroup::SetChildAlongAxis(RectTransform rect, int32_t axis, float pos, float size) {
    if (rect)
        rect.SetInsetAndSizeFromParentEdge(axis == 0 ? RectTransformEdge::Left : RectTransformEdge::Top, pos, size);
}

void LayoutGroup::SetDirty() {
    LayoutRebuilder::MarkIfActive(this, rectTransform());
}

bool LayoutGroup::isRootLayoutGroup() {
    const Transform parent = ScriptBehaviour(this).transform().parent();
    return !parent || !HasLayoutGroup(parent);
}

void LayoutGroup::OnEnable() {
    UIBehaviour::OnEnable();
    SetDirty();
}

// This marks directly instead of through SetDirty, so the request does not depend on IsActive
// while the group is being switched off.
void LayoutGroup::OnDisable() {
    LayoutRebuilder::MarkLayoutForRebuild(rectTransform());
    UIBehaviour::OnDisable();
}

void LayoutGroup::OnRectTransformDimensionsChange() {
    UIBehaviour::OnRectTransformDimensionsChange();
    // A nested group is placed by the rebuild of the group above it, and that rebuild may be what
    // changed its size. Only a root therefore asks for a new one.
    if (isRootLayoutGroup())
        SetDirty();
}

void DefineLayoutGroup(Orvex::ManagedImage& image) {
    using T = LayoutGroup;
    // Padding and alignment are serialized settings; the cached rectangle, the totals and the
    // child list are plain fields, filled again at run time. The horizontal input method is
    // virtual with a body because derived groups call it to collect children before measuring.
    Game::DefineClass<T, EventSystems::UIBehaviour>(image, kUINamespace, "LayoutGroup",
                                                    Orvex::kManagedTypePublic | Orvex::kManagedTypeAbstract)
        .Implements<ILayoutElement>()
        .Implements<ILayoutController>()
        .Implements<ILayoutGroup>()
        .SerializedField<&T::m_Padding>("m_Padding")
        .SerializedField<&T::m_ChildAlignment>("m_ChildAlignment")
        .Field<&T::m_Rect>("m_Rect")
        .Field<&T::m_TotalMinSize>("m_TotalMinSize")
        .Field<&T::m_TotalPreferredSize>("m_TotalPreferredSize")
        .Field<&T::m_TotalFlexibleSize>("m_TotalFlexibleSize")
        .Field<&T::m_RectChildren>("m_RectChildren")
        .Method<static_cast<RectOffset (T::*)()>(&T::padding)>("get_padding")
        .Method<static_cast<void (T::*)(RectOffset)>(&T::padding)>("set_padding")
        .Method<&T::rectTransform>("get_rectTransform")
        .Virtual<&T::CalculateLayoutInputHorizontal>("CalculateLayoutInputHorizontal")
        .Abstract<&T::CalculateLayoutInputVertical>("CalculateLayoutInputVertical")
        .Abstract<&T::SetLayoutHorizontal>("SetLayoutHorizontal")
        .Abstract<&T::SetLayoutVertical>("SetLayoutVertical")
        .Method<&T::minWidth>("get_minWidth")
        .Method<&T::preferredWidth>("get_preferredWidth")
        .Method<&T::flexibleWidth>("get_flexibleWidth")
        .Method<&T::minHeight>("get_minHeight")
        .Method<&T::preferredHeight>("get_preferredHeight")
        .Method<&T::flexibleHeight>("get_flexibleHeight")
        .Method<&T::layoutPriority>("get_layoutPriority")
        .Method<&T::isRootLayoutGroup>("get_isRootLayoutGroup")
        .Override<&T::OnEnable>("OnEnable")
        .Override<&T::OnDisable>("OnDisable")
        .Override<&T::OnDidApplyAnimationProperties>("OnDidApplyAnimationProperties")
        .Override<&T::OnRectTransformDimensionsChange>("OnRectTransformDimensionsChange")
        .Method<&T::OnTransformChildrenChanged>("OnTransformChildrenChanged");
}

} // namespace OrvexEngine::UI
