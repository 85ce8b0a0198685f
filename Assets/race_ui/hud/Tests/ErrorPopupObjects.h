// Assets/race_ui/hud/Tests/ErrorPopupObjects.h
#pragma once
// A request-error handler on an object of its own with its pop-up, blocker, three buttons and
// text, as a scene lays it out; not yet started.
#include "Assets/ui_common/RequestErrorHandlerBehaviour.h"
#include "OrvexEngine/Api/GameObject.h"

#include <vector>

namespace Game {

struct ErrorPopupObjects {
    OrvexEngine::GameObject root;
    OrvexEngine::GameObject popup;
    OrvexEngine::GameObject disable;
    OrvexEngine::GameObject retry;
    OrvexEngine::GameObject reLogin;
    OrvexEngine::GameObject ok;
    RequestErrorHandlerBehaviour* handler = nullptr;
};

// The root joins `owned`, which the test destroys.
ErrorPopupObjects AddErrorPopup(std::vector<OrvexEngine::GameObject>& owned);

} // namespace Game
