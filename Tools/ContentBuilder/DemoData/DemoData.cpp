#include "Tools/ContentBuilder/DemoData/DemoData.h"

#include "Game/DemoPicture.h"
#include "Assets/net/Components/NetScripts.h"
#include "Assets/hub/MirvenHubPlugin.h"
#include "Assets/data/DataScripts.h"
#include "Assets/garage_data/GarageDataScripts.h"
#include "Assets/race/car/CarScripts.h"
#include "Assets/race/control/RaceControlScripts.h"
#include "Assets/race/drivers/DriverScripts.h"
#include "Assets/race/track/TrackScripts.h"
#include "Assets/race_ui/hud/HudScripts.h"
#include "Assets/race_ui/results/ResultScripts.h"
#include "Assets/startup/InitialDialogScreen.h"
#include "Assets/startup/LoadMenuManager.h"
#include "Assets/startup/StartupScripts.h"
#include "Assets/ui/UIScripts.h"
#include "Game/DemoScripts.h"
#include "Platform/ManagedRuntime/ManagedClass.h"
#include "Platform/ManagedRuntime/ManagedField.h"
#include "Platform/ManagedRuntime/ManagedObject.h"
#include "Runtime/Animation/AnimatorController.h"
#include "Runtime/AssetBundles/AssetBundle.h"
#include "Runtime/Audio/AudioClip.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Core/Utilities/BundleIdentifier.h"
#include "Runtime/Core/Utilities/FileUtilities.h"
#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/Core/Utilities/PathNameUtility.h"
#include "Runtime/GfxDevice/TextureFormat.h"
#include "Runtime/Graphics/ImageEncoding.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/IMGUI/GUILayer.h"
#include "Runtime/IMGUI/GUITexture.h"
#include "Runtime/Loading/ResourceManager.h"
#include "Runtime/Managed/ScriptAssemblyManager.h"
#include "Runtime/Managed/ScriptAsset.h"
#include "Runtime/Managed/ScriptBehaviour.h"
#include "Runtime/Managed/ScriptFieldStoredName.h"
#include "Runtime/Managed/ScriptingObjectBinding.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/Managers/BuildSettings.h"
#include "Runtime/ObjectModel/Managers/ManagerContext.h"
#include "Runtime/ObjectModel/Managers/PlayerSettings.h"
#include "Runtime/ObjectModel/Managers/TimeManager.h"
#include "Runtime/ObjectModel/ObjectDestruction.h"
#include "Runtime/ObjectModel/Transform.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Text/Font.h"
#include "Runtime/UI/Core/UIAssembly.h"
#include "Tools/ContentBuilder/DemoData/BuiltinFont.h"
#include "Tools/ContentBuilder/DemoData/BuiltinResources.h"
#include "Tools/ContentBuilder/DemoData/ClothLevel.h"
#include "Tools/ContentBuilder/DemoData/CubesLevel.h"
#include "Tools/ContentBuilder/DemoData/CharacterLevel.h"
#include "Tools/ContentBuilder/Animation/AnimatorControllers.h"
#include "Tools/ContentBuilder/DemoData/Drop2DLevel.h"
#include "Tools/ContentBuilder/DemoData/DropLevel.h"
#include "Tools/ContentBuilder/DemoData/NavMeshLevel.h"
#include "Tools/ContentBuilder/DemoData/CanvasLevel.h"
#include "Tools/ContentBuilder/DemoData/PrimitivesLevel.h"
#include "Tools/ContentBuilder/DemoData/RampLevel.h"
#include "Tools/ContentBuilder/DemoData/SoundEffectClips.h"
#include "Tools/ContentBuilder/DemoData/RequestErrorPopup.h"
#include "Tools/ContentBuilder/DemoData/SceneryLevel.h"
#include "Tools/ContentBuilder/DemoData/SwingLevel.h"
#include "Tools/ContentBuilder/DemoData/TerrainLevel.h"
#include "Tools/ContentBuilder/DemoData/TextLevel.h"
#include "Tools/ContentBuilder/DemoData/TitleSceneWidgets.h"
#include "Tools/ContentBuilder/RaceTrack/ImageEffectShaders.h"
#include "Tools/ContentBuilder/RaceTrack/SceneShaders.h"
#include "Tools/ContentBuilder/RaceTrack/RaceTrack.h"
#include "Tools/ContentBuilder/Screens/ScreenBuilder.h"
#include "Tools/ContentBuilder/Screens/ScreenContent.h"
#include "Tools/ContentBuilder/RaceTrack/RaceTrackBundle.h"
#include "Tools/ContentBuilder/SerializedFileWriter.h"
#include "Tools/ContentBuilder/WebContainerWriter.h"

#include <plist/plist.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <set>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

namespace Orvex {
namespace {

constexpr int32_t kGlobalManagerCount = kPhysics2DSettingsSlot + 1;
constexpr int32_t kCountdownSteps = 3;
// Apart from the level's countdown, so that a run shows which one counts.
constexpr int32_t kBundleCountdownSteps = 5;
constexpr const char* kBundleFileName = "CAB-countdown";
constexpr const char* kBundleAssetName = "countdown";
constexpr const char* kBundleSwingName = "swing";
constexpr const char* kBundleControllerName = "controller";
// The first level's own assets, read whole as it loads.
constexpr const char* kSharedAssetsFile = "sharedassets0.assets";
// The built-in resources file as levels refer to it; the player maps it into its data folder.
constexpr const char* kBuiltinResourcesReference = "library/orvex default resources";
constexpr const char* kPlayerInfoResource = "newuser/panel-playerinfo";
// The race track is served as this track's bundle.
constexpr int32_t kServedTrackNo = 1;
// The game's scenes in build order; the first is stored in "mainData", the second in "level0".
constexpr const char* kGameScenes[] = {"Assets/Scenes/Splash.orvex", "Assets/Scenes/Initial.orvex",
                                       "Assets/Scenes/MainMenu.orvex"};
constexpr const char* kInitialFile = "level0";
constexpr const char* kMainMenuFile = "level1";
constexpr float kFixedTimestep = 0.01f;
// Long enough that the runs a frame count ends are over well before the scripts quit.
constexpr int32_t kSessionSeconds = 10;
// No limit on the rendering API: OpenGL ES 3.0, whose device draws everything 2.0 does, unless a run
// asks for the Metal stand-in.
constexpr int32_t kTargetGraphics = -1;
// Wide enough in portrait for the title dialog's two buttons.
constexpr float kUIHalfHeight = 400.0f;
constexpr float kUIDepthRange = 10.0f;

// The objects written, in path ID order from 1; destroyed again once written.
class DemoContent {
public:
    ~DemoContent() {
        m_Drop.reset();
        m_Drop2D.reset();
        m_Swing.reset();
        m_Character.reset();
        m_Ramp.reset();
        m_Cubes.reset();
        m_Scenery.reset();
        m_Text.reset();
        m_Terrain.reset();
        m_Cloth.reset();
        if (m_BuiltinFont != nullptr)
            DestroySingleObject(m_BuiltinFont);
        for (auto it = m_Objects.rbegin(); it != m_Objects.rend(); ++it)
            DestroySingleObject(*it);
        if (!m_MadeManagers)
            return;
        for (int32_t slot = 0; slot < kGlobalManagerCount; ++slot)
            SetManagerInContext(slot, nullptr);
    }

