/*
 * Runs the permission dialog from request to answer through one shared state. While kinds are
 * requested, each GUI pass finds or creates the dialog object; the reply clears the request, and
 * the next pass destroys the object.
 */
#include "Runtime/Platform/Device/UserAuthorizationState.h"

#include "Runtime/IMGUI/AuthorizationDialogServices.h"
#include "Runtime/ObjectModel/ComponentRequirement.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/ObjectDestruction.h"
#include "Runtime/ObjectModel/Serialize/AsyncOperation.h"

namespace Orvex {
namespace {

class UserAuthorizationDialogServices : public AuthorizationDialogServices {
public:
    Component* UpdateAuthorizationDialog() override { return GetUserAuthorizationDialog().UpdateDialog(); }
};

UserAuthorizationDialogServices g_DialogServices;

} // namespace

void UserAuthorizationState::ReplyToRequest(bool reply, bool /*remember*/) {
    if (reply)
        granted |= requested;
    // Cleared before the callbacks run, so that a request made inside one is not wiped out.
    requested = 0;
    if (AsyncOperation* operation = pending) {
        // Forgotten before the callbacks run, so a callback that asks again starts a new request.
        pending = nullptr;
        operation->InvokeCompletionCallback();
        // The reference is given up last, which keeps the operation alive while its callbacks run.
        operation->Release();
    }
}

Component* UserAuthorizationState::UpdateDialog() {
    // Hidden from the hierarchy.
    constexpr uint32_t kHideInHierarchy = 1;
    // Only the instance ID is kept, so an object destroyed elsewhere resolves to null and is
    // created again while the request is open.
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

void InstallUserAuthorizationDialog() {
    // The registry is given a pointer to an object with static lifetime, so it stays valid after
    // this call.
    InstallModuleInterface<AuthorizationDialogServices>(&g_DialogServices);
}

UserAuthorizationState& GetUserAuthorizationDialog() {
    static UserAuthorizationState s_State;
    return s_State;
}

} // namespace Orvex
