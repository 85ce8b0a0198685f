// OrvexEngine/PhysicMaterialClass.h
// OrvexEngine.PhysicMaterial and PhysicMaterialCombine: the grip and bounce scripts set on
// colliders, every member one internal call.
#pragma once

namespace Orvex {

class ManagedImage;

// After the object hierarchy: the class derives from Object.
void DefinePhysicMaterialClass(ManagedImage& image);

} // namespace Orvex
