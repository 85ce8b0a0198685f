// OrvexEngine/RendererClass.h
// OrvexEngine.Renderer and MeshRenderer in the engine assembly: renderers switched on and off, their
// shared materials and their own copies, visibility and sorting, each member one internal call.
#pragma once
#include "OrvexEngine/Interop/EngineValueLayouts.h"

#include <cstdint>

namespace Orvex {

class ManagedImage;
struct ManagedArray;

struct RendererLayout : EngineObjectLayout {
    void SetEnabled(bool value);
    // The renderer's own copy of material 0, made on the first read.
    EngineObjectLayout* GetMaterial();
    void SetMaterial(EngineObjectLayout* material);
    // Never copies.
    EngineObjectLayout* GetSharedMaterial();
    // Material[]; a null array empties the list.
    void SetSharedMaterials(ManagedArray* materials);
    // Material[] of the renderer's own copies.
    ManagedArray* GetMaterials();
    bool GetIsVisible();
    int32_t GetSortingLayerID();
    int32_t GetSortingOrder();
};

// After the material class.
void DefineRendererClasses(ManagedImage& image);

} // namespace Orvex
