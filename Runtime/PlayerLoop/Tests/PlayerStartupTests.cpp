/*
 * Runs engine start, first-scene loading, level changes, quitting and cleanup against fakes, and
 * checks which steps happened and in what order. The fakes append text lines to the list behind
 * RecordedSteps(), ConsoleCapture holds the console output, and managers are read back from the
 * slots of the manager context. PlayerStartupTest gives each test a data folder and a fake
 * environment; LevelLoadTest builds on it with a scene list, level files and a level-loaded
 * callback. Where the set-up could leave steps behind, the list is cleared just before the call
 * under test, so that whole lists can be compared.
 */
#include "Runtime/PlayerLoop/PlayerStartup.h"

#include "Runtime/Core/Memory/DynamicArray.h"
#include "Runtime/Core/Utilities/FileUtilities.h"
#include "Runtime/Core/Utilities/GlobalCallbacks.h"
#include "Runtime/Loading/GlobalManagers.h"
#include "Runtime/Loading/LevelLoading.h"
#include "Runtime/ObjectModel/Tests/ObjectTestClasses.h"
#include "Runtime/PlayerLoop/PlayerLoop.h"
#include "Runtime/PlayerLoop/Tests/PlayerTestEnvironment.h"
#include "Runtime/ScriptBindings/ApplicationBindings.h"
#include "Runtime/Testing/ConsoleCapture.h"
#include "Runtime/Testing/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace Orvex {
namespace {

using Steps = std::vector<std::string>;

// Bit 17 of an object's flags word. SetHideFlags takes the same flag 15 bits lower, as 0x20000 >>
// 15 = 4.
constexpr uint32_t kKeptAcrossLoadFlag = 0x20000;

// Gives each slot its own positive ID: slot 0 is 1000, slot 10 is 1020. Managers made at run time
// get negative IDs, so the sign tells a manager from the file apart from one made in code.
int32_t FileInstanceID(int32_t slot) {
    return 1000 + 2 * slot;
}

// Tests fill the fake file themselves through StoreGlobalManagers, or create managers directly,
// because the constructor leaves both the file list and the manager slots empty.
class PlayerStartupTest : public testing::Test {
protected:
    // The file on disk only has to exist, so it stays empty. What it "contains" comes from m_Files
    // in the fake persistent manager.
    PlayerStartupTest() { WriteTestFile(m_DataFolder.Path("mainData"), ""); }

    // "mainData" holds one manager of every global slot's class, except those listed.
    void StoreGlobalManagers(const std::vector<int32_t>& leftOut = {}) {
        // Entries are appended, so a second call without clearing m_Files would list the managers
        // twice.
        std::vector<FakeFileObject>& file = m_Environment.m_Persistent.m_Files["mainData"];
        for (int32_t slot = 0; slot <= kPhysics2DSettingsSlot; ++slot) {
            const int32_t classID = kTestManagerClassIDs[slot];
            // A class ID of -1 marks a slot without a test class, such as the audio manager's;
            // nothing is stored for it.
            if (classID != -1 && std::find(leftOut.begin(), leftOut.end(), slot) == leftOut.end())
                file.push_back(FakeFileObject{FileInstanceID(slot), classID, classID});
        }
    }

    // The three steps a manager records when it is made from code rather than loaded, in this
    // order. For "TestHaloManager" they are "TestHaloManager reset", "TestHaloManager awake 0" and
    // "TestHaloManager named TestHaloManager".
    static Steps SetUpSteps(const char* className) {
        const std::string name = className;
        return {name + " reset", name + " awake 0", name + " named " + name};
    }

    // Finds the part as one unbroken run: the same steps with another step between them do not
    // match.
    static bool Contains(const Steps& steps, const Steps& part) {
        return std::search(steps.begin(), steps.end(), part.begin(), part.end()) != steps.end();
    }

    // Compares whole steps, so a step that merely begins with the text does not count.
    static bool Contains(const Steps& steps, const std::string& step) {
        return std::find(steps.begin(), steps.end(), step) != steps.end();
    }

