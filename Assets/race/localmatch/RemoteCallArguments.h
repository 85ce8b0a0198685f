// Assets/race/localmatch/RemoteCallArguments.h
#pragma once
// A remote call's arguments as the engine's NetworkView.RPC takes them: texts as they are, numbers
// and engine values boxed, in an object array.
#include "OrvexEngine/Api/Network.h"

#include <cstdint>
#include <initializer_list>

namespace Game {

struct RemoteCallArgument {
    RemoteCallArgument(Orvex::ManagedString* text) : object(text) {}
    RemoteCallArgument(int32_t number);
    RemoteCallArgument(OrvexEngine::NetworkViewID id);
    RemoteCallArgument(OrvexEngine::NetworkPlayer player);
    Orvex::ManagedObject* object;
};

Orvex::ManagedArray* RemoteCallArguments(std::initializer_list<RemoteCallArgument> arguments);

} // namespace Game
