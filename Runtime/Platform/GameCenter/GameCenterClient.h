// Runtime/Platform/GameCenter/GameCenterClient.h
#pragma once
// The native half of the scripts' Game Center platform: the local player's authentication and
// queries, friends and other players with their photos. It talks to the game service stand-in,
// which is absent unless turned on (then the client is unsupported and answers at once). Results
// reach the scripts through the Game Center callback queue; the service's completions run on its
// worker thread and touch no script state there.
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

namespace Orvex {

class GameService;
struct ScriptingObject;

class GameCenterClient {
public:
    GameCenterClient() = default;
    GameCenterClient(const GameCenterClient&) = delete;
    GameCenterClient& operator=(const GameCenterClient&) = delete;

    // Supported while a game service is turned on.
    static GameService* GetService();

    void Authenticate();
    bool IsAuthenticated() const;
    std::string GetUserName() const;
    std::string GetUserID() const;
    bool IsUnderage() const;
    // The photo of the authenticated player; signed out, one placeholder made on the first call.
    ScriptingObject* GetUserImage();

    void LoadFriends();
    void LoadUsersByIds(const std::vector<std::string>& ids);

private:
    // Condition 1 loads the local player's friends, 0 players asked for by identifier.
    void LoadUsers(const std::vector<std::string>& ids, int32_t condition);
    void SetUserImage(ScriptingObject* image, bool photo);

    mutable std::mutex m_ImageMutex;
    // A strong handle, so the collector keeps the texture while only native code holds it.
    uint32_t m_UserImage = 0;
    // The image is the signed-in player's photo, which a signed-out client no longer shows.
    bool m_ImageIsPhoto = false;
};

// One per process, made on first use and never destroyed.
GameCenterClient& GetGameCenterClient();

// A new blank 76 x 76 texture, as players without a photo get.
ScriptingObject* CreatePlaceholderUserImage();
// The texture of a photo load's result: a placeholder when it failed.
ScriptingObject* TextureFromPhotoResult(const std::vector<uint8_t>& png, bool error);
// A texture of the PNG's header size decoded from it (a player photo or an achievement image);
// data that does not decode shows the decoder's placeholder.
ScriptingObject* TextureFromImage(const std::vector<uint8_t>& png);

// Queues the final call of a players load: friends (condition 1) or players.
void TriggerUsersCallback(int32_t condition);

} // namespace Orvex
