// OrvexEngine/NetworkClasses.h
// The scripts' legacy networking: the static class Network (servers, connections, the own player,
// the network time, view IDs) and the value types NetworkPlayer and NetworkViewID.
#pragma once

namespace Orvex {

class ManagedImage;

void DefineNetworkClasses(ManagedImage& image);

} // namespace Orvex
