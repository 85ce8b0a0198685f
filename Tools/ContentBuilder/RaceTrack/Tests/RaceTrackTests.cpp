// Races on the content builder's track, headless through the player loop: from the race record
// through the set-up, the countdown and the laps to the display's finish.
#include "Tools/ContentBuilder/RaceTrack/Tests/RaceScene.h"
#include "Tools/ContentBuilder/RaceTrack/Tests/RaceSceneEnvironment.h"

#include "Assets/data/DataManager.h"
#include "Assets/data/DataStore.h"
#include "Assets/data/RaceData.h"
#include "Assets/data/StageManager.h"
#include "Assets/protocol/cup/game_each_race_condition_table_info.h"
#include "Assets/protocol/cup/game_race_condition_table_info.h"
#include "Assets/protocol/garage/game_car_common_info.h"
#include "Assets/protocol/garage/game_car_info.h"
#include "Assets/protocol/garage/game_car_level_stat_info.h"
#include "Assets/protocol/garage/game_car_level_stat_table_info.h"
#include "Assets/protocol/garage/game_car_table_info.h"
#include "Assets/protocol/garage/game_crew_info.h"
#include "Assets/protocol/garage/game_crew_level_stat_info.h"
#include "Assets/protocol/garage/game_crew_level_stat_table_info.h"
#include "Assets/protocol/garage/game_crew_table_info.h"
#include "Assets/protocol/garage/player_crew_info.h"
#include "Assets/protocol/garage/player_crew_set_info.h"
#include "Assets/protocol/garage/player_crew_table_info.h"
#include "Assets/ui/UISprite.h"
#include "Assets/race/car/CarBaseLogic.h"
#include "Assets/race/control/BaseGameLogic.h"
#include "Assets/race/control/CarLapCounterHandler.h"
#include "Assets/race/control/GhostSamples.h"
#include "Assets/race/control/GlobalEventController.h"
#include "Assets/race_ui/hud/GameUIHandler.h"
#include "Assets/race_ui/hud/HudScreen.h"
#include "Assets/startup/GameManager.h"
#include "Assets/startup/GameSettings.h"
#include "Assets/race/control/TaggedObjects.h"
#include "Runtime/Graphics/Texture.h"
#include "Runtime/Renderers/Renderer.h"
#include "Runtime/Particles/Legacy/ParticleEmitter.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Assets/startup/StartSoundHandler.h"
#include "Assets/protocol/league/player_league_race_rank_info.h"
#include "Assets/protocol/league/player_league_race_rank_table_info.h"
#include "Assets/protocol/vocabulary/prop.h"
#include "Assets/ui/Tests/ScreenProbe.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"
#include "Runtime/Managed/ScriptBehaviour.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/Transform.h"
#include "Runtime/Testing/ConsoleCapture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace Game {
namespace {

// Initialising this global registers the environment before main runs the tests. The pointer
// itself is not read again, hence the attribute. GoogleTest takes ownership of the environment, so
// nothing here may delete it.
[[maybe_unused]] testing::Environment* const g_Environment =
    testing::AddGlobalTestEnvironment(new RaceSceneEnvironment);

// A budget rather than an expected length: a frame is 0.02 s, so 4000 frames allow 80 s of scene
// time. A race that does not end fails its assertion instead of looping for good.
constexpr int32_t kFramesToFinish = 4000;
// Car 2 fastest, then the player, then car 3, then car 1, in degrees a frame.
const std::vector<float> kPlayerSecond = {0.9f, 0.6f, 1.0f, 0.7f};
// Index 0 is the player's car in each of these tables. Here the order is player, car 2, car 3, car
// 1, which the elimination test relies on for the order of its cuts.
const std::vector<float> kPlayerFirst = {1.0f, 0.6f, 0.9f, 0.7f};
// Car 2 and car 3 stay ahead of the player and car 1 behind, so the player takes the last of three
// places.
const std::vector<float> kPlayerThird = {0.7f, 0.6f, 1.0f, 0.9f};
// The player is slower than even car 1 (0.5 against 0.6), so three computer cars finish first, and
// an elimination race cuts the player on lap 1.
const std::vector<float> kPlayerLast = {0.5f, 0.6f, 1.0f, 0.7f};

bool Finished(RaceScene& scene) {
    return scene.FinishShown();
}

// Member is a pointer to a GameUIHandler widget, checked at compile time. The handler is static
// and null until the display is built, so the null test has to come before scene.Hud() is probed;
// a display that does not exist yet counts as not showing the widget.
template <auto Member>
bool HudShows(RaceScene& scene) {
    return BaseGameLogic::gameUIHandler != nullptr && ScreenProbe(kHudScreen, scene.Hud()).Shown<Member>();
}

// The texts a widget of the display showed, in order, each as it came into view or changed (an
// empty text is none); sampled once a frame, as Until runs the scene.
template <auto Member>
class ShownTexts {
public:
    // Holds a reference, so the recorder must not outlive its scene. Declaring it after the scene
    // in a test gives the right order of destruction.
    explicit ShownTexts(RaceScene& scene) : m_Scene(scene) {}

    // The sample is taken before done is asked, so a condition such as Has("...") already sees the
    // text of the current frame, and the scene stops on the very frame the text appeared. Tests
    // that measure time from a message depend on this.
    bool Until(const std::function<bool()>& done, int32_t frames) {
        return m_Scene.RunUntil([&] {
            Sample();
            return done();
        }, frames);
    }
    // Call it once a frame: a text that comes and goes between two samples leaves no entry. Before
    // the display exists it returns without touching the remembered state.
    void Sample() {
        if (BaseGameLogic::gameUIHandler == nullptr)
            return;
        const ScreenProbe probe(kHudScreen, m_Scene.Hud());
        // A hidden widget is read as an empty text, so whatever its label still holds is not
        // recorded.
        const bool shown = probe.Shown<Member>();
        const std::string text = shown ? probe.Text<Member>() : std::string();
        // Both halves are needed. A text shown for 100 frames is one entry because neither half
        // holds after the first frame; the same text hidden and shown again is a second entry
        // because m_Shown was false in between; a change while visible is caught by the comparison
        // with m_Last.
        if (!text.empty() && (!m_Shown || text != m_Last))
            texts.push_back(text);
        m_Shown = shown;
        m_Last = text;
    }
    bool Has(const std::string& text) const { return Count(text) > 0; }
    // Counts appearances, not frames, and compares the whole text, so a partial message does not
    // match.
    size_t Count(const std::string& text) const {
        return static_cast<size_t>(std::count(texts.begin(), texts.end(), text));
    }

