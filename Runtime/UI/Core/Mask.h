// Runtime/UI/Core/Mask.h
#pragma once
// Turns the graphic on its object into a stencil mask for the graphics below it, optionally
// hiding the mask graphic's own colour, and lets raycasts through only inside its rectangle.
#include "OrvexEngine/Api/Camera.h"
#include "OrvexEngine/Api/Material.h"
#include "OrvexEngine/Api/RectTransform.h"
#include "Runtime/UI/EventSystems/UIBehaviour.h"

namespace OrvexEngine::UI {

struct Graphic;

struct Mask : EventSystems::UIBehaviour {
    bool m_ShowMaskGraphic;
    Material m_RenderMaterial;
    Graphic* m_Graphic;
    RectTransform m_RectTransform;

    void Construct() { m_ShowMaskGraphic = true; }
    Graphic* graphic();
    RectTransform rectTransform();
    bool showMaskGraphic() { return m_ShowMaskGraphic; }
    void showMaskGraphic(bool value);

    // Active with a graphic beside it.
    bool MaskEnabled();
    void OnSiblingGraphicEnabledDisabled() { NotifyMaskStateChanged(); }
    // The graphic's renderer becomes a mask while active, and every maskable below hears of it.
    void NotifyMaskStateChanged();
    void ClearCachedMaterial();
    bool IsRaycastLocationValid(Orvex::Vector2Layout sp, Camera eventCamera);
    // A copy of the material writing all colour channels or none, owned by the mask.
    Material GetModifiedMaterial(Material baseMaterial);

    void OnEnable();
    void OnDisable();
};

void DefineMask(Orvex::ManagedImage& image);

} // namespace OrvexEngine::UI
