// Assets/net/Common/GameSettings.h
#pragma once
#include "Runtime/Core/Utilities/SettingsFile.h"

namespace Game::Common {

// The game's settings file, read by the main program and by the local game-server peer alike: the
// names of its values (link keys, hub and tracker secrets) over the core's private settings reader.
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
    // The nickname a first run types into the nickname panel when no person types one.
    static constexpr const char* kFirstRunNickName = "first_run_nickname";
    // The elements one server answer may decode to.
    static constexpr const char* kAnswerElementBudget = "answer_element_budget";
    // The store's receipt key, with which the game server checks a purchase's receipt.
    static constexpr const char* kStoreReceiptKey = "store_receipt_key";
    // The game's page in the store, which the lobby's review prompt opens.
    static constexpr const char* kStoreReviewUrl = "store_review_url";
    // The publisher's customer-service site, an https address, whose FAQ page the options open.
    static constexpr const char* kFaqHost = "faq_host";
    // The local asset host's address, where the local game-server peer places the gacha pages'
    // backgrounds.
    static constexpr const char* kAssetHostUrl = "asset_host_url";

    // The game's one instance of the general reader; Load, Install and the lookups go through it.
    static bool Load(const std::string& path, std::string& error);
    // Tests and the main program's own defaults.
    static void Install(Orvex::SettingsFile::Values values);
    static void Clear();

    // Empty when absent.
    static std::string Get(std::string_view name);
    // A hexadecimal ("0x...") or decimal number; nothing when absent or not a number.
    static std::optional<uint64_t> GetNumber(std::string_view name);
};

} // namespace Game::Common
