// The local car and its driver on the track's display: the car's speed, nitro and pickups reach
// the display's read-outs through the cars' door, the display's door reaches the car and the
// driver, the display's event camera opens to the layer "HUD", and the Space and F keys reach the
// driver through the engine's input manager, and Escape no longer pauses once the race is over.
#include "Tools/ContentBuilder/RaceTrack/Tests/RaceScene.h"

#include "Assets/race/car/CarBaseLogic.h"
#include "Assets/race/control/BaseGameLogic.h"
#include "Assets/race/control/GlobalEventController.h"
#include "Assets/race/drivers/CarControllerUserInput.h"
#include "Assets/race_ui/hud/GameUIHandler.h"
#include "Assets/race_ui/hud/HudScreen.h"
#include "Assets/race_ui/hud/RaceControlDoor.h"
#include "Assets/race_ui/hud/UIUserInputs.h"
#include "Assets/startup/GameManager.h"
#include "Assets/startup/GameSettings.h"
#include "Assets/ui/TweenColor.h"
#include "Assets/ui/UIAtlas.h"
#include "Assets/ui/UICamera.h"
#include "Assets/ui/Tests/ScreenProbe.h"
#include "OrvexEngine/Api/GameObject.h"
#include "OrvexEngine/Api/Input.h"
#include "OrvexEngine/Api/Transform.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Input/InputManager.h"
#include "Runtime/ObjectModel/Managers/ManagerContext.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace Game::CarDisplayTests {
namespace {

std::string TextOf(const UILabel* label) {
    return label != nullptr && label->text != nullptr ? Orvex::ManagedStringToUTF8(label->text) : "(none)";
}

std::string SpriteOf(const UISprite* sprite) {
    return sprite != nullptr && sprite->spriteName != nullptr ? Orvex::ManagedStringToUTF8(sprite->spriteName) : "(none)";
}

using Texel = std::array<uint8_t, 4>;

// The texels of the named sprite's rectangle in the atlas's texture, row by row from the texture's top.
std::vector<Texel> TexelsOf(const UIAtlas& atlas, const Orvex::ManagedString* name) {
    std::vector<Texel> texels;
    const std::optional<UISpriteRect> found = atlas.GetSprite(name);
    auto* texture = Orvex::PPtr<Orvex::Texture2D>::Resolve(atlas.GetTexture().GetInstanceID());
    if (!found || texture == nullptr || texture->GetRawImageData() == nullptr)
        return texels;
    const UISpriteRect rect = *found;
    const int32_t width = texture->GetDataWidth();
    const int32_t height = texture->GetDataHeight();
    for (int32_t row = static_cast<int32_t>(rect.y); row < static_cast<int32_t>(rect.y + rect.height); ++row)
        for (int32_t column = static_cast<int32_t>(rect.x); column < static_cast<int32_t>(rect.x + rect.width); ++column) {
            const uint8_t* texel = texture->GetRawImageData() + 4 * ((height - 1 - row) * width + column);
            texels.push_back({texel[0], texel[1], texel[2], texel[3]});
        }
    return texels;
}

std::vector<Texel> TexelsOf(const UISprite& sprite) {
    return sprite.atlas != nullptr ? TexelsOf(*sprite.atlas, sprite.spriteName) : std::vector<Texel>{};
}

CarBaseLogic& LocalCar() {
    return *OrvexEngine::GameObject::Find("Car0").GetComponent<CarBaseLogic>();
}

bool Released(RaceScene& scene) {
    return scene.RunUntil([&] { return scene.Controller().raceStartTime > 0.0f; }, 1500);
}

// The engine's input manager for the race's frames, which read and clear its keys.
class HeldInput {
public:
    HeldInput() : m_Input(Orvex::kMemManager, Orvex::kCreateObjectDefault) {
        Orvex::SetManagerInContext(Orvex::kInputManagerSlot, &m_Input);
    }
    ~HeldInput() { Orvex::SetManagerInContext(Orvex::kInputManagerSlot, nullptr); }
    void Set(OrvexEngine::KeyCode key, bool down) { m_Input.SetKeyState(static_cast<int32_t>(key), down); }

private:
    Orvex::InputManager m_Input;
};

} // namespace

