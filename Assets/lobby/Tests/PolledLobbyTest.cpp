/*
 * Fixes both clocks before the scene starts, runs the lobby to its first answered polling, and
 * lets a test send more. Show has to come before Poll, which uses the screen that Show waited for.
 * Both wait through Answered, which combines the peer's request count with the state of the sender
 * and the screen.
 */
#include "Assets/lobby/Tests/PolledLobbyTest.h"

#include "Assets/net/Common/Util.h"
#include "Assets/net/Components/LobbySender.h"
#include "Assets/net/Components/LobbySenderExchange.h"
#include "Assets/ui_common/Tests/PopupReading.h"
#include "Assets/ui/Localization.h"
#include "Tools/ContentBuilder/GameContent/StartupBundles.h"

namespace Game {
namespace {

int64_t StandingDeviceClock() {
    return PolledLobbyTest::kDeviceNow;
}

} // namespace

PolledLobbyTest::PolledLobbyTest() {
    Common::Util::SetClock(&StandingDeviceClock);
    Events().SetClock(kServerNoon);
}

// The device clock is set through a static call, so it would outlast this fixture if not taken
// back here.
PolledLobbyTest::~PolledLobbyTest() {
    Common::Util::SetClock(nullptr);
}

void PolledLobbyTest::Show() {
    m_Scene.Start();
    ASSERT_TRUE(m_Scene.RunUntil([&] { return m_Scene.Screen() != nullptr; })) << "the lobby never shows";
    Localization::instance()->texts().mDictionary = Localization::Parse(Orvex::GameEnglishText());
    // The set-up asks for the league summary as the player panel comes up; its answer polls.
    ASSERT_TRUE(m_Scene.RunUntil([&] { return Answered(1); })) << "the set-up's polling is never answered";
}

void PolledLobbyTest::Poll() {
    // Counted before sending: with 1 request recorded, the wait needs 2, so the earlier answer
    // cannot satisfy it.
    const size_t sent = Events().GetRequests().size();
    UIMain* screen = &Screen();
    screen->RequestMainEventPolling([screen](int32_t count, const brask::protocol::game_item_info* reward,
                                             int32_t result) { screen->OnMainEventPolling(count, reward, result); });
    ASSERT_TRUE(m_Scene.RunUntil([&] { return Answered(sent + 1); })) << "the polling is never answered";
}

// The count rises once the peer has the request; the other conditions hold the wait until the
// screen has reacted.
bool PolledLobbyTest::Answered(size_t pollings) {
    const OrvexEngine::GameObject popup = m_Scene.Find("Panel-Popup");
    const PopupUIManager* popups = popup ? popup.GetComponent<PopupUIManager>() : nullptr;
    const bool retrying = popups != nullptr && PopupReading::SingleShown(*popups);
    return Events().GetRequests().size() >= pollings && Idle() && (Screen().enableClick || retrying);
}

bool PolledLobbyTest::Idle() {
    const OrvexEngine::GameObject object = m_Scene.Find("LobbySender");
    LobbySender* sender = object ? object.GetComponent<LobbySender>() : nullptr;
    // A missing sender counts as not idle, so waits go on until it exists.
    return sender != nullptr && !sender->isBusy && !sender->Exchange().IsPending();
}

// Waits without Answered, which would dereference the destroyed screen. The count must match
// exactly.
void PolledLobbyTest::DestroyScreenAndSettle(size_t requests) {
    OrvexEngine::Object::DestroyImmediate(OrvexEngine::ScriptBehaviour(&Screen()).gameObject());
    ASSERT_TRUE(m_Scene.RunUntil([&] { return Events().GetRequests().size() == requests && Idle(); }));
    m_Scene.RunFrames(2);
}

bool PolledLobbyTest::Click(const char* path) {
    return LobbyScene::Click(OrvexEngine::ScriptBehaviour(&Screen()).gameObject(), path);
}

} // namespace Game
