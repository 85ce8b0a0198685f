// Runtime/Platform/GameCenter/GameCenterClient.cpp
#include "Runtime/Platform/GameCenter/GameCenterClient.h"

#include "Platform/GameServices/GameService.h"
#include "Runtime/GfxDevice/TextureFormat.h"
#include "Runtime/Graphics/LoadImageIntoTexture.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Managed/ScriptingObjectBinding.h"
#include "Runtime/Managed/ScriptingWrappers.h"
#include "Runtime/ObjectModel/ScriptingObjectInterface.h"
#include "Runtime/Platform/GameCenter/GameCenterCallbackQueue.h"
#include "Runtime/Platform/GameCenter/GameCenterScriptCalls.h"

#include <algorithm>
#include <atomic>
#include <memory>

namespace Orvex {
namespace {

// Sends sign-in and player loads to the game service and turns its completions into entries of the
// callback queue. A players load queues a clear call with the count, then each user's record ahead
// of that user's photo, and the final callback after the last photo. Photos become textures on the
// completing thread and stay behind strong handles until they are delivered or replaced as the
// local user's picture. Authenticate and LoadFriends call the scripts directly when they can
// answer at once, while LoadUsers queues even its immediate answer.
constexpr int32_t kPlaceholderImageEdge = 76;

// The wrapper of a new ARGB32 texture of one image without mips, filled from the PNG only when the
// texture takes the size; the scripts get a texture in every case.
ScriptingObject* NewUserImage(int32_t width, int32_t height, const std::vector<uint8_t>* png) {
    ScriptingObject* wrapper = ScriptingObjectNew(ScriptingGetEngineClass("Texture2D", false));
    if (wrapper == nullptr)
        return nullptr;
    Texture2D* texture = NewTexture2DObject(Texture2D::kAwakeFromCode, kMemTexture);
    // Without a native texture the wrapper goes back unbound, so callers still get a managed
    // object.
    if (texture == nullptr)
        return wrapper;
    if (texture->InitTexture(width, height, kTexFormatARGB32, 0, 1) && png != nullptr)
        LoadImageIntoTexture(*texture, png->data(), png->size(), false, false);
    return BindScriptingObject(wrapper, texture);
}

// The picture's size from a PNG header; 0 x 0 for anything else, which the decode then replaces.
void PNGHeaderSize(const std::vector<uint8_t>& png, int32_t& width, int32_t& height) {
    // The eight signature bytes, then the length 13 and the type of the IHDR chunk, which comes
    // first in a PNG. Width and height follow at offsets 16 and 20.
    static constexpr uint8_t kHeader[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n',
                                          0,    0,   0,   13,  'I',  'H',  'D',  'R'};
    width = height = 0;
    // The 8 added bytes are the two edges, so 24 bytes must be present before edge reads any of
    // them.
    if (png.size() < sizeof(kHeader) + 8 || !std::equal(kHeader, kHeader + sizeof(kHeader), png.begin()))
        return;
    const auto edge = [&png](size_t at) {
        const uint32_t value = uint32_t(png[at]) << 24 | uint32_t(png[at + 1]) << 16 |
                               uint32_t(png[at + 2]) << 8 | uint32_t(png[at + 3]);
        // Edges are big-endian, so 00 00 01 00 reads as 256. The limit is checked while the value
        // is unsigned, so a huge edge becomes 0 and not a negative number.
        return value <= uint32_t(Texture2D::kMaxEdge) ? int32_t(value) : 0;
    };
    width = edge(sizeof(kHeader));
    height = edge(sizeof(kHeader) + 4);
}

// Made on the main thread when delivered, so the record's strings are never made on a worker.
struct PlayerData {
    std::string alias;
    std::string id;
    bool isFriend;
};

// The lambda keeps its own copy of the player, because the caller's is a temporary. The record
// lives only for the length of the call, and its image is null because the photo travels
// separately through QueueSetUserImage.
void QueueSetUser(const PlayerData& player, int32_t index, int32_t condition) {
    GetGameCenterCallbackQueue().QueueData([player, index, condition] {
        GameCenterUserRecord record{GameCenterString(player.alias), GameCenterString(player.id),
                                    player.isFriend ? 1 : 0, nullptr};
        CallPlatformMethodObject(condition == 1 ? "SetFriends" : "SetUser", &record, index, true);
    });
}

// The texture is made on the completion thread (attached) and held by a strong handle until the
// main thread hands it over.
void QueueSetUserImage(ScriptingObject* texture, int32_t index, int32_t condition) {
    const uint32_t handle = ScriptingGCHandleNew(texture, kScriptingGCHandleStrong);
    GetGameCenterCallbackQueue().QueueData([handle, index, condition] {
        CallPlatformMethodObject(condition == 1 ? "SetFriendImage" : "SetUserImage",
                                 ScriptingGCHandleGetTarget(handle), index, false);
        // Freed only after the call returns, so the texture stays reachable until the scripts have
        // been given it.
        ScriptingGCHandleFree(handle);
    });
}

void ProcessUsers(const std::vector<GamePlayer>& players, int32_t condition) {
    GameService* service = GameCenterClient::GetService();
    const int32_t count = static_cast<int32_t>(players.size());
    // Queued ahead of the loop, so the clear is delivered before any call that fills an index.
    GetGameCenterCallbackQueue().QueueData(
        [count, condition] { CallPlatformMethodInt(condition == 1 ? "ClearFriends" : "ClearUsers", count); });
    // One counter per load, so overlapping loads each end after their own last photo.
    auto finished = std::make_shared<std::atomic<int32_t>>(0);
    for (int32_t index = 0; index < count; ++index) {
        QueueSetUser({players[index].alias, players[index].id, players[index].isFriend}, index, condition);
        service->LoadPhoto(players[index].id, [finished, index, count, condition](GameImage png, bool error) {
            {
                // The thread is attached just while the texture and its handle are made; counting
                // and queuing need no managed runtime.
                ScriptingThreadScope scope;
                QueueSetUserImage(TextureFromPhotoResult(png, error), index, condition);
            }
            // fetch_add gives the value before the addition: with a count of 3, the completion
            // that reads 2 is the last, whichever player it belongs to. Each image is queued
            // before its count is added, so the final callback stands behind all of them.
            if (finished->fetch_add(1) + 1 == count)
                TriggerUsersCallback(condition);
        });
    }
    // With no players there is no photo completion to end the load, so it ends here.
    if (count == 0)
        TriggerUsersCallback(condition);
}

} // namespace

GameService* GameCenterClient::GetService() {
    return GameService::Get();
}

void GameCenterClient::Authenticate() {
    GameService* service = GetService();
    if (service == nullptr) {
        CallPlatformMethodInt("AuthenticateCallbackWrapper", 0);
        return;
    }
    if (IsAuthenticated()) {
        CallPlatformMethodInt("AuthenticateCallbackWrapper", 1);
        return;
    }
    // The completions use this after the method has returned, which relies on the client outliving
    // them, as the one from GetGameCenterClient does.
    service->Authenticate([this, service](bool authenticated) {
        if (!authenticated) {
            GetGameCenterCallbackQueue().Queue("AuthenticateCallbackWrapper", 0);
            return;
        }
        // Success is announced only once the photo load has ended, even if it failed, so the
        // picture is already stored when the script's callback runs.
        service->LoadPhoto(service->GetLocalID(), [this](GameImage png, bool error) {
            {
                ScriptingThreadScope scope;
                SetUserImage(TextureFromPhotoResult(png, error), true);
            }
            GetGameCenterCallbackQueue().Queue("AuthenticateCallbackWrapper", 1);
        });
    });
}

bool GameCenterClient::IsAuthenticated() const {
    GameService* service = GetService();
    return service != nullptr && service->IsAuthenticated();
}

std::string GameCenterClient::GetUserName() const {
    GameService* service = GetService();
    return service != nullptr ? service->GetLocalAlias() : std::string();
}

std::string GameCenterClient::GetUserID() const {
    GameService* service = GetService();
    return service != nullptr ? service->GetLocalID() : std::string();
}

bool GameCenterClient::IsUnderage() const {
    GameService* service = GetService();
    return service != nullptr && service->IsUnderage();
}

// The new handle is taken before the old one is freed, so storing the same image again never
// leaves it unheld. A handle of 0 means that no image is stored yet.
void GameCenterClient::SetUserImage(ScriptingObject* image, bool photo) {
    const uint32_t handle = ScriptingGCHandleNew(image, kScriptingGCHandleStrong);
    std::lock_guard<std::mutex> lock(m_ImageMutex);
    if (m_UserImage != 0)
        ScriptingGCHandleFree(m_UserImage);
    m_UserImage = handle;
    m_ImageIsPhoto = photo;
}

ScriptingObject* GameCenterClient::GetUserImage() {
    {
        // Signed out too: a script polling the picture each frame gets the one made before, until a
        // photo replaces it; a player's photo goes with the sign-out.
        std::lock_guard<std::mutex> lock(m_ImageMutex);
        // A placeholder is returned whether or not the player is signed in, a photo only while
        // signed in. After a sign-out the photo fails this test, and the placeholder made below
        // replaces it and frees its handle.
        if (m_UserImage != 0 && (!m_ImageIsPhoto || IsAuthenticated()))
            if (ScriptingObject* cached = ScriptingGCHandleGetTarget(m_UserImage))
                return cached;
    }
    ScriptingObject* placeholder = CreatePlaceholderUserImage();
    // Must stay outside the locked block: SetUserImage takes the same mutex, which is not
    // recursive, so calling it with the lock held would deadlock.
    SetUserImage(placeholder, false);
    return placeholder;
}

void GameCenterClient::LoadFriends() {
    if (!IsAuthenticated()) {
        CallPlatformMethodInt("TriggerFriendsCallbackWrapper", 0);
        return;
    }
    // The identifiers go through the same path as LoadUsersByIds; condition 1 selects the friends'
    // script methods, and an empty list ends in the friends callback.
    GetService()->LoadFriends([this](std::vector<std::string> ids, bool) { LoadUsers(ids, 1); });
}

void GameCenterClient::LoadUsersByIds(const std::vector<std::string>& ids) {
    LoadUsers(ids, 0);
}

void GameCenterClient::LoadUsers(const std::vector<std::string>& ids, int32_t condition) {
    GameService* service = GetService();
    // Nothing to ask for, or nobody to ask, still queues the final callback, so a script waiting
    // for the load is answered.
    if (ids.empty() || service == nullptr) {
        TriggerUsersCallback(condition);
        return;
    }
    service->LoadPlayers(ids, [condition](std::vector<GamePlayer> players, bool error) {
        // Here no clear call is queued, only the final callback; ProcessUsers queues its own once
        // the photos are in.
        if (error || players.empty())
            TriggerUsersCallback(condition);
        else
            ProcessUsers(players, condition);
    });
}

GameCenterClient& GetGameCenterClient() {
    static GameCenterClient* client = new GameCenterClient;
    return *client;
}

ScriptingObject* CreatePlaceholderUserImage() {
    return NewUserImage(kPlaceholderImageEdge, kPlaceholderImageEdge, nullptr);
}

ScriptingObject* TextureFromPhotoResult(const std::vector<uint8_t>& png, bool error) {
    // A failed load that still brought bytes goes on to the decoder; the placeholder needs both
    // the error and empty data.
    if (error && png.empty())
        return CreatePlaceholderUserImage();
    return TextureFromImage(png);
}

ScriptingObject* TextureFromImage(const std::vector<uint8_t>& png) {
    int32_t width = 0, height = 0;
    PNGHeaderSize(png, width, height);
    return NewUserImage(width, height, &png);
}

void TriggerUsersCallback(int32_t condition) {
    // The friends callback takes a value, here 1, while the players callback is queued with
    // kNoArgument.
    if (condition == 1)
        GetGameCenterCallbackQueue().Queue("TriggerFriendsCallbackWrapper", 1);
    else
        GetGameCenterCallbackQueue().QueueNoArgs("TriggerUsersCallbackWrapper");
}

} // namespace Orvex
