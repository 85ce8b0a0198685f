// Assets/clan/UIClanDailyReward.cpp
#include "Assets/clan/UIClanDailyReward.h"

#include "Assets/clan/UIClanDailyRewardScreen.h"
#include "Assets/clan/UIClanner.h"
#include "Assets/kit/Delegate.h"
#include "Assets/kit/ScreenCheck.h"
#include "Assets/kit/ScriptRegistration.h"
#include "Assets/ui/UITools.h"
#include "OrvexEngine/Api/ScriptBehaviour.h"

namespace Game {

// Start turns the body on, raises the enableClick gate and takes the back key. OK and close each
// lower that gate, and nothing here raises it again, so a second tap starts no second coroutine.
// Both ways end in Close, which tells clanner, drops the back key and destroys the object.
void UIClanDailyReward::Start() {
    ReportScreenFaults(kClanDailyRewardScreen, *this);
    const OrvexEngine::ScriptBehaviour self(this);
    if (const OrvexEngine::GameObject body = UITools::FindChild(self.gameObject(), UIClanDailyRewardScreen::kBody))
        body.SetActive(true);
    enableClick = true;
    AddBackKey(MakeDelegate<OnBackKeyEvent>(this, &UIClanDailyReward::BackEvent), kClanDailyRewardScreen);
}

void UIClanDailyReward::OnOk() {
    if (!enableClick)
        return;
    enableClick = false;
    OrvexEngine::ScriptBehaviour(this).StartCoroutine(ChangeOkButton().ToManagedObject());
}

void UIClanDailyReward::OnClose() {
    if (!enableClick)
        return;
    enableClick = false;
    OrvexEngine::ScriptBehaviour(this).StartCoroutine(ChangeCloseButton().ToManagedObject());
}

Orvex::ManagedCoroutine UIClanDailyReward::ChangeOkButton() {
    Close();
    co_return;
}

Orvex::ManagedCoroutine UIClanDailyReward::ChangeCloseButton() {
    Close();
    co_return;
}

void UIClanDailyReward::Close() {
    // The pointer can outlast the opener's engine object, so the null test is followed by a test
    // of the object itself.
    if (clanner != nullptr && OrvexEngine::ScriptBehaviour(clanner))
        clanner->OnDailyRewardClose();
    // OnDestroy drops the key as well, which covers a pop-up that goes without passing through
    // here.
    RemoveBackKey();
    OrvexEngine::Object::Destroy(OrvexEngine::ScriptBehaviour(this).gameObject());
}

ORVEX_SCRIPT_CLASS(UIClanDailyReward) {
    DefineScriptClass<Self, ScreenControllerLayout>(image, nameSpace, "UIClanDailyReward")
        ORVEX_FIELD(enableClick)
        ORVEX_FIELD(clanner)
        ORVEX_METHOD(OnOk)
        ORVEX_METHOD(OnClose)
        ORVEX_METHOD(BackEvent)
        ORVEX_METHOD(Close);
}

} // namespace Game
