// Runtime/IMGUI/AuthorizationDialogHook.h
#pragma once
// The GUI pass's step for the camera and microphone permission dialog, which the platform layer
// above installs: the dialog's script component while a request is open, else null.
namespace Orvex {

class Component;

using AuthorizationDialogUpdate = Component* (*)();
void SetAuthorizationDialogUpdate(AuthorizationDialogUpdate update);
Component* UpdateAuthorizationDialog();

} // namespace Orvex
