// Scripts load assets by path and from bundles, ask for built-in resources, watch background
// operations, read text assets and make script objects: each member crosses the real internal-call
// frame of the engine assembly to engine objects in a running scene.
#include "Runtime/ScriptBindings/ResourcesBindings.h"

#include "OrvexEngine/Interop/AssetBundleCalls.h"
#include "OrvexEngine/ResourcesClasses.h"
#include "OrvexEngine/ScriptableObjectClasses.h"
#include "Platform/ManagedRuntime/ManagedArray.h"
#include "Platform/ManagedRuntime/ManagedClass.h"
#include "Platform/ManagedRuntime/ManagedCoreLibrary.h"
#include "Platform/ManagedRuntime/ManagedDomain.h"
#include "Platform/ManagedRuntime/ManagedHeap.h"
#include "Platform/ManagedRuntime/ManagedImage.h"
#include "Platform/ManagedRuntime/ManagedInvoker.h"
#include "Platform/ManagedRuntime/ManagedMethod.h"
#include "Platform/ManagedRuntime/ManagedRuntime.h"
#include "Platform/ManagedRuntime/ManagedString.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"
#include "Runtime/AssetBundles/AssetBundle.h"
#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/Loading/BuiltinResourceManager.h"
#include "Runtime/Loading/PreloadManager.h"
#include "Runtime/Loading/ResourceManager.h"
#include "Runtime/Loading/UnloadUnusedAssetsOperation.h"
#include "Runtime/Managed/ScriptAssemblyManager.h"
#include "Runtime/Managed/ScriptAsset.h"
#include "Runtime/Managed/ScriptBehaviour.h"
#include "Runtime/Managed/ScriptingObjectBinding.h"
#include "Runtime/ObjectModel/ClassRegistration.h"
#include "Runtime/ObjectModel/ComponentRequirement.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/Managers/ManagerContext.h"
#include "Runtime/ObjectModel/ObjectDestruction.h"
#include "Runtime/ObjectModel/Serialize/AsyncOperation.h"
#include "Runtime/ObjectModel/Serialize/PathNamePersistentManager.h"
#include "Runtime/ObjectModel/TextAsset.h"
#include "Runtime/ObjectModel/Transform.h"
#include "Runtime/ScriptBindings/Tests/EngineSceneEnvironment.h"
#include "Runtime/ScriptBindings/Tests/ScriptResult.h"
#include "Runtime/Testing/FileEnvironments.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Orvex {
namespace ResourcesBindingsTests {
namespace {

using namespace std::string_view_literals;

// Drives the script-side members of Resources, AsyncOperation, AssetBundle, TextAsset and
// ScriptableObject and compares the wrappers they return by identity. The environment registers
// native classes and a Game.dll image, whose callback defines the script classes and fills
// g_Scripts. For each test the fixture puts a scripting and a resource manager into their slots,
// loads both assemblies and starts recording the log. Tests make native objects, call members
// through Call, Static, CallWith or RunScript, and read the value or exception from the
// ScriptResult. Kept objects are destroyed at teardown, so a test that deletes one early must drop
// it from m_Objects.
constexpr uint32_t kScriptClass = kManagedTypePublic;
constexpr uint32_t kMethod = kManagedMethodPublic | kManagedMethodHideBySignature;

// Count the Awake and OnEnable calls on DataScript objects of whatever class; the fixture's
// constructor sets both back to 0.
int g_Awakes = 0;
int g_Enables = 0;

// A script-made data class: its constructor runs ScriptableObject's, as a compiled one would.
struct DataScript : ScriptableObjectLayout {
    // Registered below as ".ctor". Running the base constructor matters: when a script uses new,
    // that is where the warning and the binding to a native object come from.
    void Construct() { ScriptableObjectLayout::Construct(); }
    void Awake() { ++g_Awakes; }
    void OnEnable() { ++g_Enables; }
};

// Filled by DefineScriptImage, so the pointers are null until the Game.dll image has been defined.
struct ScriptClasses {
    ManagedClass* data;       // Game.MyData
    ManagedClass* globalData; // GlobalData, in the global namespace
    ManagedClass* mover;      // Game.Mover, a component script
    ManagedClass* abstractData;
} g_Scripts;

// The two concrete data classes share DataScript as their C++ side and differ only in name and
// namespace, which is why the Awake and OnEnable counters are common to both.
ManagedClass* DefineDataClass(ManagedImage& image, const char* nameSpace, const char* name,
                              ManagedClass* scriptableObject) {
    ManagedClass* data = image.DefineClass<DataScript>(nameSpace, name, scriptableObject, kScriptClass);
    const ManagedType* none = GetCoreType(kCoreVoid);
    // The runtime knows a constructor by this name together with the two special-name flags.
    DefineManagedMethod<&DataScript::Construct>(
        *data, ".ctor", kMethod | kManagedMethodSpecialName | kManagedMethodRuntimeSpecialName, none, {});
    DefineManagedMethod<&DataScript::Awake>(*data, "Awake", kMethod, none, {});
    DefineManagedMethod<&DataScript::OnEnable>(*data, "OnEnable", kMethod, none, {});
    return data;
}

// The script-side code a test runs in a script frame, so that what it raises comes back.
std::function<ManagedObject*()> g_ScriptBody;

// The managed Run method has no parameters, so the body to execute comes in through g_ScriptBody,
// which RunScript sets just before the call.
ManagedObject* RunScriptBody() {
    return g_ScriptBody();
}

// A generic type argument standing for the engine's TextAsset.
struct TextAssetArgument : EngineObjectLayout {};

void DefineScriptImage(ManagedImage& image) {
    // The engine assembly is opened first because the base classes of the script classes are
    // looked up in it.
    ManagedImage* engine = ManagedRuntime::GetDomain()->OpenAssembly("OrvexEngine.dll");
    // Ties the C++ tag type to the managed TextAsset class, so that generic queries such as
    // Load<TextAssetArgument> know which class they are asked for.
    ManagedTypeArgument<TextAssetArgument>::s_Class = engine->FindClass("OrvexEngine", "TextAsset");
    ManagedClass* runner =
        image.DefineClass<ManagedObject>("Game", "ScriptRunner", GetCoreClass(kCoreObject), kScriptClass);
    DefineManagedMethod<&RunScriptBody>(*runner, "Run", kMethod, GetCoreType(kCoreObject), {});
    ManagedClass* scriptableObject = engine->FindClass("OrvexEngine", "ScriptableObject");
    g_Scripts.data = DefineDataClass(image, "Game", "MyData", scriptableObject);
    g_Scripts.globalData = DefineDataClass(image, "", "GlobalData", scriptableObject);
    // Gets neither a constructor nor messages. As an abstract class it can't be instantiated,
    // which is what the test of a failed creation needs.
    g_Scripts.abstractData = image.DefineClass<DataScript>("Game", "AbstractData", scriptableObject,
                                                           kScriptClass | kManagedTypeAbstract);
    // Derives from ScriptBehaviour and not from ScriptableObject, so CreateInstance has a genuine
    // script class to refuse.
    g_Scripts.mover = image.DefineClass<EngineObjectLayout>(
        "Game", "Mover", engine->FindClass("OrvexEngine", "ScriptBehaviour"), kScriptClass);
}

// A built-in texture stand-in on a class ID no engine class uses: the engine's Texture2D has no
// factory here, and a script sees this class as a Texture2D.
class BuiltinTestTexture : public Object {
public:
    static constexpr int32_t kClassID = 226;
    using Object::Object;
    int32_t GetClassID() const override { return kClassID; }
};

ORVEX_IMPLEMENT_CLASS(BuiltinTestTexture, BuiltinTestTexture::kClassID, 28)

// The bundle and stand-in classes must be in the class table before the engine's class list names
// them without factories; the script image needs the engine assembly.
class ResourcesEnvironment : public EngineSceneEnvironment {
public:
    void SetUp() override {
        RegisterAssetBundleClassUnlessRegistered();
        RegisterBuiltinTestTextureClassCallbacks();
        EngineSceneEnvironment::SetUp();
        // Comes after the base SetUp, since the callback opens OrvexEngine.dll to find its base
        // classes.
        ManagedRuntime::GetDomain()->RegisterImage("Game", "Game.dll", &DefineScriptImage);
    }
};

// A namespace-scope variable, so its initialiser adds the environment before main starts running
// tests.
testing::Environment* const g_Environment =
    FileEnvironments::Add(new ResourcesEnvironment, {"ResourcesBindingsTests.cpp"});

struct LogEntry {
    // A copy of the text, because tests read it long after the hook has returned.
    std::string message;
    LogType type;
};
std::vector<LogEntry> g_Log;

void RecordLogEntry(const char* message, const char*, LogType type) {
    g_Log.push_back({message, type});
}

// Follows the native pointer held in the wrapper. The cast to T is unchecked, so the caller must
// know the class; for a wrapper whose object is gone there is no object to return.
template <class T>
T* NativeOf(ManagedObject* wrapper) {
    return static_cast<T*>(static_cast<Object*>(
        static_cast<EngineObjectLayout*>(wrapper)->m_OrvexRuntimeReferenceData.cachedPtr));
}

// Asking again for the same object gives the same wrapper, which lets the tests compare a loaded
// result with WrapperOf by pointer.
ManagedObject* WrapperOf(Object* object) {
    return reinterpret_cast<ManagedObject*>(GetOrCreateScriptingObject(object));
}

ManagedObject* TypeOf(ManagedClass* klass) {
    return GetCoreSystemType(klass);
}

// Copies the references out in order, so that whole arrays can be compared with ==. A null array
// gives an empty list, so a test that cares about the difference must check for null itself.
std::vector<ManagedObject*> Elements(ManagedObject* array) {
    auto* objects = static_cast<ManagedArray*>(array);
    std::vector<ManagedObject*> elements;
    for (int32_t index = 0; objects != nullptr && index < ManagedArrayGetLength(objects); ++index)
        elements.push_back(*static_cast<ManagedObject**>(
            ManagedArrayElementAddress(objects, static_cast<size_t>(index), sizeof(ManagedObject*))));
    return elements;
}

// A native operation that counts the references given back; the test holds it.
class CountingOperation : public AsyncOperation {
public:
    // Only counts and deletes nothing, so the object can live on the test's stack.
    void Release() override { ++m_Releases; }
    int m_Releases = 0;
};

// The scripting manager over the engine assembly and the script image, a resource manager in its
// slot, and every log entry recorded.
class ResourcesBindingsTest : public testing::Test {
protected:
    ResourcesBindingsTest() {
        ScriptAssemblyManager::AssemblyNameList names;
        names.emplace_back("OrvexEngine.dll");
        names.emplace_back("Game.dll");
        // The names must be in place before OnLoaded below, which works from this list; the slot
        // is filled before it as well.
        m_Scripting.SetAssemblyNames(names);
        SetManagerInContext(kScriptingManagerSlot, &m_Scripting);
        m_Scripting.OnLoaded(0);
        SetManagerInContext(kResourceManagerSlot, &m_Resources);
        m_Engine = ManagedRuntime::GetDomain()->OpenAssembly("OrvexEngine.dll");
        // Recording starts only after the managers are set up, so what a test finds in the log
        // comes from its own calls or from a derived fixture's constructor.
        g_Log.clear();
        SetLogEntryHook(&RecordLogEntry);
        // Set back for each test, because the counters are shared by the whole process.
        g_Awakes = 0;
        g_Enables = 0;
    }
    ~ResourcesBindingsTest() override {
        // The hook goes first, so messages from the teardown aren't recorded.
        SetLogEntryHook(nullptr);
        // Kept objects go while both managers are still in their slots. An object destroyed
        // earlier by a test must no longer be in this list, or it would be destroyed twice.
        for (Object* object : m_Objects)
            DestroyObjectHighLevel(object, true);
        // The managers are members of this fixture and die right after this body, so the slots
        // must not go on pointing at them.
        SetManagerInContext(kResourceManagerSlot, nullptr);
        SetManagerInContext(kScriptingManagerSlot, nullptr);
    }