    // Declared before the environment and therefore destroyed after it: the environment puts the
    // old current directory back while this folder object still exists.
    TemporaryFolder m_DataFolder;
    PlayerTestEnvironment m_Environment;
};

TEST_F(PlayerStartupTest, StopsWhenTheDataFolderHasNoGlobalSettingsFile) {
    // A separate folder is needed, because the fixture has already written mainData into its own.
    TemporaryFolder emptyFolder;
    ConsoleCapture console;
    EXPECT_FALSE(PlayerInitEngineNoGraphics(emptyFolder.Path().c_str(), "/app"));
    EXPECT_EQ(console.GetText(), "No mainData file was found, quitting player!\n");
    // No step at all means the file check comes before the persistent manager is created and
    // before any path is remapped.
    EXPECT_TRUE(RecordedSteps().empty());
}

TEST_F(PlayerStartupTest, StartsWithoutGraphicsByPreloadingFiveManagersInTheirOrder) {
    StoreGlobalManagers();
    ConsoleCapture console;
    EXPECT_TRUE(PlayerInitEngineNoGraphics(m_DataFolder.Path().c_str(), "/app"));
    EXPECT_EQ(console.GetText(), "");
    // The load lines follow the preload order, not the slot order. With ID = 1000 + 2 * slot, the
    // IDs 1000, 1002, 1020, 1012 and 1022 stand for slots 0, 1, 10, 6 and 11.
    const Steps expected = {
        "create persistent manager",
        // The built-in resources lie in the data folder, whatever the application folder.
        "remap library/orvex default resources -> " + m_DataFolder.Path() + "/orvex default resources",
        "remap resources/orvex_builtin_extra -> Resources/orvex_builtin_extra",
        "engine start without graphics",
        "list mainData",
        "load object 1000",
        "load object 1002",
        "load object 1020",
        "load object 1012",
        "load object 1022",
    };
    EXPECT_EQ(RecordedSteps(), expected);
    EXPECT_EQ(GetCurrentDirectory(), m_DataFolder.Path());
    for (int32_t slot = 0; slot < kManagerContextSlotCount; ++slot) {
        // The file offers a manager for nearly every global slot, yet only these five may be
        // filled by a start without graphics.
        const bool preloaded = slot == 0 || slot == 1 || slot == 6 || slot == 10 || slot == 11;
        const Object* manager = GetManagerFromContext(slot);
        EXPECT_EQ(manager != nullptr, preloaded) << slot;
        if (manager != nullptr) {
            // The ID from the file proves that the manager was loaded and not made from code.
            EXPECT_EQ(manager->GetInstanceID(), FileInstanceID(slot));
        }
    }
}

TEST_F(PlayerStartupTest, ReportsAFailedEngineStartWithoutGraphics) {
    // No managers are stored, since the engine start comes before mainData is listed and its
    // failure ends the call.
    m_Environment.m_Loading.m_EngineStartSucceeds = false;
    ConsoleCapture console;
    EXPECT_FALSE(PlayerInitEngineNoGraphics(m_DataFolder.Path().c_str(), "/app"));
    EXPECT_EQ(console.GetText(), "PlayerInitEngineNoGraphics: InitializeEngine failed\n");
}

TEST_F(PlayerStartupTest, PreloadStopsAtTheFirstManagerThatIsMissing) {
    struct Case {
        int32_t missingSlot;
        const char* text;
    };
    // The message gives the slot after # and the position in the preload order as i. The order is
    // 0, 1, 10, 6, 11, so slot 10 fails at i=2 and slot 11 at i=4.
    const Case cases[] = {
        {0, "PlayerInitEngineNoGraphics settings: Could..... not preload global game manager #0   i=0\n"},
        {10, "PlayerInitEngineNoGraphics settings: Could..... not preload global game manager #10   i=2\n"},
        {11, "PlayerInitEngineNoGraphics settings: Could..... not preload global game manager #11   i=4\n"},
    };
    for (const Case& c : cases) {
        // Each case starts from empty slots and an empty file. Managers preloaded by the case
        // before would otherwise still fill the context, and the stored entries would pile up.
        DestroyAllManagers();
        m_Environment.m_Persistent.m_Files.clear();
        StoreGlobalManagers({c.missingSlot});
        ConsoleCapture console;
        EXPECT_FALSE(PlayerInitEngineNoGraphics(m_DataFolder.Path().c_str(), "/app"));
        EXPECT_EQ(console.GetText(), c.text);
        // Preloading makes no replacement from code, unlike the graphics start, so the slot stays
        // empty.
        EXPECT_FALSE(HasManagerInContext(c.missingSlot));
    }
}

// A manager of another class in a preloaded slot would be read through the slot's type.
TEST_F(PlayerStartupTest, PreloadLeavesNoManagerOfAnotherClassInItsSlot) {
    StoreGlobalManagers({kGraphicsSettingsSlot});
    // The listing claims the right class, but loading produces an object of class 202. The
    // mismatch can therefore only be noticed once the object exists, and a check of the listing
    // alone would let it through.
    m_Environment.m_Persistent.m_Files["mainData"].push_back(FakeFileObject{
        FileInstanceID(kGraphicsSettingsSlot), kTestManagerClassIDs[kGraphicsSettingsSlot], 202});
    ConsoleCapture console;
    EXPECT_FALSE(PlayerInitEngineNoGraphics(m_DataFolder.Path().c_str(), "/app"));
    // Slot 6 is fourth in the preload order, hence i=3.
    EXPECT_EQ(console.GetText(),
              "PlayerInitEngineNoGraphics settings: Could..... not preload global game manager #6   i=3\n");
    EXPECT_FALSE(HasManagerInContext(kGraphicsSettingsSlot));
}

TEST_F(PlayerStartupTest, LoadsEveryGlobalManagerAndMakesAMissingOneFromCode) {
    // The time manager is the only one that has to be made from code, so just one console line is
    // expected.
    StoreGlobalManagers({kTimeManagerSlot});
    ConsoleCapture console;
    EXPECT_TRUE(PlayerInitEngineGraphics());
    EXPECT_EQ(console.GetText(), "Loading manager failed, creating from code 210\n");

    const Steps& steps = RecordedSteps();
    // Stops the test here if the list is too short, because the iterator ranges below would run
    // past its ends.
    ASSERT_GE(steps.size(), 3u);
    EXPECT_EQ(Steps(steps.begin(), steps.begin() + 3),
              (Steps{"engine graphics start", "hardware report", "list mainData"}));
    // The manager made from code goes through the full set-up, reset and naming included.
    EXPECT_TRUE(Contains(steps, SetUpSteps("TestTimeManager")));
    EXPECT_EQ(Steps(steps.end() - 2, steps.end()), (Steps{"global managers loaded", "default font"}));
    for (int32_t slot = 0; slot < kManagerContextSlotCount; ++slot) {
        // The slots from the scene settings on belong to a level and stay empty until the first
        // scene starts. The audio slot stays empty because it has no test class.
        const bool filled = slot <= kPhysics2DSettingsSlot && slot != kAudioManagerSlot;
        EXPECT_EQ(HasManagerInContext(slot), filled) << slot;
    }
    EXPECT_EQ(GetTimeManager()->GetInstanceID() < 0, true) << "made at run time";
    EXPECT_EQ(GetBuildSettings()->GetInstanceID(), FileInstanceID(kBuildSettingsSlot));
}

TEST_F(PlayerStartupTest, FailsWhenAManagerHasNoOneInstanceAndNamesEveryProblem) {
    // Leaving the script mapper out of the file is half of the "missing" case; disabling its
    // factory below is the other half.
    StoreGlobalManagers({kScriptMapperSlot});
    // A second tag manager is alive besides the one in the file; the script mapper's class has no
    // factory yet, so nothing can be made from code for it.
    Object::Produce(kTestManagerClassIDs[kTagManagerSlot], 0, kMemManager, kCreateObjectDefault);
    // The switch outlives this test's objects; the environment's destructor enables the factories
    // again.
    SetTestManagerFactoryEnabled(kTestManagerClassIDs[kScriptMapperSlot], false);
    ConsoleCapture console;
    EXPECT_FALSE(PlayerInitEngineGraphics());
    // Both problems are gathered into one message, so the first one found does not hide the
    // second.
    EXPECT_EQ(console.GetText(), "Loading manager failed, creating from code 203\n"
                                 "PlayerInitEngineGraphics: PlayerLoadGlobalManagers:  Too many instances of "
                                 "TestTagManager Missing TestScriptMapper\n\n");
    // With two instances alive neither is chosen and the slot stays empty. RebuildManagerContext
    // treats duplicates differently: it reports them and takes the first.
    EXPECT_FALSE(HasManagerInContext(kTagManagerSlot));
    EXPECT_FALSE(HasManagerInContext(kScriptMapperSlot));
    EXPECT_FALSE(Contains(RecordedSteps(), "TestScriptMapper reset"));
    // The closing steps of a good start must not run once a manager is missing or doubled.
    EXPECT_FALSE(Contains(RecordedSteps(), "global managers loaded"));
    EXPECT_FALSE(Contains(RecordedSteps(), "default font"));
}

TEST_F(PlayerStartupTest, ReportsAFailedGraphicsStart) {
    m_Environment.m_Loading.m_GraphicsStartSucceeds = false;
    ConsoleCapture console;
    EXPECT_FALSE(PlayerInitEngineGraphics());
    EXPECT_EQ(console.GetText(), "PlayerInitEngineGraphics: InitializeEngineGraphics failed\n");
    // The failure ends the call at once: there is no hardware report and mainData is not listed.
    EXPECT_EQ(RecordedSteps(), Steps{"engine graphics start"});
}

TEST_F(PlayerStartupTest, TheFirstSceneIsLoadedSynchronouslyWithTimeReset) {
    // Only global managers are created here, so the level's own managers have to come from the
    // call under test.
    for (int32_t slot = 0; slot <= kPhysics2DSettingsSlot; ++slot) {
        if (kTestManagerClassIDs[slot] != -1)
            CreateTestManager(slot);
    }
    // Runs the clock once before the scene is started; the frame count must read 0 afterwards all
    // the same.
    GetTimeManager()->Update();
    // Leaves the state of an earlier level loaded by name, which the first scene has to replace
    // with index 0.
    GetLoadedLevelState().levelIndex = 4;
    GetLoadedLevelState().loadedByName = true;
    m_Environment.m_Loading.m_PendingRounds = 3;
    // The fake reports nothing to integrate while its round counter is 1. All three pending rounds
    // are still expected, so an idle round must not end the wait.
    m_Environment.m_Loading.m_IdleRounds = {1};
    RecordedSteps().clear();

    PlayerStartFirstScene();
    Steps expected;
    // The missing level managers are made before the load is requested, three steps for each of
    // the five, in this order.
    for (const char* manager : {"TestSceneSettings", "TestRenderSettings", "TestHaloManager",
                                "TestLightmapSettings", "TestNavMeshSettings"}) {
        const Steps setUp = SetUpSteps(manager);
        expected.insert(expected.end(), setUp.begin(), setUp.end());
    }
    // The numbers after the file names are build index 0, load mode 2 and loadInNextFrame as 1.
    // The operation is released only after the last preload round.
    for (const char* step : {"load level mainData sharedassets0.assets 0 2 1", "preload round",
                             "preload round", "preload round", "release operation"})
        expected.push_back(step);
    EXPECT_EQ(RecordedSteps(), expected);
    EXPECT_EQ(GetTimeManager()->GetFrameCount(), 0);
    EXPECT_EQ(GetLoadedLevelState().levelIndex, 0);
    EXPECT_FALSE(GetLoadedLevelState().loadedByName);
    for (int32_t slot = kSceneSettingsSlot; slot < kManagerContextSlotCount; ++slot)
        EXPECT_TRUE(HasManagerInContext(slot)) << slot;
}

TEST_F(PlayerStartupTest, RebuildingTheContextAwakensQueuedManagersThenTakesOneManagerPerClass) {
    CreateAllTestManagers();
    // A second render settings manager gives one class two instances, while the next statement
    // leaves the halo manager's class with none.
    Object* second =
        Object::Produce(kTestManagerClassIDs[kRenderSettingsSlot], 0, kMemManager, kCreateObjectDefault);
    DestroySingleObject(GetManagerFromContext(kHaloManagerSlot));
    RecordedSteps().clear();

    FakeAwakeQueue queue;
    ConsoleCapture console;
    RebuildManagerContext(queue);
    // The queued managers awake before missing ones are made; otherwise a manager still in the
    // queue would be taken for missing and made twice.
    Steps expected = {"awake queued managers 3"};
    const Steps setUp = SetUpSteps("TestHaloManager");
    expected.insert(expected.end(), setUp.begin(), setUp.end());
    EXPECT_EQ(RecordedSteps(), expected);
    EXPECT_EQ(console.GetText(),
              EngineErrorText("Multiple managers are loaded of type: TestRenderSettings", 281));
    // The first by instance ID: run-time IDs count down, so the later of two run-time objects.
    EXPECT_EQ(GetManagerFromContext(kRenderSettingsSlot), second);
    EXPECT_TRUE(HasManagerInContext(kHaloManagerSlot));
    EXPECT_FALSE(HasManagerInContext(kAudioManagerSlot));
}

TEST_F(PlayerStartupTest, DestroyingTheLevelManagersLeavesTheGlobalOnes) {
    CreateAllTestManagers();
    // IDs are kept instead of pointers, so the managers can be looked up after their destruction
    // without touching freed memory.
    DynamicArray<int32_t> levelManagers(kMemManager);
    CollectLevelManagers(levelManagers);
    ASSERT_EQ(levelManagers.size(), 5u);
    // The list follows the slot order, starting with the scene settings.
    EXPECT_EQ(levelManagers[0], GetManagerFromContext(kSceneSettingsSlot)->GetInstanceID());
    DestroyLevelManagers();
    for (int32_t slot = 0; slot < kManagerContextSlotCount; ++slot)
        EXPECT_EQ(HasManagerInContext(slot), slot < kSceneSettingsSlot && slot != kAudioManagerSlot) << slot;
    for (int32_t instanceID : levelManagers)
        EXPECT_EQ(ResolvePPtr(instanceID), nullptr);
}

// A plain function, so that the same address can be given to Register and later to Unregister.
void RecordLevelLoadedCallback() {
    RecordStep("level loaded callback");
}

// The scene list gives Start index 0, Race 1, Garage 2 and Shop 3. The first scene lives in
// mainData, so the file number is one below the index: Race is level0, Garage level1 and Shop
// level2. Only level0 and level2 are written, which makes Garage a listed level without a file.
class LevelLoadTest : public PlayerStartupTest {
protected:
    LevelLoadTest() {
        EnsureTestClassesRegistered();
        CreateAllTestManagers();
        auto& build = static_cast<TestBuildSettings&>(*GetBuildSettings());
        build.Load({"Assets/Start.scene", "Assets/Scenes/Race.scene", "Assets/Garage.scene",
                    "Assets/Other/Shop.scene"},
                   "4.5.0");
        // Level files are looked up relative to the current directory, so it has to be the folder
        // they are written to. The environment's destructor puts the old directory back.
        SetCurrentDirectory(m_DataFolder.Path());
        WriteTestFile(m_DataFolder.Path("level0"), "");
        WriteTestFile(m_DataFolder.Path("level2"), "");
        GetGlobalCallbacks().levelLoaded.Register(&RecordLevelLoadedCallback);
        // Drops what the set-up recorded, so that tests see only steps of their own calls.
        RecordedSteps().clear();
    }
    ~LevelLoadTest() override {
        // The callback list is global; a callback left in it would add its step to later tests.
        GetGlobalCallbacks().levelLoaded.Unregister(&RecordLevelLoadedCallback);
        for (Object* object : m_Objects)
            DestroySingleObject(ResolvePPtr(object->GetInstanceID()) == object ? object : nullptr);
    }

