// Runtime/UI/CanvasScriptEvents.h
#pragma once
// The script events the canvas raises by calling static script methods, installed by the script
// bindings, which sit above this area, through the module-interface registry. The default raises
// nothing.

namespace Orvex::UI {

class RectTransform;

class CanvasScriptEvents {
public:
    CanvasScriptEvents() = default;
    CanvasScriptEvents(const CanvasScriptEvents&) = delete;
    CanvasScriptEvents& operator=(const CanvasScriptEvents&) = delete;
    virtual ~CanvasScriptEvents() = default;

    // OrvexEngine.Canvas.SendWillRenderCanvases.
    virtual void SendWillRenderCanvases() {}
    // OrvexEngine.RectTransform.SendReapplyDrivenProperties with the rect transform's script object.
    virtual void SendReapplyDrivenProperties(RectTransform& /*rect*/) {}
};

} // namespace Orvex::UI
