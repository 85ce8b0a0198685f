// OrvexEngine/CanvasRendererClass.h
// OrvexEngine.CanvasRenderer in the engine assembly: hands a UI element's vertices, colour, material
// and mask switch to its native canvas renderer, each one internal call; the vertex count is
// guarded on the script side.
#pragma once
#include "OrvexEngine/Interop/EngineValueLayouts.h"

#include <cstdint>

namespace Orvex {

class ManagedImage;
struct ManagedArray;

struct CanvasRendererLayout : EngineObjectLayout {
    // Most vertices a renderer takes.
    static constexpr int32_t kMaxVertices = 65535;

    void SetColor(ColorLayout color);
    ColorLayout GetColor();
    void SetIsMask(bool value);
    void SetMaterial(EngineObjectLayout* material, EngineObjectLayout* texture);
    // A List of UIVertex: above the limit a warning is logged and the caller's list emptied.
    void SetVertices(ManagedObject* vertices);
    // Above the limit a warning is logged and no vertices are set; the array is left as it is.
    void SetVerticesArray(ManagedArray* vertices, int32_t size);
    void Clear();
    int32_t GetAbsoluteDepth();

private:
    void WarnTooManyVertices();
};

// After the object hierarchy, the value types and the text generator's UIVertex.
void DefineCanvasRendererClass(ManagedImage& image);

} // namespace Orvex