TEST(CarDisplay, TheLocalCarsSpeedNitroAndPickupFlashReachTheDisplay) {
    RaceScene scene(DrivableRace(2), 2);
    ASSERT_TRUE(Released(scene));
    scene.RunFrames(40);
    GameUIHandler& hud = *BaseGameLogic::gameUIHandler;
    CarBaseLogic& car = LocalCar();
    ASSERT_GT(car.carCurrentSpeed, 1.0f);
    const int32_t shown = static_cast<int32_t>(std::floor(car.carCurrentSpeed * 100.0f)) / 12;
    EXPECT_EQ(TextOf(hud.CurrentSpeed.GetComponent<UILabel>()), std::to_string(shown) + " km/h");
    EXPECT_EQ(hud.sliderNitro->get_value(), car.nitroVol);

    // A nitro pickup flashes the gauge until its tween has played, its white turning to yellow.
    car.GetPickup(0);
    EXPECT_EQ(SpriteOf(hud.nitroForeground), "hud_nitro_gauge_charge");
    TweenColor* flash = OrvexEngine::ScriptBehaviour(hud.nitroForeground).gameObject().GetComponent<TweenColor>();
    ASSERT_NE(flash, nullptr);
    EXPECT_TRUE(OrvexEngine::ScriptBehaviour(flash).enabled());
    scene.RunFrames(10);
    EXPECT_EQ(SpriteOf(hud.nitroForeground), "hud_nitro_gauge_charge");
    const Orvex::ColorLayout flashed = hud.nitroForeground->color;
    EXPECT_EQ(flashed.r, 1.0f);
    EXPECT_LT(flashed.g, 1.0f);
    EXPECT_GT(flashed.g, 0.9f);
    EXPECT_LT(flashed.b, 1.0f);
    EXPECT_GT(flashed.b, 0.2f);
    scene.RunFrames(20);
    EXPECT_EQ(SpriteOf(hud.nitroForeground), "hud_nitro_gauge");
}

// Every look the race gives the nitro gauge is a sprite of the display's atlas: the fill, its flash
// on a pickup, the back and its blink under a team skill.
TEST(CarDisplay, EveryLookOfTheNitroGaugeIsInTheDisplaysAtlas) {
    RaceScene scene(DrivableRace(2), 2);
    ASSERT_TRUE(scene.RunUntil([&] { return scene.CountdownShown(); }, 500));
    const UIAtlas* atlas = BaseGameLogic::gameUIHandler->nitroForeground->atlas;
    ASSERT_NE(atlas, nullptr);
    for (const char* look : {"hud_nitro_gauge", "hud_nitro_gauge_charge", "hud_nitro_gauge_bg", "hud_nitro_gauge_team_skill"})
        EXPECT_TRUE(atlas->GetSprite(Orvex::ManagedStringFromUTF8(look)).has_value()) << look;
}

// The nitro's percent stands over its gauge: its letters' colour is far from the middle of every
// look the gauge takes, filled, charging, empty or the team skill's, by some 200 of the 765 a
// channel sum spans.
TEST(CarDisplay, TheNitroPercentReadsOnEveryLookOfItsGauge) {
    RaceScene scene(DrivableRace(2), 2);
    ASSERT_TRUE(scene.RunUntil([&] { return scene.CountdownShown(); }, 500));
    const GameUIHandler& hud = *BaseGameLogic::gameUIHandler;
    ASSERT_NE(hud.nitroPercent, nullptr);
    const Orvex::ColorLayout letters = hud.nitroPercent->color;
    const float lettersSum = (letters.r + letters.g + letters.b) * 255;
    for (const char* look : {"hud_nitro_gauge", "hud_nitro_gauge_charge", "hud_nitro_gauge_bg", "hud_nitro_gauge_team_skill"}) {
        const UIAtlas& atlas = *hud.nitroForeground->atlas;
        const std::optional<UISpriteRect> rect = atlas.GetSprite(Orvex::ManagedStringFromUTF8(look));
        const std::vector<Texel> texels = TexelsOf(atlas, Orvex::ManagedStringFromUTF8(look));
        ASSERT_TRUE(rect.has_value() && !texels.empty()) << look;
        const size_t width = static_cast<size_t>(rect->width), height = static_cast<size_t>(rect->height);
        const Texel middle = texels[height / 2 * width + width / 2];
        EXPECT_GE(std::abs(lettersSum - (middle[0] + middle[1] + middle[2])), 200) << look;
    }
}

