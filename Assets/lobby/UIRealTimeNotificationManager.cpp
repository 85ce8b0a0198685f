// Assets/lobby/UIRealTimeNotificationManager.cpp
#include "Assets/kit/HeldBehaviour.h"
#include "Assets/lobby/UIRealTimeNotificationManager.h"

#include "Assets/data/PlayerDataManager.h"
#include "Assets/kit/ScriptCalls.h"
#include "Assets/kit/ScriptRegistration.h"
#include "Assets/kit/Waits.h"
#include "Assets/lobby/UIRealTimeNotificationScreen.h"
#include "Assets/net/Common/Util.h"
#include "Assets/net/Components/NetSender.h"
#include "Assets/protocol/account/game_notice_info.h"
#include "Assets/protocol/account/game_notice_info_list.h"
#include "Assets/protocol/account/gc_ls_player_notice_message_ans.h"
#include "Assets/protocol/account/gc_ls_player_notice_message_req.h"
#include "Assets/protocol/account/player_request_info.h"
#include "Assets/protocol/vocabulary/prop.h"
#include "Assets/startup/GameManager.h"
#include "Assets/ui/EventDelegate.h"
#include "Assets/ui/TweenPosition.h"
#include "Assets/ui/UILabel.h"
#include "Assets/ui/UITools.h"
#include "OrvexEngine/Api/Object.h"
#include "OrvexEngine/Api/String.h"
#include "OrvexEngine/Api/Transform.h"
#include "Platform/ManagedRuntime/ManagedHeap.h"

#include <map>

