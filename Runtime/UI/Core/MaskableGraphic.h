// Runtime/UI/Core/MaskableGraphic.h
#pragma once
// A graphic that masks above it can clip: it counts the ancestors with an enabled mask and draws
// with the shared stencil variant of its material for that count.
#include "OrvexEngine/Api/Material.h"
#include "Runtime/UI/Core/Graphic.h"

#include <cstdint>

namespace OrvexEngine::UI {

struct MaskableGraphic : Graphic {
    bool m_Maskable;
    Material m_MaskMaterial;
    bool m_IncludeForMasking;
    int32_t m_StencilValue;
    bool m_ShouldRecalculate;

    // Maskable and due a recalculation, then white; a concrete graphic's constructor runs it.
    void Construct();
    bool maskable() { return m_Maskable; }
    // Takes effect at the next recalculation: enabling, reparenting or a mask's change.
    void maskable(bool value);
    // The stencil variant under a mask, else the base material; setting is the graphic's own.
    using Graphic::material;
    Material material();
    void ParentMaskStateChanged();
    // Also gives the variant back, even while inactive.
    void SetMaterialDirty();
    void OnEnable();
    void OnDisable();
    void OnTransformParentChanged();

private:
    void UpdateInternalState();
    // Ancestors with an enabled mask, at most 8.
    int32_t GetStencilForGraphic();
    void ClearMaskMaterial();
};

void DefineMaskableGraphic(Orvex::ManagedImage& image);

} // namespace OrvexEngine::UI
