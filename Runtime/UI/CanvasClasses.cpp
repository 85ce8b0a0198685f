/*
 * Forwards to one registration function per UI class, so a class added here needs its own call in
 * this sequence.
 */
#include "Runtime/UI/CanvasClasses.h"

#include "Runtime/UI/Canvas.h"
#include "Runtime/UI/CanvasGroup.h"
#include "Runtime/UI/CanvasRenderer.h"
#include "Runtime/UI/RectTransform.h"

namespace Orvex::UI {

void RegisterCanvasClasses() {
    RegisterCanvasRendererClassCallbacks();
    RegisterCanvasGroupClassCallbacks();
    RegisterRectTransformClassCallbacks();
    RegisterCanvasClassCallbacks();
}

} // namespace Orvex::UI
