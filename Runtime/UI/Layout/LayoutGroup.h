// Runtime/UI/Layout/LayoutGroup.h
#pragma once
// The base of the components that arrange their rectangle's children: the children that take
// part, the group's own size input per axis, the aligned start of the content, and placing a child
// along one axis from the parent's left or top edge.
#include "Assets/kit/ManagedTypeOf.h"
#include "Assets/kit/VirtualCall.h"
#include "OrvexEngine/Api/GUIStyle.h"
#include "OrvexEngine/Api/RectTransform.h"
#include "Runtime/UI/EventSystems/UIBehaviour.h"

#include <cstdint>

namespace OrvexEngine::UI {

struct LayoutGroup : EventSystems::UIBehaviour {
    RectOffset m_Padding;
    // A TextAnchor, stored as its number.
    int32_t m_ChildAlignment;
    RectTransform m_Rect;
    Orvex::Vector2Layout m_TotalMinSize;
    Orvex::Vector2Layout m_TotalPreferredSize;
    Orvex::Vector2Layout m_TotalFlexibleSize;
    Game::ListOf<RectTransform>* m_RectChildren;

    // No padding, upper-left alignment; a concrete group's constructor runs it.
    void Construct();
    RectOffset padding() { return m_Padding; }
    void padding(RectOffset value);
    int32_t childAlignment() { return m_ChildAlignment; }
    void childAlignment(int32_t value);
    RectTransform rectTransform();
    int32_t RectChildCount() { return m_RectChildren->GetCount(); }
    RectTransform RectChild(int32_t index);

    // Collects the active children that do not ignore layout.
    void CalculateLayoutInputHorizontal();
    // Abstract: these run the override of the group's class.
    void CalculateLayoutInputVertical() { Game::CallVirtual<&LayoutGroup::CalculateLayoutInputVertical>(this); }
    void SetLayoutHorizontal() { Game::CallVirtual<&LayoutGroup::SetLayoutHorizontal>(this); }
    void SetLayoutVertical() { Game::CallVirtual<&LayoutGroup::SetLayoutVertical>(this); }
    float minWidth() { return m_TotalMinSize.x; }
    float preferredWidth() { return m_TotalPreferredSize.x; }
    float flexibleWidth() { return m_TotalFlexibleSize.x; }
    float minHeight() { return m_TotalMinSize.y; }
    float preferredHeight() { return m_TotalPreferredSize.y; }
    float flexibleHeight() { return m_TotalFlexibleSize.y; }
    int32_t layoutPriority() { return 0; }

    float GetTotalMinSize(int32_t axis) { return axis == 0 ? m_TotalMinSize.x : m_TotalMinSize.y; }
    float GetTotalPreferredSize(int32_t axis) { return axis == 0 ? m_TotalPreferredSize.x : m_TotalPreferredSize.y; }
    float GetTotalFlexibleSize(int32_t axis) { return axis == 0 ? m_TotalFlexibleSize.x : m_TotalFlexibleSize.y; }
    void SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int32_t axis);
    // Padding on the axis plus the alignment's share of what the content leaves over (or lacks).
    float GetStartOffset(int32_t axis, float requiredSpaceWithoutPadding);
    void SetChildAlongAxis(RectTransform rect, int32_t axis, float pos, float size);
    // Marks the layout while active.
    void SetDirty();
    // No parent, or a parent without a layout group.
    bool isRootLayoutGroup();

    void OnEnable();
    void OnDisable();
    void OnDidApplyAnimationProperties() { SetDirty(); }
    void OnRectTransformDimensionsChange();
    void OnTransformChildrenChanged() { SetDirty(); }
};

void DefineLayoutGroup(Orvex::ManagedImage& image);

} // namespace OrvexEngine::UI
