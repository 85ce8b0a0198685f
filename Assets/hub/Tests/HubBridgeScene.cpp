// Assets/hub/Tests/HubBridgeScene.cpp
#include "Assets/hub/Tests/HubBridgeScene.h"

#include "Assets/hub/HubScripts.h"
#include "Assets/hub/MirvenHubBridge.h"
#include "Assets/hub/MirvenHubEntryPoints.h"
#include "Assets/hub/MirvenHubPlugin.h"
#include "Assets/kit/ScriptClass.h"
#include "MirvenHub/Common/MVProperties.h"
#include "MirvenHub/MVAuth/MVAuth.h"
#include "Platform/AppFramework/DispatchQueue.h"
#include "Platform/AppFramework/Image.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"
#include "Runtime/Core/Utilities/ApplicationFolders.h"
#include "Runtime/Platform/Notifications/ScriptMessageQueue.h"
#include "Runtime/ScriptBindings/Tests/EngineSceneEnvironment.h"
#include "Runtime/Testing/LoopbackWithoutProxy.h"
#include "OrvexEngine/Api/GameObject.h"
#include "OrvexEngine/Api/ScriptBehaviour.h"

#include <filesystem>
#include <utility>

namespace Game {
namespace {

// Every method the bridge answers the general receiver with, so the recorder hears them all.
constexpr const char* kHubMethods[] = {
    "onInitialize",        "onFailedToInitialize",   "onLogin",           "onFailedToLogin",
    "onFailedToLogout",    "onInvalidSession",       "onUnRegister",      "onFailedToUnRegister",
    "onLocalUser",         "onFailedToLocalUser",    "onOldUser",         "onFailedToOldUser",
    "onModifyNickName",    "onFailedToModifyNickName", "onQueryInvitedUserReward", "onGetRejoinTimestamp",
    "onFailedToGetRejoinTimestamp", "onWebApi",      "onShowYesNoDialog", "onShowArticlePage",
    "onStatusChanged",     "onUpload",               "onHasNewArticle",   "onHasNewClanArticle",
    "onSystemPopup",       "onShowProfilePage",      "onShowLoginGuidePage", "onShowAccountSettingPage",
    "onRandomGameUserList", "onFailedToRandomGameUserList", "onRegistPhoneNumber", "onFailedToRegistPhoneNumber",
    "onGetInflowFriends",  "onGetInvitationList",    "onSetSocialFriends", "onFailedToSetSocialFriends",
    "onRegistSocialId",    "onFailedToRegistSocialId", "onGetTimelineList", "onSendTimelineMessage",
    "onProductData",       "onFailedToProductData",  "onPurchaseProductItem", "onFailedToPurchaseProductItem",
    "onFinishPendingTransactionsEx", "onIOSPushMessage", "onInitAndLogin", "onLoginFacebook",
    "onLogoutFacebook", "onGetFacebookFriendList", "onFailedToGetFacebookFriendList", "onAppRequest",
    "onUpdateFriendsFromFacebook", "onStoreLinkUrl", "onFailedToStoreLinkUrl", "onFailedToSendInvitationMessage",
    "onInviteBySms", "onFailedToInviteBySms", "onEnterRoom", "onFailedToEnterRoom", "onIncomingMessage",
    "onDisconnectedRoom", "onReconnectedRoom", "onLeaveRoom", "onNewMessage",
};

std::vector<HubAnswer>& Received() {
    static std::vector<HubAnswer> answers;
    return answers;
}

struct HubReceiver : Orvex::ScriptBehaviourLayout {
    template <size_t N>
    void Receive(Orvex::ManagedString* text) {
        const OrvexEngine::GameObject object = OrvexEngine::ScriptBehaviour(this).gameObject();
        Received().push_back({Orvex::ManagedStringToUTF8(object.name()), kHubMethods[N], Orvex::ManagedStringToUTF8(text)});
    }
};

template <typename Definition, size_t... N>
void DefineReceives(Definition& definition, std::index_sequence<N...>) {
    (definition.template Method<&HubReceiver::template Receive<N>>(kHubMethods[N]), ...);
}

class HubBridgeEnvironment : public Orvex::EngineSceneEnvironment {
public:
    void SetUp() override {
        EngineSceneEnvironment::SetUp();
        RegisterKitTestImages(&DefineHubReceiverClasses);
    }
};

testing::Environment* const g_Environment = testing::AddGlobalTestEnvironment(new HubBridgeEnvironment);
testing::Environment* const g_Loopback = testing::AddGlobalTestEnvironment(new Orvex::LoopbackWithoutProxy);

} // namespace

void DefineHubReceiverClasses(Orvex::ManagedImage& image) {
    DefineHubScripts(image, kKitTestNamespace);
    auto definition = DefineClass<HubReceiver, Orvex::ScriptBehaviourLayout>(image, kKitTestNamespace, "HubReceiver");
    DefineReceives(definition, std::make_index_sequence<std::size(kHubMethods)>());
}

void HubBridgeScene::SetUp() {
    ASSERT_TRUE(m_Hub.IsRunning());
    ASSERT_TRUE(m_Second.IsRunning());
    // Whatever an earlier test left queued must not reach this one's receiver.
    Orvex::GetScriptMessageQueue().DeliverAll();
    Received().clear();
    Orvex::WriteTestFile(m_Folder.Path("hub.pem"), m_Hub.GetCertificatePEM() + m_Second.GetCertificatePEM());
    UseSettings({});
    Mirven::MVProperties::setStore(&m_Defaults);
    Orvex::DispatchQueue::SetMainRunLoop(&m_Loop);
    Orvex::SetApplicationHomeOverride(m_Folder.Path("home"));
    // The hub's own texts: the confirmation's buttons and the refusals' domains.
    const std::string texts = m_Folder.Path("app/MirvenHubResource.bundle/en.lproj");
    std::filesystem::create_directories(texts);
    Orvex::WriteTestFile(texts + "/Info.plist",
                         "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n"
                         "<key>mv_str_OK</key><string>OK</string>\n"
                         "<key>mv_str_CANCEL</key><string>Cancel</string>\n"
                         "<key>mv_str_INVALID_PARAMETER</key><string>Invalid parameter.</string>\n"
                         "</dict>\n</plist>\n");
    Orvex::Image::SetMainBundleFolder(m_Folder.Path("app"));
    m_Scene.AddObject(kStoreReceiver, {"HubReceiver"});
    if (RecordsScriptReceivers()) {
        m_Scene.AddObject(kHubCallbackObject, {"HubReceiver"});
        m_Scene.AddObject(kFacebookReceiver, {"HubReceiver"});
        m_Scene.AddObject(kChattingReceiver, {"HubReceiver"});
    }
}

void HubBridgeScene::UseSettings(Orvex::SettingsFile::Values extra) {
    extra[Mirven::MirvenSettings::kApiBaseUrl] = m_Hub.GetURL("");
    extra[Mirven::MirvenSettings::kSecondApiBaseUrl] = m_Second.GetURL("");
    extra[Mirven::MirvenSettings::kTrustAnchorFile] = m_Folder.Path("hub.pem");
    Mirven::MirvenSettings::Settings().Install(std::move(extra));
}

void HubBridgeScene::TearDown() {
    MirvenHubBridge::destroyInstance();
    Mirven::MVAuth::setSystemPopupHandler(nullptr);
    Orvex::Image::SetMainBundleFolder("");
    Orvex::SetApplicationHomeOverride("");
    Orvex::DispatchQueue::SetMainRunLoop(nullptr);
    Mirven::MVProperties::setStore(nullptr);
    Mirven::MirvenSettings::Settings().Clear();
    Orvex::GetScriptMessageQueue().DeliverAll();
}

void HubBridgeScene::Frame() {
    m_Loop.RunOneTurn(10);
    Orvex::GetScriptMessageQueue().DeliverAll();
}

void HubBridgeScene::Frames(int count) {
    for (int frame = 0; frame < count; ++frame)
        Frame();
}

bool HubBridgeScene::FramesUntil(const std::function<bool()>& done) {
    while (!done())
        Frame();
    return true;
}

bool HubBridgeScene::FramesUntil(const std::string& method) {
    return FramesUntil([&] { return Count(method) > 0; });
}

const std::vector<HubAnswer>& HubBridgeScene::Answers() const {
    return Received();
}

size_t HubBridgeScene::Count(const std::string& method) const {
    size_t count = 0;
    for (const HubAnswer& answer : Received())
        count += answer.method == method ? 1 : 0;
    return count;
}

std::vector<std::string> HubBridgeScene::Methods() const {
    std::vector<std::string> methods;
    for (const HubAnswer& answer : Received())
        methods.push_back(answer.method);
    return methods;
}

HubBridgeScene::Json HubBridgeScene::Parsed(const std::string& method) const {
    for (auto answer = Received().rbegin(); answer != Received().rend(); ++answer) {
        if (answer->method == method)
            return Json::parse(answer->text, nullptr, false);
    }
    return nullptr;
}

std::string HubBridgeScene::ReceiverOf(const std::string& method) const {
    for (auto answer = Received().rbegin(); answer != Received().rend(); ++answer) {
        if (answer->method == method)
            return answer->receiver;
    }
    return {};
}

void HubBridgeScene::Initialize(const std::string& storeType) {
    _mv_initialize("game", "secret", storeType.c_str(), kHubCallbackObject, "1.0.0", 1);
    ASSERT_TRUE(FramesUntil("onInitialize"));
}

void HubBridgeScene::SignIn() {
    _mv_login_v2();
    ASSERT_TRUE(FramesUntil("onLogin"));
}

Orvex::HubServer& HubBridgeScene::Api() {
    Mirven::MVAuth* auth = Mirven::MVAuth::sharedAuth();
    return auth != nullptr && auth->apiDomain() == m_Second.GetURL("") ? m_Second : m_Hub;
}

} // namespace Game
