// OrvexEngine/NetworkClasses.h
// The scripts' legacy networking: the static class Network (servers, connections, the own player,
// the network time, view IDs), the value types NetworkPlayer and NetworkViewID, and the component
// NetworkView. After the object hierarchy: NetworkView derives from Behaviour.
#pragma once

namespace Orvex {

class ManagedImage;

void DefineNetworkClasses(ManagedImage& image);

} // namespace Orvex
