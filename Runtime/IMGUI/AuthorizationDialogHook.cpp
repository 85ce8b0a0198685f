// Runtime/IMGUI/AuthorizationDialogHook.cpp
#include "Runtime/IMGUI/AuthorizationDialogHook.h"

namespace Orvex {
namespace {

AuthorizationDialogUpdate g_Update = nullptr;

} // namespace

void SetAuthorizationDialogUpdate(AuthorizationDialogUpdate update) {
    g_Update = update;
}

// Without an installed step, before the first set or after setting null, the answer is no open
// dialog.
Component* UpdateAuthorizationDialog() {
    return g_Update != nullptr ? g_Update() : nullptr;
}

} // namespace Orvex
