// Runtime/Network/NetworkViewID.h
#pragma once
// Names a network view on the wire: a scene ID, qualified by the level prefix of the load that
// brought its view in, or an ID allocated while connected. All zero is the unassigned ID.
#include <cstdint>
#include <string>

namespace Orvex {

class BitStream;

struct NetworkViewID {
    uint32_t m_LevelPrefix = 0;
    uint32_t m_ID = 0;
    // 1 for a scene ID, 0 for an allocated one.
    uint32_t m_Type = 0;

    static NetworkViewID MakeSceneID(uint32_t id) { return {0, id, 1}; }
    static NetworkViewID MakeAllocatedID(uint32_t id) { return {0, id, 0}; }
    void SetLevelPrefix(uint32_t prefix) { m_LevelPrefix = prefix; }

    // The compact form of 16 or 32 bits. An ID too large for both writes nothing and answers false,
    // so that no packet carrying it goes out with the fields behind it misread.
    bool Write(BitStream& stream) const;
    // False, the ID left unassigned, when the stream holds too few bits for the form it announces or
    // announces the 64-bit form, which no writer produces and which carries no payload to read.
    bool Read(BitStream& stream);

    std::string ToString() const;

    // Stored inside a network view without its level prefix, which each load sets anew.
    static const char* GetTypeString() { return "NetworkViewID"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer) {
        transfer.Transfer(m_ID, "m_ID");
        transfer.Transfer(m_Type, "m_Type");
    }

    bool operator==(const NetworkViewID& other) const = default;
};

} // namespace Orvex
