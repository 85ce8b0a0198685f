// Runtime/ScriptBindings/CanvasGroupBindings.cpp
#include "Runtime/ScriptBindings/CanvasGroupBindings.h"

#include "OrvexEngine/Interop/CanvasGroupCalls.h"
#include "Runtime/Managed/InternalCalls.h"
#include "Runtime/ScriptBindings/ScriptBindingConversions.h"
#include "Runtime/UI/CanvasGroup.h"

namespace Orvex {
namespace {

using UI::CanvasGroup;

// The class ID checked and the type cast to must stay the same class. A null or destroyed wrapper
// raises here, which lets the getters use the reference directly.
CanvasGroup& RequireGroup(EngineObjectLayout* self) {
    return *static_cast<CanvasGroup*>(SelfCheck<CanvasGroup::kClassID, SelfCheckFailure::kRaise>(AsScripting(self)));
}

bool CanvasGroup_get_interactable(EngineObjectLayout* self) {
    return RequireGroup(self).GetInteractable();
}

bool CanvasGroup_get_blocksRaycasts(EngineObjectLayout* self) {
    return RequireGroup(self).GetBlocksRaycasts();
}

// Reports the group's own setting; the parent groups are not consulted here.
bool CanvasGroup_get_ignoreParentGroups(EngineObjectLayout* self) {
    return RequireGroup(self).GetIgnoreParentGroups();
}

} // namespace

// The three getters share the one signature C::get_flag, so only the name string tells them apart:
// two swapped bodies would compile and give scripts the wrong flag.
void RegisterCanvasGroupInternalCalls() {
    using C = CanvasGroupCalls;
    RegisterInternalCall<C::get_flag>("OrvexEngine.CanvasGroup::get_interactable", &CanvasGroup_get_interactable);
    RegisterInternalCall<C::get_flag>("OrvexEngine.CanvasGroup::get_blocksRaycasts", &CanvasGroup_get_blocksRaycasts);
    RegisterInternalCall<C::get_flag>("OrvexEngine.CanvasGroup::get_ignoreParentGroups",
                                      &CanvasGroup_get_ignoreParentGroups);
}

// Stores the registration function under the class name; the entries above are made only when that
// function is run.
void InstallCanvasGroupInternalCalls() {
    SetInternalCallClassRegistration("CanvasGroup", &RegisterCanvasGroupInternalCalls);
}

} // namespace Orvex
