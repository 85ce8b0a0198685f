// Assets/missions/MissionStageGachaOpener.cpp
#include "Assets/missions/MissionStageGachaOpener.h"

#include "Assets/missions/UIMissionStage.h"
#include "Assets/startup/LoadMenuManager.h"
#include "OrvexEngine/Api/Transform.h"

namespace Game {
namespace {

// Among the screens under the UI camera, hidden ones too: the suspended screen is inactive, which
// a search of the scene by name would not find.
UIMissionStage* OpenedStageScreen() {
    const LoadMenuManager* loader = LoadMenuManager::GetInstance();
    const OrvexEngine::Transform screen =
        loader != nullptr && loader->goCamera ? loader->goCamera.transform().Find(MissionStageGachaOpener::kScreenName)
                                              : OrvexEngine::Transform();
    return screen ? screen.gameObject().GetComponent<UIMissionStage>() : nullptr;
}

} // namespace

void MissionStageGachaOpener::Install() {
    static MissionStageGachaOpener door;
    InstallGachaOpener("OrvexMissions", kScreenName, &door);
}

void MissionStageGachaOpener::SuspendView() {
    if (UIMissionStage* screen = OpenedStageScreen())
        screen->SuspendView();
}

void MissionStageGachaOpener::ResumeView() {
    if (UIMissionStage* screen = OpenedStageScreen())
        screen->ResumeView();
}

} // namespace Game
