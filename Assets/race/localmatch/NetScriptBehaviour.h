// Assets/race/localmatch/NetScriptBehaviour.h
#pragma once
// The base of the local match's networked components: the netIDHash of the device that owns the
// entity, by which the session files it as local or remote, and the record it describes once for
// a writing or a reading stream.
#include "OrvexEngine/Api/ScriptBehaviour.h"

#include <cstdint>
#include <string>

namespace Game {

class NetBitStream;

// What the receiving side knows of a record: the sender's tick.
struct NetMessageInfo {
    int32_t timestamp = 0;
    std::string senderGameKitId;
    int32_t senderNetIDHash = 0;
};

struct NetScriptBehaviour : Orvex::ScriptBehaviourLayout {
    int32_t netIDHash;
    int32_t _lastNetworkUpdateTick;

    void OnSerializeNetworkData(NetBitStream& /*stream*/, NetMessageInfo& /*info*/) {}
};

} // namespace Game