    // The fixture keeps the pointer and destroys the object at the end, so a test that destroys
    // one itself must also take it out of m_Objects.
    Object* MakeObject() {
        Object* object = Object::Produce(TestObject::kClassID, 0, kMemBaseObject, kCreateObjectDefault);
        m_Objects.push_back(object);
        return object;
    }

    static bool IsProtected(const Object* object) {
        return (object->GetFlagsWord() & kKeptAcrossLoadFlag) != 0;
    }

    std::vector<Object*> m_Objects;
};

TEST_F(LevelLoadTest, CompletingALoadKeepsProtectedObjectsAndTellsEveryoneInOrder) {
    Object* kept = MakeObject();
    Object* owned = MakeObject();
    Object* alreadyProtected = MakeObject();
    Object* vanished = MakeObject();
    // Sets the flag before the load, through the hide flags. This object shows that the load
    // removes only the protection it added itself.
    alreadyProtected->SetHideFlags(kKeptAcrossLoadFlag >> 15);
    // Neither owned object is passed to DontDestroyOnLoad; they are reached only through the
    // hierarchy of the kept one.
    m_Environment.m_Loading.m_Owned[kept->GetInstanceID()] = {owned->GetInstanceID(),
                                                              alreadyProtected->GetInstanceID()};
    DontDestroyOnLoad(vanished);
    DontDestroyOnLoad(kept);
    // Null is accepted and leaves no entry, as the size of the keep list confirms below.
    DontDestroyOnLoad(nullptr);
    // Read while the object is alive, because the ID is still needed after its destruction.
    const int32_t vanishedID = vanished->GetInstanceID();
    DestroySingleObject(vanished);
    // The destroyed object was made last, so this drops exactly its pointer, which the fixture's
    // destructor would otherwise read.
    m_Objects.pop_back();
    m_Environment.m_Loading.m_WatchedDuringUnload = {kept->GetInstanceID(), owned->GetInstanceID(),
                                                     alreadyProtected->GetInstanceID(), vanishedID};

    FakeAwakeQueue queue;
    CompleteLevelLoad(3, "level2", queue);
    // Protection has to be in force at the moment of unloading, which is why the fake notes it
    // there. Scripts and callbacks hear of the new level only after it is integrated and its
    // managers are awake.
    const Steps expected = {
        "level integration notice",
        "audio level change",
        "unload current level",
        std::to_string(kept->GetInstanceID()) + " protected",
        std::to_string(owned->GetInstanceID()) + " protected",
        std::to_string(alreadyProtected->GetInstanceID()) + " protected",
        std::to_string(vanishedID) + " not protected",
        "integrate level level2",
        "awake queued managers 3",
        "send OnLevelWasLoaded 100000 3",
        "level loaded callback",
    };
    EXPECT_EQ(RecordedSteps(), expected);
    // The protection is lifted again after the load, except where it was set beforehand.
    EXPECT_FALSE(IsProtected(kept));
    EXPECT_FALSE(IsProtected(owned));
    EXPECT_TRUE(IsProtected(alreadyProtected));
    const DynamicArray<int32_t>& keepList = GetLoadedLevelState().keepAcrossLoads;
    // The destroyed object's entry is dropped and the kept one stays for the next load. Owned
    // objects are not added; they are collected again through their owner.
    ASSERT_EQ(keepList.size(), 1u);
    EXPECT_EQ(keepList[0], kept->GetInstanceID());
    EXPECT_EQ(GetTimeManager()->GetTimeSinceLevelLoad(), 0.0);

    EngineString name;
    GetLoadedLevelName(name);
    // Index 3 is "Assets/Other/Shop.scene"; folder and extension are cut off.
    EXPECT_EQ(name, "Shop");
}

TEST_F(LevelLoadTest, ALevelLoadedByNameKeepsItsName) {
    // The level is not in the scene list and no such file is on disk; only the loading service
    // knows it.
    m_Environment.m_Loading.m_KnownFiles = {"BuildPlayer-Bonus"};
    EngineString levelPath, assetPath;
    int32_t index = 0;
    ASSERT_TRUE(ResolveLevelToLoad("Bonus", -1, levelPath, assetPath, index));
    EXPECT_EQ(levelPath, "BuildPlayer-Bonus");
    EXPECT_EQ(assetPath, "BuildPlayer-Bonus.sharedAssets");
    EXPECT_EQ(index, -1);
    // Resolving only notes the name as pending. CompleteLevelLoad turns it into the loaded name,
    // so the name of the current level stays right until the load is done.
    EXPECT_EQ(GetLoadedLevelState().pendingLevelName, "Bonus");

    FakeAwakeQueue queue;
    CompleteLevelLoad(index, levelPath.c_str(), queue);
    const LoadedLevelState& state = GetLoadedLevelState();
    EXPECT_TRUE(state.loadedByName);
    // A level outside the scene list has no build index, so its name can come only from the stored
    // string.
    EXPECT_EQ(state.levelIndex, -1);
    EXPECT_EQ(state.loadedLevelName, "Bonus");
    EXPECT_EQ(state.pendingLevelName, "");
    EngineString name;
    GetLoadedLevelName(name);
    EXPECT_EQ(name, "Bonus");
}

TEST_F(LevelLoadTest, ResolvesLevelsByIndexAndByNameToFilesThatExist) {
    m_Environment.m_Loading.m_KnownFiles = {"BuildPlayer-Bonus"};
    struct Case {
        const char* name;
        int32_t index;
        bool found;
        const char* levelPath;
        const char* assetPath;
        int32_t resolvedIndex;
    };
    // An empty name selects by index, any other name by the scene's short name without regard to
    // case. The level file is numbered one below the index but the shared assets use the index
    // itself: index 3 gives level2 and sharedassets3.assets.
    const Case cases[] = {
        {"", 1, true, "level0", "sharedassets1.assets", 1},
        {"race", -1, true, "level0", "sharedassets1.assets", 1},
        {"SHOP", -1, true, "level2", "sharedassets3.assets", 3},
        {"Bonus", -1, true, "BuildPlayer-Bonus", "BuildPlayer-Bonus.sharedAssets", -1},
        // level1 is listed but its file is not there.
        {"Garage", -1, false, "", "", -1},
        {"", 2, false, "", "", -1},
        {"", 7, false, "", "", -1},
        {"Missing", -1, false, "", "", -1},
    };
    ConsoleCapture console;
    for (const Case& c : cases) {
        // The outputs start with values that no case expects, so a failed call that left them
        // untouched would be noticed.
        EngineString levelPath = "old", assetPath = "old";
        int32_t index = 99;
        EXPECT_EQ(ResolveLevelToLoad(c.name, c.index, levelPath, assetPath, index), c.found)
            << c.name << c.index;
        EXPECT_EQ(levelPath, c.levelPath) << c.name << c.index;
        EXPECT_EQ(assetPath, c.assetPath) << c.name << c.index;
        EXPECT_EQ(index, c.resolvedIndex) << c.name << c.index;
    }
}

TEST_F(LevelLoadTest, ALevelNotInTheBuildIsRefusedWithTheBuildSettingsMessage) {
    EngineString levelPath, assetPath;
    int32_t index = 0;
    ConsoleCapture console;
    EXPECT_FALSE(ResolveLevelToLoad("Missing", -1, levelPath, assetPath, index));
    // The message names both what was asked for and the index, here -1 because the level was
    // requested by name.
    EXPECT_EQ(console.GetText(),
              EngineErrorText(
                  "Level 'Missing' (-1) couldn't be loaded because it has not been added to the build "
                  "settings.\nTo add a level to the build settings use the menu File->Build Settings...",
                  276));
}

// A level name becomes part of a file name; one that could leave the data folder never does.
TEST_F(LevelLoadTest, ANameWithAFolderPartNeverBecomesAFileName) {
    // The fake would recognise each of these files, so a refusal can only come from the check of
    // the name itself.
    m_Environment.m_Loading.m_KnownFiles = {"BuildPlayer-../Bonus", "BuildPlayer-a/b", "BuildPlayer-a..b"};
    // Two dots are refused even without a slash, as in "a..b".
    for (const char* name : {"../Bonus", "a/b", "a..b"}) {
        EngineString levelPath, assetPath;
        int32_t index = 0;
        ConsoleCapture console;
        EXPECT_FALSE(ResolveLevelToLoad(name, -1, levelPath, assetPath, index)) << name;
        EXPECT_EQ(levelPath, "") << name;
    }
    // rfind with position 0 matches only at the start of the step. No step may begin with "known
    // file", so the name is turned away before the loading service is even asked.
    for (const std::string& step : RecordedSteps())
        EXPECT_NE(step.rfind("known file", 0), 0u) << step;
}

// The scripts' Application.targetFrameRate is the player loop's own, once the engine has started.
TEST_F(PlayerStartupTest, ScriptsSetTheTargetFrameRateThePlayerLoopKeeps) {
    StoreGlobalManagers();
    ASSERT_TRUE(PlayerInitEngineNoGraphics(m_DataFolder.Path().c_str(), "/app"));
    Application_set_targetFrameRate(1000);
    EXPECT_EQ(GetTargetFrameRate(), 1000);
    EXPECT_EQ(Application_get_targetFrameRate(), 1000);
    EXPECT_TRUE(Contains(RecordedSteps(), "target frame rate 1000"));
    // Puts the rate back by hand, as it is not among the things the environment's destructor
    // resets.
    SetTargetFrameRate(-1);
}

// With no managers in the context, quitting still reports success but tells nobody.
TEST_F(PlayerStartupTest, QuitBeforeEngineStartUpDoesNothing) {
    EXPECT_TRUE(PlayerQuit());
    EXPECT_TRUE(RecordedSteps().empty());
}

// Shared by the next two tests, since cleanup begins with a complete quit.
const Steps kQuitSteps = {
    "send OnApplicationQuit 0 0", "audio quit",      "network quit 218",
    "network quit 219",           "cursor inside 0", "wake loading thread",
};

TEST_F(PlayerStartupTest, QuitTellsScriptsAudioNetworkingAndTheLoadingThread) {
    CreateAllTestManagers();
    EXPECT_TRUE(PlayerQuit());
    EXPECT_EQ(RecordedSteps(), kQuitSteps);
    // The quit is also noted in the input manager, where code that polls for it can see it.
    EXPECT_TRUE(static_cast<InputManager*>(GetInputManager())->ShouldQuit());
}

// Quitting is not a pause: the frames stop, but neither audio nor the scripts hear of a pause.
TEST_F(PlayerStartupTest, CleanupStopsTheFramesQuitsAndReleasesInOrder) {
    CreateAllTestManagers();
    EXPECT_TRUE(PlayerCleanup());
    // Only the stored state becomes paused. The comparison of the whole list below would show any
    // pause message to audio or scripts.
    EXPECT_EQ(GetPlayerPause(), kPlayerPaused);
    Steps expected = kQuitSteps;
    // The persistent manager is deleted only after the engine cleanup, and the hardware report is
    // released last.
    for (const char* step : {"delete preload manager", "sync player prefs", "platform cleanup",
                             "cleanup engine", "delete persistent manager", "release hardware report"})
        expected.push_back(step);
    EXPECT_EQ(RecordedSteps(), expected);
}

} // namespace
} // namespace Orvex
