/*
 * Each fit takes the width to show from WidthShown, turns it with the minimum height and the
 * screen's size into an orthographic size, and writes that to the camera.
 */
#include "Assets/race_ui/hud/HudCameraFit.h"

#include "Assets/ui/UIRoot.h"
#include "OrvexEngine/Api/Camera.h"
#include "OrvexEngine/Api/Screen.h"
#include "OrvexEngine/Api/ScriptBehaviour.h"
#include "Platform/ManagedRuntime/ManagedArray.h"

#include <algorithm>

namespace Game {

int32_t HudCameraFit::WidthShown() const {
    int32_t width = minimumWidth;
    if (widePanels == nullptr || widePanelWidths == nullptr)
        return width;
    // The arrays pair by index, so the shorter one bounds the walk: of three panels with two
    // widths, the third is not read.
    const int32_t panels = std::min(Orvex::ManagedArrayGetLength(widePanels), Orvex::ManagedArrayGetLength(widePanelWidths));
    for (int32_t at = 0; at < panels; ++at) {
        const OrvexEngine::GameObject panel = widePanels->begin()[at];
        // A panel under a hidden parent does not show, so its own flag alone would not do.
        if (panel && panel.activeInHierarchy())
            width = std::max(width, widePanelWidths->begin()[at]);
    }
    return width;
}

void HudCameraFit::Fit() {
    const OrvexEngine::Camera camera = OrvexEngine::ScriptBehaviour(this).gameObject().camera();
    if (!camera)
        return;
    const float size = UIRoot::OrthographicSizeFor(static_cast<float>(WidthShown()), static_cast<float>(minimumHeight),
                                                   static_cast<float>(OrvexEngine::Screen::width()),
                                                   static_cast<float>(OrvexEngine::Screen::height()));
    if (camera.orthographicSize() != size)
        camera.orthographicSize(size);
}

} // namespace Game
