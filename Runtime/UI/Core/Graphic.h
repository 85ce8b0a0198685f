// Runtime/UI/Core/Graphic.h
#pragma once
// The base of everything drawn on a canvas: its colour and material, the vertices it builds and
// hands with material and texture to its canvas renderer, and the canvas it registers with. A
// change only marks it dirty and queues it; the canvas update rebuilds it once before drawing.
#include "Assets/kit/Delegate.h"
#include "OrvexEngine/Api/Camera.h"
#include "OrvexEngine/Api/Canvas.h"
#include "OrvexEngine/Api/CanvasRenderer.h"
#include "OrvexEngine/Api/Color.h"
#include "OrvexEngine/Api/Material.h"
#include "OrvexEngine/Api/RectTransform.h"
#include "OrvexEngine/Api/Texture.h"
#include "OrvexEngine/Api/Transform.h"
#include "Runtime/UI/Core/CanvasElement.h"
#include "Runtime/UI/Core/GraphicModifiers.h"
#include "Runtime/UI/EventSystems/UIBehaviour.h"

#include <cstdint>

namespace OrvexEngine::UI {

struct Graphic : EventSystems::UIBehaviour {
    // How the layout library marks a rectangle's layout for rebuilding; nothing is marked until it
    // opens the door.
    using MarkLayoutForRebuildDoor = void (*)(RectTransform rect);
    static void SetMarkLayoutForRebuildDoor(MarkLayoutForRebuildDoor door);
    // Whether the door is open, for the program's start-up check.
    static bool HasMarkLayoutForRebuildDoor();

    // A callback list without arguments, of the engine's OrvexAction class.
    struct DirtyCallback : Game::Delegate<void()> {};

    Material m_Material;
    Orvex::ColorLayout m_Color;
    RectTransform m_RectTransform;
    CanvasRenderer m_CanvasRender;
    Canvas m_Canvas;
    bool m_VertsDirty;
    bool m_MaterialDirty;
    DirtyCallback* m_OnDirtyLayoutCallback;
    DirtyCallback* m_OnDirtyVertsCallback;
    DirtyCallback* m_OnDirtyMaterialCallback;

    static Material defaultGraphicMaterial();
    // Forgets the shared material, white texture and fade runners, so tests start without them.
    static void Reset();

    // White; a concrete graphic's constructor runs it first, as the engine runs only the class's own.
    void Construct();
    Orvex::ColorLayout color() { return m_Color; }
    void color(Orvex::ColorLayout value);
    int32_t depth() { return canvasRenderer().absoluteDepth(); }
    RectTransform rectTransform();
    CanvasRenderer canvasRenderer();
    Canvas canvas();

    void SetAllDirty();
    void SetLayoutDirty();
    void SetVerticesDirty();
    void SetMaterialDirty();
    Material defaultMaterial() { return defaultGraphicMaterial(); }
    Material material();
    void material(Material value);
    Material materialForRendering();
    Texture mainTexture();
    // Geometry and material in the PreRender stage, each only when dirty.
    void Rebuild(CanvasUpdate update);
    void UpdateGeometry();
    void UpdateMaterial();
    // The default quad over the pixel-adjusted rectangle, bottom-left first, clockwise.
    void OnFillVBO(VertexList* vbo);
    // The engine's default vertex in the graphic's colour, which every generated vertex starts from.
    UIVertex ColoredVertex();
    void SetNativeSize() {}
    // Whether the point may hit this graphic: every raycast filter on its object and above it, up
    // to the root, must let it through; a canvas group ignoring its parents leaves the groups above
    // out.
    bool Raycast(Orvex::Vector2Layout sp, Camera eventCamera);
    Orvex::RectLayout GetPixelAdjustedRect();
    Orvex::Vector2Layout PixelAdjustPoint(Orvex::Vector2Layout point);
    // Fades the colour the renderer shows, not the graphic's colour; a new fade stops the running one.
    void CrossFadeColor(Orvex::ColorLayout targetColor, float duration, bool ignoreTimeScale, bool useAlpha);
    void CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale);
    // Appending, or removing the last occurrence of, an action the matching dirty call raises.
    void RegisterDirtyLayoutCallback(DirtyCallback* action) { Game::AddHandler(m_OnDirtyLayoutCallback, action); }
    void UnregisterDirtyLayoutCallback(DirtyCallback* action) {
        Game::RemoveHandler(m_OnDirtyLayoutCallback, action);
    }
    void RegisterDirtyVerticesCallback(DirtyCallback* action) { Game::AddHandler(m_OnDirtyVertsCallback, action); }
    void UnregisterDirtyVerticesCallback(DirtyCallback* action) {
        Game::RemoveHandler(m_OnDirtyVertsCallback, action);
    }
    void RegisterDirtyMaterialCallback(DirtyCallback* action) {
        Game::AddHandler(m_OnDirtyMaterialCallback, action);
    }
    void UnregisterDirtyMaterialCallback(DirtyCallback* action) {
        Game::RemoveHandler(m_OnDirtyMaterialCallback, action);
    }
    Transform transform();
    bool IsDestroyed();

    void OnEnable();
    void OnDisable();
    void OnRectTransformDimensionsChange();
    void OnBeforeTransformParentChanged();
    void OnTransformParentChanged();
    void OnDidApplyAnimationProperties();
    void OnCanvasHierarchyChanged();
    // Lets go of the graphic's fade runner.
    void OnDestroy();

private:
    void CacheCanvas();
    void SendGraphicEnabledDisabled();
    void MarkLayoutForRebuild();
    void CrossFadeColor(Orvex::ColorLayout targetColor, float duration, bool ignoreTimeScale, bool useAlpha,
                        bool useRGB);
};

void DefineGraphic(Orvex::ManagedImage& image);

} // namespace OrvexEngine::UI
