// Runtime/UI/Layout/LayoutInterfaces.h
#pragma once
// What layout components implement: elements report the sizes their rectangle wants, controllers
// set rectangles one axis at a time (a group its children's, a self controller its own), and an
// ignorer takes its rectangle out of its group. Each runs the implementation of its target's class.
#include "Assets/kit/VirtualCall.h"
#include "Platform/ManagedRuntime/ManagedObject.h"

#include <cstdint>

namespace OrvexEngine::UI {

struct ILayoutElement : Orvex::ManagedObject {
    void CalculateLayoutInputHorizontal() {
        Game::CallVirtual<&ILayoutElement::CalculateLayoutInputHorizontal>(this);
    }
    void CalculateLayoutInputVertical() { Game::CallVirtual<&ILayoutElement::CalculateLayoutInputVertical>(this); }
    // A negative size is not supplied.
    float minWidth() { return Game::CallVirtual<&ILayoutElement::minWidth>(this); }
    float preferredWidth() { return Game::CallVirtual<&ILayoutElement::preferredWidth>(this); }
    float flexibleWidth() { return Game::CallVirtual<&ILayoutElement::flexibleWidth>(this); }
    float minHeight() { return Game::CallVirtual<&ILayoutElement::minHeight>(this); }
    float preferredHeight() { return Game::CallVirtual<&ILayoutElement::preferredHeight>(this); }
    float flexibleHeight() { return Game::CallVirtual<&ILayoutElement::flexibleHeight>(this); }
    int32_t layoutPriority() { return Game::CallVirtual<&ILayoutElement::layoutPriority>(this); }
};

struct ILayoutController : Orvex::ManagedObject {
    void SetLayoutHorizontal() { Game::CallVirtual<&ILayoutController::SetLayoutHorizontal>(this); }
    void SetLayoutVertical() { Game::CallVirtual<&ILayoutController::SetLayoutVertical>(this); }
};

struct ILayoutGroup : ILayoutController {};

struct ILayoutSelfController : ILayoutController {};

struct ILayoutIgnorer : Orvex::ManagedObject {
    bool ignoreLayout() { return Game::CallVirtual<&ILayoutIgnorer::ignoreLayout>(this); }
};

void DefineLayoutInterfaces(Orvex::ManagedImage& image);

} // namespace OrvexEngine::UI
