// Runtime/Graphics/TextureServices.h
#pragma once
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"

namespace Orvex {

// What the player loop asks of procedural materials, which sit above textures: their main-thread
// step. This base does nothing, as a player without procedural materials needs; the procedural
// materials install their own.
class TextureServices {
public:
    TextureServices() = default;
    TextureServices(const TextureServices&) = delete;
    TextureServices& operator=(const TextureServices&) = delete;
    virtual ~TextureServices() = default;

    // When a procedural-material queue was created: wakes its generation thread and integrates
    // finished textures.
    virtual void UpdateProceduralMaterialQueue() {}
};

} // namespace Orvex
