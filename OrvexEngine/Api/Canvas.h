// OrvexEngine/Api/Canvas.h
#pragma once
// OrvexEngine.Canvas for compiled game code: the canvas settings as the topmost canvas of its chain
// has them, the default UI materials, and the process-wide rebuild event raised before the
// canvases are drawn.
#include "OrvexEngine/Api/ApiMembers.h"
#include "OrvexEngine/Api/Behaviour.h"
#include "OrvexEngine/Api/Camera.h"
#include "OrvexEngine/Api/EngineDelegate.h"
#include "OrvexEngine/Api/Material.h"
#include "OrvexEngine/CanvasClass.h"
#include "Platform/ManagedRuntime/ManagedDelegate.h"

namespace OrvexEngine {

// OrvexEngine.RenderMode.
enum class RenderMode : int32_t { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1, WorldSpace = 2 };
template <>
inline constexpr const char* kManagedName<RenderMode> = "OrvexEngine.RenderMode";

// OrvexEngine.Canvas/WillRenderCanvases: no arguments, no result. Game code makes one with the
// kit's delegates of this class name and subscribes it.
struct WillRenderCanvases : Orvex::ManagedDelegate {
    static constexpr const char* kClassName = "Canvas/WillRenderCanvases";
    void Invoke() const { InvokeEngineDelegate(this); }
};
template <>
inline constexpr const char* kManagedName<WillRenderCanvases*> = "OrvexEngine.Canvas/WillRenderCanvases";

class Canvas : public Behaviour {
public:
    using Layout = Orvex::ComponentLayout;
    static constexpr const char* kClassName = "Canvas";
    static Canvas FromManagedReference(Orvex::ManagedObject* object) {
        return Canvas(static_cast<Layout*>(object));
    }

    using Behaviour::Behaviour;

    static void add_willRenderCanvases(WillRenderCanvases* value) {
        EngineFrame<"Canvas", "add_willRenderCanvases", 1> frame;
        Orvex::CanvasLayout::AddWillRenderCanvases(value);
    }
    static void remove_willRenderCanvases(WillRenderCanvases* value) {
        EngineFrame<"Canvas", "remove_willRenderCanvases", 1> frame;
        Orvex::CanvasLayout::RemoveWillRenderCanvases(value);
    }
    // What the engine calls before drawing: the subscribers once, nothing without any.
    static void SendWillRenderCanvases() {
        EngineFrame<"Canvas", "SendWillRenderCanvases", 0> frame;
        Orvex::CanvasLayout::SendWillRenderCanvases();
    }
    // Runs the subscribers at once, as the engine does before drawing.
    static void ForceUpdateCanvases() {
        EngineFrame<"Canvas", "ForceUpdateCanvases", 0> frame;
        Orvex::CanvasLayout::ForceUpdateCanvases();
    }
    static Material GetDefaultCanvasMaterial() {
        EngineFrame<"Canvas", "GetDefaultCanvasMaterial", 0> frame;
        return Material(Orvex::CanvasLayout::GetDefaultCanvasMaterial());
    }
    static Material GetDefaultCanvasTextMaterial() {
        EngineFrame<"Canvas", "GetDefaultCanvasTextMaterial", 0> frame;
        return Material(Orvex::CanvasLayout::GetDefaultCanvasTextMaterial());
    }

    // Camera mode without a camera reads as overlay.
    RenderMode renderMode() const {
        EngineFrame<"Canvas", "get_renderMode", 0> frame;
        return static_cast<RenderMode>(Members().GetRenderMode());
    }
    bool isRootCanvas() const {
        EngineFrame<"Canvas", "get_isRootCanvas", 0> frame;
        return Members().GetIsRootCanvas();
    }
    Camera worldCamera() const {
        EngineFrame<"Canvas", "get_worldCamera", 0> frame;
        return Camera(static_cast<Camera::Layout*>(Members().GetWorldCamera()));
    }
    float scaleFactor() const {
        EngineFrame<"Canvas", "get_scaleFactor", 0> frame;
        return Members().GetScaleFactor();
    }
    // Set on a nested canvas, the root takes it; at least 0.0001.
    void scaleFactor(float value) const {
        EngineFrame<"Canvas", "set_scaleFactor", 1> frame;
        Members().SetScaleFactor(value);
    }
    float referencePixelsPerUnit() const {
        EngineFrame<"Canvas", "get_referencePixelsPerUnit", 0> frame;
        return Members().GetReferencePixelsPerUnit();
    }
    void referencePixelsPerUnit(float value) const {
        EngineFrame<"Canvas", "set_referencePixelsPerUnit", 1> frame;
        Members().SetReferencePixelsPerUnit(value);
    }
    bool pixelPerfect() const {
        EngineFrame<"Canvas", "get_pixelPerfect", 0> frame;
        return Members().GetPixelPerfect();
    }
    // The place among the root canvases; their count for a canvas that is not one.
    int32_t renderOrder() const {
        EngineFrame<"Canvas", "get_renderOrder", 0> frame;
        return Members().GetRenderOrder();
    }
    int32_t sortingOrder() const {
        EngineFrame<"Canvas", "get_sortingOrder", 0> frame;
        return Members().GetSortingOrder();
    }
    int32_t cachedSortingLayerValue() const {
        EngineFrame<"Canvas", "get_cachedSortingLayerValue", 0> frame;
        return Members().GetCachedSortingLayerValue();
    }

private:
    Orvex::CanvasLayout& Members() const { return MembersAs<Orvex::CanvasLayout>(); }
};

} // namespace OrvexEngine

ORVEX_API_MEMBERS(Canvas, Method<"add_willRenderCanvases">(&Canvas::add_willRenderCanvases),
                  Method<"remove_willRenderCanvases">(&Canvas::remove_willRenderCanvases),
                  Method<"SendWillRenderCanvases">(&Canvas::SendWillRenderCanvases),
                  Method<"ForceUpdateCanvases">(&Canvas::ForceUpdateCanvases),
                  Method<"GetDefaultCanvasMaterial">(&Canvas::GetDefaultCanvasMaterial),
                  Method<"GetDefaultCanvasTextMaterial">(&Canvas::GetDefaultCanvasTextMaterial),
                  Getter<"get_renderMode">(&Canvas::renderMode), Getter<"get_isRootCanvas">(&Canvas::isRootCanvas),
                  Getter<"get_worldCamera">(&Canvas::worldCamera),
                  Getter<"get_scaleFactor">(Pick<float() const>(&Canvas::scaleFactor)),
                  Setter<"set_scaleFactor">(Pick<void(float) const>(&Canvas::scaleFactor)),
                  Getter<"get_referencePixelsPerUnit">(Pick<float() const>(&Canvas::referencePixelsPerUnit)),
                  Setter<"set_referencePixelsPerUnit">(Pick<void(float) const>(&Canvas::referencePixelsPerUnit)),
                  Getter<"get_pixelPerfect">(&Canvas::pixelPerfect), Getter<"get_renderOrder">(&Canvas::renderOrder),
                  Getter<"get_sortingOrder">(&Canvas::sortingOrder),
                  Getter<"get_cachedSortingLayerValue">(&Canvas::cachedSortingLayerValue))
ORVEX_API_MEMBERS(WillRenderCanvases, Method<"Invoke">(&WillRenderCanvases::Invoke))
