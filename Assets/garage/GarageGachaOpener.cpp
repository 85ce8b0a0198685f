// Assets/garage/GarageGachaOpener.cpp
#include "Assets/garage/GarageGachaOpener.h"

#include "Assets/garage/GarageUIManager.h"
#include "Assets/startup/LoadMenuManager.h"
#include "OrvexEngine/Api/GameObject.h"
#include "OrvexEngine/Api/Transform.h"

namespace Game {
namespace {

// The garage screen under the UI camera, hidden or not; null without one.
GarageUIManager* OpenGarage() {
    const OrvexEngine::GameObject camera = OrvexEngine::GameObject::Find(LoadMenuManager::kCameraPath);
    // The lookup is repeated on each call and nothing is cached, so a garage screen destroyed and
    // created again is found anew.
    const OrvexEngine::Transform garage = camera ? camera.transform().Find("DualGarage(Clone)") : OrvexEngine::Transform();
    return garage ? garage.gameObject().GetComponent<GarageUIManager>() : nullptr;
}

} // namespace

// Does nothing when no garage screen exists, as does ResumeView.
void GarageGachaOpener::SuspendView() {
    if (GarageUIManager* garage = OpenGarage())
        garage->SuspendView();
}

void GarageGachaOpener::ResumeView() {
    if (GarageUIManager* garage = OpenGarage())
        garage->ResumeView();
}

void GarageGachaOpener::Install() {
    // Static, because its address is handed over below and must outlive this call; calling Install
    // again passes the same object.
    static GarageGachaOpener opener;
    InstallGachaOpener("OrvexGarage", "DualGarage(Clone)", &opener);
}

} // namespace Game
