// Assets/clan/ClanMainScreenPartsDoor.cpp
#include "Assets/clan/ClanMainScreenPartsDoor.h"

#include "Assets/clan/ClanMainScreenParts.h"
#include "Assets/clan/UIClanManage.h"
#include "Assets/clan/UIClanResultPopup.h"
#include "Assets/clan/UIClanTimeLine.h"
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"

namespace Game {
namespace {

using OrvexEngine::GameObject;

// Lets the clan main screen drive its timeline, management pop-up and result pop-up through one
// interface, without knowing their components. The timeline's component is looked up again on each
// call, so nothing is stored here that could go stale; an empty object or one without the
// component makes the call do nothing, and IsChatOpen answers false.
UIClanTimeLine* TimeLineOf(const GameObject& timeline) {
    return timeline ? timeline.GetComponent<UIClanTimeLine>() : nullptr;
}

// The timeline is told its owner, opened, closed and torn down through its component; the
// management pop-up is told its opener.
class ClanScreenParts final : public ClanMainScreenParts {
public:
    void AttachTimeline(GameObject timeline, UIClanner* owner) override {
        UIClanTimeLine* chat = TimeLineOf(timeline);
        if (chat == nullptr)
            return;
        // The owner is set before the object is switched on, so the timeline's own start can
        // already find it.
        chat->ownerClanner = owner;
        // The main screen's template is kept switched off; its copy starts here.
        timeline.SetActive(true);
    }
    void DestroyTimeline(GameObject timeline) override {
        if (UIClanTimeLine* chat = TimeLineOf(timeline))
            chat->DestroyTimeLine();
    }
    bool IsChatOpen(GameObject timeline) override {
        const UIClanTimeLine* chat = TimeLineOf(timeline);
        return chat != nullptr && chat->isChatOpen;
    }
    void OpenChat(GameObject timeline) override {
        if (UIClanTimeLine* chat = TimeLineOf(timeline))
            chat->OnChatOpen();
    }
    void CloseChat(GameObject timeline) override {
        if (UIClanTimeLine* chat = TimeLineOf(timeline))
            chat->OnChatClose();
    }
    bool AttachManage(GameObject popup, UIClanner* opener) override {
        UIClanManage* manage = popup ? popup.GetComponent<UIClanManage>() : nullptr;
        // False tells the caller that nobody took the pop-up, so no opener was recorded.
        if (manage == nullptr)
            return false;
        manage->uiClanner = opener;
        return true;
    }
    bool ShowClanResult(UIClanner& clanner) override { return OpenClanResultPopup(clanner); }
};

} // namespace

void InstallClanMainScreenParts() {
    // Static because the registry is given its address, which must stay valid after this function
    // returns; the object holds no state.
    static ClanScreenParts parts;
    Orvex::InstallModuleInterface<ClanMainScreenParts>(&parts);
}

} // namespace Game
