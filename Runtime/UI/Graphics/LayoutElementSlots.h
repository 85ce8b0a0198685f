// Runtime/UI/Graphics/LayoutElementSlots.h
#pragma once
// The layout-element members a drawn graphic adds as new virtual slots, in the interface's order,
// so that components derived from it can replace them.

namespace OrvexEngine::UI {

template <typename T, typename Definition>
void DefineLayoutElementSlots(Definition& definition) {
    definition.template Virtual<&T::CalculateLayoutInputHorizontal>("CalculateLayoutInputHorizontal")
        .template Virtual<&T::CalculateLayoutInputVertical>("CalculateLayoutInputVertical")
        .template Virtual<&T::minWidth>("get_minWidth")
        .template Virtual<&T::preferredWidth>("get_preferredWidth")
        .template Virtual<&T::flexibleWidth>("get_flexibleWidth")
        .template Virtual<&T::minHeight>("get_minHeight")
        .template Virtual<&T::preferredHeight>("get_preferredHeight")
        .template Virtual<&T::flexibleHeight>("get_flexibleHeight")
        .template Virtual<&T::layoutPriority>("get_layoutPriority");
}

} // namespace OrvexEngine::UI
