/*
 * Gathers engine objects, gives each a path ID by its position and hands them to a
 * SerializedFileWriter. Single objects go into m_Objects as they are made, while whole levels sit
 * in their optionals and keep their own lists. AllObjects joins the two with the borrowed objects
 * into one sequence, from which both PathIDs and AddObjectsTo number, so a table and the written
 * file agree as long as nothing is added in between. Scripts are looked up through the scripting
 * manager in the global context, so some DemoContent must have run AddGlobalManagers before a
 * script is added by name.
 */
#include "Tools/ContentBuilder/EngineDemo/DemoContent.h"

#include "Platform/ManagedRuntime/ManagedClass.h"
#include "Platform/ManagedRuntime/ManagedField.h"
#include "Platform/ManagedRuntime/ManagedObject.h"
#include "Runtime/Core/Memory/DynamicArray.h"
#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/Managed/ScriptAssemblyManager.h"
#include "Runtime/Managed/ScriptAsset.h"
#include "Runtime/Managed/ScriptBehaviour.h"
#include "Runtime/Managed/ScriptFieldStoredName.h"
#include "Runtime/Managed/ScriptingObjectBinding.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/Managers/ManagerContext.h"
#include "Runtime/ObjectModel/Managers/PlayerSettings.h"
#include "Runtime/ObjectModel/Managers/TimeManager.h"
#include "Runtime/ObjectModel/ObjectDestruction.h"
#include "Runtime/ObjectModel/Transform.h"
#include "Runtime/Text/Font.h"
#include "Tools/ContentBuilder/EngineDemo/BuiltinFont.h"
#include "Tools/ContentBuilder/EngineDemo/BuiltinResources.h"
#include "Tools/ContentBuilder/EngineDemo/NavMeshLevel.h"
#include "Tools/ContentBuilder/SerializedFileWriter.h"
#include "Tools/ContentBuilder/Screens/WrittenTween.h"

#include <unordered_set>
#include <cstring>

