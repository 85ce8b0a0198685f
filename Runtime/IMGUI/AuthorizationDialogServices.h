// Runtime/IMGUI/AuthorizationDialogServices.h
#pragma once
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"

namespace Orvex {

class Component;

// What the GUI pass asks of the platform layer above, once per pass: the camera and microphone
// permission dialog's script component while a request is open. This base has no dialog.
class AuthorizationDialogServices {
public:
    AuthorizationDialogServices() = default;
    AuthorizationDialogServices(const AuthorizationDialogServices&) = delete;
    AuthorizationDialogServices& operator=(const AuthorizationDialogServices&) = delete;
    virtual ~AuthorizationDialogServices() = default;

    virtual Component* UpdateAuthorizationDialog() { return nullptr; }
};

} // namespace Orvex