    ManagedClass* EngineClass(const char* name) const { return m_Engine->FindClass("OrvexEngine", name); }

    // Hands the object to the fixture, which destroys it at teardown. The cast to T is unchecked,
    // so T must match the class that was produced.
    template <class T = Object>
    T* Keep(Object* object) {
        m_Objects.push_back(object);
        return static_cast<T*>(object);
    }
    // The view may hold zero bytes; its length, not a terminator, says where the content ends.
    TextAsset* NewText(std::string_view content) {
        auto* text =
            Keep<TextAsset>(Object::Produce(TextAsset::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        text->SetScript(content);
        return text;
    }
    GameObject* NewGameObject(const char* name) {
        // The component list ends at the null entry.
        const char* const components[] = {"Transform", nullptr};
        return Keep<GameObject>(CreateGameObjectWithComponents(name, components));
    }
    // The entry refers to the object by instance ID and not by pointer. Adding the same key twice
    // keeps both entries, in the order they were added.
    void AddResource(const char* key, Object* object) {
        m_Resources.AddResource(key, PPtr<Object>(object->GetInstanceID()));
    }

    // The static or instance member of the class, or of its bases, with that name and those
    // parameter types, called as a script calls it.
    ScriptResult CallWith(ManagedClass* klass, ManagedObject* target, const char* name,
                          std::initializer_list<const ManagedType*> types,
                          std::initializer_list<void*> arguments) const {
        // Starts at the class itself and climbs to its bases, so a member of the derived class
        // wins over a base member with the same signature.
        for (const ManagedClass* current = klass; current != nullptr; current = current->GetParent()) {
            for (const ManagedMethod* method : current->GetMethods()) {
                // The parameter counts are compared before the types; std::equal gets no end for
                // its second range and would run past it if the method had fewer parameters.
                if (std::strcmp(method->GetName(), name) != 0 ||
                    method->GetParamCount() != static_cast<int32_t>(types.size()) ||
                    !std::equal(types.begin(), types.end(), ParamTypes(*method).begin()))
                    continue;
                // An initializer_list has constant elements, while Invoke takes an array of
                // writable pointers.
                std::vector<void*> pointers(arguments);
                ScriptResult result;
                result.value = method->Invoke(target, pointers.data(), &result.exception);
                return result;
            }
        }
        // Records a failure without stopping the test; the empty result then has neither value nor
        // exception.
        ADD_FAILURE() << "no member " << name;
        return {};
    }
    static std::vector<const ManagedType*> ParamTypes(const ManagedMethod& method) {
        std::vector<const ManagedType*> types;
        for (int32_t index = 0; index < method.GetParamCount(); ++index)
            types.push_back(method.GetParamType(index));
        return types;
    }
    // Looks the member up on the target's actual class, so the target must not be null; static
    // members go through Static.
    ScriptResult Call(ManagedObject* target, const char* name, std::initializer_list<void*> arguments) const {
        return CallMember(*target->m_Class, target, name, arguments);
    }
    ScriptResult Static(const char* className, const char* name,
                        std::initializer_list<void*> arguments) const {
        return CallMember(*EngineClass(className), nullptr, name, arguments);
    }
    // A null type is passed on as a null argument, so the same helper serves the tests of that
    // error.
    ScriptResult Load(const char* path, ManagedClass* type) const {
        return Static("Resources", "Load",
                      {ManagedStringFromUTF8(path), type != nullptr ? TypeOf(type) : nullptr});
    }
    std::vector<ManagedObject*> LoadAll(const char* path, ManagedClass* type) const {
        const ScriptResult all = Static("Resources", "LoadAll", {ManagedStringFromUTF8(path), TypeOf(type)});
        EXPECT_EQ(all.exception, nullptr) << all.ExceptionClass();
        // Without a type argument the array is always an Object[], even if all its elements are
        // text assets or there are none.
        EXPECT_EQ(all.value->m_Class, EngineClass("Object")->GetArrayClass(1));
        return Elements(all.value);
    }
    // Runs the body inside a managed method, so an exception it raises ends up in the result
    // instead of leaving through the test. The call finishes before RunScript returns, so bodies
    // may capture the test's locals by reference.
    static ScriptResult RunScript(std::function<ManagedObject*()> body) {
        g_ScriptBody = std::move(body);
        const ManagedClass* runner =
            ManagedRuntime::GetDomain()->OpenAssembly("Game.dll")->FindClass("Game", "ScriptRunner");
        ScriptResult result = CallMember(*runner, nullptr, "Run", {});
        // Drops the body with its captured references, which would dangle once the test is over.
        g_ScriptBody = nullptr;
        return result;
    }
    // Asks the script-side == operator and not the pointer: a wrapper whose native object has been
    // destroyed is still an object, but equals null to a script.
    bool IsNull(ManagedObject* wrapper) const {
        return Static("Object", "op_Equality", {wrapper, nullptr}).As<bool>();
    }
    // Picks out one kind of entry in the order logged. Compared with a one-element list, it proves
    // both the text and that it was logged only once.
    std::vector<std::string> Messages(LogType type) const {
        std::vector<std::string> messages;
        for (const LogEntry& entry : g_Log) {
            if (entry.type == type)
                messages.push_back(entry.message);
        }
        return messages;
    }

    ScriptAssemblyManager m_Scripting{kMemManager, kCreateObjectDefault};
    ResourceManager m_Resources{kMemManager, kCreateObjectDefault};
    ManagedImage* m_Engine = nullptr;
    // Native objects the fixture has to destroy, in creation order. NewText appends to the end, so
    // right after it back() is that text.
    std::vector<Object*> m_Objects;
};

// Checks the class and the message together, because several causes raise the same exception and
// only the message tells them apart.
void ExpectNullReference(const ScriptResult& result, const char* message) {
    EXPECT_EQ(result.ExceptionClass(), "NullReferenceException");
    EXPECT_EQ(result.ExceptionMessage(), message);
}

// Resources -------------------------------------------------------------------------------------

TEST_F(ResourcesBindingsTest, LoadIgnoresThePathsCaseAndTakesTheFirstEntryOfTheType) {
    TextAsset* star = NewText("star");
    AddResource("icons/star", star);
    GameObject* prefab = NewGameObject("Prefab");
    TextAsset* shared = NewText("shared");
    // Both objects share one key and the prefab comes first, so the results below show when the
    // search goes past the first entry.
    AddResource("shared", prefab);
    AddResource("shared", shared);

    ManagedObject* expected = WrapperOf(star);
    EXPECT_EQ(Load("Icons/Star", EngineClass("Object")).value, expected);
    EXPECT_EQ(Load("icons/STAR", EngineClass("TextAsset")).value, expected);
    EXPECT_EQ(Static("Resources", "Load", {ManagedStringFromUTF8("ICONS/star")}).value, expected);
    // Only the case is ignored. A trailing slash makes it another path, and Load then answers null
    // without raising.
    EXPECT_EQ(Load("Icons/Star/", EngineClass("Object")).value, nullptr);
    // The path exists but its only entry has another type, so the answer is null as well.
    EXPECT_EQ(Load("icons/star", EngineClass("GameObject")).value, nullptr);

    // The first entry of a shared path answers for its own type or through its components.
    EXPECT_EQ(Load("shared", EngineClass("Object")).value, WrapperOf(prefab));
    EXPECT_EQ(Load("shared", EngineClass("TextAsset")).value, WrapperOf(shared));
    // The prefab is no Transform itself, but it has one, and Load returns that component.
    EXPECT_EQ(Load("shared", EngineClass("Transform")).value,
              WrapperOf(prefab->QueryComponentDerivedFrom(Transform::kClassID)));
}

TEST_F(ResourcesBindingsTest, LoadAllTakesWholeFoldersInKeyOrder) {
    // "uikit/bar" starts with the letters "ui" without lying in that folder, so it tells a folder
    // match from a plain prefix match.
    const char* const keys[] = {"ui", "ui/a", "ui/b/c", "uikit/bar"};
    std::vector<ManagedObject*> wrappers;
    for (const char* key : keys) {
        TextAsset* text = NewText(key);
        AddResource(key, text);
        wrappers.push_back(WrapperOf(text));
    }
    struct Case {
        const char* path;
        std::vector<size_t> expected;
    };
    // "ui" takes the entry of that name and what lies below it, 0 to 2. "ui/" takes only what lies
    // below, 1 and 2. "uik" ends in the middle of a name and finds nothing.
    const Case cases[] = {
        {"ui", {0, 1, 2}}, {"UI", {0, 1, 2}}, {"ui/", {1, 2}}, {"", {0, 1, 2, 3}}, {"uik", {}},
    };
    for (const Case& c : cases) {
        std::vector<ManagedObject*> expected;
        for (size_t index : c.expected)
            expected.push_back(wrappers[index]);
        // Comparing whole vectors checks the order too, not just which assets were found.
        EXPECT_EQ(LoadAll(c.path, EngineClass("Object")), expected) << c.path;
    }
    EXPECT_EQ(LoadAll("ui", EngineClass("GameObject")), std::vector<ManagedObject*>{});
}

TEST_F(ResourcesBindingsTest, NullTypeIsRaisedAsNullArgument) {
    ManagedObject* path = ManagedStringFromUTF8("x");
    // The message is the name of the missing argument, of which there is none here; the exception
    // is a NullReferenceException in spite of the test's name.
    ExpectNullReference(Load("x", nullptr), "(null)");
    ExpectNullReference(Static("Resources", "LoadAll", {path, nullptr}), "(null)");
    ExpectNullReference(Static("Resources", "GetBuiltinResource", {nullptr, path}), "(null)");
}

TEST_F(ResourcesBindingsTest, GenericLoadsAnswerResultsOfTheTypeArgument) {
    TextAsset* star = NewText("star");
    AddResource("icons/star", star);
    AddResource("ui/a", NewText("a"));
    AddResource("ui/b", NewText("b"));
    ManagedString* starPath = ManagedStringFromUTF8("Icons/Star");
    ManagedString* folder = ManagedStringFromUTF8("ui");
    EXPECT_EQ(RunScript([&] { return ResourcesQueries::Load<TextAssetArgument>(starPath); }).value,
              WrapperOf(star));
    // An asset of another type gives null; the generic form doesn't turn the mismatch into a cast
    // error.
    EXPECT_EQ(RunScript([&] { return ResourcesQueries::Load<GameObjectLayout>(starPath); }).value, nullptr);

    const ScriptResult texts =
        RunScript([&] { return ResourcesQueries::LoadAll<TextAssetArgument>(folder); });
    ASSERT_NE(texts.value, nullptr);
    // The generic form returns an array of the type argument, TextAsset[], where the plain LoadAll
    // returns Object[]; the elements are the same.
    EXPECT_EQ(texts.value->m_Class, EngineClass("TextAsset")->GetArrayClass(1));
    EXPECT_EQ(Elements(texts.value), LoadAll("ui", EngineClass("TextAsset")));
    EXPECT_EQ(Elements(texts.value).size(), 2u);
    const ScriptResult none = RunScript([&] { return ResourcesQueries::LoadAll<GameObjectLayout>(folder); });
    // Finding nothing gives an array of length 0 and not null, so a script can loop over it
    // unchecked.
    ASSERT_NE(none.value, nullptr);
    EXPECT_EQ(none.value->m_Class, EngineClass("GameObject")->GetArrayClass(1));
    EXPECT_EQ(ManagedArrayGetLength(static_cast<ManagedArray*>(none.value)), 0);
}

TEST_F(ResourcesBindingsTest, ConvertObjectsCastsEachElementOrRaises) {
    ManagedObject* text = WrapperOf(NewText("t"));
    // Element 0 stays null, as new managed arrays start out cleared. That shows null elements pass
    // the cast.
    ManagedArray* raw = ManagedHeap::NewArray(EngineClass("Object"), 2);
    *static_cast<ManagedObject**>(ManagedArrayElementAddress(raw, 1, sizeof(ManagedObject*))) = text;

    // A null array is answered with null and no exception.
    EXPECT_EQ(RunScript([] { return ResourcesQueries::ConvertObjects<TextAssetArgument>(nullptr); }).value,
              nullptr);
    const ScriptResult converted =
        RunScript([&] { return ResourcesQueries::ConvertObjects<TextAssetArgument>(raw); });
    ASSERT_NE(converted.value, nullptr);
    // The result is a new array, since its element type differs from that of the source.
    EXPECT_NE(converted.value, raw);
    EXPECT_EQ(converted.value->m_Class, EngineClass("TextAsset")->GetArrayClass(1));
    EXPECT_EQ(Elements(converted.value), (std::vector<ManagedObject*>{nullptr, text}));

    const ScriptResult refused =
        RunScript([&] { return ResourcesQueries::ConvertObjects<GameObjectLayout>(raw); });
    // One element of the wrong type fails the whole call; no partly filled array comes back.
    EXPECT_EQ(refused.ExceptionClass(), "InvalidCastException");
    EXPECT_EQ(refused.value, nullptr);
    // A null type raises the same exception as a wrong one, not a null argument error.
    EXPECT_EQ(RunScript([&] { return ResourcesQueries::ConvertObjects(raw, nullptr); }).ExceptionClass(),
              "InvalidCastException");
}

// The process's persistent manager for one test.
class PersistentManagerScope {
public:
    PersistentManagerScope() { SetPersistentManager(&m_Manager); }
    // The destructor body runs before the member is destroyed, so the global never points at a
    // dead manager. A test must hold the scope for as long as it looks up persistent IDs.
    ~PersistentManagerScope() { SetPersistentManager(nullptr); }
    PathNamePersistentManager& Get() { return m_Manager; }

private:
    PathNamePersistentManager m_Manager;
};

TEST_F(ResourcesBindingsTest, BuiltinResourceIsFoundByItsTypeAndName) {
    PersistentManagerScope persistent;
    InitializeBuiltinResources();
    const int32_t softID =
        persistent.Get().GetInstanceIDFromPathAndPathID("Library/orvex default resources", 10001);
    Object* soft =
        Keep(Object::Produce(BuiltinTestTexture::kClassID, softID, kMemBaseObject, kCreateObjectDefault));
    // Checked before use, because WrapperOf below needs a real object.
    ASSERT_NE(soft, nullptr);
    auto builtin = [&](const char* type, const char* name) {
        return Static("Resources", "GetBuiltinResource",
                      {TypeOf(EngineClass(type)), ManagedStringFromUTF8(name)});
    };
    EXPECT_EQ(builtin("Texture2D", "Soft.psd").value, WrapperOf(soft));
    // The base type stands for another class ID than the entry's.
    EXPECT_EQ(builtin("Texture", "Soft.psd").value, nullptr);
    EXPECT_EQ(builtin("Texture2D", "NoSuchTexture.psd").value, nullptr);
    // An unknown name or a type that doesn't match is answered with null and leaves nothing in the
    // log.
    EXPECT_EQ(g_Log.size(), 0u);
    const ScriptResult empty = builtin("Texture2D", "");
    EXPECT_EQ(empty.ExceptionClass(), "ArgumentException");
    EXPECT_EQ(empty.ExceptionMessage(), "Invalid path");
}

TEST_F(ResourcesBindingsTest, FindObjectsOfTypeAllIncludesObjectsNotSaved) {
    TextAsset* hidden = NewText("hidden");
    // Objects flagged this way are the ones an ordinary search might leave out; this call must
    // list them too.
    hidden->SetHideFlags(kDontSave);
    const std::vector<ManagedObject*> all =
        Elements(Static("Resources", "FindObjectsOfTypeAll", {TypeOf(EngineClass("TextAsset"))}).value);
    // Searches the list instead of comparing it whole, since other text assets may be alive in the
    // process.
    EXPECT_NE(std::find(all.begin(), all.end(), WrapperOf(hidden)), all.end());
}

TEST_F(ResourcesBindingsTest, UnloadAssetUnloadsAnAssetAndIgnoresNull) {
    EXPECT_EQ(Static("Resources", "UnloadAsset", {nullptr}).exception, nullptr);
    TextAsset* text = NewText("gone");
    ManagedObject* wrapper = WrapperOf(text);
    // NewText has just put the text at the end of the list. UnloadAsset destroys it, so it is
    // taken off here, or teardown would destroy it again.
    m_Objects.pop_back();
    EXPECT_EQ(Static("Resources", "UnloadAsset", {wrapper}).exception, nullptr);
    // The managed wrapper outlives the native object and now equals null for scripts.
    EXPECT_TRUE(IsNull(wrapper));
    // A second unload finds nothing behind the wrapper and does nothing.
    EXPECT_EQ(Static("Resources", "UnloadAsset", {wrapper}).exception, nullptr);
}

// Asynchronous operations -------------------------------------------------------------------------

int g_Collections = 0;

// Takes the place of the collection step, so the test can tell that it ran and how often.
void CountCollection() {
    ++g_Collections;
}

TEST_F(ResourcesBindingsTest, UnloadUnusedAssetsIsQueuedAndFinishesOnTheMainThread) {
    g_Collections = 0;
    // The function is static to the operation class, so it outlives this test unless it is reset,
    // as is done further down.
    UnloadUnusedAssetsOperation::SetCollectionFunction(&CountCollection);
    const ScriptResult operation = Static("Resources", "UnloadUnusedAssets", {});
    ASSERT_NE(operation.value, nullptr);
    EXPECT_EQ(operation.value->m_Class, EngineClass("AsyncOperation"));
    // Carries the queued operation through to its end; the count of 1 shows that the collection
    // ran once in all.
    GetPreloadManager().FinishAllOperations();
    EXPECT_EQ(g_Collections, 1);
    EXPECT_TRUE(Call(operation.value, "get_isDone", {}).As<bool>());
    EXPECT_EQ(Call(operation.value, "get_progress", {}).As<float>(), 1.0f);
    UnloadUnusedAssetsOperation::SetCollectionFunction(nullptr);
    // Called by hand so that the wrapper's reference to the native operation is given back now and
    // not whenever a collection happens.
    Call(operation.value, "Finalize", {});
}

TEST_F(ResourcesBindingsTest, OperationMadeByAScriptRaisesGetRefAndReleasesNothing) {
    // A script can construct these classes itself, but then no native operation stands behind
    // them.
    for (const char* name :
         {"AsyncOperation", "ResourceRequest", "AssetBundleRequest", "AssetBundleCreateRequest"}) {
        ManagedObject* operation = ManagedHeap::NewObject(EngineClass(name));
        ASSERT_EQ(Call(operation, ".ctor", {}).exception, nullptr) << name;
        ExpectNullReference(Call(operation, "get_isDone", {}), "GetRef");
        ExpectNullReference(Call(operation, "get_progress", {}), "GetRef");
        // InternalDestroy raises on the missing operation, whereas Finalize must get by without
        // one: it runs for script-made objects as well.
        ExpectNullReference(Call(operation, "InternalDestroy", {}), "GetRef");
        EXPECT_EQ(Call(operation, "Finalize", {}).exception, nullptr) << name;
    }
    // Not even constructed, so its fields are all null. These two members cope with that, unlike
    // those above.
    ManagedObject* create = ManagedHeap::NewObject(EngineClass("AssetBundleCreateRequest"));
    EXPECT_EQ(Call(create, "get_assetBundle", {}).value, nullptr);
    EXPECT_EQ(Call(create, "DisableCompatibilityChecks", {}).exception, nullptr);
    ManagedObject* request = ManagedHeap::NewObject(EngineClass("AssetBundleRequest"));
    // This is the runtime's own message for using a null reference: the request has no bundle to
    // ask. "GetRef" above comes from the engine's check.
    ExpectNullReference(Call(request, "get_asset", {}),
                        "Object reference not set to an instance of an object");
}

TEST_F(ResourcesBindingsTest, FinalizerGivesTheOperationsReferenceBackOnce) {
    // Lives on the stack, which works because its Release only counts.
    CountingOperation native;
    AsyncOperationLayout* operation =
        WrapAsyncOperation(&native, reinterpret_cast<ScriptingClass*>(EngineClass("AsyncOperation")));
    ASSERT_NE(operation, nullptr);
    EXPECT_FALSE(Call(operation, "get_isDone", {}).As<bool>());
    Call(operation, "Finalize", {});
    EXPECT_EQ(native.m_Releases, 1);
    // Clearing the pointer is what makes the second Finalize harmless; a second Release would give
    // back a reference the wrapper no longer holds.
    EXPECT_EQ(operation->m_Ptr, nullptr);
    Call(operation, "Finalize", {});
    EXPECT_EQ(native.m_Releases, 1);
}

TEST_F(ResourcesBindingsTest, ResourceRequestLoadsItsPathAsItsType) {
    TextAsset* text = NewText("t");
    AddResource("texts/t", text);
    auto* request =
        static_cast<ResourceRequestLayout*>(ManagedHeap::NewObject(EngineClass("ResourceRequest")));
    // Only the two fields are filled and there is no native operation. get_asset does the load
    // itself from path and type, so the case of the path is ignored here too.
    request->m_Path = ManagedStringFromUTF8("Texts/T");
    request->m_Type = TypeOf(EngineClass("TextAsset"));
    EXPECT_EQ(Call(request, "get_asset", {}).value, WrapperOf(text));
}

// Asset bundles ------------------------------------------------------------------------------------

class AssetBundleBindingsTest : public ResourcesBindingsTest {
protected:
    // The bundle isn't passed to Keep, as the fixture's teardown can't destroy it; DeleteBundle
    // takes care of it.
    AssetBundleBindingsTest()
        : m_Bundle(static_cast<AssetBundle*>(
              Object::Produce(AssetBundle::kClassID, 0, kMemBaseObject, kCreateObjectDefault))) {
        m_Text = NewText("inside");
        m_Prefab = NewGameObject("Prefab");
        // The entries name the assets by instance ID. The text and the prefab still belong to the
        // fixture and outlive the bundle.
        m_Bundle->AddAsset("text", {0, 0, m_Text->GetInstanceID()});
        m_Bundle->AddAsset("prefab", {0, 0, m_Prefab->GetInstanceID()});
    }
    // The high-level destroy refuses bundles; only unloading deletes them.
    ~AssetBundleBindingsTest() override { DeleteBundle(); }
    // May be called twice: it clears the pointer, so the destructor does nothing after a test has
    // deleted the bundle itself. The derived destructor runs first, so the bundle goes before the
    // assets it lists.
    void DeleteBundle() {
        if (m_Bundle != nullptr)
            DestroySingleObject(m_Bundle);
        m_Bundle = nullptr;
    }
    // Passes a null type on as null, like Load in the base fixture.
    ScriptResult BundleLoad(ManagedObject* bundle, const char* name, ManagedClass* type) const {
        return Call(bundle, "Load", {ManagedStringFromUTF8(name), type != nullptr ? TypeOf(type) : nullptr});
    }

    AssetBundle* m_Bundle;
    TextAsset* m_Text;
    GameObject* m_Prefab;
};

TEST_F(AssetBundleBindingsTest, LoadFindsTheNamedAssetOfTheType) {
    ManagedObject* bundle = WrapperOf(m_Bundle);
    // The entry was added as "text", so names in a bundle ignore case as resource paths do.
    EXPECT_EQ(BundleLoad(bundle, "Text", EngineClass("Object")).value, WrapperOf(m_Text));
    EXPECT_EQ(Call(bundle, "Load", {ManagedStringFromUTF8("text")}).value, WrapperOf(m_Text));
    EXPECT_EQ(BundleLoad(bundle, "text", EngineClass("GameObject")).value, nullptr);
    // As with resources, asking for a component type finds the prefab through its component.
    EXPECT_EQ(BundleLoad(bundle, "prefab", EngineClass("Transform")).value,
              WrapperOf(m_Prefab->QueryComponentDerivedFrom(Transform::kClassID)));
    EXPECT_EQ(BundleLoad(bundle, "missing", EngineClass("Object")).value, nullptr);
    ExpectNullReference(BundleLoad(bundle, "text", nullptr), "(null)");
}

TEST_F(AssetBundleBindingsTest, LoadAsyncOfWhatIsInMemoryIsDoneAtOnce) {
    ManagedObject* bundle = WrapperOf(m_Bundle);
    ManagedObject* type = TypeOf(EngineClass("TextAsset"));
    ManagedObject* name = ManagedStringFromUTF8("Text");
    const ScriptResult loaded = Call(bundle, "LoadAsync", {name, type});
    ASSERT_NE(loaded.value, nullptr);
    auto* request = static_cast<AssetBundleRequestLayout*>(loaded.value);
    EXPECT_EQ(loaded.value->m_Class, EngineClass("AssetBundleRequest"));
    // The request keeps the bundle, name and type it was made with, the very same objects.
    EXPECT_EQ(request->m_AssetBundle, bundle);
    EXPECT_EQ(request->m_Path, name);
    EXPECT_EQ(request->m_Type, type);
    // No FinishAllOperations is needed here: for assets already in memory the request is complete
    // when LoadAsync returns.
    EXPECT_TRUE(Call(loaded.value, "get_isDone", {}).As<bool>());
    EXPECT_EQ(Call(loaded.value, "get_asset", {}).value, WrapperOf(m_Text));

    const ScriptResult missing = Call(bundle, "LoadAsync", {ManagedStringFromUTF8("missing"), type});
    // A missing name still gives a finished request with full progress; only the null asset tells
    // the script that nothing was found.
    EXPECT_TRUE(Call(missing.value, "get_isDone", {}).As<bool>());
    EXPECT_EQ(Call(missing.value, "get_progress", {}).As<float>(), 1.0f);
    EXPECT_EQ(Call(missing.value, "get_asset", {}).value, nullptr);
    // Gives back the native operations now, before the fixture takes the managers away.
    Call(loaded.value, "Finalize", {});
    Call(missing.value, "Finalize", {});
}

TEST_F(AssetBundleBindingsTest, BundleWithoutFilesIsReportedAndAGoneBundleRaises) {
    ManagedObject* bundle = WrapperOf(m_Bundle);
    // A bool travels by address like other value types, while strings and objects are passed as
    // the reference itself.
    bool all = false;
    EXPECT_EQ(Call(bundle, "Unload", {&all}).exception, nullptr);
    // This bundle was made in memory, so there is no file to unload. That is logged as an error
    // and not raised.
    EXPECT_EQ(Messages(LogType::Error), std::vector<std::string>{"Resource file has already been unloaded."});

    // The wrapper stays valid as a managed object but has nothing behind it any more, so its
    // members raise from here on.
    DeleteBundle();
    ExpectNullReference(Call(bundle, "Unload", {&all}), "");
    ExpectNullReference(BundleLoad(bundle, "text", EngineClass("Object")), "");
    // The type is tested before the bundle.
    ExpectNullReference(BundleLoad(bundle, "text", nullptr), "(null)");
}

// Text assets --------------------------------------------------------------------------------------

TEST_F(ResourcesBindingsTest, TextEndsAtTheFirstZeroWhileBytesHoldTheWholeContent) {
    // The sv suffix keeps all three bytes, A, zero and B. As a plain C string the literal would
    // end after the A.
    ManagedObject* text = WrapperOf(NewText("A\0B"sv));
    EXPECT_EQ(text->m_Class, EngineClass("TextAsset"));
    EXPECT_EQ(Call(text, "get_text", {}).Text(), "A");
    EXPECT_EQ(Call(text, "ToString", {}).Text(), "A");
    auto* bytes = static_cast<ManagedArray*>(Call(text, "get_bytes", {}).value);
    ASSERT_NE(bytes, nullptr);
    // The byte array has length 3 where the text has 1. It must be the exact count, because memcmp
    // below reads three bytes.
    ASSERT_EQ(ManagedArrayGetLength(bytes), 3);
    EXPECT_EQ(std::memcmp(ManagedArrayElementAddress(bytes, 0, 1), "A\0B", 3), 0);
    EXPECT_EQ(ManagedArrayGetLength(
                  static_cast<ManagedArray*>(Call(WrapperOf(NewText("")), "get_bytes", {}).value)),
              0);

    ManagedObject* gone = WrapperOf(NewText("x"));
    // Destroyed and then taken off the list, so the teardown doesn't meet it again; the wrapper
    // was fetched while the object still lived.
    DestroyObjectHighLevel(m_Objects.back(), true);
    m_Objects.pop_back();
    ExpectNullReference(Call(gone, "get_text", {}), "");
    ExpectNullReference(Call(gone, "get_bytes", {}), "");
}

// Script-made objects ------------------------------------------------------------------------------

class ScriptableObjectBindingsTest : public ResourcesBindingsTest {
protected:
    ScriptableObjectBindingsTest() {
        // Gives these three classes a script asset, so that there are scripts to be found by name.
        // The base fixture's constructor has already loaded Game.dll, so g_Scripts is filled by
        // now.
        for (ManagedClass* klass : {g_Scripts.data, g_Scripts.globalData, g_Scripts.mover})
            Keep(ScriptAsset::CreateForClass(reinterpret_cast<ScriptingClass*>(klass)));
    }
    ScriptResult CreateByName(const char* name) const {
        return Static("ScriptableObject", "CreateInstance", {ManagedStringFromUTF8(name)});
    }
    ScriptResult CreateByType(ManagedClass* klass) const {
        // CreateInstance takes one argument in both the name and the type form, so the parameter
        // type has to be given to pick the right one.
        return CallWith(EngineClass("ScriptableObject"), nullptr, "CreateInstance", {GetCoreType(kCoreType)},
                        {klass != nullptr ? TypeOf(klass) : nullptr});
    }
    // The made object's wrapper, its native half kept for the test to destroy.
    ScriptBehaviour* ExpectMade(ManagedObject* wrapper, ManagedClass* klass) {
        // An EXPECT followed by a return, because GoogleTest's ASSERT macros work only in
        // functions that return void.
        EXPECT_NE(wrapper, nullptr);
        if (wrapper == nullptr)
            return nullptr;
        EXPECT_EQ(wrapper->m_Class, klass);
        auto* native = Keep<ScriptBehaviour>(NativeOf<ScriptBehaviour>(wrapper));
        EXPECT_NE(native, nullptr);
        // A data object hangs on no game object, though its native half is a ScriptBehaviour like
        // that of a component.
        EXPECT_EQ(native->GetGameObject(), nullptr);
        // Checks the link in both directions: the native half knows this wrapper, and the wrapper
        // carries the native half's instance ID.
        EXPECT_EQ(reinterpret_cast<ManagedObject*>(native->GetInstance()), wrapper);
        EXPECT_EQ(static_cast<EngineObjectLayout*>(wrapper)->m_OrvexRuntimeReferenceData.instanceID,
                  native->GetInstanceID());
        return native;
    }
};

TEST_F(ScriptableObjectBindingsTest, CreateInstanceByNameMakesAnAwakeObjectWithoutWarning) {
    // The class name alone is enough, without its namespace Game. Awake and OnEnable have both run
    // by the time the call returns.
    ExpectMade(CreateByName("MyData").value, g_Scripts.data);
    EXPECT_EQ(g_Awakes, 1);
    EXPECT_EQ(g_Enables, 1);
    ExpectMade(CreateByType(g_Scripts.globalData).value, g_Scripts.globalData);
    EXPECT_EQ(g_Awakes, 2);
    // The same constructor warns when a script uses new, so an empty log shows that CreateInstance
    // is told apart from that.
    EXPECT_TRUE(g_Log.empty());
}

TEST_F(ScriptableObjectBindingsTest, CreateInstanceRefusesWhatIsNoScriptObjectClass) {
    // Refusals are logged and answered with null; nothing is raised. An unknown name gets a
    // message of its own, a class of the wrong kind another.
    EXPECT_EQ(CreateByName("NoSuchScript").value, nullptr);
    EXPECT_EQ(CreateByName("Mover").value, nullptr);
    EXPECT_EQ(CreateByType(g_Scripts.mover).value, nullptr);
    EXPECT_EQ(CreateByType(GetCoreClass(kCoreString)).value, nullptr);
    const std::vector<std::string> expected = {
        "Instance of NoSuchScript couldn't be created because there is no script with that name.",
        "Instance of Mover couldn't be created. The the script class needs to derive from ScriptableObject.",
        "Instance of Mover couldn't be created. The the script class needs to derive from ScriptableObject.",
        "Instance of String couldn't be created. The the script class needs to derive from ScriptableObject.",
    };
    EXPECT_EQ(Messages(LogType::Error), expected);
    EXPECT_EQ(g_Awakes, 0);
    // A null type also gives null, but silently: the log still has just the four entries from
    // above.
    EXPECT_EQ(CreateByType(nullptr).value, nullptr);
    EXPECT_EQ(g_Log.size(), expected.size());
}

TEST_F(ScriptableObjectBindingsTest, ObjectThatGetsNoInstanceDoesNotStay) {
    const uint64_t removals = GetObjectRemovalCount();
    EXPECT_EQ(CreateByType(g_Scripts.abstractData).value, nullptr);
    // The native half was made before the instance failed, so exactly one object must be removed
    // again; otherwise it would stay behind without a script.
    EXPECT_EQ(GetObjectRemovalCount(), removals + 1);
    EXPECT_EQ(g_Awakes, 0);
}

TEST_F(ScriptableObjectBindingsTest, ConstructingWithNewWarnsOnceAndBindsThatObject) {
    struct Case {
        ManagedClass* klass;
        const char* warning;
    };
    // The warning gives the full name first and the bare name after "new". For a class in the
    // global namespace the two are the same.
    const Case cases[] = {
        {g_Scripts.data, "Game.MyData must be instantiated using the ScriptableObject.CreateInstance method "
                         "instead of new MyData."},
        {g_Scripts.globalData,
         "GlobalData must be instantiated using the ScriptableObject.CreateInstance method instead of new "
         "GlobalData."},
    };
    for (const Case& c : cases) {
        // Cleared for each case, so that the count of one entry covers this object alone.
        g_Log.clear();
        // NewObject only allocates; the constructor runs in the next call, as the two steps of a
        // script's new.
        ManagedObject* made = ManagedHeap::NewObject(c.klass);
        ASSERT_EQ(Call(made, ".ctor", {}).exception, nullptr);
        // The object the script made must itself get the native half, not a second instance made
        // on the side.
        ExpectMade(made, c.klass);
        EXPECT_EQ(Messages(LogType::Warning), std::vector<std::string>{c.warning});
        EXPECT_EQ(g_Log.size(), 1u);
        EXPECT_FALSE(IsNull(made));
    }
    // One Awake for each of the two objects, so building with new wakes an object just as
    // CreateInstance does.
    EXPECT_EQ(g_Awakes, 2);
}

} // namespace
} // namespace ResourcesBindingsTests
} // namespace Orvex
