// Assets/hub/HubScripts.cpp
#include "Assets/hub/HubScripts.h"

#include "Assets/hub/PartytrackPlugIn.h"
#include "Assets/hub/VUXMirvenHubListener.h"

namespace Game {

// Defines the hub's five script classes in one image and namespace by calling each class's own
// definer, so the caller needs a single call.
void DefineHubScripts(Orvex::ManagedImage& image, const char* nameSpace) {
    DefineMirvenAPICallbackMgr(image, nameSpace);
    DefineMirvenChattingHelper(image, nameSpace);
    DefineMirvenFBHelper(image, nameSpace);
    DefineVUXMirvenHubListener(image, nameSpace);
    DefinePartytrackPlugIn(image, nameSpace);
}

} // namespace Game
