// Assets/data/Tests/DataStoreScene.cpp
#include "Assets/data/Tests/DataStoreScene.h"

#include "Assets/data/BatteryManager.h"
#include "Assets/data/CrewDataManager.h"
#include "Assets/data/CupManager.h"
#include "Assets/data/DataScripts.h"
#include "Assets/data/ExpertCupManager.h"
#include "Assets/data/LeagueManager.h"
#include "Assets/data/MessageDataManager.h"
#include "Assets/data/MissionDataManager.h"
#include "Assets/data/PlayerDataManager.h"
#include "Assets/data/PracticeManager.h"
#include "Assets/data/RankData.h"
#include "Assets/data/StageManager.h"
#include "Assets/data/Tests/ReleasedDataManagers.h"
#include "Assets/ui/Localization.h"
#include "Assets/ui/Tests/SceneTexts.h"
#include "Assets/ui/UIScripts.h"
#include "Assets/net/Common/Util.h"
#include "Assets/net/Components/AuthConnector.h"
#include "Assets/net/Logging/Log.h"
#include "Assets/net/Network/MemStream.h"
#include "Platform/ManagedRuntime/ManagedClass.h"
#include "Platform/ManagedRuntime/ManagedDomain.h"
#include "Platform/ManagedRuntime/ManagedImage.h"
#include "Platform/ManagedRuntime/ManagedRuntime.h"
#include "Runtime/Core/Utilities/ApplicationFolders.h"
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"
#include "Runtime/Managed/ScriptBehaviour.h"
#include "Runtime/ObjectModel/ComponentRequirement.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/ObjectDestruction.h"
#include "Runtime/ScriptBindings/Tests/EngineSceneEnvironment.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

