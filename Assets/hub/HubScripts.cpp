// Assets/hub/HubScripts.cpp
#include "Assets/hub/HubScripts.h"

namespace Game {

void DefineHubScripts(Orvex::ManagedImage& image, const char* nameSpace) {
    DefineMirvenAPICallbackMgr(image, nameSpace);
    DefineMirvenChattingHelper(image, nameSpace);
    DefineMirvenFBHelper(image, nameSpace);
}

} // namespace Game
