// Assets/startup/VUXMirvenHubListener.cpp
#include "Assets/startup/VUXMirvenHubListener.h"

#include "Assets/hub/MirvenHubPlugin.h"

namespace Game {

void VUXMirvenHubListener::SetMirvenHubNickName(const std::string& nickName) {
    MirvenHubPlugin::ModifyNickName(nickName);
}

} // namespace Game
