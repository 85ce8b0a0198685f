// OrvexEngine/RandomClass.h
// OrvexEngine.Random: the scripts' door to the engine's process-wide random generator; every member
// is an internal call.
#pragma once

namespace Orvex {

class ManagedClass;
class ManagedImage;

// Into the engine image; answers OrvexEngine.Random.
ManagedClass* DefineRandomClass(ManagedImage& image);

} // namespace Orvex
