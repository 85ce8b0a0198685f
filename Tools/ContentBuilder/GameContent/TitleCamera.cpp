/*
 * Equips a game object as an orthographic interface camera, then attaches the scripts that handle
 * its events and its fit. The camera component goes straight into the content, while the script
 * helpers also append to the caller's component list. Each function returns false on failure, and
 * the helpers then leave that list as it was. One half height feeds both the camera's size and the
 * fit's minimum height, so the two agree.
 */
#include "Tools/ContentBuilder/GameContent/TitleCamera.h"

#include "Assets/ui/UIScripts.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/Managed/ScriptBehaviour.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Tools/ContentBuilder/EngineDemo/DemoContent.h"

#include <cstdint>
#include <string>

namespace Orvex {
namespace {

// Wide enough in portrait for the title dialog's two buttons.
constexpr float kUIHalfHeight = 400.0f;
// Reaches this far on both sides of the camera, from -10 to 10, so that children at depth 0 fall
// inside the clip range.
constexpr float kUIDepthRange = 10.0f;

} // namespace

bool AddTitleCamera(DemoContent& content, GameObject& gameObject, const ColorRGBAf& background) {
    std::string error;
    auto* camera = static_cast<Camera*>(gameObject.ProduceAndAttachComponent(Camera::kClassID, error));
    if (camera == nullptr) {
        PrintfConsole("The title camera cannot be added: %s\n", error.c_str());
        return false;
    }
    content.AddObject(*camera);
    camera->SetOrthographic(true);
    // Orthographic size is half the visible height, so 400 shows 800 units from top to bottom.
    camera->SetOrthographicSize(kUIHalfHeight);
    // The screens lie in the camera's own plane, as children of it.
    camera->SetNear(-kUIDepthRange);
    camera->SetFar(kUIDepthRange);
    camera->SetClearFlags(Camera::kClearSolidColor);
    camera->SetBackgroundColor(background);
    return true;
}

bool AddEventCamera(DemoContent& content, GameObject& camera, std::vector<ScriptBehaviour*>& components) {
    ScriptBehaviour* events = content.AddScript(camera, Game::kUIAssemblyName, "", "UICamera");
    if (events == nullptr || !DemoContent::SetScriptField(*events, "eventReceiverMask", 1))
        return false;
    // Listed only once its field is set, so a caller never receives a half-configured script.
    components.push_back(events);
    return true;
}

namespace {

constexpr int32_t kTitleMinimumWidth = 1200;
// The lobby's screens are laid 1024 units wide.
constexpr int32_t kScreensMinimumWidth = 1024;

// The minimum height is twice the half height, 2 * 400 = 800, cast because the script's field is
// set as an integer; only the width differs between callers.
bool AddCameraFit(DemoContent& content, GameObject& camera, int32_t minimumWidth,
                  std::vector<ScriptBehaviour*>& components) {
    ScriptBehaviour* fit = content.AddScript(camera, Game::kUIAssemblyName, "", "UIRoot");
    if (fit == nullptr || !DemoContent::SetScriptField(*fit, "minimumWidth", minimumWidth) ||
        !DemoContent::SetScriptField(*fit, "minimumHeight", static_cast<int32_t>(2 * kUIHalfHeight)))
        return false;
    components.push_back(fit);
    return true;
}

} // namespace

bool AddTitleFit(DemoContent& content, GameObject& camera, std::vector<ScriptBehaviour*>& components) {
    return AddCameraFit(content, camera, kTitleMinimumWidth, components);
}

bool AddScreensFit(DemoContent& content, GameObject& camera, std::vector<ScriptBehaviour*>& components) {
    return AddCameraFit(content, camera, kScreensMinimumWidth, components);
}

} // namespace Orvex
