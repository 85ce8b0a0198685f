// Assets/data/Fuzz/GhostFileFuzzer.cpp
// Hands arbitrary bytes to the ghost-file reader: bytes or nothing, never a crash, and bytes only
// from a file that writing them gives back exactly.
#include "Assets/data/GhostFile.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::span<const uint8_t> file(data, size);
    const auto ghost = Game::GhostFile::Decode(file);
    if (!ghost)
        return 0;
    const std::vector<uint8_t> written = Game::GhostFile::Encode(*ghost);
    if (written.size() != size || !std::equal(written.begin(), written.end(), data))
        std::abort();
    return 0;
}
