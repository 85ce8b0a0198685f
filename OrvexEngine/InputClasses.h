// OrvexEngine/InputClasses.h
// The scripts' input classes in the engine assembly: the static class Input, whose members wrap
// internal calls, the Touch value and the enums they take.
#pragma once

namespace Orvex {

class ManagedImage;

// Into the engine image, after its value types (Vector2, Vector3) are defined.
void DefineInputClasses(ManagedImage& image);

} // namespace Orvex