// Every sprite of the display's atlas is drawn, not one flat colour, but the white its widgets tint
// and the pause panel's dim, frame and form.
TEST(CarDisplay, EverySpriteOfTheDisplaysAtlasIsDrawnButItsPlainFills) {
    RaceScene scene(DrivableRace(2), 2);
    ASSERT_TRUE(scene.RunUntil([&] { return scene.CountdownShown(); }, 500));
    const UIAtlas* atlas = BaseGameLogic::gameUIHandler->nitroForeground->atlas;
    ASSERT_NE(atlas, nullptr);
    ASSERT_NE(atlas->sprites, nullptr);
    const std::vector<std::string> plain = {"white", "pause_dim", "pause_frame", "pause_form"};
    for (const UIAtlasSprite* sprite : *atlas->sprites) {
        const std::string name = Orvex::ManagedStringToUTF8(sprite->name);
        if (std::find(plain.begin(), plain.end(), name) != plain.end())
            continue;
        const std::vector<Texel> texels = TexelsOf(*atlas, sprite->name);
        ASSERT_FALSE(texels.empty()) << name;
        EXPECT_TRUE(std::any_of(texels.begin(), texels.end(), [&](const Texel& texel) { return texel != texels[0]; }))
            << name << " is one flat colour";
    }
}

// The controls are drawn pictures, not boxes of one colour: each sprite's rectangle is clear round
// its shape, and the shape holds colours far apart (a mark on its ground).
TEST(CarDisplay, TheControlsArePicturesOfWhatTheyDo) {
    RaceScene scene(DrivableRace(2), 2);
    ASSERT_TRUE(scene.RunUntil([&] { return scene.CountdownShown(); }, 500));
    const UIUserInputs& inputs = *BaseGameLogic::gameUIHandler->script_uiInputHandler;
    const OrvexEngine::Transform slider = OrvexEngine::ScriptBehaviour(inputs.slider).transform();
    const struct {
        const char* control;
        OrvexEngine::GameObject object;
    } controls[] = {{"wheel", inputs.go_uiButtonDirectionalWheel},
                    {"brake", inputs.go_uiButtonBreak},
                    {"nitro", inputs.go_uiHudNitroBoltsRight},
                    {"left arrow", inputs.goArrow.transform().Find("Left").gameObject()},
                    {"right arrow", inputs.goArrow.transform().Find("Right").gameObject()},
                    {"slider's groove", slider.Find("Background").gameObject()},
                    {"slider's knob", slider.Find("Thumb").gameObject()},
                    {"automatic-drive mark", inputs.goAuto}};
    for (const auto& [control, object] : controls) {
        const UISprite* sprite = object ? object.GetComponent<UISprite>() : nullptr;
        ASSERT_NE(sprite, nullptr) << control;
        const std::vector<Texel> texels = TexelsOf(*sprite);
        size_t clear = 0;
        Texel low{255, 255, 255, 0}, high{0, 0, 0, 0};
        for (const Texel& texel : texels) {
            clear += texel[3] == 0 ? 1 : 0;
            for (size_t channel = 0; texel[3] >= 128 && channel < 3; ++channel) {
                low[channel] = std::min(low[channel], texel[channel]);
                high[channel] = std::max(high[channel], texel[channel]);
            }
        }
        const int32_t spread = high[0] - low[0] + high[1] - low[1] + high[2] - low[2];
        EXPECT_GT(clear, 0u) << control << " (" << SpriteOf(sprite) << ") fills its whole box";
        EXPECT_GT(spread, 120) << control << " (" << SpriteOf(sprite) << ") is one colour";
    }
}

TEST(CarDisplay, TheDisplaysDoorReachesTheLocalCarAndThePlayersDriver) {
    RaceScene scene(TrackRace(RaceTrack::kCars, 1));
    ASSERT_TRUE(scene.RunUntil([&] { return static_cast<bool>(scene.Controller().uiIngameGO); }, 500));
    scene.RunFrames(2);
    const OrvexEngine::GameObject display = scene.Controller().uiIngameGO;
    GameUIHandler& hud = *display.GetComponent<GameUIHandler>();
    ASSERT_TRUE(hud.hudCamera);
    const UICamera* events = hud.hudCamera.gameObject().GetComponent<UICamera>();
    ASSERT_NE(events, nullptr);
    EXPECT_EQ(events->eventReceiverMask, 1 << 8) << "the layer \"HUD\"";

    IRaceControl& race = Orvex::GetModuleInterface<IRaceControl>();
    race.SetCarSteerSpeed(1.2f);
    EXPECT_EQ(LocalCar().carSteerSpeed, 1.2f);
    CarControllerUserInput* driver = display.GetComponent<CarControllerUserInput>();
    ASSERT_NE(driver, nullptr);
    driver->inputSteeringTouchIndex = 3;
    race.InitSteerIndex(display);
    EXPECT_EQ(driver->inputSteeringTouchIndex, -1);
    race.DisablePlayerDriver(display);
    EXPECT_FALSE(OrvexEngine::ScriptBehaviour(driver).enabled());
}

