/*
 * Checks the screen's aspect once at start and then removes the component, so nothing of it runs
 * during the race.
 */
#include "Assets/race/track/ChangeFieldOfView.h"

#include "Assets/startup/GameSettings.h"
#include "OrvexEngine/Api/GameObject.h"
#include "OrvexEngine/Api/Camera.h"
#include "OrvexEngine/Api/Object.h"

namespace Game {
namespace {

constexpr float kWideScreenAspect = 1.7f;
constexpr float kWideScreenFieldOfView = 39.0f;

} // namespace

void ChangeFieldOfView::Start() {
    const OrvexEngine::ScriptBehaviour self(this);
    GameSettings* settings = GameSettings::GetInstance();
    const OrvexEngine::Camera camera = self.gameObject().camera();
    // A 16:9 screen, about 1.78, passes; a 16:10 one, 1.6, keeps the camera's own view.
    if (settings != nullptr && settings->screenAspect() >= kWideScreenAspect && camera)
        camera.fieldOfView(kWideScreenFieldOfView);
    OrvexEngine::Object::Destroy(self);
}

} // namespace Game
