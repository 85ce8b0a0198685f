// OrvexEngine/CanvasClass.h
// OrvexEngine.Canvas in the engine assembly, with RenderMode and the WillRenderCanvases delegate:
// the canvas settings, each one internal call, and the process-wide rebuild event the engine
// raises by calling SendWillRenderCanvases before the canvases are drawn.
#pragma once
#include "OrvexEngine/Interop/EngineValueLayouts.h"

#include <cstdint>

namespace Orvex {

class ManagedImage;
struct ManagedDelegate;

struct CanvasLayout : EngineObjectLayout {
    int32_t GetRenderMode();
    bool GetIsRootCanvas();
    EngineObjectLayout* GetWorldCamera();
    float GetScaleFactor();
    void SetScaleFactor(float value);
    float GetReferencePixelsPerUnit();
    void SetReferencePixelsPerUnit(float value);
    bool GetPixelPerfect();
    int32_t GetRenderOrder();
    int32_t GetSortingOrder();
    int32_t GetCachedSortingLayerValue();

    static EngineObjectLayout* GetDefaultCanvasMaterial();
    static EngineObjectLayout* GetDefaultCanvasTextMaterial();
    static void AddWillRenderCanvases(ManagedDelegate* value);
    // The last subscription of that target and method goes.
    static void RemoveWillRenderCanvases(ManagedDelegate* value);
    // Nothing without subscribers; a subscriber's exception ends the invocation and goes on to the
    // engine's invocation, which logs it.
    static void SendWillRenderCanvases();
    static void ForceUpdateCanvases() { SendWillRenderCanvases(); }
};

// After the object hierarchy and the Camera and Material classes.
void DefineCanvasClass(ManagedImage& image);

} // namespace Orvex
