// Assets/league_cup/Tests/LeagueScene.cpp
#include "Assets/league_cup/Tests/LeagueScene.h"

#include "Assets/data/LeagueManager.h"
#include "Assets/data/PlayerDataManager.h"
#include "Assets/data/RankData.h"
#include "Assets/league_cup/UILeagueScreen.h"
#include "Assets/lobby/UIMain.h"
#include "Assets/lobby/UIMainMenuScreen.h"
#include "Assets/lobby/UIMainTimeLine.h"
#include "Assets/net/Components/LobbySender.h"
#include "Assets/net/Components/LobbySenderExchange.h"
#include "Assets/net/Components/AuthConnector.h"
#include "Assets/startup/LoadMenuManager.h"
#include "Assets/ui/UILabel.h"
#include "Assets/ui/UISprite.h"
#include "Assets/ui/UITools.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"
#include "Tools/ContentBuilder/GameContent/LeaguePrefab.h"

#include <gtest/gtest.h>

namespace Game {
namespace {

// The league button opens from this level on.
constexpr int32_t kLeagueLevel = 20;

// The lobby's opening sequence over: no request on its way, the timeline loaded, the gate open.
bool LobbyOpened(LobbyScene& scene) {
    // Asked again on every frame of a wait, so the sender and the lobby are looked up anew each
    // time. The null checks stand before the reads that depend on them, which makes the question
    // valid even before the lobby is loaded.
    const OrvexEngine::GameObject object = scene.Find("LobbySender");
    LobbySender* sender = object ? object.GetComponent<LobbySender>() : nullptr;
    const UIMain* lobby = scene.Screen();
    return lobby != nullptr && lobby->goTimeline && lobby->goTimeline.GetComponent<UIMainTimeLine>() != nullptr &&
           sender != nullptr && !sender->isBusy && !sender->Exchange().IsPending() && lobby->enableClick;
}

OrvexEngine::GameObject PartOf(const OrvexEngine::GameObject& object, const char* part) {
    // An empty part name stands for the object itself, so one accessor serves both a row and its
    // parts. A null object is passed on as it is.
    if (!object || *part == 0)
        return object;
    return UITools::FindChild(object, part);
}

} // namespace

// An object without a label reads as an empty string, the same as a label with no text;
// LeagueRowReading::Text gives "(none)" instead. A test that expects no text has to check by other
// means that the label is there.
std::string TextOf(const OrvexEngine::GameObject& object) {
    const UILabel* label = object ? object.GetComponent<UILabel>() : nullptr;
    return label != nullptr ? Orvex::ManagedStringToUTF8(label->text) : std::string();
}

std::string SpriteOf(const OrvexEngine::GameObject& object) {
    const UISprite* sprite = object ? object.GetComponent<UISprite>() : nullptr;
    return sprite != nullptr ? Orvex::ManagedStringToUTF8(sprite->spriteName) : std::string();
}

// Asks for the state in the hierarchy, so a part that is switched on under a hidden parent counts
// as not shown.
bool ShownInHierarchy(const OrvexEngine::GameObject& object) {
    return object && object.activeInHierarchy();
}

// Sets up the player before the lobby is started, so that the login already brings this level and
// these marks. Below kLeagueLevel the league button would not open.
LeagueScene::LeagueScene() : m_Races{{1, {2201, 3, 22, 1, 1}}, {2, {2202, 3, 23, 2, 2}}, {3, {2203, 3, 24, 1, 3}}} {
    m_Lobby.Player().level = kLeagueLevel;
    // A returning player of the screen's level: the store review answered and the screen's first
    // help read long ago, so that nothing stands over the buttons a test presses.
    m_Lobby.Player().reviewed = true;
    m_Lobby.Player().tipsSeen = {TIP::LEAGUE};
}

LeagueScene::~LeagueScene() {
    // The screens loaded go before the built content they stand under.
    const OrvexEngine::GameObject camera = m_Lobby.Find(LoadMenuManager::kCameraPath);
    // Runs from the last child to the first, because each DestroyImmediate moves the later
    // children down by one and a forward loop would skip some. Without a camera it starts at -1
    // and does nothing.
    for (int32_t child = camera ? camera.transform().childCount() - 1 : -1; child >= 0; --child) {
        const OrvexEngine::GameObject screen = camera.transform().GetChild(child).gameObject();
        const std::string name = Orvex::ManagedStringToUTF8(screen.name());
        // The lobby itself, "Main(Clone)", is left to m_Lobby, and objects that were not loaded
        // from a prefab lack the "(Clone)" ending and stay too.
        if (name != "Main(Clone)" && name.ends_with("(Clone)"))
            OrvexEngine::Object::DestroyImmediate(screen);
    }
}

// A class of six with the player in fourth place on 60 points. The others cover special rows: 103
// has a colour tag in the name, and 106 has neither points nor a time.
LeagueScene::Summary LeagueScene::GroupOfSix(int64_t player) {
    Summary summary;
    summary.classNo = 2;
    summary.lastClassNo = 2;
    summary.closeInSeconds = HoursLeft(30);
    summary.standings = {{101, 90, 60000, 1, u"Ana", u"KR"},        {102, 80, 61000, 0, u"Ben", u"US"},
                         {103, 70, 62000, 0, u"[ff0000]Cy", u"JP"}, {player, 60, 63000, -1, u"Me", u"KR"},
                         {105, 50, 64000, 0, u"Eve", u"FR"},        {106, 0, 0, -1, u"Fay", u"DE"}};
    // Every rank gets rewards of its own, so a count on screen tells its rank: rank 4 pays 40 of
    // item 314 and 400 of item 315.
    for (int16_t rank = 1; rank <= 6; ++rank)
        summary.rankRewards[rank] = {{314, 10 * rank}, {315, 100 * rank}};
    summary.dailyRankRewards = summary.rankRewards;
    return summary;
}

int64_t LeagueScene::PlayerNo() const {
    return AuthConnector::playerID;
}

// The peer gets its league and races before Start, so the lobby's opening requests already find
// them. On a timeout ADD_FAILURE records the reason without leaving the test; the caller has to
// stop on the false returned.
bool LeagueScene::ShowLobby() {
    Orvex::LeagueAnswers& peer = m_Lobby.Peer().League();
    peer.SetLeague(1, m_LeagueNo);
    peer.SetRaces(m_Races);
    PlayerDataManager::get_instance()->game_league_progress = 1;
    m_Lobby.Start();
    m_Lobby.AddScreenPrefab("prefabs/uileague/league", &Orvex::AddLeagueScreenPrefab);
    if (!m_Lobby.RunUntil([this] { return LobbyOpened(m_Lobby); })) {
        ADD_FAILURE() << "the lobby never takes a press";
        return false;
    }
    return true;
}

void LeagueScene::MarkClassShown() {
    // Called for the mark it leaves on this league number, not for its answer, which is dropped.
    // It has to run before the league screen opens, or the class display would stand over the
    // buttons.
    RankData::get_instance()->IsShowLeagueClass(m_LeagueNo);
}

bool LeagueScene::Prepare() {
    // The rows name the signed-in player, known once the lobby has logged in; the definition the
    // league screen reads comes with the summary's close time and rank rewards.
    m_Summary.player = PlayerNo();
    m_Lobby.Peer().League().SetSummary(m_Summary);
    LeagueState& league = *LeagueManager::GetState();
    league.UpdateLeagueProgress(1);
    // 0 means that no answer has come yet. An answer of 0 is therefore stored as -1, so that the
    // wait ends on it too; only 1 counts as success.
    int32_t fetched = 0;
    league.RequestGameLeagueData([&fetched](int32_t result) { fetched = result == 0 ? -1 : result; });
    if (!m_Lobby.RunUntil([&] { return fetched != 0; }) || fetched != 1) {
        ADD_FAILURE() << "the league's definition is not fetched";
        return false;
    }
    // The lobby's own summary, which brings the day's rank and the days raced.
    int32_t summarized = 0;
    league.RequestPlayerLeagueRaceRankSummary([&summarized](int32_t result) { summarized = result == 0 ? -1 : result; });
    // Unlike the definition above, any answer will do here: the wait is only for the request to be
    // over.
    if (!m_Lobby.RunUntil([&] { return summarized != 0; })) {
        ADD_FAILURE() << "the lobby's league summary never answers";
        return false;
    }
    return true;
}

bool LeagueScene::ClickLeague() {
    // The lobby is waited for again because earlier requests may have made its sender busy. The
    // click is tried only after the wait succeeds, so Screen() is not null when it is used.
    if (!m_Lobby.RunUntil([this] { return LobbyOpened(m_Lobby); }) ||
        !LobbyScene::Click(OrvexEngine::ScriptBehaviour(m_Lobby.Screen()).gameObject(), "PanelBot/League")) {
        ADD_FAILURE() << "the league button takes no press";
        return false;
    }
    return true;
}

bool LeagueScene::WaitShown() {
    const bool shown = m_Lobby.RunUntil([this] {
        const UILeague* league = Screen();
        return league != nullptr && !league->isShowLoadingScreen && m_Lobby.Screen() == nullptr;
    });
    // On a timeout the message names the screens under the camera, which tells a screen that was
    // not loaded from one that is stuck behind its loading cover.
    if (!shown) {
        std::string loaded;
        const OrvexEngine::GameObject camera = m_Lobby.Find(LoadMenuManager::kCameraPath);
        for (int32_t child = 0; camera && child < camera.transform().childCount(); ++child)
            loaded += " " + Orvex::ManagedStringToUTF8(camera.transform().GetChild(child).gameObject().name());
        ADD_FAILURE() << "the league screen does not stand: " << (Screen() == nullptr ? "no screen" : "still loading")
                      << "; under the camera:" << loaded;
    }
    return shown;
}

UILeague* LeagueScene::Screen() const {
    const OrvexEngine::GameObject league = m_Lobby.Find("League(Clone)");
    return league ? league.GetComponent<UILeague>() : nullptr;
}

ScreenProbe LeagueScene::Probe() const {
    // Dereferences the screen without a check, so it may be called only while the league screen
    // stands, for example after WaitShown has returned true.
    return ScreenProbe(kUILeagueScreen, *Screen());
}

OrvexEngine::GameObject LeagueScene::Standing(int32_t rank, const char* part) const {
    const UILeague* league = Screen();
    // Rows are named after their rank, so "4" finds the fourth. If the screen is lacking, a null
    // object is returned, and the readers above turn it into an empty text or false.
    return league != nullptr ? PartOf(UITools::FindChild(league->goLeagueRankList, std::to_string(rank).c_str()), part)
                             : OrvexEngine::GameObject();
}

OrvexEngine::GameObject LeagueScene::TrackRankRow(int32_t rank, const char* part) const {
    const UILeague* league = Screen();
    return league != nullptr ? PartOf(UITools::FindChild(league->goTrackRankList, std::to_string(rank).c_str()), part)
                             : OrvexEngine::GameObject();
}

OrvexEngine::GameObject LeagueScene::Tile(int32_t raceNo, const char* part) const {
    const UILeague* league = Screen();
    // The tiles are named "Track" and the race number, so race 2 is found as "Track2".
    return league != nullptr ? PartOf(UITools::FindChild(league->goTrackList, ("Track" + std::to_string(raceNo)).c_str()), part)
                             : OrvexEngine::GameObject();
}

bool LeagueScene::Click(const char* path) {
    UILeague* league = Screen();
    if (league == nullptr)
        return false;
    return LobbyScene::Click(OrvexEngine::ScriptBehaviour(league).gameObject(), path);
}

bool LeagueScene::ClickTile(int32_t raceNo) {
    return LobbyScene::Click(Tile(raceNo));
}

bool LeagueScene::Tap(const OrvexEngine::GameObject& object) {
    return LobbyScene::Click(object);
}

// The players whose profiles were asked for, in the order of the requests and with repeats kept,
// so a profile asked for twice shows up twice.
std::vector<int64_t> LeagueScene::ProfilesAsked(LobbyScene& lobby) {
    std::vector<int64_t> asked;
    for (const Orvex::RankingAnswers::Request& request : lobby.Peer().Ranking().GetRequests())
        if (request.kind == Orvex::RankingAnswers::Kind::kProfile)
            asked.push_back(request.playerNo);
    return asked;
}

bool LeagueScene::RunUntilOpen() {
    // Waits for the click gate alone; WaitShown looks instead at the loading cover and at the
    // lobby being gone.
    return m_Lobby.RunUntil([this] { return Screen() != nullptr && Screen()->enableClick; });
}

} // namespace Game
