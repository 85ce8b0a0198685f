#include "Runtime/Platform/UserAuthorizationState.h"

#include "Runtime/IMGUI/AuthorizationDialogHook.h"
#include "Runtime/ObjectModel/ComponentRequirement.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/ObjectDestruction.h"
#include "Runtime/ObjectModel/Serialize/AsyncOperation.h"

namespace Orvex {
namespace {

// The GUI pass asks for the dialog through its hook from the first frame on.
struct DialogHookInstaller {
    DialogHookInstaller() {
        SetAuthorizationDialogUpdate([] { return GetUserAuthorizationDialog().UpdateDialog(); });
    }
} g_DialogHookInstaller;

} // namespace

void UserAuthorizationState::ReplyToRequest(bool reply, bool /*remember*/) {
    if (reply)
        granted |= requested;
    requested = 0;
    if (AsyncOperation* operation = pending) {
        // Forgotten before the callbacks run, so a callback that asks again starts a new request.
        pending = nullptr;
        operation->InvokeCompletionCallback();
        operation->Release();
    }
}

Component* UserAuthorizationState::UpdateDialog() {
    // Hidden from the hierarchy.
    constexpr uint32_t kHideInHierarchy = 1;
    GameObject* gameObject = PPtr<GameObject>::Resolve(dialog);
    if (requested == 0) {
        if (gameObject != nullptr)
            DestroyObjectHighLevel(gameObject, false);
        dialog = 0;
        return nullptr;
    }
    if (gameObject == nullptr) {
        static const char* const kComponents[] = {"Transform", "UserAuthorizationDialog", nullptr};
        gameObject = CreateGameObjectWithComponents("", kComponents);
        if (gameObject == nullptr)
            return nullptr;
        gameObject->SetHideFlags(kHideInHierarchy);
        dialog = gameObject->GetInstanceID();
    }
    return gameObject->QueryComponentExactType(Object::kScriptBehaviourClassID);
}

UserAuthorizationState& GetUserAuthorizationDialog() {
    static UserAuthorizationState s_State;
    return s_State;
}

} // namespace Orvex
