// The track's display in a running race: the race fills its read-outs, lights and mini-map, and
// the finish tears the controls and the mini-map down and asks for the result.
#include "Tools/ContentBuilder/RaceTrack/Tests/RaceScene.h"

#include "Assets/data/RaceData.h"
#include "Assets/garage_data/CarDetailInfoScrollItemTrigger.h"
#include "Assets/kit/ScreenCheck.h"
#include "Assets/race/control/BaseGameLogic.h"
#include "Assets/race_ui/hud/GameUIHandler.h"
#include "Assets/race_ui/hud/HudScreen.h"
#include "Assets/race_ui/hud/RaceCountdownScreen.h"
#include "Assets/race_ui/hud/UIUserInputs.h"
#include "Assets/startup/GameManager.h"
#include "Assets/startup/GameSettings.h"
#include "Assets/ui/UIGlyphSource.h"
#include "Assets/ui/UIPanel.h"
#include "Assets/ui/Tests/GridGlyphSource.h"
#include "Assets/ui/Tests/ScreenProbe.h"
#include "OrvexEngine/Api/Application.h"
#include "OrvexEngine/Api/QualitySettings.h"
#include "OrvexEngine/Api/Transform.h"
#include "Platform/ManagedRuntime/ManagedArray.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"
#include "Runtime/ObjectModel/Managers/TagManager.h"
#include "Runtime/Testing/ConsoleCapture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Game::TrackHudTests {
namespace {

std::string TextOf(const UILabel* label) {
    return label != nullptr && label->text != nullptr ? Orvex::ManagedStringToUTF8(label->text) : "(none)";
}

int32_t MarkersShown(const UIMiniMapHandler& map) {
    int32_t shown = 0;
    for (const OrvexEngine::GameObject& marker : *map.marker)
        shown += marker.activeSelf() ? 1 : 0;
    return shown;
}

// The built display holds every widget its description and its countdown's name; a widget taken out
// of it is named with the screen.
TEST(RaceTrackHud, TheBuiltDisplayHoldsEveryDescribedWidget) {
    const Orvex::ConsoleCapture console;
    RaceScene scene(TrackRace(RaceTrack::kCars, 1));
    ASSERT_TRUE(scene.Built());
    ASSERT_TRUE(scene.RunUntil([&] { return scene.CountdownShown(); }, 500));
    GameUIHandler& hud = scene.Hud();
    EXPECT_EQ(CheckScreen(kHudScreen, hud), std::vector<std::string>{});
    EXPECT_EQ(CheckScreen(kRaceCountdownScreen, *hud.script_uiRaceCountdownHandler), std::vector<std::string>{});
    EXPECT_EQ(console.GetText().find("Hud/HUD_UI"), std::string::npos) << "the start's check found nothing";

    OrvexEngine::Object::DestroyImmediate(hud.ui_object_LapCounter);
    EXPECT_EQ(CheckScreen(kHudScreen, hud),
              std::vector<std::string>{"Hud/HUD_UI: no object at Camera/Anchor/Panel/LapCounter"});
}

TEST(RaceTrackHud, TheRaceFillsTheDisplayAndItsFinishClearsTheControlsAndAsksForTheResult) {
    RaceScene scene(TrackRace(RaceTrack::kCars, 1));
    ASSERT_TRUE(scene.Built());
    scene.SetPaces({1.0f, 0.6f, 0.9f, 0.7f});
    ASSERT_TRUE(scene.RunUntil([] { return BaseGameLogic::gameUIHandler != nullptr; }, 100));
    GameUIHandler& hud = *BaseGameLogic::gameUIHandler;
    EXPECT_NE(OrvexEngine::ScriptBehaviour(&hud).gameObject().GetComponent<UIPanel>(), nullptr)
        << "a panel draws the display's widgets";
    ASSERT_TRUE(scene.RunUntil([&] { return scene.CountdownShown(); }, 500));
    EXPECT_EQ(TextOf(hud.TotalPos), "/4");
    EXPECT_EQ(TextOf(hud.ui_object_LapCounter.GetComponent<UILabel>()), "1/1");
    UIRaceCountdownHandler& lights = *hud.script_uiRaceCountdownHandler;
    EXPECT_EQ(lights.currentCount, 4);
    EXPECT_TRUE(lights.displayRaceCountdownLightsGO.activeSelf());
    EXPECT_EQ(MarkersShown(*hud.script_uiMiniMapHandler), 4);
    scene.RunFrames(60);
    EXPECT_EQ(lights.currentCount, 3);
    EXPECT_TRUE(lights.displayRaceCountdown3GO.activeSelf());

    ASSERT_TRUE(scene.RunUntil([&] { return hud.raceIsFinished; }, 4000));
    EXPECT_EQ(TextOf(hud.CurrentPos), "1");
    scene.RunFrame();
    const int32_t milliseconds = static_cast<int32_t>(scene.Race().raceTime[0] * 1000.0f);
    EXPECT_EQ(TextOf(hud.labelRaceTime).substr(0, 5),
              (milliseconds / 60000 < 10 ? "0" : "") + std::to_string(milliseconds / 60000) + ":" +
                  (milliseconds / 1000 % 60 < 10 ? "0" : "") + std::to_string(milliseconds / 1000 % 60));
    // The result's request makes the result frame.
    ASSERT_TRUE(scene.RunUntil([&] { return bool(hud.resultGO); }, 200));
    EXPECT_FALSE(hud.ui_object_Inputs);
    EXPECT_FALSE(hud.ui_object_MiniMap);
    EXPECT_FALSE(hud.ui_object_RaceCountdown);
}

// A mission race ends on the prefab's rank panel, a row for each of the four cars by its place,
// before any result is asked for; its next button, once shown, asks for it.
TEST(RaceTrackHud, AMissionRaceEndsOnTheRankPanelWhoseNextButtonAsksForTheResult) {
    GameManager::isPlayMission = true;
    RaceScene scene(TrackRace(RaceTrack::kCars, 1));
    ASSERT_TRUE(scene.Built());
    scene.SetPaces({1.0f, 0.6f, 0.9f, 0.7f});
    ASSERT_TRUE(scene.RunUntil([] { return BaseGameLogic::gameUIHandler != nullptr; }, 100));
    GameUIHandler& hud = *BaseGameLogic::gameUIHandler;
    const bool shown = scene.RunUntil([&] { return hud.goMissionRank.activeSelf(); }, 5000);
    GameManager::isPlayMission = false;
    ASSERT_TRUE(shown);
    EXPECT_FALSE(hud.resultGO) << "no result asked";
    const OrvexEngine::Transform list = hud.goMissionRankList.transform();
    const auto name = [&](int32_t row) {
        return TextOf(list.Find(std::to_string(row) + "/Label_name").gameObject().GetComponent<UILabel>());
    };
    const int32_t* places = hud.currentCarToRank->begin();
    for (int32_t car = 0; car < 4; ++car)
        EXPECT_EQ(name(places[car] + 1), scene.Race().raceCarData[car]->userName) << car;
    EXPECT_EQ(name(5), "");
    EXPECT_TRUE(list.Find(std::to_string(places[0] + 1) + "/Sprite_name_on").gameObject().activeSelf());
    const auto* trigger = list.Find("1").gameObject().GetComponent<CarDetailInfoScrollItemTrigger>();
    ASSERT_NE(trigger, nullptr);
    EXPECT_EQ(trigger->carNo, 0) << "no car until its picture has arrived";
    const ScreenProbe probe(kHudScreen, hud);
    EXPECT_FALSE(probe.PartShown("Camera/Anchor/MissionRank/NextButton"));

    // Once grown in, the panel stands at its full size round its rows and shows its next button,
    // whose press asks for the result.
    ASSERT_TRUE(scene.RunUntil([&] { return probe.PartShown("Camera/Anchor/MissionRank/NextButton"); }, 120));
    const OrvexEngine::Vector3 grown = hud.goMissionRank.transform().Find("Form").localScale();
    EXPECT_EQ(grown.x, 1.0f);
    EXPECT_EQ(grown.y, 1.0f);
    EXPECT_EQ(TextOf(list.Find("1/Label_rank/Label_th").gameObject().GetComponent<UILabel>()), "st");
    {
        UITests::GridGlyphSource glyphs;
        UIGlyphSource::Install(&glyphs);
        const OrvexEngine::Transform label = hud.goMissionRank.transform().Find("NextButton/Label");
        UILabel* caption = label ? label.gameObject().GetComponent<UILabel>() : nullptr;
        ASSERT_NE(caption, nullptr);
        caption->font = {};
        caption->Fill();
        const UIRect drawn = caption->GetDrawnRect();
        UIGlyphSource::Install(nullptr);
        EXPECT_GT(drawn.maxX - drawn.minX, 20.0f) << "no caption drawn";
        EXPECT_NEAR(label.localPosition().x + (drawn.minX + drawn.maxX) / 2.0f, 0.0f, 1.0f) << "off its button's middle";
    }
    ASSERT_TRUE(probe.PressButton<&GameUIHandler::OnMissionRankNextButtonClicked>());
    ASSERT_TRUE(scene.RunUntil([&] { return bool(hud.resultGO); }, 200));
    EXPECT_FALSE(probe.Shown<&GameUIHandler::goMissionRank>());
}


// The paused race's options as the player presses them: the built panel opens on its controls page.
struct PausedOptions {
    RaceScene scene{TrackRace(RaceTrack::kCars, 1)};
    GameSettings* settings = nullptr;
    std::unique_ptr<ScreenProbe> probe;

