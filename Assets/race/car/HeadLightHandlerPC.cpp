// Assets/race/car/HeadLightHandlerPC.cpp
#include "Assets/race/car/HeadLightHandlerPC.h"

#include "Assets/startup/GameSettings.h"
#include "OrvexEngine/Api/GameObject.h"
#include "OrvexEngine/Api/Light.h"
#include "OrvexEngine/Api/Object.h"
#include "OrvexEngine/Api/Transform.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"

namespace Game {

// Sets the values shared by every car's light; Start then adjusts shadows and range per car, so
// this has to run first.
void HeadLightHandlerPC::Awake() {
    const OrvexEngine::GameObject self = OrvexEngine::ScriptBehaviour(this).gameObject();
    GameSettings* settings = GameSettings::GetInstance();
    // Missing settings count as real head lights switched off.
    if (settings == nullptr || !settings->realHeadlights) {
        OrvexEngine::Object::Destroy(self);
        return;
    }
    const OrvexEngine::Light light = self.GetComponent<OrvexEngine::Light>();
    if (!light)
        return;
    // Shadows begin off, and Start turns them on only for the player's car at quality 1 or 2;
    // another quality value leaves them off.
    light.shadows(OrvexEngine::LightShadows::None);
    light.intensity(settings->globalHeadlightIntensity);
    light.range(settings->globalHeadlightRange);
    light.spotAngle(settings->globalHeadlightWidth);
}

void HeadLightHandlerPC::Start() {
    const OrvexEngine::GameObject self = OrvexEngine::ScriptBehaviour(this).gameObject();
    const OrvexEngine::Light light = self.GetComponent<OrvexEngine::Light>();
    GameSettings* settings = GameSettings::GetInstance();
    if (!light || settings == nullptr)
        return;
    // The light sits three levels below the car's root, which is "Car0" for the player's car only.
    OrvexEngine::Transform root = self.transform();
    // The walk ends early when a parent is missing, leaving root empty.
    for (int level = 0; level < 3 && root; ++level)
        root = root.parent();
    // An empty root counts as another player's car, and testing it first keeps name() from being
    // asked of nothing.
    if (!root || Orvex::ManagedStringToUTF8(root.gameObject().name()) != "Car0") {
        light.shadows(OrvexEngine::LightShadows::None);
        // Scales the range Awake has set: 40 with a factor of 0.5 becomes 20.
        light.range(light.range() * settings->globalHeadlightNonPlayerRange);
    } else if (settings->headlightShadowQuality == 1) {
        light.shadows(OrvexEngine::LightShadows::Hard);
    } else if (settings->headlightShadowQuality == 2) {
        light.shadows(OrvexEngine::LightShadows::Soft);
    }
}

} // namespace Game
