// Runtime/Graphics/TextureModule.h
#pragma once
// The textures area's install entry: the image services the device back ends convert with.
#include "Runtime/Core/Utilities/ModuleAreaDoors.h"

namespace Orvex {

void InstallTextureModule();
const ModuleAreaDoors& GetTextureDoors();

} // namespace Orvex
