// Tools/ContentBuilder/GameContent/TitleCamera.h
#pragma once
#include "Runtime/Core/Math/ColorRGBAf.h"

#include <vector>

namespace Orvex {

class DemoContent;
class GameObject;
class ScriptBehaviour;

// The title screen's camera: orthographic, kUIHalfHeight units above and below the centre whatever
// the screen's shape, clearing to the background (black unless given), so that the screen shows the
// scene's own picture from its first frame.
bool AddTitleCamera(DemoContent& content, GameObject& gameObject,
                    const ColorRGBAf& background = ColorRGBAf(0.0f, 0.0f, 0.0f, 1.0f));

// The screens' event camera on the title camera: touches reach the colliders of the default layer.
bool AddEventCamera(DemoContent& content, GameObject& camera, std::vector<ScriptBehaviour*>& components);

// The title's camera fitted to the window, portrait or landscape: its height and, at the window's
// aspect, its width reach past the logos the start-up places up to 538 units right of the centre.
bool AddTitleFit(DemoContent& content, GameObject& camera, std::vector<ScriptBehaviour*>& components);

// The lobby's camera fitted the same way to its screens, laid 1024 units wide and 800 high, so that
// they show whole in a portrait window as in a landscape one.
bool AddScreensFit(DemoContent& content, GameObject& camera, std::vector<ScriptBehaviour*>& components);

} // namespace Orvex
