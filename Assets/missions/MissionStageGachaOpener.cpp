// Assets/missions/MissionStageGachaOpener.cpp
#include "Assets/missions/MissionStageGachaOpener.h"

#include "Assets/missions/UIMissionStage.h"
#include "Assets/startup/LoadMenuManager.h"
#include "OrvexEngine/Api/Transform.h"
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"

namespace Game {
namespace {

// Among the screens under the UI camera, hidden ones too: the suspended screen is inactive, which
// a search of the scene by name would not find.
UIMissionStage* OpenedStageScreen() {
    const LoadMenuManager* loader = LoadMenuManager::GetInstance();
    const OrvexEngine::Transform screen =
        loader != nullptr && loader->goCamera ? loader->goCamera.transform().Find("MissionStage(Clone)")
                                              : OrvexEngine::Transform();
    return screen ? screen.gameObject().GetComponent<UIMissionStage>() : nullptr;
}

} // namespace

void MissionStageGachaOpener::Install() {
    static MissionStageGachaOpener door;
    if (Orvex::FindModuleInterface<GachaOpenerView>() == &door)
        return;
    door.m_Other = Orvex::FindModuleInterface<GachaOpenerView>();
    Orvex::InstallModuleInterface<GachaOpenerView>(&door);
}

void MissionStageGachaOpener::SuspendView() {
    if (UIMissionStage* screen = OpenedStageScreen())
        screen->SuspendView();
    else if (m_Other != nullptr)
        m_Other->SuspendView();
}

void MissionStageGachaOpener::ResumeView() {
    if (UIMissionStage* screen = OpenedStageScreen())
        screen->ResumeView();
    else if (m_Other != nullptr)
        m_Other->ResumeView();
}

} // namespace Game