    // Public so that tests can compare the complete sequence, which also proves that no other text
    // was shown in between.
    std::vector<std::string> texts;

private:
    RaceScene& m_Scene;
    // The state of the previous sample, kept apart from the texts so that the end of a showing is
    // noticed although it adds no entry.
    bool m_Shown = false;
    std::string m_Last;
};
using Messages = ShownTexts<&GameUIHandler::Message>;
using RemainingTimes = ShownTexts<&GameUIHandler::remainTimeText>;

// The placeholder keeps a missing label apart from one that is present but empty, so a comparison
// with "" cannot pass because the label was not found.
std::string TextOf(const UILabel* label) {
    return label != nullptr ? Orvex::ManagedStringToUTF8(label->text) : "(no label)";
}

// The set-up has reached the pause's readiness; the flag outlives a race, and the first frame
// clears it.
bool SetUpDone(RaceScene& scene) {
    scene.RunFrame();
    return scene.RunUntil([] { return BaseGameLogic::pauseReady; }, 500);
}

template <typename Layout>
Layout* ComponentOf(Orvex::GameObject* object) {
    // Preconditions: the object carries a script, and Layout is the layout of that script's class.
    // The casts check neither, so the caller has to name the type that matches the object it
    // passes.
    auto* script = static_cast<Orvex::ScriptBehaviour*>(
        object->QueryComponentDerivedFrom(Orvex::ScriptBehaviour::kClassID));
    return reinterpret_cast<Layout*>(script->GetInstance());
}

TEST(RaceTrack, AFourCarLeagueRaceEndsOnceWithTheFinishingOrder) {
    // The flag is static and not part of the scene. It is set before the scene is built and
    // cleared again by hand, so that later tests do not run as league races.
    GameManager::isPlayLeague = true;
    RaceScene scene(TrackRace(RaceTrack::kCars, 2));
    ASSERT_TRUE(scene.Built());
    scene.SetPaces(kPlayerSecond);
    ASSERT_TRUE(scene.RunUntil([&] { return Finished(scene); }, kFramesToFinish));
    GameManager::isPlayLeague = false;

    const RaceData& race = scene.Race();
    // The two results are inverses of each other. FinishedOrder is indexed by car and holds places
    // from 0: car 0 is at 1, car 2 at 0. The record's finishedPosition is indexed by place and
    // holds cars: car 2 first, then car 0.
    EXPECT_EQ(scene.FinishedOrder(), (std::vector<int32_t>{1, 3, 0, 2}));
    // The computer car that finished first did not end the race; the later cars keep -1.
    EXPECT_EQ(race.finishedPosition, (std::vector<int32_t>{2, 0, -1, -1}));
    // The rank counts from 1, unlike the places above, so the player at place 1 has rank 2.
    EXPECT_EQ(race.raceRank, 2);
    EXPECT_EQ(race.racedLap, 2);
    // Car 2 crossed the line before the player, so its time is the smaller one. Car 1 had not
    // finished when the race ended, and its time is still zero.
    EXPECT_GT(race.raceTime[0], race.raceTime[2]);
    EXPECT_EQ(race.raceTime[1], 0.0f);
    EXPECT_EQ(scene.LapsShown(), "2/2") << "the first lap's completion";
    // Once finished, the player's car is handed over to the computer's control, and the race can
    // no longer be paused.
    EXPECT_TRUE(scene.Controller().localCarBaseLogic->controlledByAI);
    EXPECT_FALSE(BaseGameLogic::pauseReady);
    EXPECT_EQ(race.lapMarkerTransforms.size(), static_cast<size_t>(RaceTrack::kMarkers));
    // The second place hears the completed sound only; the final lap began on the first lap.
    EXPECT_EQ(scene.Controller().State().soundsPlayed,
              (std::vector<std::string>{"finalLapSound", "raceCompletedSound"}));
    // One finish asks for one result: the frame holds one copy of each of the league's screens.
    ASSERT_TRUE(scene.RunUntil([&] { return bool(scene.Hud().resultGO); }, 200));
    const OrvexEngine::GameObject page = scene.Hud().ResultScreen("League");
    ASSERT_TRUE(page);
    EXPECT_EQ(page.transform().parent().childCount(), 3);
}

// Compared with the league race above, first place adds the won sound after the completed sound,
// and a single lap leaves out the final lap's.
TEST(RaceTrack, TheWinnerHearsTheCompletedAndTheWonSound) {
    RaceScene scene(TrackRace(RaceTrack::kCars, 1));
    scene.SetPaces(kPlayerFirst);
    ASSERT_TRUE(scene.RunUntil([&] { return Finished(scene); }, kFramesToFinish));
    EXPECT_EQ(scene.Race().raceRank, 1);
    // With one lap the final lap never begins.
    EXPECT_EQ(scene.Controller().State().soundsPlayed,
              (std::vector<std::string>{"raceCompletedSound", "raceWonSound"}));
}

TEST(RaceTrack, TheCountdownReleasesTheCarsAndStartsTheClocksHalfASecondApart) {
    struct Case {
        // The three values go into the record's team skill fields. The cases differ in the volume
        // alone, 0 against 50, which shows that a skill of volume 0 is not announced even with a
        // level and a duration.
        int32_t level, volume, duration;
        bool teamSkill;
    };
    for (const Case& c : {Case{1, 0, 5, false}, Case{1, 50, 5, true}}) {
        auto race = TrackRace(RaceTrack::kCars, 1);
        race->teamSkillLv = c.level;
        race->teamSkillVol = c.volume;
        race->teamSkillDur = c.duration;
        RaceScene scene(race);
        ASSERT_TRUE(scene.RunUntil([&] { return scene.CountdownShown(); }, 500));
        // The display's countdown starts 2 s into the countdown.
        const float started = scene.Time() - 2.0f;
        // The handler is fetched once the countdown is on display, since it belongs to the
        // controller of the running race and not to the record.
        StartSoundHandler* sound = scene.Controller().startSoundHandler;
        ASSERT_NE(sound, nullptr);
        ASSERT_TRUE(scene.RunUntil([&] { return sound->allowPlay; }, 500));
        // The exact times are checked for the plain countdown only: sound allowed at 3 s, ghost
        // clock at 6 s, race clock at 6.5 s after the start. With a team skill just the half
        // second between the two clocks is compared.
        if (!c.teamSkill) {
            EXPECT_NEAR(scene.Time() - started, 3.0f, 1e-4f);
        }
        EXPECT_EQ(std::ranges::count(scene.Controller().State().soundsPlayed, "TEAM_SKILL"), c.teamSkill ? 1 : 0)
            << c.volume;
        ASSERT_TRUE(scene.RunUntil([&] { return scene.Controller().raceStartTime > 0.0f; }, 500));
        BaseGameLogic& logic = scene.Controller();
        if (!c.teamSkill) {
            EXPECT_NEAR(logic.ghostStartTime - started, 6.0f, 1e-4f);
        }
        EXPECT_NEAR(logic.raceStartTime - logic.ghostStartTime, 0.5f, 1e-4f);
        // Each car's first lap is timed from the same moment, the start of the race clock, so grid
        // position gives no car a head start in lap time.
        EXPECT_EQ(logic.State().order.carLapStartTime, std::vector<float>(RaceTrack::kCars, logic.raceStartTime));
        EXPECT_TRUE(logic.localCarBaseLogic->ready);
        EXPECT_FALSE(BaseGameLogic::soundState);
        EXPECT_TRUE(logic.isTimeExtendedActive);
    }
}

// Three laps leave ample racing after the pause. The test takes its readings while running, pauses
// twice, lets 30 s go by and then compares: race clock and recording stand still, while the
// network times move on by the length of the pause.
TEST(RaceTrack, APauseKeepsTheRaceClockAndMovesTheNetworkBookkeeping) {
    RaceScene scene(TrackRace(RaceTrack::kCars, 3));
    scene.SetPaces(kPlayerFirst);
    ASSERT_TRUE(scene.RunUntil([&] { return scene.Controller().raceTime > 2.0f; }, 1000));
    // Resuming a race that is not paused does nothing.
    GlobalEventController::PauseGame(false);
    EXPECT_FALSE(HudShows<&GameUIHandler::goPause>(scene));
    const float raceTime = scene.Controller().raceTime;
    // These are statics that may carry a value from an earlier race, so the test compares
    // differences rather than absolute times.
    const double pausedBefore = BaseGameLogic::pausedTime;
    const double localBefore = BaseGameLogic::firstNetworkLocalTime;
    const size_t samplesBefore = scene.Controller().State().recordStream.size();
    GlobalEventController::PauseGame(true);
    // A second pause while already paused must change nothing. If it were counted as a pause of
    // its own, the difference checked after resuming would not be the plain 30 s.
    GlobalEventController::PauseGame(true);
    // 1500 frames of 0.02 s are the 30 s expected below.
    for (int frame = 0; frame < 1500; ++frame)
        scene.RunFrame();
    EXPECT_TRUE(HudShows<&GameUIHandler::goPause>(scene));
    // Compared exactly: not even one frame's step may reach the race clock during a pause, and no
    // ghost sample may be added.
    EXPECT_EQ(scene.Controller().raceTime, raceTime);
    EXPECT_EQ(scene.Controller().State().recordStream.size(), samplesBefore);
    GlobalEventController::PauseGame(false);
    // The network clock counts whole milliseconds: the pause is 30 s to within one of them.
    EXPECT_NEAR(BaseGameLogic::pausedTime - pausedBefore, 30.0, 1.001e-3);
    // The local reference time moves by the same amount as the paused time, so times measured from
    // it do not include the pause.
    EXPECT_NEAR(BaseGameLogic::firstNetworkLocalTime - localBefore, 30.0, 1.001e-3);
    EXPECT_FALSE(HudShows<&GameUIHandler::goPause>(scene));
    scene.RunFrame();
    scene.RunFrame();
    // Two frames after resuming add 2 x 0.02 s. The clock carries on from where it stood, without
    // a jump over the paused span.
    EXPECT_NEAR(scene.Controller().raceTime - raceTime, 0.04f, 1e-4f);
}

TEST(RaceTrack, TheGhostIsRecordedByModeAndASecondPastTheFinish) {
    const struct {
        RaceMode mode;
        // Two separate expectations: recorded says whether the mode writes samples at all, tail
        // whether the recording goes on for a second after the finish. Practice has the first
        // without the second.
        bool recorded;
        bool tail;
    } cases[] = {
        {RaceMode::Cup, true, true},
        {RaceMode::Practice, true, false},
        {RaceMode::ClanDefence, false, false},
        {RaceMode::TestDriving, false, false},
    };
    for (const auto& c : cases) {
        auto race = TrackRace(RaceTrack::kCars, 1);
        race->raceMode = c.mode;
        RaceScene scene(race);
        scene.SetPaces(kPlayerFirst);
        ASSERT_TRUE(scene.RunUntil([&] { return scene.Controller().raceFinished; }, kFramesToFinish))
            << static_cast<int>(c.mode);
        // 100 frames are 2 s, twice the length of the tail, so a recording that failed to stop
        // after one second would show up in the last sample.
        scene.RunFrames(100);
        BaseGameLogic& logic = scene.Controller();
        std::vector<GhostState> samples;
        EXPECT_EQ(GhostSamples::Read(logic.State().recordStream, samples), 0u);
        EXPECT_EQ(!samples.empty(), c.recorded) << static_cast<int>(c.mode);
        if (samples.empty())
            continue;
        // Ghost time runs from the release, half a second before the race clock.
        const double finish = scene.Race().raceTime[0];
        // Converts ghost time to race time by taking off the half second's lead. A last sample
        // stamped 21.49 is at 20.99 on the race clock, which fits a finish at 20 s.
        const double lastRaceClock = samples.back().timestamp - 0.5;
        if (c.tail) {
            // The last sample lies within one frame before the end of the tail. For a finish at 20
            // s it must be after 20.979 and before 21; the 0.021 is a 0.02 s frame plus rounding
            // slack.
            EXPECT_LT(lastRaceClock, finish + 1.0);
            EXPECT_GT(lastRaceClock, finish + 1.0 - 0.021);
        } else {
            // Without a tail nothing may be stamped after the finish, apart from rounding.
            EXPECT_LE(lastRaceClock, finish + 1e-4);
        }
    }
}

TEST(RaceTrack, RainNeedsTheWeatherAndARainObject) {
    const struct {
        int32_t weather;
        bool rainObject;
        bool wet;
    } cases[] = {{2, true, true}, {2, false, false}, {0, true, false}};
    for (const auto& c : cases) {
        auto race = TrackRace(RaceTrack::kCars, 1);
        race->weather = c.weather;
        RaceScene scene(race);
        if (!c.rainObject)
            scene.Track().Find("RainBox")->SetActive(false);
        // The rain object is switched off before the first frame, because the set-up run here is
        // what looks for it and chooses between the two boxes.
        ASSERT_TRUE(SetUpDone(scene));
        EXPECT_EQ(scene.Track().Find("RainOnBox")->IsSelfActive(), c.wet) << c.weather << " " << c.rainObject;
        EXPECT_EQ(scene.Track().Find("RainOffBox")->IsSelfActive(), !c.wet) << c.weather << " " << c.rainObject;
        // Counts the rain emitters found, whatever the weather: the dry third row still has one,
        // yet it does not emit.
        EXPECT_EQ(scene.Controller().rainParticleCount, c.rainObject ? 1 : 0);
        // Only a wet race starts the rain.
        const auto* rain = static_cast<Orvex::ParticleEmitter*>(
            scene.Track().Find("RainBox")->QueryComponentDerivedFrom(Orvex::ParticleEmitter::kClassID));
        ASSERT_NE(rain, nullptr);
        EXPECT_EQ(rain->GetEmit(), c.wet) << c.weather << " " << c.rainObject;
    }
}

// The sky box shows its texture in the behind view only: the rain sky when it rains, else the
// night or clear sky the scene names.
TEST(RaceTrack, TheBehindViewShowsTheSkyOfTheWeatherAndTheTopViewHidesIt) {
    // Row by row: the scene's own clear sky, its night sky, the rain sky replacing the night sky
    // that the scene names, and the top view, where a null texture means that nothing is drawn.
    const struct {
        int32_t view;
        int32_t weather;
        SkyTex sky;
        const char* texture;
    } cases[] = {{kBehindView, 1, SkyTex::sky, "sky"},
                 {kBehindView, 1, SkyTex::sky_n, "sky_n"},
                 {kBehindView, 2, SkyTex::sky_n, "sky_r"},
                 {kTopView, 2, SkyTex::sky, nullptr}};
    // Engine textures are looked up by a numeric id. Init fills it in for the shader property
    // once, before the loop, and each case reuses it.
    int32_t mainTex = Orvex::FastPropertyName::kNotInitialised;
    Orvex::FastPropertyName::Init(mainTex, "_MainTex");
    for (const auto& c : cases) {
        auto race = TrackRace(RaceTrack::kCars, 1);
        race->weather = c.weather;
        RaceScene scene(race);
        GameSettings& settings = scene.AddGameSettings();
        scene.Controller().skyTexName = static_cast<int32_t>(c.sky);
        // After the settings' own start, which reads the stored view.
        scene.RunFrame();
        settings.viewMode = c.view;
        ASSERT_TRUE(SetUpDone(scene));
        auto* renderer = static_cast<Orvex::Renderer*>(
            scene.Track().Find("sky")->QueryComponentDerivedFrom(Orvex::Renderer::kClassID));
        ASSERT_NE(renderer, nullptr);
        // The box is hidden by disabling its renderer, not by deactivating the object, so the
        // object can still be found and queried in the top view.
        EXPECT_EQ(renderer->GetEnabled(), c.texture != nullptr) << c.view << " " << c.weather;
        Orvex::Material* material =
            renderer->GetMaterialCount() > 0 ? Orvex::PPtr<Orvex::Material>::Resolve(renderer->GetMaterial(0).GetInstanceID())
                                             : nullptr;
        Orvex::Texture* texture = material != nullptr ? material->GetTexture(mainTex) : nullptr;
        // EXPECT_STREQ treats two null pointers as equal and a null as different from any string.
        // The top view row therefore also demands that the material carries no texture.
        EXPECT_STREQ(texture != nullptr ? texture->GetName() : nullptr, c.texture) << c.view << " " << c.weather;
    }
}

TEST(RaceTrack, ThePlayersThirdTutorialStageOpensTheTutorialInsteadOfTheCountdown) {
    RaceScene scene(TrackRace(RaceTrack::kCars, 1));
    // The stage comes from the player's stored data, not from the race record, so it has to be in
    // the store before the first frame runs.
    scene.AddDataManager().Store().tutorial = 3;
    ASSERT_TRUE(scene.RunUntil([&] { return HudShows<&GameUIHandler::panelTutorial>(scene); }, 500));
    // Waiting 300 frames, or 6 s, is well beyond the 2 s that the display needs to show a
    // countdown once one has begun, so a merely delayed countdown would be caught.
    EXPECT_FALSE(scene.RunUntil([&] { return scene.CountdownShown(); }, 300));
    EXPECT_FALSE(scene.Controller().ready);
}

TEST(RaceTrack, AMissionRaceShowsItsSubjectLargeForThreeSecondsThenAtTheSide) {
    using namespace brask::protocol;
    GameManager::isPlayMission = true;
    StageState& stage = *StageManager::GetState();
    // The race number is the key into the condition table set below. Both must be 2, or the
    // subject would have no condition to show.
    stage.m_raceNo = 2;
    auto conditions = game_race_condition_table_info::New();
    // Condition code 1 with the value 3. The code appears in the title as "MISSION_CODE_1" and the
    // value in the subject as "Place 3 or better".
    conditions->SetConditionTable(1, 3);
    stage.m_raceConTable = game_each_race_condition_table_info::New();
    stage.m_raceConTable->SetRaceConditionTable(2, conditions);
    auto race = TrackRace(RaceTrack::kCars, 1);
    race->raceMode = RaceMode::Normal;
    race->missionParams = {3};
    RaceScene scene(race);
    // The display's root is read from the controller on every call rather than kept, because it
    // does not exist until the scene has run for some frames. These helpers may be used only once
    // it is there.
    const auto hud = [&](const char* path) { return scene.Controller().uiIngameGO.transform().Find(path); };
    const auto active = [&](const char* path) { return hud(path).gameObject().activeSelf(); };
    const auto text = [&](const char* path) { return TextOf(hud(path).gameObject().GetComponent<UILabel>()); };

    // The order in the condition matters: the root is tested first, since active() goes through it
    // to find the panel.
    ASSERT_TRUE(scene.RunUntil([&] { return scene.Controller().uiIngameGO && active("Camera/Anchor/Panel/BG"); }, 500));
    const float shownAt = scene.Time();
    EXPECT_EQ(text("Camera/Anchor/Panel/MissionSubject/Mode"), "MISSION_CODE_1");
    EXPECT_EQ(text("Camera/Anchor/Panel/MissionSubject/Subject"), "Place 3 or better");
    EXPECT_EQ(text("Camera/Anchor/Panel/MissionSubjectLeft/Subject"), "Place 3 or better");
    EXPECT_TRUE(active("Camera/Anchor/Panel/MissionSubject"));
    EXPECT_FALSE(active("Camera/Anchor/Panel/MissionSubjectLeft"));
    // 200 frames are 4 s, a second more than the subject is meant to stay large. The time is then
    // checked to within one frame.
    ASSERT_TRUE(scene.RunUntil([&] { return active("Camera/Anchor/Panel/MissionSubjectLeft"); }, 200));
    EXPECT_NEAR(scene.Time() - shownAt, 3.0f, 0.021f);
    EXPECT_FALSE(active("Camera/Anchor/Panel/MissionSubject"));
    EXPECT_FALSE(active("Camera/Anchor/Panel/BG"));
    GameManager::isPlayMission = false;
    // The scene's end collects the manager with its state.
    StageManager::ReleaseInstance();
}

TEST(RaceTrack, AMissionRaceClearsWithinItsPlacesAndEndsOnceTheyAreTaken) {
    struct Case {
        // A reference is enough here because the tables are constants of the file and outlive the
        // cases.
        const std::vector<float>& paces;
        bool clear;
        int32_t rank;
    };
    for (const Case& c : {Case{kPlayerThird, true, 3}, Case{kPlayerLast, false, 0}}) {
        auto race = TrackRace(RaceTrack::kCars, 1);
        race->raceMode = RaceMode::Normal;
        // The parameter is the number of places that clear the mission. With 3, the player in
        // third place clears it, and the race is over for a player still driving once three others
        // are in.
        race->missionParams = {3};
        // Starts at the opposite of the expected result, so the test passes only if the race
        // itself writes the flag.
        race->missionClear = !c.clear;
        RaceScene scene(race);
        scene.SetPaces(c.paces);
        ASSERT_TRUE(scene.RunUntil([&] { return Finished(scene); }, kFramesToFinish));
        EXPECT_EQ(race->missionClear, c.clear) << c.rank;
        // Rank 0 stands for a player who did not finish, in keeping with ranks that count from 1.
        EXPECT_EQ(race->raceRank, c.rank);
        // Three cars finished in either case, the player among them or not.
        EXPECT_EQ(std::count(race->finishedPosition.begin(), race->finishedPosition.end(), -1), 1);
    }
}

TEST(RaceTrack, AnEliminationRaceCutsTheLastCarEachLapUntilOneIsLeft) {
    // Three laps for four cars: one car is cut on each lap, so the last lap leaves a single
    // survivor.
    auto race = TrackRace(RaceTrack::kCars, 3);
    race->raceMode = RaceMode::Elimination;
    RaceScene scene(race);
    scene.SetPaces(kPlayerFirst);
    ASSERT_TRUE(scene.RunUntil([&] { return scene.CountdownShown(); }, 500));
    BaseGameLogic& logic = scene.Controller();
    // One row per lap and one entry per car, with -1 for "not decided yet". Rows or entries
    // missing here would be indexed later in the race, so the full 3 by 4 size is checked before
    // any lap is complete.
    EXPECT_EQ(logic.State().cutSafePerLap, std::vector<std::vector<int32_t>>(3, std::vector<int32_t>(4, -1)));
    EXPECT_EQ(logic.numOfCutTailSurvivor, 4);
    EXPECT_EQ(logic.fastedCutLap, -1);
    Messages messages(scene);
    // The last cut wins the race.
    ASSERT_TRUE(messages.Until([&] { return messages.Has("Driver2 MIG_WAS_ELIMINATED"); }, kFramesToFinish));
    // The slowest first: car 1 on lap 1, car 3 on lap 2, car 2 on lap 3.
    EXPECT_EQ(messages.texts, (std::vector<std::string>{"Driver1 MIG_WAS_ELIMINATED", "Driver3 MIG_WAS_ELIMINATED",
                                                        "Driver2 MIG_WAS_ELIMINATED"}));
    // A cut car is taken out of the scene by deactivating it, and the display's number of players
    // goes down with it, from four to one.
    EXPECT_FALSE(scene.Car(1)->IsActive());
    EXPECT_EQ(scene.PlayersShown(), "/1");
    const float won = scene.Time();
    // The win is not recorded with the last cut but 3 s later, so the flag is awaited here instead
    // of being read at once.
    ASSERT_TRUE(scene.RunUntil([&] { return race->missionClear; }, 500));
    EXPECT_NEAR(scene.Time() - won, 3.0f, 0.021f);
}

TEST(RaceTrack, AnEliminatedPlayerLosesASecondAfterTheCut) {
    auto race = TrackRace(RaceTrack::kCars, 3);
    race->raceMode = RaceMode::Elimination;
    // Set to true beforehand, so that the loss has to clear it.
    race->missionClear = true;
    RaceScene scene(race);
    scene.SetPaces(kPlayerLast);
    Messages messages(scene);
    ASSERT_TRUE(messages.Until([&] { return messages.Has("Driver0 MIG_WAS_ELIMINATED"); }, kFramesToFinish));
    const float cut = scene.Time();
    ASSERT_TRUE(scene.RunUntil([&] { return Finished(scene); }, 500));
    // A lost race ends 1 s after the player's own cut, much sooner than the 3 s that follow a win,
    // and without waiting for the other laps.
    EXPECT_NEAR(scene.Time() - cut, 1.0f, 0.021f);
    EXPECT_FALSE(race->missionClear);
}

TEST(RaceTrack, EachLapExtendsTheTimeButTheLast) {
    auto race = TrackRace(RaceTrack::kCars, 3);
    race->raceMode = RaceMode::TimeExtend;
    // In milliseconds: the time at the start, then the bonus for each completed lap but the last.
    // That gives 30 s, and 5 s more after lap 1 and after lap 2.
    race->missionParams = {30000, 5000, 5000};
    RaceScene scene(race);
    scene.SetPaces(kPlayerFirst);
    Messages messages(scene);
    RemainingTimes times(scene);
    // Two widgets are recorded here, so both are sampled by hand in one run of the scene. Using
    // Until on one of them would leave the other without samples.
    ASSERT_TRUE(scene.RunUntil([&] {
        messages.Sample();
        times.Sample();
        return Finished(scene);
    }, kFramesToFinish));
    ASSERT_FALSE(times.texts.empty());
    EXPECT_EQ(times.texts.front(), " 00:30:00");
    // Two notices for three laps: completing the last lap ends the race and brings no more time.
    EXPECT_EQ(messages.Count("MIG_TIME_EXTENDED5MIG_SEC"), 2u);
    EXPECT_FALSE(scene.Controller().isTimeExtendedActive);
    EXPECT_FALSE(HudShows<&GameUIHandler::remainTimeText>(scene)) << "hidden at the finish";
    // 40 s in all, less the race's time up to the finish.
    EXPECT_NEAR(scene.Controller().remainExtendedTime, 40.0f - race->raceTime[0], 0.05f);
}

TEST(RaceTrack, ABonusReArmsTheWarningsFromItsNewTime) {
    auto race = TrackRace(RaceTrack::kCars, 3);
    race->raceMode = RaceMode::TimeExtend;
    // The 90 s keep the clock far from its warnings while the race starts. The bonuses are 5 s for
    // lap 1 and 1 s for lap 2, which the cases below build on.
    race->missionParams = {90000, 5000, 1000};
    RaceScene scene(race);
    RemainingTimes times(scene);
    ASSERT_TRUE(times.Until([&] { return scene.Controller().isTimeExtendedActive; }, 1000));
    ASSERT_FALSE(times.texts.empty());
    EXPECT_EQ(times.texts.front(), " 01:30:00");
    BaseGameLogic& logic = scene.Controller();
    struct Case {
        // The time left just before the lap is completed. It is written straight into the
        // controller, so no lap has to be driven for a case.
        float before;
        int32_t lap;
        timeExtendedWarningType armed;
    };
    // The bonus is added first and the warning chosen from the sum: 2 + 5 = 7 arms w5, 6 + 5 = 11
    // arms w10, 3 + 1 = 4 arms w3, 1 + 1 = 2 arms w1, and 0.4 + 1 = 1.4 arms none.
    for (const Case& c : {Case{2.0f, 1, timeExtendedWarningType::w5}, Case{6.0f, 1, timeExtendedWarningType::w10},
                          Case{3.0f, 2, timeExtendedWarningType::w3}, Case{1.0f, 2, timeExtendedWarningType::w1},
                          Case{0.4f, 2, timeExtendedWarningType::None}}) {
        logic.remainExtendedTime = c.before;
        logic.TimeExtendLapComplete(c.lap);
        EXPECT_EQ(logic.timeExtendedWarning, static_cast<int32_t>(c.armed)) << c.before;
    }
    // The first extension's notice holds the message line; the later ones wait behind it.
    Messages messages(scene);
    // The condition never holds, so this simply runs and samples a single frame. That is enough to
    // see which of the five notices came up first.
    messages.Until([] { return false; }, 1);
    EXPECT_EQ(messages.texts, std::vector<std::string>{"MIG_TIME_EXTENDED5MIG_SEC"});
}

TEST(RaceTrack, RunningOutOfTimeWarnsThenFailsTheRace) {
    auto race = TrackRace(RaceTrack::kCars, 3);
    race->raceMode = RaceMode::Reverse;
    // Only 3 s, far too little for three laps, so the race is bound to end by running out of time.
    // The clear flag again starts at the wrong value to prove that it is written.
    race->missionParams = {3000};
    race->missionClear = true;
    RaceScene scene(race);
    Messages messages(scene);
    ASSERT_TRUE(messages.Until([&] { return Finished(scene); }, kFramesToFinish));
    EXPECT_FALSE(race->missionClear);
    // From 3 s the untouched warnings come one a step, "10", "5" and "4" at once; a warning may be
    // passed over, so "10 s left" holds the line its 2 s and the rest while it shows are dropped.
    EXPECT_EQ(messages.texts, (std::vector<std::string>{"10 s left", "MIG_FAIL_TO_TIME_EXTEND"}));
}

TEST(RaceTrack, OnlyTheCarsTheRaceHoldsAreSpawnedOnEachTrack) {
    // The negative number and the repeated size of the field show that the track number has no
    // influence on which cars appear.
    for (const int32_t track : {0, 1, 2, -3, 3, 4}) {
        // Two cars instead of the usual four, so "Car1" is the last one that may exist and "Car2"
        // the first that may not.
        auto race = TrackRace(2, 1);
        race->trackNo = track;
        RaceScene scene(race);
        ASSERT_TRUE(scene.RunUntil([&] { return BaseGameLogic::gameUIHandler != nullptr; }, 10)) << track;
        // Only the cars the race holds are spawned.
        scene.RunFrames(2);
        EXPECT_TRUE(OrvexEngine::GameObject::Find("Car1"));
        EXPECT_FALSE(OrvexEngine::GameObject::Find("Car2"));
    }
}

TEST(RaceTrack, ARecordTheRaceCannotBeBuiltFromIsLoggedAndNoRaceIsSetUp) {
    struct Case {
        const char* fault;
        // Plain function pointers suffice because the faults capture nothing. Each breaks a single
        // rule of a record that is otherwise valid, so the logged reason can only come from that
        // rule.
        void (*spoil)(RaceData&);
    };
    const Case cases[] = {
        {"car 1 on grid slot 9", [](RaceData& race) { race.startPosition[1] = 9; }},
        {"no mission parameters", [](RaceData& race) { race.raceMode = RaceMode::Boss; }},
        {"no record for each of its cars", [](RaceData& race) { race.raceCarData.pop_back(); }},
        {"per-car tables shorter than its 4 cars", [](RaceData& race) { race.finishedPosition.resize(2); }},
    };
    for (const Case& c : cases) {
        auto race = TrackRace(RaceTrack::kCars, 1);
        c.spoil(*race);
        // The capture has to be in place before the scene is made, or a line logged while the
        // scene is being built would be missed.
        const Orvex::ConsoleCapture console;
        RaceScene scene(race);
        scene.RunFrames(5);
        // No display is created for a rejected record. Five frames have run by then, so this also
        // shows that the player loop carries on without a race.
        EXPECT_EQ(BaseGameLogic::gameUIHandler, nullptr) << c.fault;
        EXPECT_NE(console.GetText().find(std::string("The race cannot be set up: ") + c.fault), std::string::npos)
            << console.GetText();
    }
}

TEST(RaceTrack, AnAutoAcceleratorsPushIsHandedToTheCar) {
    RaceScene scene(TrackRace(RaceTrack::kCars, 1));
    ASSERT_TRUE(SetUpDone(scene));
    Orvex::GameObject* car = scene.Car(1);
    // The lap counter sits on the car's first child while the driving logic sits on the car
    // itself. The push is given to the one and must arrive at the other.
    auto* counter = ComponentOf<CarLapCounterHandler>(
        car->GetTransformComponent()->GetChild(0)->GetGameObject());
    counter->hitAutoAcceleratorTrigger(3.5f, 1.25f, OrvexEngine::Vector3{0, 0, 1});
    const CarBaseLogic* logic = ComponentOf<CarBaseLogic>(car);
    // 3.5 and 1.25 have exact binary forms, so the values can be compared for equality after the
    // hand-over.
    EXPECT_EQ(logic->accel, 3.5f);
    EXPECT_EQ(logic->accelRemainTime, 1.25f);
    EXPECT_EQ(logic->direction.z, 1.0f);
}

TEST(RaceTrack, HitsOfAMarkerWithoutAPlaceOnTheLapAreIgnored) {
    RaceScene scene(TrackRace(RaceTrack::kCars, 1));
    // Waits until the race is running, so that the hits are turned down for their marker number
    // and not because the cars are still held on the grid.
    ASSERT_TRUE(scene.RunUntil([&] { return scene.Controller().ready; }, 1000));
    auto* counter = ComponentOf<CarLapCounterHandler>(
        scene.Car(0)->GetTransformComponent()->GetChild(0)->GetGameObject());
    const int32_t before = counter->lastMarkerPassed_com;
    const std::string laps = scene.LapsShown();
    const std::string place = scene.PlaceShown();
    // Markers run from 0 to kMarkers - 1. The values probe just below the range, just above it and
    // far outside; none may move the last marker, the lap or the place.
    for (int32_t marker : {-1, RaceTrack::kMarkers, 99})
        counter->hitTrigger(marker);
    EXPECT_EQ(counter->lastMarkerPassed_com, before);
    EXPECT_EQ(scene.LapsShown(), laps);
    EXPECT_EQ(scene.PlaceShown(), place);
}

// A league record of recorded race times, each under its own player number.
std::shared_ptr<brask::protocol::player_league_race_rank_table_info> LeagueRanking(
    std::initializer_list<int32_t> raceTimes) {
    auto table = brask::protocol::player_league_race_rank_table_info::New();
    // Serves as the row's key and as the base of the player number: the first row has key 0 and
    // player 100, the next key 1 and player 101. Distinct numbers keep the rows from being taken
    // for one player.
    int16_t key = 0;
    for (int32_t raceTime : raceTimes) {
        auto row = brask::protocol::player_league_race_rank_info::New();
        row->SetPropTable(brask::prop::race_time, raceTime);
        row->SetPropTable(brask::prop::player_no_low, key + 100);
        table->SetLeagueRaceRankTable(key++, row);
    }
    return table;
}

struct BoardRace {
    explicit BoardRace(std::initializer_list<int32_t> raceTimes) {
        GameManager::isPlayLeague = true;
        auto race = TrackRace(RaceTrack::kCars, 2);
        // The times are totals for the whole race in milliseconds. With the two laps set above,
        // 10000 becomes a pace of 5 s a lap. The table goes into the record before the scene is
        // built from it.
        race->leagueRaceRankTable = LeagueRanking(raceTimes);
        scene = std::make_unique<RaceScene>(race);
        scene->SetPaces(kPlayerSecond);
    }
    // Clears the league flag even when an assertion leaves the test early.
    ~BoardRace() { GameManager::isPlayLeague = false; }
    // Runs to the player's next lap and past the board's end-of-frame wait.
    bool RunToLap(int32_t lap) {
        // The lap count is compared with >= so that a lap already completed counts as reached, and
        // asking for lap 2 after lap 1 simply carries on in the same race.
        const bool reached = scene->RunUntil([&] { return scene->Race().racedLap >= lap; }, kFramesToFinish);
        scene->RunFrames(2);
        return reached;
    }
    // Held by pointer because the scene can be made only after the flag and the record have been
    // prepared in the constructor's body.
    std::unique_ptr<RaceScene> scene;
};

TEST(RaceTrack, TheLapTimeBoardRanksThePlayerAmongTheRecordedPacesEachLap) {
    // 5 s and 15 s a lap; the empty time has no pace. The player laps in about 12 s.
    BoardRace board({10000, 3600000, 30000});
    BaseGameLogic& logic = board.scene->Controller();
    ASSERT_TRUE(SetUpDone(*board.scene));
    // Three recorded times but two paces: the one without a valid time is dropped during set-up,
    // before the first lap is ranked.
    ASSERT_EQ(logic.State().avgLapTimeList.size(), 2u);
    ASSERT_NE(logic.labelRemainTimeText, nullptr);
    // The board is hidden by a scale of zero while its object stays active, so visibility has to
    // be read from the scale.
    EXPECT_EQ(logic.trLapRank.localScale().x, 0.0f);

    const struct {
        int32_t lap;
        const char* ahead;
        const char* behind;
    } laps[] = {{1, "00:05.000", "00:15.000"}, {2, "00:10.000", "00:30.000"}};
    for (const auto& lap : laps) {
        ASSERT_TRUE(board.RunToLap(lap.lap));
        EXPECT_EQ(logic.trLapRank.localScale().x, 1.0f);
        EXPECT_TRUE(logic.trLapRank.Find("3").gameObject().activeSelf());
        EXPECT_EQ(TextOf(logic.label1Rank), "#1");
        EXPECT_EQ(TextOf(logic.label1LapTime), lap.ahead);
        // The player's own row carries the caption instead of a number. It stands between the two
        // opponents, whose numbers count only the recorded paces and not the player.
        EXPECT_EQ(TextOf(logic.label2Rank), "MIG_LAP_CURRENT_RANK");
        EXPECT_EQ(TextOf(logic.label3Rank), "#2");
        EXPECT_EQ(TextOf(logic.label3LapTime), lap.behind);
        // Opponents are drawn in grey, 150 of 255, and the player's row at full brightness.
        EXPECT_EQ(logic.label1Rank->color.r, 150.0f / 255.0f);
        EXPECT_EQ(logic.label2LapTime->color.r, 1.0f);
        // Compared with the faster pace ahead: the player is behind it by a positive span.
        const std::string line = TextOf(logic.labelRemainTimeText);
        // rfind with position 0 tests for a prefix. The exact seconds depend on the run, so the
        // text is checked by its fixed beginning and, on the next line, by its total length.
        EXPECT_EQ(line.rfind("[FF0000]VS[-] #1 [FFAF00]+00:00:", 0), 0u) << line;
        EXPECT_EQ(line.size(), std::string("[FF0000]VS[-] #1 [FFAF00]+00:00:00.000[-]").size()) << line;
    }
}

TEST(RaceTrack, ALapTimeBoardWithOneOpponentHidesItsThirdRow) {
    // 60 s over two laps is a pace of 30 s, slower than the player, who therefore takes the first
    // row and leaves the second to the opponent.
    BoardRace board({60000});
    ASSERT_TRUE(board.RunToLap(1));
    BaseGameLogic& logic = board.scene->Controller();
    EXPECT_FALSE(logic.trLapRank.Find("3").gameObject().activeSelf());
    EXPECT_EQ(TextOf(logic.label1Rank), "MIG_LAP_CURRENT_RANK");
    EXPECT_EQ(TextOf(logic.label2LapTime), "00:30.000");
    // Leading: compared with the pace behind, by a negative span.
    EXPECT_EQ(TextOf(logic.labelRemainTimeText).rfind("[FF0000]VS[-] #1 [FFAF00]-00:00:", 0), 0u);
}

TEST(RaceTrack, WithoutARecordedTimeTheLapTimeBoardStaysHidden) {
    // Neither a zero nor two hours counts as a recorded time, so the list of paces stays empty and
    // completing a lap does not bring up the board.
    BoardRace board({0, 7200000});
    ASSERT_TRUE(board.RunToLap(1));
    BaseGameLogic& logic = board.scene->Controller();
    EXPECT_TRUE(logic.State().avgLapTimeList.empty());
    EXPECT_EQ(logic.trLapRank.localScale().x, 0.0f);
    EXPECT_EQ(TextOf(logic.label1Rank), "");
}

using Properties = std::initializer_list<std::pair<int16_t, int32_t>>;

// Record is one of the protocol's property records. Keys not listed are left as New() made them,
// so each test states just the values it depends on.
template <typename Record>
std::shared_ptr<Record> WithProperties(Properties properties) {
    auto record = Record::New();
    for (const auto& [key, value] : properties)
        record->SetPropTable(key, value);
    return record;
}

constexpr int16_t kCar = 1205;
constexpr int16_t kDriver = 11203;
constexpr int16_t kMechanic = 21502;

// The player's car 1205 at level 3, with a grade 2 driver at level 4 and a grade 5 mechanic at
// level 2 in the crew; `tabled` members are in the game's crew table.
struct CrewRace {
    // crewSet names the members on duty, tabled those the game's own tables know. Keeping the two
    // apart lets a test put a driver in the crew whom the game tables lack.
    explicit CrewRace(Properties crewSet, std::initializer_list<int16_t> tabled = {kDriver, kMechanic}) {
        using namespace brask::protocol;
        using brask::prop;
        auto race = TrackRace(RaceTrack::kCars, 1);
        race->carNo = kCar;
        race->carLv = 3;
        scene = std::make_unique<RaceScene>(race);
        scene->SetPaces(kPlayerFirst);
        DataStore& store = scene->AddDataManager().Store();

        auto car = WithProperties<game_car_info>({{prop::nitro_pow, 129}, {prop::nitro_charge, 3}});
        auto carLevels = game_car_level_stat_table_info::New();
        // The level used as key must equal the record's carLv of 3, since the car's values are
        // looked up by it. The same holds for the members' levels 4 and 2 below.
        carLevels->SetLevelStatTable(3, WithProperties<game_car_level_stat_info>({{prop::speed3, 1200},
                                                                               {prop::accel1, 7},
                                                                               {prop::accel2, 8},
                                                                               {prop::accel3, 9},
                                                                               {prop::nitro, 3}}));
        car->SetLevelStatTableInfo(carLevels);
        store.carTableDic = game_car_table_info::New();
        store.carTableDic->SetCarTable(kCar, car);
        // The nitro speed comes from the record common to the cars, while the nitro volume comes
        // from the level table and its power and charge from the car's own record.
        store.carCommonInfo = WithProperties<game_car_common_info>({{prop::nitro_speed, 55}});

        store.playerCrewSetInfo = WithProperties<player_crew_set_info>(crewSet);
        store.playerCrewTableInfo = player_crew_table_info::New();
        store.playerCrewTableInfo->SetCrewTable(kDriver, WithProperties<player_crew_info>({{prop::crew_lv, 4}}));
        store.playerCrewTableInfo->SetCrewTable(kMechanic, WithProperties<player_crew_info>({{prop::crew_lv, 2}}));

        // Builds a member whose level table has one single entry, so looking it up at another
        // level finds nothing.
        const auto member = [](int16_t level, Properties stats) {
            auto info = game_crew_info::New();
            auto levels = game_crew_level_stat_table_info::New();
            levels->SetLevelStatTable(level, WithProperties<game_crew_level_stat_info>(stats));
            info->SetLevelStatTableInfo(levels);
            return info;
        };
        store.gameCrewInfo = game_crew_table_info::New();
        for (int16_t crewNo : tabled) {
            if (crewNo == kDriver)
                store.gameCrewInfo->SetCrewTable(kDriver, member(4, {{prop::speed3, 1000},
                                                                     {prop::accel1, 25},
                                                                     {prop::accel2, 20},
                                                                     {prop::accel3, 26}}));
            if (crewNo == kMechanic)
                store.gameCrewInfo->SetCrewTable(kMechanic, member(2, {{prop::nitro, 4},
                                                                       {prop::nitro_pow, 125},
                                                                       {prop::nitro_charge, 150},
                                                                       {prop::nitro_speed, 1000}}));
        }
    }

