// Tools/ContentBuilder/GameContent/EffectCamera.cpp
#include "Tools/ContentBuilder/GameContent/EffectCamera.h"

#include "Runtime/Camera/Camera.h"
#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Tools/ContentBuilder/EngineDemo/DemoContent.h"

#include <string>

namespace Orvex {

// Attaches the camera to the object first and adds it to the prefab only once it exists, so a
// failed attach registers nothing. The effect name goes nowhere but into the console line, beside
// the error text the attach filled in.
Camera* AddEffectCamera(DemoContent& prefab, GameObject& object, const char* effect) {
    std::string error;
    auto* camera = static_cast<Camera*>(object.ProduceAndAttachComponent(Camera::kClassID, error));
    if (camera == nullptr) {
        PrintfConsole("The %s's effect camera cannot be made: %s\n", effect, error.c_str());
        return nullptr;
    }
    prefab.AddObject(*camera);
    camera->SetClearFlags(Camera::kClearNothing);
    camera->SetCullingMask(0);
    camera->SetDepth(-1.0f);
    return camera;
}

} // namespace Orvex
