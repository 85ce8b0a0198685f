// Assets/race/car/PlayerNameHandler.cpp
#include "Assets/race/car/PlayerNameHandler.h"

#include "Assets/startup/GameManager.h"
#include "OrvexEngine/Api/GUIText.h"
#include "OrvexEngine/Api/Screen.h"

#include <cstdio>
#include <string>

namespace Game {
namespace {

OrvexEngine::Vector3 Plus(OrvexEngine::Vector3 a, OrvexEngine::Vector3 b) {
    return OrvexEngine::Vector3{a.x + b.x, a.y + b.y, a.z + b.z};
}

} // namespace

bool PlayerNameHandler::HasCard(bool ghost, int32_t driverNo) {
    // A ghost is judged by the two clan match flags alone; other cars by the longer list, which
    // includes those two.
    const bool mode = ghost ? GameManager::isPlayClanMatchAttack || GameManager::isPlayClanMatchDefence
                            : GameManager::isPlayLeague || GameManager::isPlayChallenge || GameManager::isPlayMission ||
                                  GameManager::isPlayClanMission || GameManager::isPlayClanMatchRecord ||
                                  GameManager::isPlayClanMatchAttack || GameManager::isPlayClanMatchDefence ||
                                  GameManager::isPlaySpecialMission || GameManager::isPlayPracticeRace ||
                                  GameManager::isPlayBlueToothRace;
    // Dividing by 1000 and taking the last digit isolates the thousands: 21034 gives 21, then 1,
    // and passes; 12034 gives 2 and fails.
    return mode && driverNo > 0 && (driverNo / 1000) % 10 == 1;
}

void PlayerNameHandler::Start() {
    // The camera is looked up once; if it isn't found, LateUpdate leaves the tag where it is.
    if (const OrvexEngine::GameObject camera = OrvexEngine::GameObject::Find("Main Camera"))
        _refMainCamera = camera.GetComponent<OrvexEngine::Camera>();
    driverOffset = OrvexEngine::Vector3{-0.06f, 0.14f, 0.0f};
    nickNameOffset = OrvexEngine::Vector3{0.0f, 0.14f, 0.0f};
    scale = OrvexEngine::Vector3{1.0f, 1.0f, 1.0f};
}

void PlayerNameHandler::SetTransformMPPlayerName(OrvexEngine::Transform nameTrans) {
    _transformMPPlayerName = nameTrans;
    // Multiplying before dividing keeps the integer result exact enough: a width of 1920 gives
    // 38400 / 1200 = 32.
    if (const OrvexEngine::GUIText text = nameTrans.gameObject().GetComponent<OrvexEngine::GUIText>())
        text.fontSize(OrvexEngine::Screen::width() * 20 / 1200);
}

// Needs the tag bound by SetTransformMPPlayerName beforehand; without it, or without a picture, no
// card is made and the tag stays on its own.
void PlayerNameHandler::SetCard(int32_t carId, OrvexEngine::Texture tex) {
    if (!_transformMPPlayerName || !tex)
        return;
    goDriver = OrvexEngine::GameObject("Driver" + std::to_string(carId));
    // The card takes over the tag's parent before the tag moves under the card; in the other
    // order, parent() would already return the card itself.
    goDriver.transform().SetParent(_transformMPPlayerName.parent());
    _transformMPPlayerName.SetParent(goDriver.transform());
    _transformMPPlayerName.localPosition(OrvexEngine::Vector3{0.0f, 0.0f, 0.0f});
    // The first placing takes the offset in world units, as the card always did; every frame after
    // takes it in viewport units.
    const OrvexEngine::Vector3 car = OrvexEngine::ScriptBehaviour(this).transform().position();
    if (_refMainCamera)
        goDriver.transform().position(_refMainCamera.WorldToViewportPoint(Plus(car, driverOffset)));
    texDriver = goDriver.AddComponent<OrvexEngine::GUITexture>();
    texDriver.texture(tex);
    // Sizes the card as a share of a 1200 by 720 layout: a 240 by 72 picture gives 0.2 by 0.1.
    scale = OrvexEngine::Vector3{static_cast<float>(tex.width()) / 1200.0f, static_cast<float>(tex.height()) / 720.0f,
                                 1.0f};
    goDriver.transform().localScale(scale);
    if (const OrvexEngine::GUIText text = _transformMPPlayerName.gameObject().GetComponent<OrvexEngine::GUIText>()) {
        // Shifts the text by half the card's size in pixels: on a 1200 by 720 screen, a scale of
        // 0.2 by 0.1 gives 120 and -36.
        text.pixelOffset(Orvex::Vector2Layout{static_cast<float>(OrvexEngine::Screen::width()) * scale.x * 0.5f,
                                              static_cast<float>(OrvexEngine::Screen::height()) * scale.y * -0.5f});
        text.anchor(OrvexEngine::TextAnchor::LowerLeft);
    }
}

// Runs after the frame's Update calls, so the tag follows the position the car has reached by
// then.
void PlayerNameHandler::LateUpdate() {
    if (!_transformMPPlayerName || !_refMainCamera)
        return;
    // The offset is added after projection, so 0.14 is 14 percent of the screen height however far
    // away the car is.
    const OrvexEngine::Vector3 p =
        _refMainCamera.WorldToViewportPoint(OrvexEngine::ScriptBehaviour(this).transform().position());
    // With a card only the card moves, and the tag follows as its child; moving both would shift
    // the tag off the card.
    if (goDriver)
        goDriver.transform().position(Plus(p, driverOffset));
    else
        _transformMPPlayerName.position(Plus(p, nickNameOffset));
}

std::string PlayerNameHandler::CardResource(int32_t driverNo) {
    char twoDigits[16];
    // Pads to two digits while the full number follows unpadded: 1007 gives "crew_dr_07s_1007".
    std::snprintf(twoDigits, sizeof(twoDigits), "%02d", driverNo % 100);
    return std::string("crew_dr_") + twoDigits + "s_" + std::to_string(driverNo);
}

} // namespace Game