namespace Game {
// Named apart from the other lobby sources' helpers, which share its unity source.
namespace notice_banner {

using brask::prop;
using brask::protocol::game_notice_info;

// The reply handler stores notices only on this result, and OnMessage starts a pass only on it.
constexpr int32_t kNoticesAnswered = 1;
constexpr float kFirstWaitSeconds = 10.0f;
// Fifteen notices fit into one wait: the last is gone after 14 * 20 + 6 + 0.7 = 286.7 seconds.
constexpr float kRequestSeconds = 300.0f;
constexpr float kSlideSeconds = 0.7f;
// A pass shows one notice every 20 seconds; each slides in 2 seconds into its turn and out at 6.
constexpr float kTurnSeconds = 20.0f;
// Both delays count from the start of a notice's own turn, so it stands in view from 2.7 to 6
// seconds.
constexpr float kSlideInAfter = 2.0f;
constexpr float kSlideOutAfter = 6.0f;
constexpr Orvex::Vector3Layout kAbove{0.0f, 390.0f, 0.0f};
constexpr Orvex::Vector3Layout kInView{0.0f, 339.0f, 0.0f};

int32_t Property(const game_notice_info& notice, int16_t key) {
    return notice.GetPropTable(key);
}

// Notices of these two priorities lead the list, can expire, and are skipped once their number has
// been recorded as seen. Other priorities repeat on each pass.
bool IsSeenPriority(int32_t priority) {
    return priority == 1 || priority == 2;
}

// The delay runs from this call, so a whole pass can be scheduled at once by giving each slide a
// later delay.
TweenPosition* AddSlide(const OrvexEngine::GameObject& item, Orvex::Vector3Layout from, Orvex::Vector3Layout to,
                        float delay) {
    auto* tween = item.AddComponent<TweenPosition>();
    tween->from = from;
    tween->to = to;
    tween->duration = kSlideSeconds;
    tween->delay = delay;
    tween->PlayForward();
    return tween;
}

} // namespace notice_banner

using namespace notice_banner;

void UIRealTimeNotificationManager::Start() {
    ScreenController::Start();
    if (goMessageList)
        goMessageList.SetActive(false);
    ShowRealTimeNotification();
}

void UIRealTimeNotificationManager::OnDestroy() {
    ScreenController::OnDestroy();
    m_noticeInfoList.Release();
}

void UIRealTimeNotificationManager::ShowRealTimeNotification() {
    if (goMessageList)
        goMessageList.SetActive(true);
    Game::StartCoroutine<&UIRealTimeNotificationManager::RunRealTimeNotificator>(*this);
}

// Stops the request loop as well as the display. A reply already on its way still stores its
// notices, but OnMessage drops it while the object is inactive.
void UIRealTimeNotificationManager::HideRealTimeNotification() {
    if (goMessageList)
        goMessageList.SetActive(false);
    DestroyItems();
    // The stopped pass's numbers go with it: a later pass that plays whole must not record them.
    lastPrioty1MsgNo = 0;
    lastPrioty2MsgNo = 0;
    Game::StopCoroutine<&UIRealTimeNotificationManager::RunRealTimeNotificator>(*this);
}

// Asks for notices 10 seconds after the start and then every 300 seconds. While a reply is
// outstanding the turn is skipped, so requests from this loop do not overlap.
Orvex::ManagedCoroutine UIRealTimeNotificationManager::RunRealTimeNotificator() {
    co_yield WaitForSeconds(kFirstWaitSeconds);
    for (;;) {
        if (!isPending) {
            isPending = true;
            // The reply may arrive after this component is gone, so the callback holds a checked
            // handle instead of a bare this.
            const HeldBehaviour self(this);
            RequestNoticeMessage([self](int32_t result) {
                if (self)
                    static_cast<UIRealTimeNotificationManager*>(self.GetLayout())->OnMessage(result);
            });
        }
        co_yield WaitForSeconds(kRequestSeconds);
    }
}

void UIRealTimeNotificationManager::RequestNoticeMessage(NoticeComplete OnComplete) {
    NetSender<brask::protocol::gc_ls_player_notice_message_req, brask::protocol::gc_ls_player_notice_message_ans> pair;
    brask::protocol::player_request_info& header = *pair.GetReq()->GetRequestInfo();
    header.SetPropTable(prop::notice_max_user_activity_count, USER_ACTIVITY_MAX_COUNT);
    header.SetPropTable(prop::compressing, 1);
    pair.GetReq()->SetMoneyInfo(PlayerDataManager::MoneySnapshot());
    const HeldBehaviour self(this);
    pair.Send([self, OnComplete = std::move(OnComplete)](
                  const std::shared_ptr<brask::protocol::gc_ls_player_notice_message_ans>& ans) {
        const int32_t result = ans->GetResult();
        if (self) {
            auto& banner = *static_cast<UIRealTimeNotificationManager*>(self.GetLayout());
            // Cleared on any result, a refusal included; otherwise the loop would never ask again.
            banner.isPending = false;
            if (result == kNoticesAnswered && ans->GetNoticeInfoList() != nullptr)
                banner.TakeNotices(ans->GetNoticeInfoList()->GetInfoList());
        }
        // Runs after TakeNotices, because OnMessage reads the stored list. It also runs when the
        // component is gone, so the callback has to check that for itself.
        OnComplete(result);
    });
}

// The map orders by message number, drops null entries and keeps the later of two notices with the
// same number: 7, 3, 7 becomes 3 and the second 7. Callers may therefore dereference each entry.
UIRealTimeNotificationManager::NoticeList UIRealTimeNotificationManager::MessageSortingByID(const NoticeList& notices) {
    std::map<int32_t, std::shared_ptr<game_notice_info>> byNumber;
    for (const std::shared_ptr<game_notice_info>& notice : notices)
        if (notice != nullptr)
            byNumber[Property(*notice, prop::notice_message_no)] = notice;
    NoticeList sorted;
    for (const auto& [number, notice] : byNumber)
        sorted.push_back(notice);
    return sorted;
}

// Priority-1 and priority-2 notices lead, each group keeping its number order.
void UIRealTimeNotificationManager::TakeNotices(const NoticeList& notices) {
    const NoticeList sorted = MessageSortingByID(notices);
    // Two passes over the sorted list keep the number order inside each group: 3 (priority 0), 5
    // (priority 2), 8 (priority 1) becomes 5, 8, 3.
    NoticeList ordered;
    for (const auto& notice : sorted)
        if (IsSeenPriority(Property(*notice, prop::notice_message_priority)))
            ordered.push_back(notice);
    for (const auto& notice : sorted)
        if (!IsSeenPriority(Property(*notice, prop::notice_message_priority)))
            ordered.push_back(notice);
    m_noticeInfoList.Get() = std::move(ordered);
}

// Builds one pass from the stored notices: filters them, creates an item for each one left with
// its slides already scheduled, and lets the last item's outward slide end the pass.
void UIRealTimeNotificationManager::OnMessage(int32_t result) {
    const OrvexEngine::ScriptBehaviour self(this);
    GameManager* game = GameManager::GetInstance();
    if (!self || !self.gameObject().activeInHierarchy() || result != kNoticesAnswered || game == nullptr)
        return;
    const NoticeList& notices = m_noticeInfoList.Get();
    DestroyItems();
    // Sized for the whole list, the upper bound. Shown items fill it from the front, so skipped
    // notices leave empty slots at the end.
    labelMessage = static_cast<ArrayOf<OrvexEngine::GameObject>*>(Orvex::ManagedHeap::NewArray(
        ManagedClassFor<OrvexEngine::GameObject>(), static_cast<int32_t>(notices.size())));
    int32_t shown = 0;
    TweenPosition* lastReturn = nullptr;
    for (const std::shared_ptr<game_notice_info>& notice : notices) {
        const int32_t priority = Property(*notice, prop::notice_message_priority);
        const int32_t number = Property(*notice, prop::notice_message_no);
        // Passes alternate: with isPrioty_1 set, priority 2 is left out, otherwise priority 1.
        // Other priorities appear in both.
        if ((game->isPrioty_1 && priority == 2) || (!game->isPrioty_1 && priority == 1))
            continue;
        // An expiry of -1 means none, and must be tested first because IsFinished would report it
        // as long past.
        if (IsSeenPriority(priority) && Property(*notice, prop::notice_message_expire_at) != -1 &&
            IsFinished(Property(*notice, prop::notice_message_expire_at)))
            continue;
        // Only numbers above the recorded one are new: with 12 recorded, 12 is skipped and 13 is
        // shown.
        if (priority == 1 && game->prioty_1_last_no >= number)
            continue;
        // At most one priority-2 notice per pass, and only in first place. As these lead the list
        // in number order, it is the lowest unseen one.
        if (priority == 2 && (game->prioty_2_last_no >= number || shown > 0))
            continue;
        // Kept here until the pass has played to its end; only then does OnEndAllTweenPos record
        // it as seen.
        if (priority == 1 && number > lastPrioty1MsgNo)
            lastPrioty1MsgNo = number;
        if (priority == 2 && number > lastPrioty2MsgNo)
            lastPrioty2MsgNo = number;
        lastReturn = AddItem(*notice, shown);
        ++shown;
    }
    // Flipped even when nothing was shown, so that the next pass gives the other priority its
    // chance.
    game->isPrioty_1 = !game->isPrioty_1;
    if (lastReturn == nullptr)
        return;
    // Turns follow one another, so the last item's outward slide finishes last and one callback is
    // enough for the whole pass.
    EventDelegate::Add(lastReturn->onFinished, MakeDelegate<EventDelegate::Callback>([self] {
        if (self)
            static_cast<UIRealTimeNotificationManager*>(self.GetLayout())->OnEndAllTweenPos();
    }));
}

// Needs labelMessage allocated and shown below its length. Returns the outward slide, which
// OnMessage uses to detect the end.
TweenPosition* UIRealTimeNotificationManager::AddItem(const game_notice_info& notice, int32_t shown) {
    const OrvexEngine::GameObject item = UITools::AddChild(goMessageList, prefebItem);
    labelMessage->begin()[shown] = item;
    item.SetActive(true);
    const OrvexEngine::Transform text = item.transform().Find(UIRealTimeNotificationScreen::kItemLabel);
    // An item without the label child still slides, with its text left as the prefab has it.
    if (UILabel* label = text ? text.gameObject().GetComponent<UILabel>() : nullptr)
        label->text = Orvex::ManagedHeap::NewString(reinterpret_cast<const uint16_t*>(notice.GetNoticeMessage().data()),
                                                    static_cast<int32_t>(notice.GetNoticeMessage().size()));
    // Keeps the item out of view until its first slide starts, which for later turns is long after
    // its creation.
    item.transform().localPosition(kAbove);
    // The third notice (shown = 2) has a turn of 40, so it slides in at 42 seconds and out at 46.
    const float turn = kTurnSeconds * static_cast<float>(shown);
    AddSlide(item, kAbove, kInView, turn + kSlideInAfter);
    return AddSlide(item, kInView, kAbove, turn + kSlideOutAfter);
}

// The expiry second itself counts as finished: with a clock of 990 and a timeGap of 10, an
// expireTime of 1000 is over.
bool UIRealTimeNotificationManager::IsFinished(int32_t expireTime) {
    return Common::Util::GetCurTime() + Common::Util::timeGap >= static_cast<int64_t>(expireTime);
}

void UIRealTimeNotificationManager::OnEndAllTweenPos() {
    DestroyItems();
    GameManager* game = GameManager::GetInstance();
    if (game == nullptr)
        return;
    // Zero means no notice of that priority has been noted since the start or the last hide, so
    // the game's record stays as it is.
    if (lastPrioty1MsgNo > 0)
        game->prioty_1_last_no = lastPrioty1MsgNo;
    if (lastPrioty2MsgNo > 0)
        game->prioty_2_last_no = lastPrioty2MsgNo;
}

// Called before a new pass, at the end of one and on hiding; without an array it does nothing, so
// repeated calls are harmless.
void UIRealTimeNotificationManager::DestroyItems() {
    if (labelMessage == nullptr)
        return;
    for (const OrvexEngine::GameObject& item : *labelMessage)
        if (item)
            OrvexEngine::Object::Destroy(item);
    labelMessage = nullptr;
}

ORVEX_SCRIPT_CLASS(UIRealTimeNotificationManager) {
    DefineScriptClass<Self, Orvex::ScriptBehaviourLayout>(image, nameSpace, "UIRealTimeNotificationManager")
        .Finalizer<&Self::Finalize>()
        ORVEX_SERIALIZED_FIELD(goMessageList)
        ORVEX_SERIALIZED_FIELD(prefebItem)
        ORVEX_FIELD(m_noticeInfoList)
        ORVEX_FIELD(labelMessage)
        ORVEX_FIELD(isPending)
        ORVEX_FIELD(lastPrioty1MsgNo)
        ORVEX_FIELD(lastPrioty2MsgNo)
        ORVEX_METHOD(ShowRealTimeNotification)
        ORVEX_METHOD(HideRealTimeNotification)
        ORVEX_METHOD(RunRealTimeNotificator)
        ORVEX_METHOD(OnMessage)
        ORVEX_METHOD(IsFinished)
        ORVEX_METHOD(OnEndAllTweenPos);
}

} // namespace Game
