// Assets/net/Common/GameDataFormatter.cpp
#include "Assets/net/Common/GameDataFormatter.h"

#include "Assets/net/Common/BoundedJson.h"
#include "Assets/net/Common/RankData.h"
#include "Assets/net/Logging/Log.h"

#include <atomic>
#include <filesystem>
#include <fstream>
#include <vector>

namespace Game {
namespace {

// Files are read in steps of this size, so no allocation follows a length the file claims.
constexpr std::streamsize kStepBytes = 64 * 1024;

// Atomic because the limit may be changed while another thread reads a file.
std::atomic<int64_t> g_MaxFileBytes{GameDataFormatter::kDefaultMaxFileBytes};

// The whole file, or nothing when it cannot be read or grows past the limit.
std::optional<std::string> ReadText(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return std::nullopt;
    // The limit is taken once, so a change during the read does not affect this file.
    const int64_t limit = g_MaxFileBytes.load();
    std::vector<char> step(kStepBytes);
    std::string text;
    // A file of 133120 bytes comes in as 65536, 65536 and 2048. The short last read sets the fail
    // state that ends the loop, yet its bytes still count in gcount and are appended below.
    while (file) {
        file.read(step.data(), kStepBytes);
        const std::streamsize got = file.gcount();
        // Checked before the append, so the text never grows past the limit; a file of exactly the
        // limit passes.
        if (static_cast<int64_t>(text.size()) + got > limit) {
            Tovrel::Logging::Log::Error("GameDataFormatter: a record file above " + std::to_string(limit) +
                                        " bytes is refused: " + path);
            return std::nullopt;
        }
        text.append(step.data(), static_cast<size_t>(got));
    }
    // Reaching the end also leaves the stream failed, so only bad() tells a true read error from a
    // normal end.
    if (file.bad())
        return std::nullopt;
    return text;
}

} // namespace

int64_t GameDataFormatter::GetMaxFileBytes() { return g_MaxFileBytes.load(); }

void GameDataFormatter::SetMaxFileBytes(int64_t bytes) { g_MaxFileBytes.store(bytes); }

std::optional<nlohmann::json> GameDataFormatter::ReadObject(const std::string& fileName) {
    const std::string path = RankData::m_path + "/" + fileName;
    std::error_code error;
    // The error_code form reports a failed lookup as false instead of throwing.
    if (!std::filesystem::exists(path, error))
        return std::nullopt;
    const std::optional<std::string> text = ReadText(path);
    if (!text)
        return std::nullopt;
    nlohmann::json object = BoundedJson::Parse(*text, "GameDataFormatter");
    // A valid array or bare number is refused too, since ReadProperty looks its values up by name.
    if (object.is_discarded() || !object.is_object())
        return std::nullopt;
    return object;
}

} // namespace Game
