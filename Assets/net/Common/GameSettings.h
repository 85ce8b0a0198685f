// Assets/net/Common/GameSettings.h
#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace Game::Common {

// The game's settings file, read by the main program and by the local game-server peer alike: one
// "name = value" a line, '#' starting a comment line. It holds the link keys and the hub and tracker
// secrets, so a file that its group or others may read is refused, and no value it holds is ever
// written to a log: errors name the file and the setting, never what it says.
class GameSettings {
public:
    static constexpr const char* kAuthLinkKey = "auth_link_key";
    static constexpr const char* kLobbyLinkKey = "lobby_link_key";
    static constexpr const char* kTestBedPath = "test_bed_path";
    static constexpr const char* kContentsUrl = "cdn_contents_url";
    static constexpr const char* kHubClientId = "hub_client_id";
    static constexpr const char* kHubSecretKey = "hub_secret_key";
    static constexpr const char* kTrackerAppId = "tracker_app_id";
    static constexpr const char* kTrackerAppKey = "tracker_app_key";
    // The elements one server answer may decode to.
    static constexpr const char* kAnswerElementBudget = "answer_element_budget";

    // Replaces the installed values with the file's; false (values unchanged) with an error message
    // when it is missing, readable by others or malformed.
    static bool Load(const std::string& path, std::string& error);
    // Tests and the main program's own defaults.
    static void Install(std::map<std::string, std::string, std::less<>> values);
    static void Clear();

    // Empty when absent.
    static std::string Get(std::string_view name);
    // A hexadecimal ("0x...") or decimal number; nothing when absent or not a number.
    static std::optional<uint64_t> GetNumber(std::string_view name);

    // The parse of one file's text, for the reader and the peer.
    static bool Parse(std::string_view text, std::map<std::string, std::string, std::less<>>& values,
                      std::string& error);
};

} // namespace Game::Common
