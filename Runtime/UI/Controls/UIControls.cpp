// Runtime/UI/Controls/UIControls.cpp
#include "Runtime/UI/Controls/UIControls.h"

#include "Runtime/UI/Controls/Button.h"
#include "Runtime/UI/Controls/InputField.h"
#include "Runtime/UI/Controls/ScrollRect.h"
#include "Runtime/UI/Controls/Scrollbar.h"
#include "Runtime/UI/Controls/Selectable.h"
#include "Runtime/UI/Controls/SelectableAnimator.h"
#include "Runtime/UI/Controls/Slider.h"
#include "Runtime/UI/Controls/ToggleGroup.h"
#include "Runtime/UI/Core/UIAssembly.h"
#include "Runtime/UI/Graphics/UIGraphics.h"

namespace OrvexEngine::UI {
namespace {

// Defines the control classes in an image and registers that step with the UI assembly, together
// with the graphics and the animator access that selectables use.
void DefineUIControls(Orvex::ManagedImage& image) {
    // The base comes ahead of the controls built on it.
    DefineSelectable(image);
    DefineButton(image);
    DefineToggleGroup(image);
    DefineSlider(image);
    DefineScrollbar(image);
    DefineScrollRect(image);
    DefineInputField(image);
}

} // namespace

void RegisterUIControls() {
    RegisterUIGraphics();
    // Only the function's address is passed, as there is no image to define into here.
    AddUIAssemblyClasses(&DefineUIControls);
    Selectable::SetAnimatorDoor(&SelectableAnimator());
}

} // namespace OrvexEngine::UI
