/*
 * Sizes the orthographic camera on its own object so that a minimum width and height both fit the
 * screen, whatever its shape.
 */
#include "Assets/ui/UIRoot.h"

#include "OrvexEngine/Api/Camera.h"
#include "OrvexEngine/Api/GameObject.h"
#include "OrvexEngine/Api/Screen.h"
#include "OrvexEngine/Api/ScriptBehaviour.h"

#include <algorithm>

namespace Game {

float UIRoot::OrthographicSizeFor(float minimumWidth, float minimumHeight, float screenWidth, float screenHeight) {
    // Without a usable screen size the ratio below would divide by zero.
    if (screenWidth <= 0 || screenHeight <= 0)
        return minimumHeight / 2;
    // Half the visible height: 800 by 600 gives 300 on a 1000 by 500 screen, 800 on 600 by 1200.
    return std::max(minimumHeight, minimumWidth * screenHeight / screenWidth) / 2;
}

void UIRoot::Fit() {
    const OrvexEngine::Camera camera = OrvexEngine::ScriptBehaviour(this).gameObject().camera();
    if (!camera)
        return;
    const float size = OrthographicSizeFor(static_cast<float>(minimumWidth), static_cast<float>(minimumHeight),
                                           static_cast<float>(OrvexEngine::Screen::width()),
                                           static_cast<float>(OrvexEngine::Screen::height()));
    if (camera.orthographicSize() != size)
        camera.orthographicSize(size);
}

} // namespace Game
