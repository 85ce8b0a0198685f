// Assets/net/Fuzz/RecordFileFuzzer.cpp
// Hands arbitrary bytes to the record-file reader as the file of each record type: a record or
// null, never a crash, and a record only from a JSON object.
#include "Assets/net/Common/GameDataFormatter.h"
#include "Assets/net/Common/RankData.h"
#include "Assets/net/Common/Tests/SampleRecordFile.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

template <typename Record>
void ReadBack(const uint8_t* data, size_t size) {
    const auto record = Game::GameDataFormatter::DeSerialize<Record>("Record.dat");
    if (record != nullptr && !nlohmann::json::accept(data, data + size))
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::filesystem::path folder = [] {
        const auto path = std::filesystem::temp_directory_path() / ("record-file-fuzz-" + std::to_string(getpid()));
        std::filesystem::create_directories(path);
        Game::RankData::m_path = path.string();
        return path;
    }();
    std::ofstream(folder / "Record.dat", std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    ReadBack<Game::Testing::SampleRecordFile>(data, size);
    ReadBack<Game::Testing::SampleGhost>(data, size);
    return 0;
}
