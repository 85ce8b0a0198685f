// Assets/startup/OrthographyCamSetting.cpp
#include "Assets/startup/OrthographyCamSetting.h"

#include "Assets/kit/ScriptRegistration.h"
#include "OrvexEngine/Api/Camera.h"
#include "OrvexEngine/Api/Screen.h"

namespace Game {

void OrthographyCamSetting::Awake() {
    const OrvexEngine::ScriptBehaviour self(this);
    self.GetComponent<OrvexEngine::Camera>().orthographicSize(static_cast<float>(OrvexEngine::Screen::height()) / 2.0f);
    OrvexEngine::Object::Destroy(self);
}

ORVEX_SCRIPT_CLASS(OrthographyCamSetting) {
    DefineScriptClass<Self, Orvex::ScriptBehaviourLayout>(image, nameSpace, "OrthographyCamSetting");
}

} // namespace Game
