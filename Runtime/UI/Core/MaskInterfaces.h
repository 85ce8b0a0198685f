// Runtime/UI/Core/MaskInterfaces.h
#pragma once
// A mask that clips the graphics below it, and what those graphics implement to hear that a mask
// above them changed. Each operation runs the implementation of its target's class.
#include "Assets/kit/VirtualCall.h"
#include "Platform/ManagedRuntime/ManagedObject.h"

namespace OrvexEngine::UI {

struct IMask : Orvex::ManagedObject {
    bool MaskEnabled() { return Game::CallVirtual<&IMask::MaskEnabled>(this); }
};

struct IMaskable : Orvex::ManagedObject {
    void ParentMaskStateChanged() { Game::CallVirtual<&IMaskable::ParentMaskStateChanged>(this); }
};

} // namespace OrvexEngine::UI
