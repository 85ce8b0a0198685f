// Writes the game-server peer's own bytes as seeds for the client's fuzz targets: answers wrapped
// as the peer wraps them (deflated and in a stored block), and link frames as the peer frames
// them, behind the frame target's option byte and key.
//
//   GameServerFuzzSeeds <answers folder> <frames folder>
#include "Tools/GameServer/AuthListener.h"
#include "Tools/GameServer/PeerBody.h"
#include "Tools/GameServer/PeerFrame.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

bool WriteFile(const std::filesystem::path& path, const Bytes& bytes) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(file.flush());
}

// An answer as the lobby sends one: a result code, a header of keyed values and a player number.
Bytes SampleAnswer() {
    return Orvex::BodyWriter()
        .Put<int16_t>(0)
        .Put<int16_t>(2)
        .Put<int16_t>(801)
        .Put<int32_t>(7)
        .Put<int16_t>(802)
        .Put<int32_t>(-1234)
        .Put<int64_t>(9000000001)
        .Take();
}

// The frame target's layout: its option byte (1: a keyed link), the key, then the bytes received.
Bytes FrameSeed(const std::optional<Orvex::PeerFrame::Key>& key, const std::vector<Bytes>& frames) {
    Bytes seed = {static_cast<uint8_t>(key ? 1 : 0)};
    const Orvex::PeerFrame::Key none{};
    const Orvex::PeerFrame::Key& used = key ? *key : none;
    seed.insert(seed.end(), used.begin(), used.end());
    for (const Bytes& frame : frames)
        seed.insert(seed.end(), frame.begin(), frame.end());
    return seed;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <answers folder> <frames folder>\n", argv[0]);
        return 2;
    }
    const std::filesystem::path answers = argv[1];
    const std::filesystem::path frames = argv[2];
    std::filesystem::create_directories(answers);
    std::filesystem::create_directories(frames);
    const Bytes answer = SampleAnswer();
    const Orvex::PeerFrame::Key key = {0x5A, 0x13, 0xC7, 0x01, 0xFE, 0x80, 0x3D, 0x99};
    Orvex::PeerFrame::Faults badSums;
    badSums.badSums = true;
    const bool written =
        WriteFile(answers / "peer-deflated", Orvex::AuthListener::Wrap(answer, false)) &&
        WriteFile(answers / "peer-stored", Orvex::AuthListener::Wrap(answer, true)) &&
        WriteFile(answers / "peer-empty", Orvex::AuthListener::Wrap({}, false)) &&
        WriteFile(frames / "peer-keyed-frames",
                  FrameSeed(key, {Orvex::PeerFrame::Build(key, 0x00911AC1u, answer),
                                  Orvex::PeerFrame::Build(key, 7, {})})) &&
        WriteFile(frames / "peer-keyed-bad-sums", FrameSeed(key, {Orvex::PeerFrame::Build(key, 7, answer, badSums)})) &&
        WriteFile(frames / "peer-plain-frame", FrameSeed(std::nullopt, {Orvex::PeerFrame::Build(std::nullopt, 7, answer)}));
    if (!written) {
        std::fprintf(stderr, "%s: the seeds cannot be written\n", argv[0]);
        return 1;
    }
    return 0;
}