    // The script assemblies listed are the engine's and those given.
    bool AddGlobalManagers(std::initializer_list<const char*> assemblies = {kGameAssemblyName}) {
        for (int32_t slot = 0; slot < kGlobalManagerCount; ++slot) {
            const int32_t classID = GetManagerContext().m_ManagerClassIDs[slot];
            Object* manager = Object::Produce(classID, 0, kMemManager, kCreateObjectDefault);
            if (manager == nullptr) {
                PrintfConsole("The global manager of slot %d (class %d) cannot be made\n", slot, classID);
                return false;
            }
            manager->Reset();
            m_Objects.push_back(manager);
            SetManagerInContext(slot, manager);
        }
        static_cast<TimeManager*>(GetManagerPtrFromContext(kTimeManagerSlot))
            ->SetFixedDeltaTime(kFixedTimestep);
        static_cast<PlayerSettings*>(GetManagerPtrFromContext(kPlayerSettingsSlot))->m_TargetIOSGraphics =
            kTargetGraphics;
        auto* scripting =
            static_cast<ScriptAssemblyManager*>(GetManagerPtrFromContext(kScriptingManagerSlot));
        ScriptAssemblyManager::AssemblyNameList names;
        names.emplace_back("OrvexEngine.dll");
        for (const char* assembly : assemblies)
            names.emplace_back(assembly);
        scripting->SetAssemblyNames(names);
        scripting->OnLoaded(kCreateObjectDefault);
        m_MadeManagers = true;
        return true;
    }

    // Owned from here on, at the next path ID.
    void AddObject(Object& object) { m_Objects.push_back(&object); }
    const std::vector<Object*>& GetObjects() const { return m_Objects; }
    // Written after every other object, and left to their owner, who keeps them until then.
    void AddBorrowed(const std::vector<Object*>& objects) {
        m_Borrowed.insert(m_Borrowed.end(), objects.begin(), objects.end());
    }
    // The object's path ID in this content's file; 0 when it holds none such.
    int32_t PathIDOf(const Object& object) const {
        const std::vector<Object*> objects = AllObjects();
        const auto found = std::find(objects.begin(), objects.end(), &object);
        return found == objects.end() ? 0 : static_cast<int32_t>(found - objects.begin() + 1);
    }

    // A game object with its transform and one script component of the game's class, with the
    // named 32-bit field of its script set when one is given. Null on failure.
    GameObject* AddScriptedGameObject(const char* className, const char* fieldName = nullptr,
                                      int32_t value = 0) {
        GameObject* gameObject = AddGameObject(className);
        ScriptBehaviour* component = AddScript(*gameObject, kGameAssemblyName, kGameNamespace, className);
        if (component == nullptr || (fieldName != nullptr && !SetScriptField(*component, fieldName, value)))
            return nullptr;
        gameObject->SetActive(true);
        return gameObject;
    }

    // A game object of that name with its transform, under the parent when one is given; inactive,
    // so that no script it is given wakes before it is written.
    GameObject* AddGameObject(const char* name, GameObject* parent = nullptr) {
        Transform* transform = nullptr;
        GameObject* gameObject = NewGameObject(name, transform);
        if (parent != nullptr)
            transform->SetParent(parent->GetTransformComponent());
        m_Objects.insert(m_Objects.end(), {gameObject, transform});
        return gameObject;
    }

