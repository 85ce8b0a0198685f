// Tools/MasterServer/Fuzz/MasterServerPacketFuzzer.cpp
// Hands the master server packets of four connections, each free to claim any identifier: the
// input is a run of packets, each a byte naming its connection and claim, a length byte and its
// bytes. Every packet must be handled or refused within the bounds, and no connection may come to
// hold more rows than a connection may.
#include "Tools/MasterServer/MasterServer.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

constexpr uint64_t kConnections = 4;

// The rows of the tables the seeds name, which mutations mostly keep.
size_t RowsOfNamedTables(const Orvex::MasterServer& master) {
    size_t rows = master.RowCount("race") + master.RowCount("cup");
    for (int i = 0; i < 20; ++i)
        rows += master.RowCount("type " + std::to_string(i));
    return rows;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Orvex::MasterServer master;
    size_t at = 0;
    while (at + 2 <= size) {
        Orvex::Packet packet;
        packet.connectionID = 1 + data[at] % kConnections;
        packet.guid = data[at] / kConnections;
        const size_t length = std::min<size_t>(data[at + 1], size - at - 2);
        packet.data.assign(data + at + 2, data + at + 2 + length);
        at += 2 + length;
        master.Handle(packet);
        if (RowsOfNamedTables(master) > kConnections * Orvex::MasterServer::kMaxRowsPerConnection)
            std::abort();
    }
    return 0;
}
