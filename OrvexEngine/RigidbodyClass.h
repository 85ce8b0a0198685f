// OrvexEngine/RigidbodyClass.h
// OrvexEngine.Rigidbody and its ForceMode: the component scripts drive a body with, every member
// one internal call.
#pragma once

namespace Orvex {

class ManagedImage;

// After the object hierarchy: the class derives from Component.
void DefineRigidbodyClass(ManagedImage& image);

} // namespace Orvex