namespace Orvex {
namespace {

// Slots count from 0, so the last slot used plus one is the number of slots to fill and to clear.
constexpr int32_t kGlobalManagerCount = kPhysics2DSettingsSlot + 1;
// The built-in resources file as levels refer to it; the player maps it into its data folder.
constexpr const char* kBuiltinResourcesReference = "library/orvex default resources";
// In seconds: 100 fixed steps per second of game time.
constexpr float kFixedTimestep = 0.01f;
// No limit on the rendering API: OpenGL ES 3.0, whose device draws everything 2.0 does, unless a run
// asks for the Metal stand-in.
constexpr int32_t kTargetGraphics = -1;

} // namespace

// Levels go before the single objects, and the manager slots are cleared last. Borrowed objects
// are not touched here.
DemoContent::~DemoContent() {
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
    // The game may have unloaded an asset of the content itself (a screen change unloads the last
    // screen's atlas texture): only the objects still alive go.
    DynamicArray<Object*> alive;
    // The set holds the addresses of the living objects, so an entry of m_Objects that is already
    // gone is recognised by its pointer value alone and never dereferenced.
    Object::FindAllObjectsOfType(Object::kObjectClassID, &alive, false);
    const std::unordered_set<Object*> live(alive.begin(), alive.end());
    // Newest first: a scripted game object, stored as game object, transform, script, component,
    // is taken down from the component back to the game object. Managers added at the start go
    // after all that was made under them.
    for (auto it = m_Objects.rbegin(); it != m_Objects.rend(); ++it)
        if (live.count(*it) != 0)
            DestroySingleObject(*it);
    // A content that made no managers must leave the slots alone, because they may belong to
    // another one. WriteDemoAssetBundle relies on this: its bundle content is destroyed while the
    // managers of the other content are still in place.
    if (!m_MadeManagers)
        return;
    // The managers were destroyed with m_Objects above, so the context must not keep pointers to
    // them.
    for (int32_t slot = 0; slot < kGlobalManagerCount; ++slot)
        SetManagerInContext(slot, nullptr);
}

// Call this before adding anything else when the managers are to have the file's first path IDs:
// slot 0 then gets path ID 1, slot 1 gets 2, and so on, since each manager is appended in slot
// order.
bool DemoContent::AddGlobalManagers(std::initializer_list<const char*> assemblies) {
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
    // The settings below reach the managers through the context, so they can only follow the loop
    // that fills the slots.
    static_cast<TimeManager*>(GetManagerPtrFromContext(kTimeManagerSlot))
        ->SetFixedDeltaTime(kFixedTimestep);
    static_cast<PlayerSettings*>(GetManagerPtrFromContext(kPlayerSettingsSlot))->m_TargetIOSGraphics =
        kTargetGraphics;
    auto* scripting =
        static_cast<ScriptAssemblyManager*>(GetManagerPtrFromContext(kScriptingManagerSlot));
    // The engine's assembly is listed first, then the caller's in the order given. The names have
    // to be set before OnLoaded is called on the manager.
    ScriptAssemblyManager::AssemblyNameList names;
    names.emplace_back("OrvexEngine.dll");
    for (const char* assembly : assemblies)
        names.emplace_back(assembly);
    scripting->SetAssemblyNames(names);
    scripting->OnLoaded(kCreateObjectDefault);
    m_MadeManagers = true;
    return true;
}

void DemoContent::AddBorrowed(const std::vector<Object*>& objects) {
    m_Borrowed.insert(m_Borrowed.end(), objects.begin(), objects.end());
}

// The table is a snapshot. With four objects in m_Objects, a level's first object has path ID 5;
// one more AddGameObject puts two objects before it and moves it to 7. Take the table once
// everything has been added.
DemoContent::PathIDTable DemoContent::PathIDs() const {
    const std::vector<Object*> objects = AllObjects();
    PathIDTable pathIDs;
    // If an object is listed twice, emplace keeps the first and lower path ID.
    for (size_t index = 0; index < objects.size(); ++index)
        pathIDs.emplace(objects[index], static_cast<int32_t>(index + 1));
    return pathIDs;
}

int32_t DemoContent::PathIDIn(const PathIDTable& pathIDs, const Object& object) {
    const auto found = pathIDs.find(&object);
    return found == pathIDs.end() ? 0 : found->second;
}

// The class name also names the game object. A success adds four objects in a row: game object,
// transform, script asset, component. After a failure, those already made stay in m_Objects and
// are destroyed with the content.
GameObject* DemoContent::AddScriptedGameObject(const char* className, const char* fieldName, int32_t value) {
    GameObject* gameObject = AddGameObject(className);
    ScriptBehaviour* component = AddScript(*gameObject, kGameAssemblyName, kGameNamespace, className);
    if (component == nullptr || (fieldName != nullptr && !SetScriptField(*component, fieldName, value)))
        return nullptr;
    // Activation comes last, so the script's field already has its value by then.
    gameObject->SetActive(true);
    return gameObject;
}

GameObject* DemoContent::AddGameObject(const char* name, GameObject* parent) {
    Transform* transform = nullptr;
    GameObject* gameObject = NewGameObject(name, transform);
    if (parent != nullptr)
        transform->SetParent(parent->GetTransformComponent(), 0);
    m_Objects.insert(m_Objects.end(), {gameObject, transform});
    return gameObject;
}

// The class comes from the manager in the global context, not from this content, so the managers
// may belong to another DemoContent that is still alive.
ScriptBehaviour* DemoContent::AddScript(GameObject& gameObject, const char* assembly, const char* nameSpace,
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

// Each call makes a script asset of its own, so two components of one class are stored with two
// assets. The component refers to its asset by instance ID, and the asset takes the path ID just
// before the component's.
ScriptBehaviour* DemoContent::AddScript(GameObject& gameObject, ScriptingClass& klass) {
    ScriptAsset* script = ScriptAsset::CreateForClass(&klass);
    auto* component = static_cast<ScriptBehaviour*>(
        Object::Produce(ScriptBehaviour::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    component->SetScript(PPtr<ScriptAsset>(script->GetInstanceID()), nullptr);
    gameObject.AttachComponent(*component);
    Game::WrittenTween::KeepCurve(*component);
    m_Objects.insert(m_Objects.end(), {script, component});
    return component;
}

// The mesh joins m_Objects rather than a level, so its path ID comes before those of the levels,
// even of levels added earlier. The result is always true, which lets the call stand in a chain of
// conditions with the others.
bool DemoContent::AddNavMesh() {
    m_Objects.push_back(ProduceDemoNavMesh());
    return true;
}

bool DemoContent::AddCanvases() {
    if (!m_Canvases.emplace().Build())
        return false;
    // The font's instance ID comes from the built level, so the reference can be recorded only
    // after Build has succeeded.
    m_Externals.emplace_back(m_Canvases->GetFontInstanceID(), kBuiltinResourcesReference, kBuiltinFontPathID);
    return true;
}

bool DemoContent::AddText() {
    if (!m_Text.emplace().Build())
        return false;
    m_Externals.emplace_back(m_Text->GetFontMaterialInstanceID(), kBuiltinResourcesReference,
                             kBuiltinFontMaterialPathID);
    return true;
}

Font& DemoContent::BuiltinFont() {
    // Made on the first call, and its reference is recorded just that once; later calls return the
    // same font. It is kept out of m_Objects, so it gets no path ID in this file, and the
    // destructor handles it separately.
    if (m_BuiltinFont == nullptr) {
        m_BuiltinFont = static_cast<Font*>(Object::Produce(Font::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        m_Externals.emplace_back(m_BuiltinFont->GetInstanceID(), kBuiltinResourcesReference, kBuiltinFontPathID);
    }
    return *m_BuiltinFont;
}

bool DemoContent::AddTrack() {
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

// A component without a managed instance fails in the same way as an unknown field name.
bool DemoContent::SetScriptField(ScriptBehaviour& component, const char* fieldName, int32_t value) {
    auto* instance = reinterpret_cast<ManagedObject*>(component.GetInstance());
    const ManagedField* field =
        instance != nullptr ? FindFieldForStoredName(*instance->m_Class, fieldName) : nullptr;
    if (field == nullptr) {
        PrintfConsole("The script field %s is missing\n", fieldName);
        return false;
    }
    // Copies four raw bytes at the field's offset from the start of the managed object. The
    // field's type is not checked, so the caller must name a 32-bit field.
    std::memcpy(reinterpret_cast<uint8_t*>(instance) + field->GetOffset(), &value, sizeof(value));
    return true;
}

bool DemoContent::Write(const std::string& path) const {
    SerializedFileWriter writer;
    // The references to other files are registered before any object is added. A failure here or
    // in AddObjectsTo returns before the file is written.
    for (const auto& [instanceID, file, pathID] : m_Externals) {
        ExternalReference reference;
        reference.pathName = file.c_str();
        if (!writer.AddExternalObject(instanceID, writer.AddExternalFile(reference), pathID))
            return false;
    }
    return AddObjectsTo(writer) && writer.WriteToFile(path);
}

// The table must come from the content that writes the named file. An object it lists at 7 is
// recorded here as path ID 7 of that file, and only its instance ID is kept, not the pointer.
void DemoContent::AddExternals(const std::vector<Object*>& objects, const std::string& file,
                               const PathIDTable& pathIDs) {
    for (const Object* object : objects)
        m_Externals.emplace_back(object->GetInstanceID(), file, PathIDIn(pathIDs, *object));
}

bool DemoContent::SetScriptReference(ScriptBehaviour& component, const char* fieldName, ScriptBehaviour& target) {
    return SetScriptReference(component, fieldName, target.GetInstance());
}

// A script target passes its managed instance, while a game object passes its scripting object;
// both end in the overload that takes the bare pointer.
bool DemoContent::SetScriptReference(ScriptBehaviour& component, const char* fieldName, GameObject& target) {
    return SetScriptReference(component, fieldName, GetOrCreateScriptingObject(&target));
}

bool DemoContent::SetScriptReference(ScriptBehaviour& component, const char* fieldName, void* referenced) {
    return LevelObjects::SetScriptReference(component, fieldName, referenced);
}

std::string DemoContent::WriteToMemory() const {
    SerializedFileWriter writer;
    DynamicArray<uint8_t> bytes;
    if (!AddObjectsTo(writer) || !writer.WriteToMemory(bytes))
        return std::string();
    // The string serves as a byte buffer. Passing the size keeps zero bytes inside the data from
    // cutting it short.
    return std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

GameObject* DemoContent::NewGameObject(const char* name, Transform*& transform) {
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

// Levels follow the order of the list below, not the order of the Add calls: a ramp added before a
// swing is still numbered after it. Moving an entry changes path IDs, and a level missing from the
// list would not be written.
std::vector<Object*> DemoContent::AllObjects() const {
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
    // Borrowed objects come last, so adding them shifts no other path ID.
    objects.insert(objects.end(), m_Borrowed.begin(), m_Borrowed.end());
    return objects;
}

bool DemoContent::AddObjectsTo(SerializedFileWriter& writer) const {
    const std::vector<Object*> objects = AllObjects();
    for (size_t index = 0; index < objects.size(); ++index) {
        // The same index + 1 as in PathIDs; the two must change together. Numbering starts at 1
        // because PathIDIn uses 0 for an object that is not found.
        if (!writer.AddObject(*objects[index], static_cast<int32_t>(index + 1)))
            return false;
    }
    return true;
}

} // namespace Orvex
