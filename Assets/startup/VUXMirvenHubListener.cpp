// Assets/startup/VUXMirvenHubListener.cpp
#include "Assets/startup/VUXMirvenHubListener.h"

#include "Assets/hub/MirvenAPICallbackMgr.h"
#include "Assets/hub/MirvenHubPlugin.h"

#include <memory>

namespace Game {

void VUXMirvenHubListener::Init() {
    MirvenHubPlugin::SetSystemPopupListener();
    MirvenAPICallbackMgr::Instance()->PushListener(std::make_shared<MirvenAPIListener>());
}

void VUXMirvenHubListener::SetMirvenHubNickName(const std::string& nickName) {
    MirvenHubPlugin::ModifyNickName(nickName);
}

} // namespace Game
