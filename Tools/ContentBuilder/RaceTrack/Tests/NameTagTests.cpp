// The cars' name tags on the track: the names, their colours and size, nicknames shown as they
// stand, which drivers get a card, and the card carrying the name over the car.
#include "Tools/ContentBuilder/RaceTrack/Tests/RaceScene.h"

#include "Assets/data/RaceCarData.h"
#include "Assets/data/RaceData.h"
#include "Assets/race/car/PlayerNameHandler.h"
#include "Assets/startup/GameManager.h"
#include "OrvexEngine/Api/GUIText.h"
#include "OrvexEngine/Api/GameObject.h"
#include "OrvexEngine/Api/Screen.h"
#include "OrvexEngine/Api/Texture2D.h"
#include "Runtime/IMGUI/GUIText.h"
#include "Runtime/Platform/Screen/ScreenManager.h"
#include "Runtime/Managed/ScriptingObjectBinding.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"
#include "Runtime/ScriptBindings/ScriptBindingHandles.h"

#include <gtest/gtest.h>

namespace Game {
namespace {

using OrvexEngine::GameObject;

// The race scene's environment comes with the companions' tests of the same program.

// A phone screen of the given width, for one test.
class ScreenOf {
public:
    // The current size is read in the initialisers, before the body changes it. Height follows
    // width at 0.45: a width of 2400 gives 1080, and 1200 gives 540.
    explicit ScreenOf(int32_t width) : m_Width(Orvex::GetScreenManager().GetWidth()), m_Height(Orvex::GetScreenManager().GetHeight()) {
        Orvex::GetScreenManager().SetWindowSize(static_cast<float>(width), static_cast<float>(width) * 0.45f);
    }
    // Being a destructor, this also restores the size when an ASSERT leaves the test early.
    ~ScreenOf() { Orvex::GetScreenManager().SetWindowSize(static_cast<float>(m_Width), static_cast<float>(m_Height)); }
    // A copy would put the old size back a second time, possibly while another test's size is in
    // force.
    ScreenOf(const ScreenOf&) = delete;
    ScreenOf& operator=(const ScreenOf&) = delete;

private:
    int32_t m_Width;
    int32_t m_Height;
};

// Finds the tag by its object name, such as MPNameText3 for car 3, and returns the native text
// behind the managed component. The tag must already exist, since nothing here checks the lookup.
// The reference does not keep the object alive, so the tests look it up afresh for each check.
const Orvex::GUIText& TagOf(int32_t car) {
    const GameObject tag = GameObject::Find("MPNameText" + std::to_string(car));
    const OrvexEngine::Component text = tag.GetComponent<OrvexEngine::GUIText>();
    return *static_cast<const Orvex::GUIText*>(
        Orvex::ScriptingObjectToObject(Orvex::AsScripting(text.ToManagedObject()), Orvex::GUIText::kClassID));
}

TEST(NameTags, TheLocalNameIsGreenAGhostsGreyOthersKeepTheirsAndNicknamesAreNoMarkup) {
    AnyCarCard cards;
    const ScreenOf screen(2400);
    GameManager::isPlayLeague = true;
    auto race = DrivableRace(4);
    // The ghost's tag is expected at index 3, after the three other cars, and its name is
    // therefore the last in the list below.
    race->ghostCarNo = 1003;
    race->ghostPosition = 1;
    const char* names[] = {"me", "<color=red>rival</color>", "third", "ghost"};
    // The names go into the race data before the scene is built from it.
    for (int32_t car = 0; car < 4; ++car)
        race->raceCarData[car]->userName = names[car];
    RaceScene scene(race, 4);
    ASSERT_TRUE(scene.RunUntil([&] { return static_cast<bool>(race->ghostCarGo.Get()); }, 300));
    // The ghost's object can exist before its tag has text, so the text is awaited separately;
    // reading it straight away could find an empty string.
    ASSERT_TRUE(scene.RunUntil([&] { return !TagOf(3).m_Text.empty(); }, 300));
    GameManager::isPlayLeague = false;
    EXPECT_EQ(TagOf(0).m_Text, "me");
    // The packed colour has alpha in its top byte: 0xFF00FF00 is opaque green, and 0xFF7F7F7F
    // below is opaque grey with 127 in each channel.
    EXPECT_EQ(TagOf(0).m_Color.GetUInt32(), 0xFF00FF00u);
    EXPECT_EQ(TagOf(1).m_Text, "<color=red>rival</color>");
    // With rich text off, the colour tags in the nickname are drawn as plain characters and cannot
    // restyle the name, which stays white.
    EXPECT_FALSE(TagOf(1).m_RichText);
    EXPECT_EQ(TagOf(1).m_Color.GetUInt32(), 0xFFFFFFFFu);
    EXPECT_EQ(TagOf(3).m_Text, "ghost");
    EXPECT_EQ(TagOf(3).m_Color.GetUInt32(), 0xFF7F7F7Fu);
    EXPECT_EQ(TagOf(0).m_FontSize, 40);
}

TEST(NameTags, OnlyCrewDriversGetACardAndAGhostOnlyInClanAttackAndDefence) {
    // Each row names the mode flag to raise, or null for no mode at all. Driver 11005 shows that
    // the mode matters: it gets a card in a league race, none as a ghost there, one as a ghost in
    // clan attack, and none with no mode raised. The league rows with 2005, 0 and -11005 show that
    // the driver number matters too.
    const struct {
        bool* mode;
        bool ghost;
        int32_t driverNo;
        bool card;
    } cases[] = {
        {&GameManager::isPlayLeague, false, 11005, true},  {&GameManager::isPlayLeague, false, 2005, false},
        {&GameManager::isPlayLeague, false, 0, false},     {&GameManager::isPlayLeague, false, -11005, false},
        {&GameManager::isPlayLeague, true, 11005, false},  {&GameManager::isPlayClanMatchAttack, true, 11005, true},
        {&GameManager::isPlayClanMatchDefence, true, 1001, true}, {&GameManager::isPlayPracticeRace, false, 1099, true},
        {nullptr, false, 11005, false},
    };
    for (const auto& c : cases) {
        if (c.mode != nullptr)
            *c.mode = true;
        // EXPECT lets the loop go on after a mismatch, so the flag is still lowered below and does
        // not leak into the next row.
        EXPECT_EQ(PlayerNameHandler::HasCard(c.ghost, c.driverNo), c.card) << c.driverNo << " ghost " << c.ghost;
        if (c.mode != nullptr)
            *c.mode = false;
    }
}

TEST(NameTags, TheCardCarriesTheNameBesideItsPicture) {
    const ScreenOf screen(1200);
    auto race = DrivableRace(2);
    RaceScene scene(race, 2);
    ASSERT_TRUE(scene.RunUntil([&] { return scene.Car(1) != nullptr; }, 300));
    const GameObject car = GameObject::Find("Car1");
    PlayerNameHandler* names = car.GetComponent<PlayerNameHandler>();
    ASSERT_NE(names, nullptr);
    // The car can exist before its name handler has made the name's transform, and SetCard is to
    // move that transform, so it is awaited first.
    ASSERT_TRUE(scene.RunUntil([&] { return static_cast<bool>(names->_transformMPPlayerName); }, 300));
    ASSERT_TRUE(names->_transformMPPlayerName);
    ASSERT_TRUE(names->_refMainCamera);
    // The size is chosen for round scales: 120 / 1200 and 72 / 720 are both 0.1. The divisor 720
    // is not the window's height, which is 540 here.
    const OrvexEngine::Texture2D picture = OrvexEngine::Texture2D::New(120, 72);
    names->SetCard(1, picture);
    ASSERT_TRUE(names->goDriver);
    // The name becomes a child of the card, so it moves with the card.
    EXPECT_EQ(names->_transformMPPlayerName.parent(), names->goDriver.transform());
    EXPECT_NEAR(names->scale.x, 0.1f, 1e-6f);
    EXPECT_NEAR(names->scale.y, 0.1f, 1e-6f);
    EXPECT_EQ(TagOf(1).m_Anchor, static_cast<int16_t>(OrvexEngine::TextAnchor::LowerLeft));
    // On the 1200-wide screen the name starts 60 pixels from its anchor, while its local position
    // across stays zero.
    EXPECT_NEAR(TagOf(1).m_PixelOffset.x, OrvexEngine::Screen::width() * 0.05f, 1e-3f);
    EXPECT_EQ(names->_transformMPPlayerName.localPosition().x, 0.0f);
    // A headless camera has no window to take viewport points in, so the placing is not followed.
    OrvexEngine::Object::DestroyImmediate(picture);
}

TEST(NameTags, ACrewDriversCardShowsItsPictureFromTheDriverBundle) {
    const ScreenOf screen(1200);
    GameManager::isPlayLeague = true;
    auto race = DrivableRace(3);
    // Two drivers who have card pictures and one, 2005, who gets no card even in a league race.
    const int32_t drivers[] = {RaceTrack::kCrewCardDrivers[0], RaceTrack::kCrewCardDrivers[1], 2005};
    for (int32_t car = 0; car < 3; ++car)
        race->raceCarData[size_t(car)]->driverNo = drivers[car];
    RaceScene scene(race, 3);
    const auto names = [](int32_t car) {
        return GameObject::Find("Car" + std::to_string(car)).GetComponent<PlayerNameHandler>();
    };
    ASSERT_TRUE(scene.RunUntil([&] { return scene.Car(2) != nullptr; }, 300));
    // Only the first two cards can be awaited, as the third must never appear. The two frames
    // after this give the cards time to settle before they are read.
    ASSERT_TRUE(scene.RunUntil([&] { return names(0)->goDriver && names(1)->goDriver; }, 300));
    scene.RunFrames(2);
    GameManager::isPlayLeague = false;
    for (int32_t car = 0; car < 2; ++car) {
        const PlayerNameHandler& card = *names(car);
        // The expected size comes from the track's own figures for that driver, so the texture and
        // the scale are both checked against the same source.
        const auto [width, height] = RaceTrack::CrewCardSize(drivers[car]);
        const OrvexEngine::Texture picture = card.texDriver.texture();
        ASSERT_TRUE(picture) << car;
        EXPECT_EQ(picture.width(), width) << car;
        EXPECT_EQ(picture.height(), height) << car;
        EXPECT_NEAR(card.scale.x, float(width) / 1200.0f, 1e-6f) << car;
        EXPECT_NEAR(card.scale.y, float(height) / 720.0f, 1e-6f) << car;
        EXPECT_EQ(Orvex::ManagedStringToUTF8(card.goDriver.name()), "Driver" + std::to_string(car));
    }
    // Checked last, after the other two cards have appeared, so a missing card here does not
    // merely mean that it is too early.
    EXPECT_FALSE(names(2)->goDriver);
}

} // namespace
} // namespace Game
