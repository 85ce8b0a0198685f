// OrvexEngine/LayerMaskClass.h
// OrvexEngine.LayerMask's layer names: the value type's two static methods, each one internal call.
#pragma once

namespace Orvex {

class ManagedImage;

// After the value types.
void DefineLayerMaskMembers(ManagedImage& image);

} // namespace Orvex