    // The transform is tested before its object is touched, so a race that has no panel reads the
    // same as one whose panel is hidden.
    bool PanelUp() const {
        const OrvexEngine::Transform panel = scene->Controller().trCrewBonus;
        return panel && panel.gameObject().activeSelf();
    }
    // Three outcomes stay apart: "(none)" for a path that does not exist, "(no label)" for an
    // object without a label, and the text itself, which may be empty. The panel must exist.
    std::string Label(const char* path) const {
        const OrvexEngine::Transform found = scene->Controller().trCrewBonus.Find(path);
        return found ? TextOf(found.gameObject().GetComponent<UILabel>()) : "(none)";
    }
    bool Active(const char* path) const {
        const OrvexEngine::Transform found = scene->Controller().trCrewBonus.Find(path);
        return found && found.gameObject().activeSelf();
    }
    // Read from the list of sounds played, so it stays true after the panel has gone. The first
    // frame on which it holds marks the moment the panel appeared.
    bool Shown() const { return std::ranges::count(scene->Controller().State().soundsPlayed, "CREW_STAT") > 0; }
    bool Counting() const { return scene->CountdownShown(); }

    std::unique_ptr<RaceScene> scene;
};

// An initializer_list only refers to its elements; at namespace scope the array behind it lasts
// for the whole program, so the list can be handed to several races.
constexpr std::initializer_list<std::pair<int16_t, int32_t>> kFullCrew = {{brask::prop::driver_no, kDriver},
                                                                       {brask::prop::mechanic_no, kMechanic}};

TEST(RaceTrack, TheCrewBonusShowsTheCarsValuesWithTheCrewsBonusesBeforeTheCountdown) {
    CrewRace race(kFullCrew);
    ASSERT_TRUE(race.scene->RunUntil([&] { return race.Shown(); }, 500));
    const float shownAt = race.scene->Time();
    // The car's 1200 shows as 100 and the driver's 1000 as 83, each a twelfth in whole numbers.
    // The driver's acceleration bonuses show as tenths: 25 gives 2.5, and 20 gives 2 without a
    // trailing zero.
    EXPECT_EQ(race.Label("Driver/Speed/Value"), "100[e1ae2e]+83[-]");
    EXPECT_EQ(race.Label("Driver/Accel1/Value"), "7[e1ae2e]+2.5[-]");
    EXPECT_EQ(race.Label("Driver/Accel2/Value"), "8[e1ae2e]+2[-]");
    EXPECT_EQ(race.Label("Driver/Accel3/Value"), "9[e1ae2e]+2.6[-]");
    EXPECT_EQ(race.Label("Driver/Label_lv"), "4");
    EXPECT_EQ(race.Label("Driver/Name"), "CREW_NAME_11203");
    // Each nitro value has its own scale. Volume is shown as stored. Power 129 becomes 12, cut
    // rather than rounded, while its bonus 125 becomes 1.3. Charge 3 becomes 30 with 150 as 1.5,
    // and speed 55 becomes 5 with 1000 as 10.
    EXPECT_EQ(race.Label("Mechanic/NitroVol/Value"), "3[e1ae2e]+4[-]");
    EXPECT_EQ(race.Label("Mechanic/NitroPower/Value"), "12[e1ae2e]+1.3[-]");
    EXPECT_EQ(race.Label("Mechanic/NitroCharge/Value"), "30[e1ae2e]+1.5[-]");
    EXPECT_EQ(race.Label("Mechanic/NitroSpeed/Value"), "5[e1ae2e]+10[-]");
    EXPECT_EQ(race.Label("Mechanic/Label_lv"), "2");
    const OrvexEngine::Transform panel = race.scene->Controller().trCrewBonus;
    // The sprite's number is one less than the grade: the grade 2 driver has popup_c1, the grade 5
    // mechanic popup_c4.
    EXPECT_EQ(Orvex::ManagedStringToUTF8(panel.Find("Driver/Texture/Grade").gameObject().GetComponent<UISprite>()->spriteName),
              "popup_c1");
    EXPECT_EQ(Orvex::ManagedStringToUTF8(panel.Find("Mechanic/Texture/Grade").gameObject().GetComponent<UISprite>()->spriteName),
              "popup_c4");
    EXPECT_TRUE(race.Active("Mechanic"));
    EXPECT_FALSE(race.Active("NoMechanic"));
    EXPECT_FALSE(race.Active("SkipBG"));

    // The skip area comes with the end of the 0.5 s slide-in; the panel goes at the first check
    // after 4.5 s, and only then does the countdown begin.
    ASSERT_TRUE(race.scene->RunUntil([&] { return race.Active("SkipBG"); }, 100));
    EXPECT_NEAR(race.scene->Time() - shownAt, 0.5f, 0.03f);
    ASSERT_TRUE(race.scene->RunUntil([&] { return !race.PanelUp(); }, 400));
    EXPECT_FALSE(race.Counting());
    const float hiddenAfter = race.scene->Time() - shownAt;
    EXPECT_GT(hiddenAfter, 4.5f);
    // The upper bound is 4.5 s plus the 0.1 s between two checks plus a frame of 0.02 s.
    EXPECT_LE(hiddenAfter, 4.62f);
    // The display's countdown shows 2 s into the countdown.
    const float hiddenAt = race.scene->Time();
    ASSERT_TRUE(race.scene->RunUntil([&] { return race.Counting(); }, 200));
    EXPECT_NEAR(race.scene->Time() - hiddenAt, 2.0f, 0.05f);
}

TEST(RaceTrack, ASkippedCrewBonusGoesAtTheNextCheck) {
    CrewRace race(kFullCrew);
    ASSERT_TRUE(race.scene->RunUntil([&] { return race.Shown(); }, 500));
    // Five frames are 0.1 s, so the skip arrives while the panel is still sliding in and must take
    // effect all the same.
    race.scene->RunFrames(5);
    race.scene->Controller().OnCrewSkip();
    const float skippedAt = race.scene->Time();
    // The limit of 20 frames, or 0.4 s, lies far below the panel's normal 4.5 s, so only the skip
    // can satisfy it.
    ASSERT_TRUE(race.scene->RunUntil([&] { return !race.PanelUp(); }, 20));
    EXPECT_LE(race.scene->Time() - skippedAt, 0.1f + 0.021f);
}

TEST(RaceTrack, WithoutACrewTheBonusPanelIsHiddenAtOnce) {
    // The set names a driver whom the player's crew table does not hold, and no mechanic at all,
    // so no member is left to show.
    CrewRace race({{brask::prop::driver_no, 11999}});
    ASSERT_TRUE(race.scene->RunUntil([&] { return race.Counting(); }, 500));
    EXPECT_FALSE(race.Shown());
    // The panel exists here but is inactive. This differs from a stat test race, where the
    // controller has no panel at all.
    ASSERT_TRUE(race.scene->Controller().trCrewBonus);
    EXPECT_FALSE(race.PanelUp());
}

TEST(RaceTrack, ACrewMemberTheGameTablesLackIsSkippedWithALine) {
    Orvex::ConsoleCapture console;
    // The player owns the driver at level 4, but the game's table is filled with the mechanic
    // alone, so the lookup fails for one member while the other is complete.
    CrewRace race(kFullCrew, {kMechanic});
    ASSERT_TRUE(race.scene->RunUntil([&] { return race.Shown(); }, 500));
    EXPECT_NE(console.GetText().find("The crew bonus skips crew member 11203 at level 4: the game's crew tables lack it"),
              std::string::npos);
    // The driver block keeps the scene's content; the mechanic's is filled.
    EXPECT_EQ(race.Label("Driver/Speed/Value"), "");
    EXPECT_EQ(race.Label("Mechanic/NitroVol/Value"), "3[e1ae2e]+4[-]");
    // A skipped member must not hold up the race: the countdown still follows once the panel has
    // gone.
    EXPECT_TRUE(race.scene->RunUntil([&] { return race.Counting(); }, 400));
}

TEST(RaceTrack, AStatTestRaceHasNoCrewBonus) {
    CrewRace race(kFullCrew);
    // Changing the mode after the scene is made still works because no frame has run yet, and the
    // set-up reads it from the same record.
    race.scene->Race().raceMode = RaceMode::StatTest;
    ASSERT_TRUE(race.scene->RunUntil([&] { return race.Counting(); }, 500));
    EXPECT_FALSE(race.Shown());
    EXPECT_FALSE(race.scene->Controller().trCrewBonus);
}

} // namespace
} // namespace Game
