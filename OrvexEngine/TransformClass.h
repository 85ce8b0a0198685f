// OrvexEngine/TransformClass.h
// OrvexEngine.Transform with its Space enumeration and live child enumerator: local and world pose,
// parent and children, matrices, relative movement and conversions. The engine keeps the local
// values; the script side builds Translate, Rotate and the direction properties on the others.
#pragma once

namespace Orvex {

class ManagedImage;

// After the object hierarchy and the math value types: Transform derives from Component and its
// members cross with Vector3, Quaternion and Matrix4x4.
void DefineTransformClass(ManagedImage& image);

} // namespace Orvex
