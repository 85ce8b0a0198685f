// Runtime/Renderers/DeviceMaterialProperties.h
#pragma once

namespace Orvex {

class PropertyBlock;

// Hands a renderer's custom property block to the device, which applies it to the next draw.
void SetMaterialPropertiesOnDevice(const PropertyBlock& block);

} // namespace Orvex