    bool Open() {
        // The music's volume goes to the main camera's audio, which the volume handlers find by its
        // tag, as the game's tag table holds it.
        if (Orvex::TagManager::StringToTag("MainCamera") < 0)
            Orvex::TagManager::RegisterDefaultTag(5, "MainCamera");
        if (!scene.Built())
            return false;
        settings = &scene.AddGameSettings();
        BaseGameLogic::pauseReady = false;
        return scene.RunUntil([] { return BaseGameLogic::pauseReady; }, 600);
    }
    // A press, then the frames a player's next press comes after, in which the page it showed starts.
    bool Press(const char* part) {
        const bool pressed = probe->PressPart((std::string("Camera/Anchor/Option/") + part).c_str());
        scene.RunFrames(2);
        return pressed;
    }
    bool Shown(const char* part) const {
        return probe->PartShown((std::string("Camera/Anchor/Option/") + part).c_str());
    }
    bool PauseAndOpen() {
        probe = std::make_unique<ScreenProbe>(kHudScreen, scene.Hud());
        const bool opened = probe->PressButton<&GameUIHandler::OnPause>() &&
                            probe->PressButton<&GameUIHandler::OnOptionButtonClicked>();
        // Its switches start on the frame after it shows.
        scene.RunFrames(2);
        return opened;
    }
};

// The controls page: the scheme selector swaps the race's own controls, the view switch and the
// sensitivity slider go into that view's and scheme's setting, the flip is kept at the close.
TEST(RaceTrackHud, TheOptionsControlsPageSetsTheSchemeTheViewAndTheSensitivity) {
    PausedOptions options;
    ASSERT_TRUE(options.Open());
    GameSettings& settings = *options.settings;
    settings.viewMode = TOP_VIEW;
    settings.controlMode = ARROW;
    settings.TopArrowSensitivity = 0.2f;
    settings.BehindWheelSensitivity = 0.9f;
    settings.flip = false;
    options.scene.RunFrames(2);
    const UIUserInputs& controls = *options.scene.Hud().script_uiInputHandler;
    ASSERT_TRUE(controls.goArrow.activeSelf());
    ASSERT_TRUE(options.PauseAndOpen());
    EXPECT_TRUE(options.Shown("Controls/ControlMode/Arrow"));
    EXPECT_FALSE(options.Shown("Controls/ControlMode/Wheel"));
    EXPECT_FALSE(options.Shown("Sound"));

    // Next leads nowhere from the arrows; previous chooses the wheel, which the race shows at once.
    ASSERT_TRUE(options.probe->PressButton<&GameUIHandler::OnControlNext>());
    EXPECT_EQ(settings.controlMode, ARROW);
    ASSERT_TRUE(options.probe->PressButton<&GameUIHandler::OnControlPre>());
    EXPECT_EQ(settings.controlMode, WHEEL);
    EXPECT_TRUE(options.Shown("Controls/ControlMode/Wheel"));
    EXPECT_FALSE(options.Shown("Controls/ControlMode/Arrow"));
    options.scene.RunFrames(2);
    EXPECT_TRUE(controls.go_uiButtonDirectionalWheel.activeSelf());
    EXPECT_FALSE(controls.goArrow.activeSelf());

    ASSERT_TRUE(options.Press("Controls/Behind"));
    EXPECT_EQ(settings.viewMode, BEHIND_VIEW);
    EXPECT_FLOAT_EQ(options.scene.Hud().sliderSensitivity->get_value(), 0.9f) << "the behind view's wheel";
    // Pressed at its middle, the slider stands at half.
    ASSERT_TRUE(options.Press("Controls/Sensitivity"));
    EXPECT_NEAR(settings.BehindWheelSensitivity, 0.5f, 0.01f);
    EXPECT_FLOAT_EQ(settings.TopArrowSensitivity, 0.2f);
    ASSERT_TRUE(options.Press("Controls/Flip"));
    ASSERT_TRUE(options.probe->PressButton<&GameUIHandler::OnOptionClose>());
    EXPECT_TRUE(settings.flip);
    EXPECT_NEAR(settings.BehindWheelSensitivity, 0.5f, 0.01f);
    EXPECT_TRUE(options.probe->Shown<&GameUIHandler::goPause>());
}

// The pause panel's captions stand at their buttons' middles, each as its text is laid in the
// language shown.
TEST(RaceTrackHud, ThePausePanelsCaptionsStandAtTheirButtonsMiddles) {
    UITests::GridGlyphSource glyphs;
    UIGlyphSource::Install(&glyphs);
    struct Installed {
        ~Installed() { UIGlyphSource::Install(nullptr); }
    } installed;
    PausedOptions race;
    ASSERT_TRUE(race.Open());
    race.probe = std::make_unique<ScreenProbe>(kHudScreen, race.scene.Hud());
    ASSERT_TRUE(race.probe->PressButton<&GameUIHandler::OnPause>());
    race.scene.RunFrames(2);
    for (const char* button : {"Back", "Retry", "Option", "RaceEnd"}) {
        const OrvexEngine::Transform label =
            race.scene.Hud().goPause.transform().Find((std::string(button) + "/Sprite/Label").c_str());
        UILabel* caption = label ? label.gameObject().GetComponent<UILabel>() : nullptr;
        ASSERT_NE(caption, nullptr) << button;
        ASSERT_GT(caption->Fill(), 0) << button;
        EXPECT_GT(caption->get_drawnWidth(), 20.0f) << button << ": \"" << TextOf(caption) << "\"";
        const UIRect drawn = caption->GetDrawnRect();
        const float textMiddle = label.localPosition().x + (drawn.minX + drawn.maxX) / 2.0f;
        EXPECT_NEAR(textMiddle, 0.0f, 1.0f) << button << ": \"" << TextOf(caption) << "\"";
    }
}

// The sound and quality pages: the tabs swap the pages and lead back to the controls, whose flip
// keeps what the player switched before leaving them; a mute and a volume slider keep each other
// consistent, and the quality page reads out the frame rate and the level and keeps its switches.
TEST(RaceTrackHud, TheOptionsSoundAndQualityPagesSetTheirSettings) {
    PausedOptions options;
    ASSERT_TRUE(options.Open());
    GameSettings& settings = *options.settings;
    settings.user_settings_MusicVolume = 0.8f;
    settings.bgmMute = false;
    settings.user_settings_SoundVolume = 0.0f;
    settings.soundMute = true;
    settings.enableEngineSound = true;
    settings.enableParticle = true;
    settings.enableShadow = true;
    settings.flip = false;
    ASSERT_TRUE(options.PauseAndOpen());
    ASSERT_TRUE(options.Press("Controls/Flip"));

    ASSERT_TRUE(options.Press("Tabs/Sound"));
    EXPECT_TRUE(options.Shown("Sound/Bgm"));
    EXPECT_FALSE(options.Shown("Controls"));
    EXPECT_FLOAT_EQ(options.scene.Hud().bgmSlider->get_value(), 0.8f);
    ASSERT_TRUE(options.Press("Sound/BgmMute"));
    EXPECT_TRUE(settings.bgmMute);
    ASSERT_TRUE(options.Press("Sound/Effects"));
    EXPECT_NEAR(settings.user_settings_SoundVolume, 0.5f, 0.01f);
    EXPECT_FALSE(settings.soundMute) << "an effect volume above 0 unmutes";

    ASSERT_TRUE(options.Press("Tabs/Quality"));
    EXPECT_FALSE(options.Shown("Sound"));
    EXPECT_EQ(options.probe->PartText("Camera/Anchor/Option/Quality/Input/Value"),
              std::to_string(OrvexEngine::Application::targetFrameRate()));
    auto* names = static_cast<ArrayOf<Orvex::ManagedString*>*>(OrvexEngine::QualitySettings::names());
    ASSERT_NE(names, nullptr);
    EXPECT_EQ(options.probe->PartText("Camera/Anchor/Option/Quality/QualityLevel/Current"),
              Orvex::ManagedStringToUTF8(names->begin()[OrvexEngine::QualitySettings::GetQualityLevel()]));
    ASSERT_TRUE(options.Press("Quality/Shadow"));
    ASSERT_TRUE(options.Press("Quality/EngineSound"));
    EXPECT_FALSE(settings.enableShadow);
    EXPECT_FALSE(settings.enableEngineSound);
    EXPECT_TRUE(settings.enableParticle);

    // Back on the controls page the flip switched on before is still on, and kept at the close.
    ASSERT_TRUE(options.Press("Tabs/Control"));
    EXPECT_TRUE(options.Shown("Controls/Flip"));
    EXPECT_FALSE(options.Shown("Quality"));
    EXPECT_TRUE(options.scene.Hud().toggleFlip->get_value());
    ASSERT_TRUE(options.probe->PressButton<&GameUIHandler::OnOptionClose>());
    EXPECT_TRUE(settings.flip);
    EXPECT_FALSE(settings.enableShadow);
    EXPECT_TRUE(settings.bgmMute);
}

} // namespace
} // namespace Game::TrackHudTests
