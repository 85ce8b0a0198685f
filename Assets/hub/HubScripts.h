// Assets/hub/HubScripts.h
#pragma once
// The script classes of the hub's side: the general answers' manager, the chat helper, the
// Facebook helper, the hub listener's owner and the first-time milestones' component, defined in
// the image of the assembly that carries the game's scripts.
namespace Orvex {
class ManagedImage;
} // namespace Orvex

namespace Game {

void DefineHubScripts(Orvex::ManagedImage& image, const char* nameSpace);

void DefineMirvenAPICallbackMgr(Orvex::ManagedImage& image, const char* nameSpace);
void DefineMirvenChattingHelper(Orvex::ManagedImage& image, const char* nameSpace);
void DefineMirvenFBHelper(Orvex::ManagedImage& image, const char* nameSpace);

} // namespace Game
