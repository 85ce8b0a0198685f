// Runtime/Dynamics/CharacterControllerManager.h
#pragma once

namespace Orvex {

namespace Kit {
class ControllerManager;
} // namespace Kit

// The kit's controller manager with its allocator, made at physics start-up and released at
// shut-down; null while physics is absent.
void CreateCharacterControllerManager();
void ReleaseCharacterControllerManager();
Kit::ControllerManager* GetCharacterControllerManager();

} // namespace Orvex