TEST(CarDisplay, SpaceBrakesOnceTheDriverIsReadyAndFFlipsOnlyOutsideTheArrows) {
    HeldInput input;
    RaceScene scene(TrackRace(RaceTrack::kCars, 1));
    GameSettings& settings = scene.AddGameSettings();
    ASSERT_TRUE(scene.RunUntil([&] { return static_cast<bool>(scene.Controller().uiIngameGO); }, 500));
    scene.RunFrames(2);
    CarControllerUserInput& driver = *scene.Controller().uiIngameGO.GetComponent<CarControllerUserInput>();
    ASSERT_FALSE(driver.ready);
    input.Set(OrvexEngine::KeyCode::Space, true);
    scene.RunFrame();
    EXPECT_EQ(driver.outputBreak, 0.0f);
    input.Set(OrvexEngine::KeyCode::Space, false);
    ASSERT_TRUE(scene.RunUntil([&] { return driver.ready; }, 1500));
    input.Set(OrvexEngine::KeyCode::Space, true);
    scene.RunFrame();
    EXPECT_EQ(driver.outputBreak, 1.0f);
    input.Set(OrvexEngine::KeyCode::Space, false);
    scene.RunFrame();
    EXPECT_EQ(driver.outputBreak, 0.0f);

    // A release flips once, in the wheel mode and the slider mode.
    for (const int32_t mode : {static_cast<int32_t>(WHEEL), static_cast<int32_t>(SLIDER), static_cast<int32_t>(ARROW)}) {
        settings.controlMode = mode;
        const bool before = settings.flip;
        input.Set(OrvexEngine::KeyCode::F, true);
        scene.RunFrame();
        input.Set(OrvexEngine::KeyCode::F, false);
        scene.RunFrames(2);
        EXPECT_EQ(settings.flip, mode == ARROW ? before : !before) << "mode " << mode;
    }
}

// A mission lost to the cars that took its places ends before the player finishes: Escape on its
// rank panel pauses nothing, and the panel's Next still leads to the result.
TEST(CarDisplay, EscapeOnceAMissionIsLostPausesNothingAndTheRankPanelLeadsOn) {
    HeldInput input;
    GameManager::isPlayMission = true;
    auto race = TrackRace(RaceTrack::kCars, 1);
    race->raceMode = RaceMode::Normal;
    race->missionParams = {1};
    RaceScene scene(race);
    scene.SetPaces({0.5f, 0.6f, 1.0f, 0.7f});
    ASSERT_TRUE(scene.RunUntil([] { return BaseGameLogic::gameUIHandler != nullptr; }, 500));
    GameUIHandler& hud = *BaseGameLogic::gameUIHandler;
    const ScreenProbe probe(kHudScreen, hud);
    const bool ended = scene.RunUntil([&] { return probe.Shown<&GameUIHandler::goMissionRank>(); }, 5000);
    GameManager::isPlayMission = false;
    ASSERT_TRUE(ended);
    ASSERT_EQ(race->raceRank, 0) << "the player never finished";
    input.Set(OrvexEngine::KeyCode::Escape, true);
    scene.RunFrame();
    input.Set(OrvexEngine::KeyCode::Escape, false);
    scene.RunFrame();
    EXPECT_FALSE(GlobalEventController::isGamePaused);
    ASSERT_TRUE(scene.RunUntil([&] { return probe.PartShown("Camera/Anchor/MissionRank/NextButton"); }, 200));
    ASSERT_TRUE(probe.PressButton<&GameUIHandler::OnMissionRankNextButtonClicked>());
    EXPECT_TRUE(scene.RunUntil([&] { return bool(hud.resultGO); }, 200));
}

} // namespace Game::CarDisplayTests
