/*
 * Builds the handler's objects by hand: a root, the disable screen and the pop-up under it, the
 * buttons and text under the pop-up, and last the handler, linked to them all.
 */
#include "Assets/race_ui/hud/Tests/ErrorPopupObjects.h"

#include "OrvexEngine/Api/Transform.h"

namespace Game {

ErrorPopupObjects AddErrorPopup(std::vector<OrvexEngine::GameObject>& owned) {
    ErrorPopupObjects objects;
    objects.root = OrvexEngine::GameObject(OrvexEngine::String("RequestErrorHandler"));
    // Only the root is handed over, since destroying it destroys its children too.
    owned.push_back(objects.root);
    const auto child = [&](const char* name, const OrvexEngine::GameObject& parent) {
        OrvexEngine::GameObject object{OrvexEngine::String(name)};
        object.transform().SetParent(parent.transform(), false);
        return object;
    };
    objects.disable = child("DisableScreen", objects.root);
    objects.popup = child("ErrorPopup", objects.root);
    objects.retry = child("Retry", objects.popup);
    objects.reLogin = child("ReLogin", objects.popup);
    objects.ok = child("OK", objects.popup);
    UILabel* text = child("Desc", objects.popup).AddComponent<UILabel>();
    // The links are set straight after the component is added, before a frame can start it with
    // empty ones.
    objects.handler = objects.root.AddComponent<RequestErrorHandlerBehaviour>();
    objects.handler->m_goRetryBtn = objects.retry;
    objects.handler->m_goReLoginBtn = objects.reLogin;
    objects.handler->m_goOkBtn = objects.ok;
    objects.handler->m_lbDesc = text;
    objects.handler->m_goDisableScreen = objects.disable;
    objects.handler->m_goErrorPopup = objects.popup;
    return objects;
}

} // namespace Game
