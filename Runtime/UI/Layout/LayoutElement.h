// Runtime/UI/Layout/LayoutElement.h
#pragma once
// A rectangle's own size overrides for layout, at priority 1; a negative size is not supplied.
#include "Runtime/UI/EventSystems/UIBehaviour.h"

#include <cstdint>

namespace Orvex {
// Declares a component that supplies fixed layout sizes for its rectangle, or takes the rectangle
// out of its group. Getters return the stored values, while setters and the lifecycle callbacks
// lead to SetDirty so that the layout is computed again.
class ManagedImage;
}

namespace OrvexEngine::UI {

struct LayoutElement : EventSystems::UIBehaviour {
    // Read by the parent group while it collects children; when true, the child is neither
    // measured nor placed by it.
    bool m_IgnoreLayout;
    float m_MinWidth;
    float m_MinHeight;
    float m_PreferredWidth;
    float m_PreferredHeight;
    float m_FlexibleWidth;
    float m_FlexibleHeight;

    // Every size unset.
    void Construct();
    bool ignoreLayout() { return m_IgnoreLayout; }
    void ignoreLayout(bool value);
    float minWidth() { return m_MinWidth; }
    void minWidth(float value) { Set(m_MinWidth, value); }
    float minHeight() { return m_MinHeight; }
    void minHeight(float value) { Set(m_MinHeight, value); }
    float preferredWidth() { return m_PreferredWidth; }
    void preferredWidth(float value) { Set(m_PreferredWidth, value); }
    float preferredHeight() { return m_PreferredHeight; }
    void preferredHeight(float value) { Set(m_PreferredHeight, value); }
    float flexibleWidth() { return m_FlexibleWidth; }
    void flexibleWidth(float value) { Set(m_FlexibleWidth, value); }
    float flexibleHeight() { return m_FlexibleHeight; }
    void flexibleHeight(float value) { Set(m_FlexibleHeight, value); }
    // Above the 0 that LayoutGroup reports for itself.
    int32_t layoutPriority() { return 1; }
    // The sizes are stored rather than computed, but a rebuild calls both input methods on each
    // enabled element, so they have to exist.
    void CalculateLayoutInputHorizontal() {}
    void CalculateLayoutInputVertical() {}

    void OnEnable();
    void OnDisable();
    void OnTransformParentChanged() { SetDirty(); }
    // Marking before and after the move covers the old parent's layout as well as the new one's.
    void OnBeforeTransformParentChanged() { SetDirty(); }
    void OnDidApplyAnimationProperties() { SetDirty(); }

private:
    void Set(float& field, float value);
    // Marks the rectangle's layout while active.
    void SetDirty();
};

void DefineLayoutElement(Orvex::ManagedImage& image);

} // namespace OrvexEngine::UI
