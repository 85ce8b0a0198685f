// OrvexEngine/ObjectClass.h
// OrvexEngine.Object in the engine assembly: the wrapper every engine object is seen through, with
// the engine's meaning of null and equality, names, hide flags, its text and cloning; its
// reference data and the HideFlags enumeration come with it.
#pragma once

namespace Orvex {

class ManagedClass;
class ManagedImage;

// Into the engine image after its value types (Vector3, Quaternion); answers OrvexEngine.Object.
ManagedClass* DefineObjectClass(ManagedImage& image);

} // namespace Orvex
