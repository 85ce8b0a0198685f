// Assets/hub/Tests/HubBridgeScene.h
#pragma once
// The bridge against two of the project's hub services on loopback, with the main queue on a loop
// the test turns and a game object "MirvenAPICallbackMgr" whose script records every answer the
// player loop's message step delivers to it. A frame turns the main loop once, then delivers.
#include "Assets/kit/Tests/KitScene.h"

#include "MirvenHub/Common/MirvenSettings.h"
#include "Platform/AppFramework/Application.h"
#include "Platform/AppFramework/ManualRefreshClock.h"
#include "Platform/AppFramework/RunLoop.h"
#include "Runtime/Core/Utilities/SettingsFile.h"
#include "Platform/AppFramework/UserDefaultsStore.h"
#include "Runtime/Testing/TemporaryFolder.h"
#include "Tools/HubServer/HubServer.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <functional>
#include <string>
#include <vector>

namespace Game {

struct HubAnswer {
    std::string receiver;
    std::string method;
    std::string text;
};

// The recording script's classes, for the test program's environment.
void DefineHubReceiverClasses(Orvex::ManagedImage& image);

class HubBridgeScene : public testing::Test {
protected:
    using Json = nlohmann::ordered_json;

    // Further receivers the bridge can be told to answer.
    static constexpr const char* kStoreReceiver = "IABManager";
    static constexpr const char* kFacebookReceiver = "MirvenFBHelper";
    static constexpr const char* kChattingReceiver = "MirvenChattingHelper";

    void SetUp() override;
    // Whether recorders stand in for the scripts' own general, Facebook and chat receivers.
    virtual bool RecordsScriptReceivers() const { return true; }
    void TearDown() override;
    // The hub's settings: both endpoints and their certificates, with the extra values.
    void UseSettings(Orvex::SettingsFile::Values extra);

    // One frame: a turn of the main loop, then the queued messages delivered.
    void Frame();
    void Frames(int count);
    // Frames until an answer with that method arrived, or done holds; true then. Each frame waits
    // on the main loop, so a count of them is a clock: the wait has no bound of its own, and the
    // test run's limit ends one that never ends.
    bool FramesUntil(const std::string& method);
    bool FramesUntil(const std::function<bool()>& done);
    // The answers so far, in delivery order.
    const std::vector<HubAnswer>& Answers() const;
    std::vector<std::string> Methods() const;
    size_t Count(const std::string& method) const;
    // The text of the last answer of that method, parsed; null when none came.
    Json Parsed(const std::string& method) const;
    // The receiver of the last answer of that method; empty when none came.
    std::string ReceiverOf(const std::string& method) const;
    // Through the entry points, waiting for the answer.
    void Initialize(const std::string& storeType = "APPLE");
    void SignIn();
    // The endpoint the signed-in client talks to.
    Orvex::HubServer& Api();

    Orvex::TemporaryFolder m_Folder;
    Orvex::HubServer m_Hub;
    Orvex::HubServer m_Second;
    Orvex::RunLoop m_Loop;
    Orvex::ManualRefreshClock m_Clock;
    Orvex::Application m_App{m_Loop, m_Clock};
    Orvex::UserDefaultsStore m_Defaults{m_Folder.Path("defaults.plist")};
    KitScene m_Scene;
};

} // namespace Game
