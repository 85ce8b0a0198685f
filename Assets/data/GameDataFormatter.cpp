// Assets/data/GameDataFormatter.cpp
#include "Assets/data/GameDataFormatter.h"

#include "Assets/data/RankData.h"
#include "Assets/net/Common/BoundedJson.h"
#include "Assets/net/Logging/Log.h"
#include "Runtime/Core/Utilities/FileUtilities.h"
#include "Runtime/Core/Utilities/Log.h"

#include <atomic>
#include <filesystem>
#include <fstream>
#include <vector>

namespace Game {
namespace {


// Files are read in steps of this size, so no allocation follows a length the file claims.
constexpr std::streamsize kStepBytes = 64 * 1024;

// Atomic, so the limit can be changed while another thread reads a file; a read already under way
// keeps the limit it loaded at its start.
std::atomic<int64_t> g_MaxFileBytes{GameDataFormatter::kDefaultMaxFileBytes};

// m_path is looked up at each call, so a change of folder takes effect from the next read or
// write.
std::string PathOf(const std::string& fileName) {
    return RankData::m_path + "/" + fileName;
}

// The whole file, or nothing when it cannot be read or grows past the limit.
std::optional<std::string> ReadText(const std::string& path, GameDataFormatter::ReadOutcome& outcome) {
    // Set before anything can fail, so a failed open and a failed read both leave with
    // kUnreadable. The size refusal replaces it with kTooLarge, and ReadObject replaces it after a
    // full read.
    outcome = GameDataFormatter::ReadOutcome::kUnreadable;
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        GameDataFormatter::Report("GameDataFormatter: a record file cannot be opened: " + path);
        return std::nullopt;
    }
    const int64_t limit = g_MaxFileBytes.load();
    std::vector<char> step(kStepBytes);
    std::string text;
    // The last read usually comes up short, which sets the stream's end and fail flags and ends
    // the loop, but gcount still tells how much arrived. A file of 150000 bytes comes in as 65536,
    // 65536 and 18928.
    while (file) {
        file.read(step.data(), kStepBytes);
        const std::streamsize got = file.gcount();
        // Checked before the append, so text never grows past the limit. With a limit of 4096, a
        // file of 4096 bytes is taken and one of 4097 is refused.
        if (static_cast<int64_t>(text.size()) + got > limit) {
            GameDataFormatter::Report("GameDataFormatter: a record file above " + std::to_string(limit) +
                                      " bytes is refused: " + path);
            outcome = GameDataFormatter::ReadOutcome::kTooLarge;
            return std::nullopt;
        }
        text.append(step.data(), static_cast<size_t>(got));
    }
    // Reaching the end also sets the fail flag, so bad() is what tells a real read error from a
    // normal finish. The part read so far is then dropped rather than parsed as if it were whole.
    if (file.bad()) {
        GameDataFormatter::Report("GameDataFormatter: a record file cannot be read: " + path);
        return std::nullopt;
    }
    return text;
}

} // namespace

// The game drops the network library's traces, so the refusal is written to the log as well.
void GameDataFormatter::Report(const std::string& line) {
    Tovrel::Logging::Log::Error(line);
    // The line goes in as an argument, not as the format, because a path in it may hold a percent
    // sign.
    Orvex::PrintfConsole("%s\n", line.c_str());
}

int64_t GameDataFormatter::GetMaxFileBytes() { return g_MaxFileBytes.load(); }

void GameDataFormatter::SetMaxFileBytes(int64_t bytes) { g_MaxFileBytes.store(bytes); }

std::optional<nlohmann::ordered_json> GameDataFormatter::ReadObject(const std::string& fileName,
                                                                    ReadOutcome& outcome) {
    const std::string path = PathOf(fileName);
    std::error_code error;
    if (!std::filesystem::exists(path, error)) {
        outcome = ReadOutcome::kMissing;
        return std::nullopt;
    }
    const std::optional<std::string> text = ReadText(path, outcome);
    if (!text)
        return std::nullopt;
    nlohmann::ordered_json object = BoundedJson::ParseOrdered(*text, "GameDataFormatter");
    // Valid JSON is not enough: a file holding [1, 2] parses, but no record can take its
    // properties, so it ends as kDamaged like broken text.
    if (object.is_discarded() || !object.is_object()) {
        Report("GameDataFormatter: a record file holds no JSON object: " + path);
        outcome = ReadOutcome::kDamaged;
        return std::nullopt;
    }
    outcome = ReadOutcome::kRead;
    return object;
}

void GameDataFormatter::ReportUnfit(const std::string& fileName) {
    Report("GameDataFormatter: a record file does not fit its record: " + PathOf(fileName));
}

// Compares which properties exist, not their values. Reading {"a":1,"old":2} and writing {"a":1}
// gives true; writing {"a":9} for {"a":1} gives false, and so does a property found in the written
// form alone. Lists are walked element by element when their lengths match.
bool GameDataFormatter::Drops(const nlohmann::ordered_json& read, const nlohmann::ordered_json& written) {
    if (read.is_object() && written.is_object()) {
        for (auto item = read.begin(); item != read.end(); ++item) {
            const auto found = written.find(item.key());
            if (found == written.end() || Drops(item.value(), *found))
                return true;
        }
    } else if (read.is_array() && written.is_array() && read.size() == written.size()) {
        for (size_t i = 0; i < read.size(); ++i)
            if (Drops(read[i], written[i]))
                return true;
    }
    return false;
}

void GameDataFormatter::ReportUnconvertible(const std::string& fileName, const char* reason) {
    Report("GameDataFormatter: a record cannot be written as JSON, its file is kept: " + PathOf(fileName) + " (" +
           reason + ")");
}

bool GameDataFormatter::WriteText(const std::string& fileName, const std::string& text) {
    return WriteFileAtomically(PathOf(fileName), text);
}

// refusal is set on the two false returns and left as it was on true. It points at a string
// literal, so the caller may keep the pointer.
bool GameDataFormatter::SetAside(const std::string& fileName, const std::string& owner, const char*& refusal) {
    const std::filesystem::path file = PathOf(fileName);
    const std::filesystem::path aside = file.string() + ".damaged";
    std::error_code error;
    if (!std::filesystem::exists(file, error))
        return true;
    // A rename can replace an existing target without a word on POSIX systems, so the earlier copy
    // has to be looked for first. An error while looking counts as a copy being there.
    if (std::filesystem::exists(aside, error) || error) {
        refusal = "is damaged and an earlier damaged copy is beside it";
        return false;
    }
    std::filesystem::rename(file, aside, error);
    if (error) {
        refusal = "is damaged and cannot be moved aside";
        return false;
    }
    Report(owner + ": " + fileName + " is damaged and moved aside as " + aside.filename().string() +
           "; its record starts from what could be read");
    return true;
}

// The length travels with the pointer, so bytes may hold zeros and need no terminator.
bool GameDataFormatter::WriteFileAtomically(const std::string& path, std::string_view bytes) {
    if (Orvex::WritePrivateFileAtomically(bytes.data(), bytes.size(), path))
        return true;
    Report("GameDataFormatter: a file cannot be written, the old one is kept: " + path);
    return false;
}

} // namespace Game
