// Assets/data/Tests/RaceSetupTests.cpp
// A race's set-up records, the practice choice and the race scenes' setting components, on the
// store's scene.
#include "Assets/data/Tests/DataStoreScene.h"

#include "Assets/data/CarShader.h"
#include "Assets/data/PracticeManager.h"
#include "Assets/data/RaceData.h"
#include "Assets/data/UnitAlphaColorChange.h"
#include "Assets/protocol/garage/game_car_common_info.h"
#include "Assets/protocol/garage/game_car_info.h"
#include "Assets/protocol/garage/game_car_level_stat_info.h"
#include "Assets/protocol/stage/game_track_info.h"
#include "Assets/protocol/stage/game_track_table_info.h"
#include "OrvexEngine/Api/GameObject.h"
#include "OrvexEngine/Api/Material.h"
#include "OrvexEngine/Api/Renderer.h"
#include "OrvexEngine/Api/Shader.h"
#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/Managed/ScriptBehaviour.h"
#include "Runtime/Managed/ScriptingObjectBinding.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/ObjectDestruction.h"
#include "Runtime/ScriptBindings/ScriptBindingHandles.h"
#include "Runtime/Shaders/Pass.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Shaders/RuntimeShader.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/SubShader.h"
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"

namespace Game {
namespace {

using namespace brask::protocol;

// The race manager of a test: the race it holds.
class HeldRace : public IRaceManager {
public:
    // May be null, which stands for no race. The rain test puts a new one here for each of its
    // cases.
    std::shared_ptr<RaceData> race;
    std::shared_ptr<RaceData> raceData() override { return race; }
};

// Wraps a runtime object in the scripting API's handle, making its scripting object if there is
// none yet, so that the test can add components through the same API as the scripts.
OrvexEngine::GameObject Handle(Orvex::GameObject* object) {
    return OrvexEngine::GameObject(Orvex::AsEngineObject(Orvex::GetOrCreateScriptingObject(object)));
}

// A one-pass shader of this name whose defaults hold a white "_Color".
Orvex::Shader* MakeShader(const char* name) {
    auto form = std::make_unique<::ShaderLang::RuntimeShader>();
    form->subShaders.push_back(std::make_unique<::ShaderLang::SubShader>());
    form->subShaders[0]->AddPass(new ::ShaderLang::Pass(::ShaderLang::kPassNormal));
    // The sheet is reference counted. It is filled first, then given to the shader form, and the
    // Release below gives up the reference held here.
    auto* defaults = new ::ShaderLang::PropertySheet();
    int32_t color = 0;
    // Init writes the id for the name "_Color" into the integer, and both the value and the colour
    // mark are stored under that id.
    Orvex::FastPropertyName::Init(color, "_Color");
    defaults->SetVectorXYZW(color, 1, 1, 1, 1);
    defaults->MarkColorProperty(color);
    form->SetDefaultProperties(defaults);
    defaults->Release();
    auto* shader = static_cast<Orvex::Shader*>(
        Orvex::Object::Produce(Orvex::Shader::kClassID, 0, Orvex::kMemShader, Orvex::kCreateObjectDefault));
    // The form's ownership moves into the shader, and the name given here is the one by which
    // UnitAlphaColorChange tells its material apart.
    shader->SetRuntimeShader(std::move(form), name);
    return shader;
}

TEST_F(DataStoreTest, ANewRaceHasEmptyCarArraysAndDryWeather) {
    const RaceData none(0);
    // The constructor's argument sizes the per-car arrays: 0 leaves them empty, 3 gives three
    // zeros each.
    EXPECT_TRUE(none.startPosition.empty() && none.finishedPosition.empty() && none.raceTime.empty() &&
                none.bestLapTime.empty());
    EXPECT_TRUE(none.allowAINitro);
    EXPECT_EQ(none.weather, 1);
    EXPECT_EQ(none.raceMode, RaceMode::None);
    EXPECT_TRUE(none.raceCarData.empty());
    const RaceData three(3);
    EXPECT_EQ(three.numOfPlayer, 3);
    EXPECT_EQ(three.startPosition, (std::vector<int32_t>{0, 0, 0}));
    EXPECT_EQ(three.bestLapTime, (std::vector<float>{0, 0, 0}));
    // The registry gives back an interface even with no race manager installed. Its default
    // answers a null race, and mode Normal for 5, unlike the None of a new RaceData.
    EXPECT_EQ(Orvex::GetModuleInterface<IRaceManager>().raceData(), nullptr) << "no race before one is set up";
    EXPECT_EQ(Orvex::GetModuleInterface<IRaceManager>().GetRaceMode(5), RaceMode::Normal);
}

// The rows' integers become floats scaled as the car logic takes them; a missing row leaves its
// values at 0, and without the store's common row so do the common values.
TEST_F(DataStoreTest, ACarsValuesComeFromItsRowsScaled) {
    game_car_level_stat_info level;
    level.SetPropTable(441, 120);
    level.SetPropTable(450, 250);
    game_car_info car;
    car.SetPropTable(670, 125);
    car.SetPropTable(451, 30);
    car.SetPropTable(454, 1500);
    car.SetPropTable(478, 80);
    car.SetPropTable(456, 250);

    // Most integers here are hundredths: 120 becomes 1.2, 1500 becomes 15 and 80 becomes 0.8. The
    // steer value 30 is taken as it is, and the nitro charge is divided by 10000, so 125 becomes
    // 0.0125.
    const RaceCarData player(1011, &car, &level, 7, 8, "me", 3, 1, 100);
    EXPECT_EQ(player.carNo, 1011);
    EXPECT_EQ(player.userName, "me");
    EXPECT_EQ(player.driverNo, 7);
    EXPECT_EQ(player.mechanicNo, 8);
    EXPECT_FLOAT_EQ(player.gripP1, 1.2f);
    EXPECT_FLOAT_EQ(player.nitroVol, 2.5f);
    EXPECT_FLOAT_EQ(player.nitroCharge, 0.0125f);
    EXPECT_FLOAT_EQ(player.steer, 30.0f);
    EXPECT_FLOAT_EQ(player.mass, 15.0f);
    EXPECT_FLOAT_EQ(player.brakePower, 0.8f);
    EXPECT_EQ(player.drag, 0.0f) << "no common row yet";
    // The car row does hold 250 for this value, but the centre of mass also needs the common row,
    // so it stays at 0 until one is set.
    EXPECT_EQ(player.centerOfMass.z, 0.0f);
    EXPECT_EQ(static_cast<int32_t>(player.frictionCombine), 3);
    EXPECT_EQ(static_cast<int32_t>(player.bounceCombine), 2);
    EXPECT_EQ(player.nvid, Orvex::NetworkViewID{});

    const RaceCarData computer(1011, &car, &level, 0, 0, "ai", 3, 2, 40);
    // The last argument is a percentage applied to the nitro volume: 250 / 100 = 2.5, and 40
    // percent of that is 1.0. The player above has 100 and keeps 2.5.
    EXPECT_FLOAT_EQ(computer.nitroVol, 1.0f);

    auto common = game_car_common_info::New();
    common->SetPropTable(452, 5);
    common->SetPropTable(455, 150);
    common->SetPropTable(471, 90);
    // The constructor takes the common row from the store and not from an argument, so the row
    // must be in place before the next record is made.
    Store().carCommonInfo = common;
    const RaceCarData withCommon(1011, &car, &level, 0, 0, "me", 3, 1, 100);
    EXPECT_FLOAT_EQ(withCommon.drag, 0.05f);
    EXPECT_FLOAT_EQ(withCommon.edgeRoadDynamicFriction2, 0.9f);
    // The x value comes from the common row (150 / 100) and the z value from the car row (250 /
    // 100). The y value stays 0.
    EXPECT_FLOAT_EQ(withCommon.centerOfMass.x, 1.5f);
    EXPECT_EQ(withCommon.centerOfMass.y, 0.0f);
    EXPECT_FLOAT_EQ(withCommon.centerOfMass.z, 2.5f);

    // Null rows are accepted. What they would have supplied stays 0, and the common values are
    // still filled in.
    const RaceCarData ghost(2105, nullptr, nullptr, 4, 0, "ghost", 1, 1, 100);
    EXPECT_FLOAT_EQ(ghost.drag, 0.05f) << "the common row needs no car row";
    EXPECT_EQ(ghost.centerOfMass.x, 0.0f) << "the centre of mass needs the car row";
    EXPECT_EQ(ghost.steer, 0.0f);
    EXPECT_EQ(ghost.nitroVol, 0.0f);
}

TEST_F(DataStoreTest, ThePracticeChoiceNamesItsTrackKeyAndListsTracksOfARoad) {
    EXPECT_EQ(PracticeManager::get_instance(), nullptr);
    Orvex::GameObject* first = AddDataObject("Practice", "PracticeManager");
    m_Objects.push_back(first);
    PracticeManager* practice = ComponentOf<PracticeManager>(first);
    ASSERT_NE(practice, nullptr);
    // The key is the track number, the weather and the direction written one after another, so
    // this is track 901 with 1 and 1. It is there before any Step, unlike the instance, which is
    // registered at start.
    EXPECT_EQ(practice->GetTrackKeyString(), "90111") << "Awake's choice";
    EXPECT_EQ(practice->lapCnt, 3);
    EXPECT_EQ(PracticeManager::get_instance(), nullptr) << "registered only once started";
    Step();
    EXPECT_EQ(PracticeManager::get_instance(), practice);

    Orvex::GameObject* second = AddDataObject("Practice", "PracticeManager");
    m_Objects.push_back(second);
    // Two steps let the second object start and let a destruction it might ask for take effect,
    // before the checks that the first manager stays registered and the second object still
    // exists.
    Step();
    Step();
    EXPECT_EQ(PracticeManager::get_instance(), practice);
    EXPECT_NE(Orvex::PPtr<Orvex::GameObject>::Resolve(second->GetInstanceID()), nullptr) << "the later one stays";

    practice->trackNo = 912;
    practice->weather = 2;
    practice->direction = 0;
    // 912, then 2, then 0.
    EXPECT_EQ(practice->GetTrackKeyString(), "91220");

    // A missing table gives an empty list and no failure, so the list can be asked for before the
    // store has its tracks.
    EXPECT_TRUE(practice->GetTrackNoListByRoadType(1).empty()) << "no track table";
    auto tracks = game_track_table_info::New();
    // The numbers are deliberately out of order. The result 905, 903 follows the order in which
    // the tracks were added, not their numbers.
    for (const auto& [number, road] : {std::pair<int16_t, int32_t>{905, 2}, {901, 1}, {903, 2}}) {
        auto track = game_track_info::New();
        track->SetPropTable(476, road);
        tracks->SetTrackTable(number, track);
    }
    Store().trackTableDic = tracks;
    EXPECT_EQ(practice->GetTrackNoListByRoadType(2), (std::vector<int32_t>{905, 903}));
    EXPECT_TRUE(practice->GetTrackNoListByRoadType(3).empty());
}

TEST(PracticeManager, OnlySevenTracksHaveNoReverse) {
    for (int32_t track : {920, 940, 941, 950, 954, 982, 1000})
        EXPECT_FALSE(PracticeManager::IsReveseEnable(track)) << track;
    // Mostly the direct neighbours of the seven, so an exception written as a range or moved by
    // one would fail here.
    for (int32_t track : {919, 921, 942, 949, 951, 953, 955, 981, 983, 999, 1001, 901})
        EXPECT_TRUE(PracticeManager::IsReveseEnable(track)) << track;
}

// Only a "Custom/UnlitAlpha" material takes the tint, and only in the rain.
TEST_F(DataStoreTest, RainTintsOnlyTheTransparentShadersMaterial) {
    Orvex::Shader* tinted = MakeShader(UnitAlphaColorChange::kTintedShader);
    Orvex::Shader* other = MakeShader("Custom/Unlit");
    HeldRace held;
    // The registry keeps a plain pointer to this local object, so it is taken back at the end of
    // the test, before "held" goes out of scope.
    Orvex::InstallModuleInterface<IRaceManager>(&held);
    struct Case {
        Orvex::Shader* shader;
        int32_t weather;
        bool tinted;
    };
    // Each of the last two cases changes one condition of the first: the weather, then the shader.
    // Either change alone must leave the material white.
    const Case cases[] = {{tinted, 2, true}, {tinted, 1, false}, {other, 2, false}};
    for (const Case& c : cases) {
        // The race, the tint and the material are all set before Step, because that is when the
        // component looks at them.
        held.race = std::make_shared<RaceData>(1);
        held.race->weather = c.weather;
        Orvex::GameObject* wall = AddDataObject("Wall", "UnitAlphaColorChange");
        m_Objects.push_back(wall);
        auto* change = ComponentOf<UnitAlphaColorChange>(wall);
        ASSERT_NE(change, nullptr);
        EXPECT_EQ(change->mainColor.g, 1.0f) << "white unless the scene sets it";
        // The channels checked below differ from the shader's white default of 1, so a tint that
        // was applied cannot be confused with one that was not.
        change->mainColor = {0.5f, 0.25f, 0.125f, 0.5f};
        const OrvexEngine::Renderer renderer = Handle(wall).AddComponent<OrvexEngine::MeshRenderer>();
        const OrvexEngine::Material shared = OrvexEngine::Material::New(
            OrvexEngine::Shader(Orvex::AsEngineObject(Orvex::GetOrCreateScriptingObject(c.shader))));
        renderer.material(shared);
        Step();
        // Reading the material gives this renderer a copy of its own, which is why it is destroyed
        // separately from the shared one.
        const OrvexEngine::Material own = renderer.material();
        const Orvex::ColorLayout color = own.GetColor("_Color");
        EXPECT_EQ(color.g, c.tinted ? 0.25f : 1.0f) << c.weather;
        EXPECT_EQ(color.a, c.tinted ? 0.5f : 1.0f) << c.weather;
        OrvexEngine::Object::DestroyImmediate(own);
        OrvexEngine::Object::DestroyImmediate(shared);
    }
    Orvex::InstallModuleInterface<IRaceManager>(nullptr);
    // The shaders go last, after the materials made from them in the loop.
    Orvex::DestroySingleObject(tinted);
    Orvex::DestroySingleObject(other);
}

TEST_F(DataStoreTest, AnUnsetCarShaderCrashesAfterTwoAndAHalfSeconds) {
    Orvex::GameObject* object = AddDataObject("CarShader", "CarShader");
    m_Objects.push_back(object);
    const CarShader* shader = ComponentOf<CarShader>(object);
    ASSERT_NE(shader, nullptr);
    // Only the crash time has a default of its own. The other two stay 0 when no scene data sets
    // them.
    EXPECT_EQ(shader->_MaximumCrashTime, 2.5f);
    EXPECT_EQ(shader->_CustomAmbientLight, 0.0f);
    EXPECT_EQ(shader->_Shininess, 0.0f);
}

} // namespace
} // namespace Game
