// Assets/hub/VUXMirvenHubListener.cpp
#include "Assets/hub/VUXMirvenHubListener.h"

#include "Assets/data/HubListenerDoor.h"
#include "Assets/hub/HubStartupDoor.h"
#include "Assets/hub/MirvenAPICallbackMgr.h"
#include "Assets/hub/MirvenHubPlugin.h"
#include "Assets/kit/ScriptClass.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"

namespace Game {
namespace {

using Flag = IHubStartup::Flag;

// ShowLogInGuidePage goes on only for this login type.
constexpr int32_t kUnlinkedLoginType = 1;

// Lets code that knows only IHubListener ask about clan articles; the question is passed to the
// listener's static method, so no instance is needed here.
class ClanArticleQuestion : public IHubListener {
public:
    void HasNewClanArticle(int32_t clanNo) override { VUXMirvenHubListener::HasNewClanArticle(clanNo); }
};

// Lives as long as the program, so the installed pointer stays valid, and its address tells
// OnDestroy whether the installed interface is still this one.
ClanArticleQuestion g_ClanArticleQuestion;

} // namespace

VUXMirvenHubListener* VUXMirvenHubListener::get_instance() {
    // The Object test also rejects an instance whose engine object has been destroyed, in which
    // case a new game object with the component is made.
    if (VUXMirvenHubListener* live = GetInstance(); OrvexEngine::Object(live))
        return live;
    OrvexEngine::GameObject made("VUXMirvenHubListener");
    return made.AddComponent<VUXMirvenHubListener>();
}

void VUXMirvenHubListener::Awake() {
    // A second component fails to claim the instance and installs nothing.
    if (!ClaimInstance())
        return;
    Orvex::InstallModuleInterface<IHubListener>(&g_ClanArticleQuestion);
}

void VUXMirvenHubListener::OnDestroy() {
    // A component that never held the instance must not remove the interface, and one installed by
    // others in the meantime is left in place.
    if (ReleaseInstance() && Orvex::FindModuleInterface<IHubListener>() == &g_ClanArticleQuestion)
        Orvex::InstallModuleInterface<IHubListener>(nullptr);
}

void VUXMirvenHubListener::Init() {
    MirvenHubPlugin::SetSystemPopupListener();
    // The callback manager is given the same shared listener, which holds a plain pointer back to
    // this component.
    listener = std::make_shared<MirvenAPIListener>(this);
    MirvenAPICallbackMgr::Instance()->PushListener(listener);
}

void VUXMirvenHubListener::SetMirvenHubNickName(const std::string& nickName) {
    MirvenHubPlugin::ModifyNickName(nickName);
}

void VUXMirvenHubListener::RegisterTimeline(ITimeline* timeline) {
    // Before Init there is no listener, and the timeline is dropped without notice, so Init has to
    // come first.
    if (listener != nullptr)
        listener->RegisterTimeline(timeline);
}

void VUXMirvenHubListener::UnregisterTimeline() {
    if (listener != nullptr)
        listener->UnregisterTimeline();
}

void VUXMirvenHubListener::ShowEventPopup() {
    // The flag is set before the page is asked for, so it already holds when the page's answers
    // arrive.
    HubStartup().SetFlag(Flag::ShowEventPopup, true);
    MirvenHubPlugin::ShowEventPopupPage(true);
}

void VUXMirvenHubListener::ShowClanArticle(int32_t clanNo) {
    MirvenHubPlugin::ShowClanArticlePage(std::to_string(clanNo));
}

void VUXMirvenHubListener::HasNewArticle() {
    // Once the flag is set the hub is not asked again; the clan question below works the same way
    // with its own flag.
    if (!HubStartup().GetFlag(Flag::NewArticle))
        MirvenHubPlugin::HasNewArticle();
}

void VUXMirvenHubListener::HasNewClanArticle(int32_t clanNo) {
    if (!HubStartup().GetFlag(Flag::NewClanArticle))
        MirvenHubPlugin::HasNewClanArticle(std::to_string(clanNo));
}

void VUXMirvenHubListener::ShowLogInGuidePage(bool) {
    // Any other login type returns before the flag is touched, so OpenLoginGuide is cleared only
    // when the request is really made. The bool argument has no effect.
    if (MirvenHubPlugin::GetLoginType() != kUnlinkedLoginType)
        return;
    HubStartup().SetFlag(Flag::OpenLoginGuide, false);
    MirvenHubPlugin::WebApi("openGameCenter", "", std::nullopt, nullptr);
}

// Reached by its name as a script method, so the name registered below must stay in step with the
// sender's.
void VUXMirvenHubListener::onLoginGuidePage(Orvex::ManagedString* msg) {
    MirvenAPIListener::AnswerLoginGuide(Orvex::ManagedStringToUTF8(msg), true);
}

void DefineVUXMirvenHubListener(Orvex::ManagedImage& image, const char* nameSpace) {
    using L = VUXMirvenHubListener;
    DefineClass<L, Orvex::ScriptBehaviourLayout>(image, nameSpace, "VUXMirvenHubListener")
        .Message<&L::Awake>(Messages::Awake)
        .Message<&L::OnDestroy>(Messages::OnDestroy)
        .Method<&L::onLoginGuidePage>("onLoginGuidePage");
}

} // namespace Game