namespace Game {
namespace {

// Registers the script classes once for the whole test program, before the first test, since
// AddDataObject and the scene look them up by name.
class DataSceneEnvironment : public testing::Environment {
public:
    void SetUp() override {
        Orvex::RegisterConnectorSceneImages();
        // The widget kit's, whose texts component the screens' look-ups read.
        RegisterUIScripts();
        RegisterDataScripts();
    }
};
// Test environments are set up in the order they are added, so the engine is running before the
// next line's environment registers its images. The test framework takes ownership of both
// objects.
testing::Environment* const g_Scene = testing::AddGlobalTestEnvironment(new Orvex::EngineSceneEnvironment);
testing::Environment* const g_Images = testing::AddGlobalTestEnvironment(new DataSceneEnvironment);

} // namespace

int64_t FixedClock() {
    return kNow;
}

// The script gets its class before it is attached, and the object is activated last, so it becomes
// active with its component complete. The caller has to see to the object's destruction, usually
// by adding it to m_Objects.
Orvex::GameObject* AddDataObject(const char* name, const char* className) {
    const char* const engineComponents[] = {"Transform", nullptr};
    Orvex::GameObject* object = Orvex::CreateGameObjectWithHideFlags(name, false, 0, engineComponents);
    Orvex::ManagedImage* image = Orvex::ManagedRuntime::GetDomain()->OpenAssembly(kDataAssemblyName);
    Orvex::ManagedClass* klass = image->FindClass(kDataNamespace, className);
    EXPECT_NE(klass, nullptr) << className;
    auto* script = static_cast<Orvex::ScriptBehaviour*>(Orvex::Object::Produce(
        Orvex::ScriptBehaviour::kClassID, 0, Orvex::kMemBaseObject, Orvex::kCreateObjectDefault));
    script->SetClass(reinterpret_cast<Orvex::ScriptingClass*>(klass), nullptr);
    object->AttachComponent(*script);
    object->Activate();
    return object;
}

// Copies the bytes actually written, by the stream's length, so the result does not depend on the
// stream's lifetime.
Bytes Encode(const Tovrel::Wave::IObjectBase& record) {
    Tovrel::Network::MemStream stream(record.Size());
    record.Serialize(stream);
    return Bytes(stream.GetBuffer(), stream.GetBuffer() + stream.Length());
}

DataStoreTest::DataStoreTest(std::initializer_list<const char*> usedAssemblies)
    : LobbyPeers(20000),
      m_Scene(std::vector<std::pair<const char*, const char*>>{
                  {"", "AuthConnector"}, {"", "LobbyConnector"}, {"", "LobbySender"}},
              0.01, usedAssemblies) {
    // The home folder is redirected before the store is created, so files under it go to this
    // test's own folder.
    Orvex::SetApplicationHomeOverride(m_Folder.Path("home"));
    Common::Util::SetClock(&FixedClock);
    Common::Util::timeGap = 0;
    // Instance 0 is the AuthConnector because it is first in the list given to m_Scene. Reordering
    // that list would make this cast wrong.
    Aim(*static_cast<AuthConnector*>(m_Scene.Instance(0)));
    m_Store = AddDataObject("Store", "DataManager");
    Step();
    RankData::m_path = m_Folder.Path("records");
    std::filesystem::create_directories(RankData::m_path);
    // The handler keeps this object's address, so the destructor has to remove it before m_Errors
    // is gone. The message is a view and is copied into the list.
    Tovrel::Logging::Log::AddError([this](std::string_view message, auto) { m_Errors.emplace_back(message); });
}

KeyTexts::KeyTexts(std::initializer_list<std::string_view> keys) {
    Localization::Dictionary& texts = Localization::instance()->texts().mDictionary;
    for (std::string_view key : keys)
        texts.emplace(key, std::string(key) + " {0}");
}

KeyTexts::~KeyTexts() {
    DestroyLiveTexts();
}

DataStoreTest::~DataStoreTest() {
    Tovrel::Logging::Log::RemoveAll();
    Orvex::InstallModuleInterface<IRaceManager>(nullptr);
    m_Objects.push_back(m_Store);
    // This one stays null unless a test sets it, which is why the loop checks for null.
    m_Objects.push_back(m_Duplicate);
    for (Orvex::GameObject* object : m_Objects) {
        if (object != nullptr && Orvex::PPtr<Orvex::GameObject>::Resolve(object->GetInstanceID()) != nullptr)
            Orvex::DestroyObjectHighLevel(object, true);
    }
    // The managers are released after their objects are destroyed. What follows puts back values
    // shared by the whole process, so that the next test does not inherit this one's player, clock
    // or folder.
    ReleaseDataManagers();
    AuthConnector::playerID = 0;
    RankData::get_instance()->InitLocalClasses();
    Common::Util::SetClock(nullptr);
    Common::Util::timeGap = 0;
    Orvex::SetApplicationHomeOverride("");
}

// The frame moves the game clock, but the peers answer over real connections. The short sleep
// gives them real time to do so between frames.
void DataStoreTest::Step() {
    m_Scene.RunFrame();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

// The condition is tested before each frame, so one that already holds runs none, and once more at
// the end, so one fulfilled by the last frame counts. The default of 4000 frames waits at least
// four seconds of real time.
bool DataStoreTest::RunUntil(const std::function<bool()>& done, int frames) {
    for (int frame = 0; frame < frames && !done(); ++frame)
        Step();
    return done();
}

size_t DataStoreTest::ConstTableRequests() {
    size_t count = 0;
    for (const Orvex::TableAnswers::Request& request : m_Lobby->Tables().GetRequests())
        count += request.kind == Orvex::TableAnswers::Kind::kConstTable;
    return count;
}

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened gives an empty
// string.
std::string DataStoreTest::ReadCache() {
    std::ifstream file(Store().ConstFilePath(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// Both results go into the same Calls, which has to be empty at the start: the configuration's is
// at index 0, the constant table's at index 1. If the first wait fails, the second request is not
// made.
void DataStoreTest::StartUp(Calls& calls) {
    Store().RequestGameConfigData(calls.Record());
    ASSERT_TRUE(RunUntil([&] { return calls.results.size() == 1; }));
    Store().RequestGameConstData(calls.Record());
    ASSERT_TRUE(RunUntil([&] { return calls.results.size() == 2; }));
}

} // namespace Game