    // One script component of the class on the game object, stored as its script and the component.
    // Null, with a line, when the assembly lacks the class.
    ScriptBehaviour* AddScript(GameObject& gameObject, const char* assembly, const char* nameSpace,
                               const char* className) {
        auto* scripting =
            static_cast<ScriptAssemblyManager*>(GetManagerPtrFromContext(kScriptingManagerSlot));
        ScriptingClass* klass = scripting->FindClass(assembly, nameSpace, className);
        if (klass == nullptr) {
            PrintfConsole("The script %s.%s of %s is missing\n", nameSpace, className, assembly);
            return nullptr;
        }
        return AddScript(gameObject, *klass);
    }
    ScriptBehaviour* AddScript(GameObject& gameObject, ScriptingClass& klass) {
        ScriptAsset* script = ScriptAsset::CreateForClass(&klass);
        auto* component = static_cast<ScriptBehaviour*>(
            Object::Produce(ScriptBehaviour::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        component->SetScript(PPtr<ScriptAsset>(script->GetInstanceID()), nullptr);
        gameObject.AttachComponent(*component);
        m_Objects.insert(m_Objects.end(), {script, component});
        return component;
    }

    // Written after every other object, whenever it is added.
    bool AddDrop() { return m_Drop.emplace().Build(); }
    bool AddDrop2D() { return m_Drop2D.emplace().Build(); }
    bool AddSwing(const char* eventText = kSwingEventText) { return m_Swing.emplace().Build(eventText); }
    // Null until AddSwing.
    const SwingLevel* GetSwing() const { return m_Swing ? &*m_Swing : nullptr; }
    bool AddRamp() { return m_Ramp.emplace().Build(); }
    bool AddCubes() { return m_Cubes.emplace().Build(); }
    bool AddScenery() { return m_Scenery.emplace().Build(); }
    bool AddNavMesh() {
        m_Objects.push_back(ProduceDemoNavMesh());
        return true;
    }
    bool AddTerrain() { return m_Terrain.emplace().Build(); }
    bool AddPrimitives() { return m_Primitives.emplace().Build(); }
    // Its input field's label refers to the built-in font in the built-in resources.
    bool AddCanvases() {
        if (!m_Canvases.emplace().Build())
            return false;
        m_Externals.emplace_back(m_Canvases->GetFontInstanceID(), kBuiltinResourcesReference, kBuiltinFontPathID);
        return true;
    }
    bool AddCloth() { return m_Cloth.emplace().Build(); }
    bool AddCharacter() { return m_Character.emplace().Build(); }
    // Its texts' renderer refers to the built-in font's material in the built-in resources.
    bool AddText() {
        if (!m_Text.emplace().Build())
            return false;
        m_Externals.emplace_back(m_Text->GetFontMaterialInstanceID(), kBuiltinResourcesReference,
                                 kBuiltinFontMaterialPathID);
        return true;
    }

    // The built-in font as this content's widgets refer to it, in the built-in resources file; the
    // object made here only stands for it while the file is written.
    Font& BuiltinFont() {
        if (m_BuiltinFont == nullptr) {
            m_BuiltinFont = static_cast<Font*>(Object::Produce(Font::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
            m_Externals.emplace_back(m_BuiltinFont->GetInstanceID(), kBuiltinResourcesReference, kBuiltinFontPathID);
        }
        return *m_BuiltinFont;
    }

    // The scene's flag, "/Track/Flag": a root game object and its child, each with its transform.
    bool AddTrack() {
        Transform* track = nullptr;
        Transform* flag = nullptr;
        GameObject* root = NewGameObject("Track", track);
        GameObject* child = NewGameObject("Flag", flag);
        if (!flag->SetParent(track)) {
            PrintfConsole("The flag cannot be put under the track\n");
            return false;
        }
        root->SetActive(true);
        child->SetActive(true);
        m_Objects.insert(m_Objects.end(), {root, track, child, flag});
        return true;
    }

    static bool SetScriptField(ScriptBehaviour& component, const char* fieldName, int32_t value) {
        auto* instance = reinterpret_cast<ManagedObject*>(component.GetInstance());
        const ManagedField* field =
            instance != nullptr ? FindFieldForStoredName(*instance->m_Class, fieldName) : nullptr;
        if (field == nullptr) {
            PrintfConsole("The script field %s is missing\n", fieldName);
            return false;
        }
        std::memcpy(reinterpret_cast<uint8_t*>(instance) + field->GetOffset(), &value, sizeof(value));
        return true;
    }

    bool Write(const std::string& path) const {
        SerializedFileWriter writer;
        for (const auto& [instanceID, file, pathID] : m_Externals) {
            ExternalReference reference;
            reference.pathName = file.c_str();
            if (!writer.AddExternalObject(instanceID, writer.AddExternalFile(reference), pathID))
                return false;
        }
        return AddObjectsTo(writer) && writer.WriteToFile(path);
    }

    // The object, written into the other content's file, as this file refers to it.
    void AddExternal(const Object& object, const std::string& file, const DemoContent& other) {
        m_Externals.emplace_back(object.GetInstanceID(), file, other.PathIDOf(object));
    }

    // The script's field of that name refers to the other script, or to a game object.
    static bool SetScriptReference(ScriptBehaviour& component, const char* fieldName, ScriptBehaviour& target) {
        return SetScriptReference(component, fieldName, target.GetInstance());
    }
    static bool SetScriptReference(ScriptBehaviour& component, const char* fieldName, GameObject& target) {
        return SetScriptReference(component, fieldName, GetOrCreateScriptingObject(&target));
    }
    static bool SetScriptReference(ScriptBehaviour& component, const char* fieldName, void* referenced) {
        return LevelObjects::SetScriptReference(component, fieldName, referenced);
    }

    // Empty when a file cannot be written.
    std::string WriteToMemory() const {
        SerializedFileWriter writer;
        DynamicArray<uint8_t> bytes;
        if (!AddObjectsTo(writer) || !writer.WriteToMemory(bytes))
            return std::string();
        return std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    }

private:
    // Owned by the caller until it is added.
    static GameObject* NewGameObject(const char* name, Transform*& transform) {
        auto* gameObject = static_cast<GameObject*>(
            Object::Produce(GameObject::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        gameObject->SetName(name);
        transform = static_cast<Transform*>(
            Object::Produce(Transform::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        gameObject->AttachComponent(*transform);
        // Unit scale: a made transform starts at zero, which hides whatever is drawn below it.
        transform->Reset();
        return gameObject;
    }

    // In path ID order.
    std::vector<Object*> AllObjects() const {
        std::vector<Object*> objects = m_Objects;
        for (const LevelObjects* level :
             {m_Drop ? &m_Drop->GetObjects() : nullptr, m_Drop2D ? &m_Drop2D->GetObjects() : nullptr,
              m_Swing ? &m_Swing->GetObjects() : nullptr,
              m_Ramp ? &m_Ramp->GetObjects() : nullptr, m_Cubes ? &m_Cubes->GetObjects() : nullptr,
              m_Scenery ? &m_Scenery->GetObjects() : nullptr, m_Text ? &m_Text->GetObjects() : nullptr,
              m_Terrain ? &m_Terrain->GetObjects() : nullptr, m_Primitives ? &m_Primitives->GetObjects() : nullptr,
              m_Canvases ? &m_Canvases->GetObjects() : nullptr, m_Cloth ? &m_Cloth->GetObjects() : nullptr,
              m_Character ? &m_Character->GetObjects() : nullptr})
            if (level != nullptr)
                objects.insert(objects.end(), level->Get().begin(), level->Get().end());
        objects.insert(objects.end(), m_Borrowed.begin(), m_Borrowed.end());
        return objects;
    }

    bool AddObjectsTo(SerializedFileWriter& writer) const {
        const std::vector<Object*> objects = AllObjects();
        for (size_t index = 0; index < objects.size(); ++index) {
            if (!writer.AddObject(*objects[index], static_cast<int32_t>(index + 1)))
                return false;
        }
        return true;
    }

    std::vector<Object*> m_Objects;
    std::vector<Object*> m_Borrowed;
    // Objects of other files this one refers to: the instance ID, the file, the path ID there.
    std::vector<std::tuple<int32_t, std::string, int32_t>> m_Externals;
    bool m_MadeManagers = false;
    Font* m_BuiltinFont = nullptr;
    // Destroyed first, while the managers its bodies and scripts live under are still up.
    std::optional<DropLevel> m_Drop;
    std::optional<Drop2DLevel> m_Drop2D;
    std::optional<SwingLevel> m_Swing;
    std::optional<CharacterLevel> m_Character;
    std::optional<RampLevel> m_Ramp;
    std::optional<CubesLevel> m_Cubes;
    std::optional<SceneryLevel> m_Scenery;
    std::optional<TextLevel> m_Text;
    std::optional<TerrainLevel> m_Terrain;
    std::optional<PrimitivesLevel> m_Primitives;
    std::optional<CanvasLevel> m_Canvases;
    std::optional<ClothLevel> m_Cloth;
};

// The bundle object at path ID 1 listing the countdown's game object, which preloads everything after
// the bundle object before the swing, the swing's, which preloads the swing's objects, and the
// animator controller, which preloads itself.
bool AddBundledAssets(DemoContent& bundleContent) {
    auto* bundle = static_cast<AssetBundle*>(
        Object::Produce(AssetBundle::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    if (bundle == nullptr) {
        PrintfConsole("The asset bundle class is not registered\n");
        return false;
    }
    bundleContent.AddObject(*bundle);
    GameObject* countdown = bundleContent.AddScriptedGameObject("Countdown", "steps", kBundleCountdownSteps);
    if (countdown == nullptr || !bundleContent.AddSwing(kBundledSwingEventText))
        return false;
    for (size_t index = 1; index < bundleContent.GetObjects().size(); ++index)
        bundle->m_PreloadTable.emplace_back(bundleContent.GetObjects()[index]->GetInstanceID());
    AssetBundleRecord::AssetInfo info;
    info.preloadSize = static_cast<int32_t>(bundle->m_PreloadTable.size());
    info.assetInstanceID = countdown->GetInstanceID();
    bundle->AddAsset(kBundleAssetName, info);
    bundle->m_MainAsset = info;
    const SwingLevel& swing = *bundleContent.GetSwing();
    AssetBundleRecord::AssetInfo swingInfo;
    swingInfo.preloadIndex = info.preloadSize;
    for (const Object* object : swing.GetObjects().Get())
        bundle->m_PreloadTable.emplace_back(object->GetInstanceID());
    swingInfo.preloadSize = static_cast<int32_t>(bundle->m_PreloadTable.size()) - swingInfo.preloadIndex;
    swingInfo.assetInstanceID = swing.GetGameObject()->GetInstanceID();
    bundle->AddAsset(kBundleSwingName, swingInfo);
    AnimatorController* controller = MakeDemoController();
    if (controller == nullptr)
        return false;
    bundleContent.AddObject(*controller);
    AssetBundleRecord::AssetInfo controllerInfo;
    controllerInfo.preloadIndex = static_cast<int32_t>(bundle->m_PreloadTable.size());
    controllerInfo.preloadSize = 1;
    controllerInfo.assetInstanceID = controller->GetInstanceID();
    bundle->m_PreloadTable.emplace_back(controller->GetInstanceID());
    bundle->AddAsset(kBundleControllerName, controllerInfo);
    return true;
}

// The bundle's information: its identifier and version.
// The social clients' application ids, public values the clients send with every call.
constexpr const char* kFacebookAppID = "100000000000001";
constexpr const char* kWeChatAppKey = "wx10000000000001";
// The hub's referrer links come back under this scheme.
constexpr const char* kHubURLScheme = "mhpipkar";

bool WriteInfoPlist(const std::string& path) {
    plist_t info = plist_new_dict();
    plist_dict_set_item(info, "CFBundleIdentifier", plist_new_string(kBundleIdentifier));
    plist_dict_set_item(info, "CFBundleVersion", plist_new_string("1.0"));
    plist_dict_set_item(info, "UIStatusBarHidden", plist_new_bool(1));
    plist_dict_set_item(info, "FacebookAppID", plist_new_string(kFacebookAppID));
    plist_dict_set_item(info, "WECHAT_APP_KEY", plist_new_string(kWeChatAppKey));
    // Opened URLs reach the application only under these: Facebook's, WeChat's and the hub's.
    plist_t schemes = plist_new_array();
    plist_array_append_item(schemes, plist_new_string((std::string("fb") + kFacebookAppID).c_str()));
    plist_array_append_item(schemes, plist_new_string(kWeChatAppKey));
    plist_array_append_item(schemes, plist_new_string(kHubURLScheme));
    plist_t type = plist_new_dict();
    plist_dict_set_item(type, "CFBundleURLName", plist_new_string(kBundleIdentifier));
    plist_dict_set_item(type, "CFBundleURLSchemes", schemes);
    plist_t types = plist_new_array();
    plist_array_append_item(types, type);
    plist_dict_set_item(info, "CFBundleURLTypes", types);
    char* xml = nullptr;
    uint32_t length = 0;
    plist_to_xml(info, &xml, &length);
    plist_free(info);
    const bool written = xml != nullptr && WriteBytesToFile(xml, length, path);
    plist_to_xml_free(xml);
    return written;
}

// The picture the demo shows on its fixed-function quad: a 2 x 2 checker of a warm and a cool colour,
// the warm one at the lower left.
bool WriteDemoPicture(const std::string& path) {
    constexpr int32_t kEdge = 2;
    constexpr int32_t kFormatRGBA32 = 4;
    uint8_t texels[kEdge * kEdge * 4] = {255, 204, 102, 255, 102, 153, 255, 255,
                                         102, 153, 255, 255, 255, 204, 102, 255};
    if (!EncodeImageToPNGFile(Images::ImageView(kEdge, kEdge, kEdge * 4, kFormatRGBA32, texels), path)) {
        PrintfConsole("%s cannot be written\n", path.c_str());
        return false;
    }
    return true;
}

// The global managers and the first level.
bool WriteMainData(const std::string& path, DemoSession session) {
    DemoContent content;
    if (!content.AddGlobalManagers({kGameAssemblyName, OrvexEngine::UI::kUIAssemblyName}) ||
        !content.AddScriptedGameObject("Spinner") ||
        !content.AddScriptedGameObject("GUIDemo") ||
        !content.AddScriptedGameObject("Countdown", "steps", kCountdownSteps) || !content.AddTrack() ||
        !content.AddScriptedGameObject("Turner") ||
        (session == DemoSession::QuitsAfterTenSeconds &&
         !content.AddScriptedGameObject("Session", "seconds", kSessionSeconds)) ||
        !content.AddDrop() || !content.AddDrop2D() || !content.AddSwing() || !content.AddRamp() || !content.AddCubes() || !content.AddScenery() ||
        !content.AddText() || !content.AddNavMesh() || !content.AddTerrain() || !content.AddPrimitives() ||
        !content.AddCanvases() || !content.AddCloth() || !content.AddCharacter())
        return false;
    if (!content.Write(path)) {
        PrintfConsole("%s cannot be written\n", path.c_str());
        return false;
    }
    return true;
}

// The title screen's camera: orthographic, kUIHalfHeight units above and below the centre whatever
// the screen's shape, clearing to black, so that the screen shows the scene's own picture from its
// first frame.
bool AddTitleCamera(DemoContent& content, GameObject& gameObject) {
    std::string error;
    auto* camera = static_cast<Camera*>(gameObject.ProduceAndAttachComponent(Camera::kClassID, error));
    if (camera == nullptr) {
        PrintfConsole("The title camera cannot be added: %s\n", error.c_str());
        return false;
    }
    content.AddObject(*camera);
    camera->SetOrthographic(true);
    camera->SetOrthographicSize(kUIHalfHeight);
    // The screens lie in the camera's own plane, as children of it.
    camera->SetNear(-kUIDepthRange);
    camera->SetFar(kUIDepthRange);
    camera->SetClearFlags(Camera::kClearSolidColor);
    camera->SetBackgroundColor(ColorRGBAf(0.0f, 0.0f, 0.0f, 1.0f));
    return true;
}

// The screens' event camera on the title camera: touches reach the colliders of the default layer.
bool AddEventCamera(DemoContent& content, GameObject& camera, std::vector<ScriptBehaviour*>& components) {
    ScriptBehaviour* events = content.AddScript(camera, Game::kUIAssemblyName, "", "UICamera");
    if (events == nullptr || !DemoContent::SetScriptField(*events, "eventReceiverMask", 1))
        return false;
    components.push_back(events);
    return true;
}

// The title's camera fitted to the window, portrait or landscape: its height and, at the window's
// aspect, its width reach past the logos the start-up places up to 538 units right of the centre.
constexpr int32_t kTitleMinimumWidth = 1200;

bool AddTitleFit(DemoContent& content, GameObject& camera, std::vector<ScriptBehaviour*>& components) {
    ScriptBehaviour* fit = content.AddScript(camera, Game::kUIAssemblyName, "", "UIRoot");
    if (fit == nullptr || !DemoContent::SetScriptField(*fit, "minimumWidth", kTitleMinimumWidth) ||
        !DemoContent::SetScriptField(*fit, "minimumHeight", static_cast<int32_t>(2 * kUIHalfHeight)))
        return false;
    components.push_back(fit);
    return true;
}

// A screen of the title scene as its builder makes it: each path's objects made active below the
// screen's (still inactive) object, so that none wakes before it is written; each script kept
// with the scene's components, which are switched on once the scene is made.
class TitleScreenContent : public Game::ScreenContent {
public:
    TitleScreenContent(DemoContent& content, std::vector<ScriptBehaviour*>& components)
        : m_Content(content), m_Components(components) {}

    GameObject* ScreenChild(GameObject& screen, const std::string& path) override {
        GameObject* at = &screen;
        for (size_t begin = 0; begin < path.size();) {
            const size_t end = std::min(path.find('/', begin), path.size());
            const std::string name = path.substr(begin, end - begin);
            Transform* found = ChildNamed(*at->GetTransformComponent(), name);
            if (found != nullptr) {
                at = found->GetGameObject();
            } else {
                at = m_Content.AddGameObject(name.c_str(), at);
                at->SetActive(true);
            }
            begin = end + 1;
        }
        return at;
    }
    ScriptBehaviour* AddScreenScript(GameObject& object, ManagedClass& klass) override {
        ScriptBehaviour* script = m_Content.AddScript(object, reinterpret_cast<ScriptingClass&>(klass));
        m_Components.push_back(script);
        return script;
    }
    bool AddTouchBox(GameObject& object, float width, float height) override {
        return DemoData::AddTouchBox(m_Content, object, width, height);
    }

    // The first script made on the object.
    ScriptBehaviour* ScriptOn(GameObject& object) const {
        for (ScriptBehaviour* script : m_Components)
            if (script->GetGameObject() == &object)
                return script;
        return nullptr;
    }

private:
    static Transform* ChildNamed(Transform& parent, const std::string& name) {
        for (size_t child = 0; child < parent.GetChildrenCount(); ++child) {
            Transform* found = parent.GetChild(child);
            if (found != nullptr && name == found->GetName())
                return found;
        }
        return nullptr;
    }

    DemoContent& m_Content;
    std::vector<ScriptBehaviour*>& m_Components;
};

// The title dialog's widgets as its description puts them: the message area with its label over
// the dialog's background sprite, and the two buttons, each a label over a button sprite with a
// box that takes touches and the dialog's own forwarder of its answer. Hidden until the dialog
// shows; false, with a line, when a script is missing or the layout strays from the description.
bool AddDialogWidgets(DemoContent& content, GameObject& dialogObject, ScriptBehaviour& dialog,
                      const DemoData::TitleArt& art, std::vector<ScriptBehaviour*>& components) {
    using DemoData::WidgetLook;
    constexpr WidgetLook kBackground{0, 0, 420, 300, 10};
    constexpr WidgetLook kButton{0, 0, 120, 56, 11};
    TitleScreenContent screen(content, components);
    Game::ScreenBuilder layout(screen, dialogObject, Game::kInitialDialogScreen,
                               *reinterpret_cast<Orvex::ScriptBehaviourLayout*>(dialog.GetInstance()));
    const auto label = [&](const std::string& path, const WidgetLook& look, const Game::ScreenLook& at = {}) {
        GameObject* object = layout.Place(path.c_str(), at);
        if (ScriptBehaviour* shown = object != nullptr ? screen.ScriptOn(*object) : nullptr)
            DemoData::DressLabel(*shown, art, "", 24, look);
    };
    const auto sprite = [&](const std::string& path, const char* name, const WidgetLook& look) {
        GameObject* object = layout.Place(path.c_str());
        if (ScriptBehaviour* shown = object != nullptr ? screen.ScriptOn(*object) : nullptr)
            DemoData::DressSprite(*shown, art, name, look);
    };
    layout.Place("");
    label("Desc", {0, 50, kBackground.width - 40, 120, kBackground.depth + 1, DemoData::kTextColor});
    sprite("Background", DemoData::kSpriteDialog, kBackground);
    // The dialog places its buttons; the label sits on the button's sprite.
    for (const std::string button : {"Yes", "No"}) {
        label(button, {0, 0, kButton.width - 20, 30, kButton.depth + 1, DemoData::kTextColor},
              {0, 0, kButton.width, kButton.height});
        sprite(button + "/Sprite", DemoData::kSpriteButton, kButton);
    }
    return layout.Finish();
}

// The nickname panel as a prefab: its component, the input whose label shows the typed nickname,
// and the hint line. Its scripts start switched on, so that an instance of it starts at once.
GameObject* AddPlayerInfoPrefab(DemoContent& prefab) {
    GameObject* root = prefab.AddGameObject("Panel-PlayerInfo");
    GameObject* nickName = prefab.AddGameObject("NickName", root);
    GameObject* warning = prefab.AddGameObject("Warning", root);
    ScriptBehaviour* panel = prefab.AddScript(*root, Game::kStartupAssemblyName, "", "InitialPlayerInfo");
    ScriptBehaviour* input = prefab.AddScript(*nickName, Game::kUIAssemblyName, "", "UIInput");
    ScriptBehaviour* label = prefab.AddScript(*nickName, Game::kUIAssemblyName, "", "UILabel");
    ScriptBehaviour* hint = prefab.AddScript(*warning, Game::kUIAssemblyName, "", "UILabel");
    if (panel == nullptr || input == nullptr || label == nullptr || hint == nullptr ||
        !DemoContent::SetScriptReference(*panel, "inputNickName", *input) ||
        !DemoContent::SetScriptReference(*panel, "labelNickName", *label) ||
        !DemoContent::SetScriptReference(*panel, "labelNickNameWarning", *hint) ||
        !DemoContent::SetScriptReference(*input, "label", *label))
        return nullptr;
    for (GameObject* gameObject : {root, nickName, warning})
        gameObject->SetActive(true);
    for (ScriptBehaviour* component : {panel, input, label, hint})
        component->SetEnabled(true);
    return root;
}

// The splash picture: a screen-space GUI texture over the whole screen, drawn by the camera's GUI
// layer, of a small texture of the title's colours, lightest at the top.
bool AddSplashPicture(DemoContent& content, GameObject& camera, GameObject& splash) {
    constexpr int32_t kEdge = 4;
    std::string error;
    auto* layer = static_cast<GUILayer*>(camera.ProduceAndAttachComponent(GUILayer::kClassID, error));
    auto* picture = static_cast<GUITexture*>(splash.ProduceAndAttachComponent(GUITexture::kClassID, error));
    Texture2D* texture = NewTexture2DObject(Texture2D::kAwakeFromCode, kMemBaseObject);
    if (layer == nullptr || picture == nullptr ||
        !texture->InitTexture(kEdge, kEdge, kTexFormatRGBA32, 0, 1) || texture->GetRawImageData() == nullptr) {
        PrintfConsole("The splash picture cannot be made: %s\n", error.c_str());
        DestroySingleObject(texture);
        return false;
    }
    content.AddObject(*layer);
    content.AddObject(*texture);
    content.AddObject(*picture);
    texture->SetName("Splash");
    uint8_t* texels = texture->GetRawImageData();
    for (int32_t row = 0; row < kEdge; ++row)
        for (int32_t column = 0; column < kEdge; ++column) {
            uint8_t* texel = texels + (row * kEdge + column) * 4;
            const uint8_t shade = static_cast<uint8_t>(64 + row * 48);
            texel[0] = shade;
            texel[1] = static_cast<uint8_t>(shade / 2);
            texel[2] = 32;
            texel[3] = 255;
        }
    picture->SetTexture(texture);
    layer->SetEnabled(true);
    picture->SetEnabled(true);
    splash.GetTransformComponent()->SetLocalPosition(Vector3f(0.5f, 0.5f, 0.0f));
    return true;
}

// The main scene's first screens as prefabs, each a panel the main menu adds under its UI camera:
// the lobby and the tutorial's mission screen.
constexpr struct {
    const char* resource;
    const char* name;
} kMenuScreens[] = {{"prefabs/uimain/main", "Main"}, {"prefabs/uimission/mission", "Mission"}};
constexpr std::string_view kLobbyScreen = "Main";

// The lobby's panel drawn: its background and heading, in the title's art, which the prefab holds.
bool AddLobbyWidgets(DemoContent& prefab, GameObject& root) {
    DemoData::TitleArt art;
    if (!DemoData::AddTitleArt(prefab, root, art))
        return false;
    ScriptBehaviour* background = DemoData::AddWidget(prefab, root, "Sprite-Background", "UISprite");
    ScriptBehaviour* heading = DemoData::AddWidget(prefab, root, "Label-Title", "UILabel");
    if (background == nullptr || heading == nullptr)
        return false;
    DemoData::DressSprite(*background, art, DemoData::kSpriteDialog, {0, 0, 440, 720, 0});
    DemoData::DressLabel(*heading, art, "Lobby", 32, {0, 300, 100, 40, 1, DemoData::kTextColor});
    for (ScriptBehaviour* widget : {background, heading})
        widget->SetEnabled(true);
    return true;
}

// Null, with a line, when a script is missing.
GameObject* AddMenuScreenPrefab(DemoContent& prefab, const char* name) {
    GameObject* root = prefab.AddGameObject(name);
    ScriptBehaviour* panel = prefab.AddScript(*root, Game::kUIAssemblyName, "", "UIPanel");
    if (panel == nullptr || (std::string_view(name) == kLobbyScreen && !AddLobbyWidgets(prefab, *root)))
        return nullptr;
    DemoData::SetPanelShown(*panel);
    root->SetActive(true);
    panel->SetEnabled(true);
    return root;
}

// The main menu: "UI Root/Camera", the parent of every screen, with the loading cover at its idle
// depth and the cover's dark background hidden, and on the root the two menu managers, which open
// the first screen.
bool WriteMainMenuScene(const std::string& path) {
    DemoContent content;
    GameObject* root = content.AddGameObject("UI Root");
    GameObject* camera = content.AddGameObject("Camera", root);
    GameObject* cover = content.AddGameObject("Panel-Menu_loading", camera);
    content.AddGameObject("Sprite_bg_dark", cover);
    std::vector<ScriptBehaviour*> components;
    if (!AddTitleCamera(content, *camera) || !AddEventCamera(content, *camera, components))
        return false;
    ScriptBehaviour* coverPanel = content.AddScript(*cover, Game::kUIAssemblyName, "", "UIPanel");
    ScriptBehaviour* loader = content.AddScript(*root, Game::kStartupAssemblyName, "", "LoadMenuManager");
    ScriptBehaviour* menus = content.AddScript(*root, Game::kStartupAssemblyName, "", "MainMenuManager");
    if (coverPanel == nullptr || loader == nullptr || menus == nullptr ||
        !DemoContent::SetScriptField(*coverPanel, "depth", Game::LoadMenuManager::kCoverDownDepth) ||
        !DemoContent::SetScriptReference(*menus, "goCamera", *camera))
        return false;
    for (GameObject* gameObject : {root, camera, cover})
        gameObject->SetActive(true);
    components.insert(components.end(), {coverPanel, loader, menus});
    for (ScriptBehaviour* component : components)
        component->SetEnabled(true);
    if (!DemoData::AddRequestErrorPopup(content) || !content.Write(path)) {
        PrintfConsole("%s cannot be written\n", path.c_str());
        return false;
    }
    return true;
}

// The race cameras' motion blur shader, stored as its text for the player to parse, in the settings.
bool AddMotionBlurShader(DemoContent& content, ScriptBehaviour& settings) {
    auto* shader = static_cast<Shader*>(Object::Produce(Shader::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    shader->TextAsset::SetScript(Game::RaceTrackShaders::MotionBlurShaderText());
    content.AddObject(*shader);
    return DemoContent::SetScriptReference(settings, "motionBlurShader", GetOrCreateScriptingObject(shader));
}

// The race cars' skin shader, stored as its text, in the settings: the spawner's atlas material
// and the ghost's are made over it.
bool AddCarShaders(DemoContent& content, ScriptBehaviour& settings) {
    auto* shader = static_cast<Shader*>(Object::Produce(Shader::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    shader->TextAsset::SetScript(Game::RaceTrackShaders::CarShaderText());
    content.AddObject(*shader);
    return DemoContent::SetScriptReference(settings, "carShader", GetOrCreateScriptingObject(shader)) &&
           DemoContent::SetScriptReference(settings, "ghostCarShader", GetOrCreateScriptingObject(shader));
}

// The title scene: the title screen's dialog, widgets and download progress below "/UI/Camera/Panel",
// the start-up's managers on one game object with the player's options on its child, the loading
// screen, the test bed, and the hub's answers and the game-server link's connectors on their own.
// The global managers, written with the splash, name its scripts.
bool WriteInitialScene(const std::string& path) {
    DemoContent content;
    GameObject* ui = content.AddGameObject("UI");
    GameObject* camera = content.AddGameObject("Camera", ui);
    std::vector<ScriptBehaviour*> components;
    DemoData::TitleArt art;
    if (!AddTitleCamera(content, *camera) || !AddEventCamera(content, *camera, components) ||
        !AddTitleFit(content, *camera, components) || !DemoData::AddTitleArt(content, *ui, art))
        return false;
    GameObject* panel = content.AddGameObject("Panel", camera);
    GameObject* dialog = content.AddGameObject("Dialog", panel);
    GameObject* progress = content.AddGameObject("DownloadProgress", panel);
    GameObject* managers = content.AddGameObject("Managers");
    GameObject* hubAnswers = content.AddGameObject(Game::kHubCallbackObject);
    const std::pair<GameObject*, const char*> scripts[] = {
        {dialog, "InitialDialogController"}, {progress, "DownloadProgressManager"},
        {managers, "AssetBundleManager"},    {managers, "WWWDownloader"},
        {managers, "GameManager"},         {hubAnswers, "MirvenAPICallbackMgr"},
        {managers, "TransitionManager"},     {managers, "VUXCrashReport"}};
    // The data store and the cup manager, which the reception after the login fills.
    GameObject* data = content.AddGameObject("DataManager");
    const size_t startupScripts = components.size();
    for (const auto& [gameObject, className] : scripts) {
        components.push_back(content.AddScript(*gameObject, Game::kStartupAssemblyName, "", className));
        if (components.back() == nullptr)
            return false;
    }
    // The effect sounds, loaded once the start-up's downloads are in.
    components.push_back(content.AddScript(*managers, Game::kStartupAssemblyName, "VuxSoundEffect", "SoundEffectLoader"));
    if (components.back() == nullptr)
        return false;
    // The race set-up manager, kept across loads like the others, which prepares each race.
    components.push_back(content.AddScript(*managers, Game::kRaceControlAssemblyName, "", "RaceManager"));
    if (components.back() == nullptr)
        return false;
    for (const char* className : {"DataManager", "CupManager"}) {
        components.push_back(content.AddScript(*data, Game::kDataAssemblyName, "", className));
        if (components.back() == nullptr)
            return false;
    }
    if (!AddDialogWidgets(content, *dialog, *components[startupScripts], art, components) ||
        !DemoData::AddRequestErrorPopup(content))
        return false;
    ScriptBehaviour* progressScript = components[startupScripts + 1];
    // The player's options on the managers' child "Setting", and the test bed on its own.
    GameObject* setting = content.AddGameObject("Setting", managers);
    GameObject* testBed = content.AddGameObject("TestBed");
    for (const auto& [gameObject, className] : {std::pair{setting, "GameSettings"}, std::pair{testBed, "TestBed"}}) {
        components.push_back(content.AddScript(*gameObject, Game::kStartupAssemblyName, "", className));
        if (components.back() == nullptr)
            return false;
    }
    if (!AddMotionBlurShader(content, *components[components.size() - 2]) ||
        !AddCarShaders(content, *components[components.size() - 2]))
        return false;
    if (!DemoData::AddTitleWidgets(content, *camera, *panel, art, components) ||
        !DemoData::AddDownloadProgressWidgets(content, *progress, *progressScript, components) ||
        !DemoData::AddLoadingScreen(content, components))
        return false;
    // The game-server link's two connectors, each with the transport it adds to its own object, and
    // the lobby's request sender.
    GameObject* auth = content.AddGameObject("AuthConnector");
    GameObject* lobby = content.AddGameObject("LobbyConnector");
    GameObject* sender = content.AddGameObject("LobbySender");
    for (GameObject* gameObject : {auth, lobby, sender}) {
        components.push_back(
            content.AddScript(*gameObject, Tovrel::Components::kNetAssemblyName, "", gameObject->GetName()));
        if (components.back() == nullptr)
            return false;
    }
    for (GameObject* gameObject :
         {ui, camera, panel, dialog, progress, managers, hubAnswers, data, auth, lobby, sender, setting, testBed})
        gameObject->SetActive(true);
    // Activation wakes the scripts here, where the engine's calls are missing; a script whose wake
    // fails is switched off, which the scene must not keep.
    for (ScriptBehaviour* component : components)
        component->SetEnabled(true);
    if (!content.Write(path)) {
        PrintfConsole("%s cannot be written\n", path.c_str());
        return false;
    }
    return true;
}

// The served bundle of the race track, "<track>.orvex3d" in the folder, whose scene refers to the
// resources among the first level's assets.
bool WriteTrackBundle(const Game::RaceTrackBundle& track, const DemoContent& assets, const std::string& servedFolder) {
    const std::string container = track.Write(std::to_string(kServedTrackNo), kSharedAssetsFile,
                                              [&assets](const Object& object) { return assets.PathIDOf(object); });
    const std::string path = AppendPathName(servedFolder, std::to_string(kServedTrackNo) + ".orvex3d");
    if (container.empty() || !CreateDirectoryIfMissing(servedFolder) ||
        !WriteBytesToFile(container.data(), container.size(), path)) {
        PrintfConsole("%s cannot be written\n", path.c_str());
        return false;
    }
    return true;
}

// The global managers and the game's first scene, "Splash": its camera and the splash picture,
// whose controller loads "Initial" and stays until the start-up removes it. The nickname panel's
// prefab is written as the first level's own assets, which its load reads whole, so that the
// resource manager finds it in every later scene.
bool WriteSplashScene(const std::string& path, const std::string& servedFolder) {
    DemoContent content;
    if (!content.AddGlobalManagers({Tovrel::Components::kNetAssemblyName, Game::kUIAssemblyName,
                                    Game::kDataAssemblyName, Game::kStartupAssemblyName,
                                    Game::kRaceControlAssemblyName, Game::kRaceHudAssemblyName,
                                    Game::kRaceCarAssemblyName, Game::kRaceDriversAssemblyName,
                                    Game::kRaceTrackAssemblyName, Game::kRaceHudDisplaysAssemblyName,
                                    Game::kRaceResultsAssemblyName, Game::kGarageAssemblyName}))
        return false;
    BuildSettings::StringList levels;
    for (const char* scene : kGameScenes)
        levels.emplace_back(scene);
    static_cast<BuildSettings*>(GetManagerPtrFromContext(kBuildSettingsSlot))->SetLevels(std::move(levels));
    DemoContent assets;
    GameObject* playerInfo = AddPlayerInfoPrefab(assets);
    if (playerInfo == nullptr)
        return false;
    auto* resources = static_cast<ResourceManager*>(GetManagerPtrFromContext(kResourceManagerSlot));
    resources->AddResource(kPlayerInfoResource, PPtr<Object>(playerInfo->GetInstanceID()));
    for (const auto& screen : kMenuScreens) {
        GameObject* prefab = AddMenuScreenPrefab(assets, screen.name);
        if (prefab == nullptr)
            return false;
        resources->AddResource(screen.resource, PPtr<Object>(prefab->GetInstanceID()));
    }
    for (const SoundEffectClip& effect : MakeSoundEffectClips()) {
        assets.AddObject(*effect.clip);
        resources->AddResource(effect.resourcePath.c_str(), PPtr<Object>(effect.clip->GetInstanceID()));
    }
    // The race track's resources join the first level's assets; its scene is the served bundle.
    std::set<int32_t> resourcesBefore = Game::RaceTrackBundle::ResourceIDs(*resources);
    // The display's texts are in the built-in font, which the built-in resources hold.
    Font& font = assets.BuiltinFont();
    resourcesBefore.insert(font.GetInstanceID());
    Game::RaceTrack track;
    if (!track.Build(*resources, &font))
        return false;
    const Game::RaceTrackBundle trackBundle(track, *resources, resourcesBefore);
    assets.AddBorrowed(trackBundle.ResourceObjects());
    // The script mapper lists the panel's scripts too.
    for (const Object* object : assets.GetObjects())
        content.AddExternal(*object, kSharedAssetsFile, assets);
    for (const Object* object : trackBundle.ResourceObjects())
        content.AddExternal(*object, kSharedAssetsFile, assets);
    GameObject* camera = content.AddGameObject("Main Camera");
    GameObject* splash = content.AddGameObject("Splash");
    if (!AddTitleCamera(content, *camera) || !DemoData::AddRequestErrorPopup(content))
        return false;
    ScriptBehaviour* controller = content.AddScript(*splash, Game::kStartupAssemblyName, "", "SplashSceneController");
    if (controller == nullptr || !AddSplashPicture(content, *camera, *splash))
        return false;
    camera->SetActive(true);
    splash->SetActive(true);
    controller->SetEnabled(true);
    const std::string folder = DeleteLastPathNameComponent(path);
    if (!content.Write(path) || !assets.Write(AppendPathName(folder, kSharedAssetsFile))) {
        PrintfConsole("%s or its assets cannot be written\n", path.c_str());
        return false;
    }
    if (!servedFolder.empty() && !WriteTrackBundle(trackBundle, assets, servedFolder))
        return false;
    // Written while the managers this scene made still name the script classes.
    return WriteInitialScene(AppendPathName(folder, kInitialFile)) &&
           WriteMainMenuScene(AppendPathName(folder, kMainMenuFile));
}

} // namespace

// The bundle's Info.plist and its data folder with the "Managed" folder of the script assemblies;
// the data folder's path, empty, with a line, on failure.
std::string MakeBundle(const std::string& bundleFolder) {
    const std::string dataFolder = AppendPathName(bundleFolder, "Data");
    if (!CreateDirectoryIfMissing(bundleFolder) || !CreateDirectoryIfMissing(dataFolder) ||
        !CreateDirectoryIfMissing(AppendPathName(dataFolder, "Managed"))) {
        PrintfConsole("The data folder %s cannot be made\n", dataFolder.c_str());
        return std::string();
    }
    if (!WriteInfoPlist(AppendPathName(bundleFolder, "Info.plist"))) {
        PrintfConsole("The bundle's Info.plist cannot be written\n");
        return std::string();
    }
    return dataFolder;
}

bool WriteGameData(const std::string& bundleFolder, const std::string& servedFolder) {
    const std::string dataFolder = MakeBundle(bundleFolder);
    if (dataFolder.empty())
        return false;
    const bool mainDataWritten = WriteSplashScene(AppendPathName(dataFolder, "mainData"), servedFolder);
    return WriteBuiltinResources(dataFolder) && mainDataWritten;
}

bool WriteDemoAssetBundle(const std::string& path) {
    // The managers give the game's scripts; only the bundle's own objects are written.
    DemoContent managers;
    DemoContent bundleContent;
    if (!managers.AddGlobalManagers() || !AddBundledAssets(bundleContent))
        return false;
    const std::string file = bundleContent.WriteToMemory();
    WebContainerWriter container;
    container.AddFile(kBundleFileName, file);
    const std::string bytes = file.empty() ? std::string() : container.Write(true);
    if (bytes.empty() || !WriteBytesToFile(bytes.data(), bytes.size(), path)) {
        PrintfConsole("%s cannot be written\n", path.c_str());
        return false;
    }
    return true;
}

bool WriteDemoData(const std::string& bundleFolder, DemoSession session) {
    const std::string dataFolder = MakeBundle(bundleFolder);
    if (dataFolder.empty())
        return false;
    // The built-in resources end the shader system, after the level's shader is gone.
    const bool mainDataWritten = WriteMainData(AppendPathName(dataFolder, "mainData"), session);
    return WriteBuiltinResources(dataFolder) && mainDataWritten &&
           WriteDemoPicture(AppendPathName(dataFolder, DemoPicture::kFileName));
}

} // namespace Orvex
