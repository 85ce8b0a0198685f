// Runtime/Managed/Tests/ScriptFieldStandaloneImage.cpp
#include "Runtime/Managed/Tests/ScriptFieldStandaloneImage.h"

#include "Platform/ManagedRuntime/ManagedClass.h"
#include "Platform/ManagedRuntime/ManagedCoreLibrary.h"
#include "Platform/ManagedRuntime/ManagedDomain.h"
#include "Platform/ManagedRuntime/ManagedImage.h"
#include "Platform/ManagedRuntime/ManagedRuntime.h"
#include "Runtime/Managed/ScriptAssemblyManager.h"
#include "Runtime/Managed/ScriptAssetCache.h"
#include "Runtime/Managed/ScriptHostClassList.h"
#include "Runtime/Managed/ScriptingWrappers.h"
#include "Runtime/Managed/Tests/EngineBehaviourClasses.h"
#include "Runtime/ObjectModel/Managers/ManagerContext.h"
#include "Runtime/ObjectModel/MessageHandlerTable.h"

namespace Orvex {
namespace {

// Builds a small engine image and a script image with two script classes, Record and Mixed, from
// native layouts, and starts the managed runtime over them. The first call of
// GetStandaloneScriptClasses runs StartRuntime, which registers the two definers, loads a
// ScriptAssemblyManager and creates a cache for each script class. The definers pass classes to
// one another and to StartRuntime through g_Images, so the engine handles must be stored before
// the script image is defined.
constexpr uint32_t kPublicClass = kManagedTypePublic;
// Used for value types and plain classes. Record and Mixed, which derive from ScriptBehaviour, are
// defined with kPublicClass, without the serializable flag.
constexpr uint32_t kSerializableClass = kManagedTypePublic | kManagedTypeSerializable;
constexpr uint32_t kPublic = kManagedFieldPublic;

struct StandaloneMatrix {
    float m[16];
};

struct StandaloneColor32 {
    uint8_t r, g, b, a;
};

// Native view of Game.Part. Deriving from ManagedObject puts the object header first, so the
// member offsets count from the start of the object. m_Flag is a uint8_t because a managed Boolean
// takes one byte.
struct StandalonePart : ManagedObject {
    int32_t m_Id;
    ManagedString* m_Label;
    uint8_t m_Flag;
};

struct Images {
    ManagedClass* scriptBehaviour;
    ManagedClass* target;
    ManagedClass* vector3;
    ManagedClass* matrix4x4;
    ManagedClass* color32;
    ManagedClass* record;
    ManagedClass* mixed;
} g_Images;

// Changes only the pointer type and keeps the address, so it relies on ScriptingClass being
// another name for a ManagedClass.
ScriptingClass* AsScripting(ManagedClass* klass) {
    return reinterpret_cast<ScriptingClass*>(klass);
}

// Goes from the element type to its class, asks that for the array class and returns the array's
// type, which is the form AddField takes. GetCoreType(kCoreInt32) gives the type of an int array.
const ManagedType* ArrayOf(const ManagedType* element) {
    return element->m_Class->GetArrayClass(1)->GetType();
}

const ManagedType* ListOf(const ManagedType* element) {
    return GetCoreClass(kCoreList)->MakeGenericInstance(element->m_Class)->GetType();
}

ManagedClass* EngineClass(ManagedImage& image, const char* name, ManagedClass* parent) {
    return image.DefineClass<StandaloneEngineObject>("OrvexEngine", name, parent, kPublicClass);
}

// Only the engine classes these programs' fields use; the scripting manager reports the others
// missing once, at start-up.
void DefineEngineImage(ManagedImage& image) {
    const EngineBehaviourClasses engine = DefineEngineBehaviourClasses<StandaloneEngineObject>(image);
    AddEngineObjectFields<StandaloneEngineObject>(*engine.object);
    g_Images.scriptBehaviour = engine.scriptBehaviour;
    g_Images.target = EngineClass(image, "Texture2D", engine.object);
    g_Images.vector3 = image.DefineValueType<StandaloneVector3>("OrvexEngine", "Vector3", kSerializableClass);
    g_Images.vector3->AddField("x", &StandaloneVector3::x, GetCoreType(kCoreSingle), kPublic);
    g_Images.vector3->AddField("y", &StandaloneVector3::y, GetCoreType(kCoreSingle), kPublic);
    g_Images.vector3->AddField("z", &StandaloneVector3::z, GetCoreType(kCoreSingle), kPublic);
    g_Images.matrix4x4 =
        image.DefineValueType<StandaloneMatrix>("OrvexEngine", "Matrix4x4", kSerializableClass);
    g_Images.matrix4x4->AddField("m", &StandaloneMatrix::m, GetCoreType(kCoreSingle), kManagedFieldPrivate);
    g_Images.color32 = image.DefineValueType<StandaloneColor32>("OrvexEngine", "Color32", kSerializableClass);
    g_Images.color32->AddField("rgba", &StandaloneColor32::r, GetCoreType(kCoreInt32), kManagedFieldPrivate);
    image.DefineInterface("OrvexEngine", "ISerializationCallbackReceiver", kPublicClass);
}

void DefineRecord(ManagedImage& image) {
    using R = StandaloneRecord;
    // AddClass takes the instance size directly. sizeof(R) includes the inherited
    // StandaloneEngineObject part, so the script's own fields lie after the engine object's
    // fields.
    ManagedClass* record = image.AddClass("Game", "Record", g_Images.scriptBehaviour, kPublicClass, sizeof(R),
                                          kManagedElementClass);
    // The member pointer tells where a field lies and the type argument how to read it, so the two
    // must agree: m_Int is an int32_t and is described as Int32.
    record->AddField("m_Int", &R::m_Int, GetCoreType(kCoreInt32), kPublic);
    record->AddField("m_Float", &R::m_Float, GetCoreType(kCoreSingle), kPublic);
    record->AddField("m_Position", &R::m_Position, g_Images.vector3->GetType(), kPublic);
    record->AddField("m_Name", &R::m_Name, GetCoreType(kCoreString), kPublic);
    record->AddField("m_Values", &R::m_Values, ArrayOf(GetCoreType(kCoreInt32)), kPublic);
    g_Images.record = record;
}

void DefineMixed(ManagedImage& image) {
    // Part and Empty come first because Mixed's fields need their types. They aren't kept in
    // g_Images, as only this function uses them.
    ManagedClass* part =
        image.DefineClass<StandalonePart>("Game", "Part", GetCoreClass(kCoreObject), kSerializableClass);
    part->AddField("m_Id", &StandalonePart::m_Id, GetCoreType(kCoreInt32), kPublic);
    part->AddField("m_Label", &StandalonePart::m_Label, GetCoreType(kCoreString), kPublic);
    part->AddField("m_Flag", &StandalonePart::m_Flag, GetCoreType(kCoreBoolean), kPublic);
    ManagedClass* empty =
        image.DefineClass<ManagedObject>("Game", "Empty", GetCoreClass(kCoreObject), kSerializableClass);
    using M = StandaloneMixed;
    ManagedClass* mixed = image.AddClass("Game", "Mixed", g_Images.scriptBehaviour, kPublicClass, sizeof(M),
                                         kManagedElementClass);
    mixed->AddField("m_Bool", &M::m_Bool, GetCoreType(kCoreBoolean), kPublic);
    mixed->AddField("m_SByte", &M::m_SByte, GetCoreType(kCoreSByte), kPublic);
    mixed->AddField("m_Int", &M::m_Int, GetCoreType(kCoreInt32), kPublic);
    mixed->AddField("m_Double", &M::m_Double, GetCoreType(kCoreDouble), kPublic);
    mixed->AddField("m_Text", &M::m_Text, GetCoreType(kCoreString), kPublic);
    mixed->AddField("m_Position", &M::m_Position, g_Images.vector3->GetType(), kPublic);
    // Mixed stores the matrix as float[16], 16 * 4 = 64 bytes like StandaloneMatrix, and the
    // colour as four bytes like StandaloneColor32. Changing one side alone would make the
    // description and the storage disagree.
    mixed->AddField("m_Matrix", &M::m_Matrix, g_Images.matrix4x4->GetType(), kPublic);
    mixed->AddField("m_Color32", &M::m_Color32, g_Images.color32->GetType(), kPublic);
    mixed->AddField("m_Target", &M::m_Target, g_Images.target->GetType(), kPublic);
    mixed->AddField("m_Part", &M::m_Part, part->GetType(), kPublic);
    mixed->AddField("m_Bytes", &M::m_Bytes, ArrayOf(GetCoreType(kCoreByte)), kPublic);
    mixed->AddField("m_Floats", &M::m_Floats, ArrayOf(GetCoreType(kCoreSingle)), kPublic);
    mixed->AddField("m_Texts", &M::m_Texts, ArrayOf(GetCoreType(kCoreString)), kPublic);
    mixed->AddField("m_Matrices", &M::m_Matrices, ArrayOf(g_Images.matrix4x4->GetType()), kPublic);
    mixed->AddField("m_Targets", &M::m_Targets, ArrayOf(g_Images.target->GetType()), kPublic);
    mixed->AddField("m_Shorts", &M::m_Shorts, ListOf(GetCoreType(kCoreInt16)), kPublic);
    mixed->AddField("m_Parts", &M::m_Parts, ArrayOf(part->GetType()), kPublic);
    mixed->AddField("m_PartList", &M::m_PartList, ListOf(part->GetType()), kPublic);
    mixed->AddField("m_Empties", &M::m_Empties, ArrayOf(empty->GetType()), kPublic);
    g_Images.mixed = mixed;
}

void DefineScriptImage(ManagedImage& image) {
    DefineRecord(image);
    DefineMixed(image);
}

StandaloneScriptClasses StartRuntime() {
    ManagedRuntime::Initialize("Orvex script field programs");
    InstallScriptingRuntimeHooks();
    ManagedDomain& domain = *ManagedRuntime::GetDomain();
    domain.RegisterImage("StandaloneEngine", "StandaloneEngine.dll", &DefineEngineImage);
    domain.RegisterImage("StandaloneScripts", "StandaloneScripts.dll", &DefineScriptImage);
    RegisterScriptHostClasses();
    Object::InitializeAllClasses();
    CreateMessageHandlerTable();
    FinalizeMessageHandlers();
    // Lives as long as the program.
    auto* manager = new ScriptAssemblyManager(kMemManager, kCreateObjectDefault);
    SetManagerInContext(kScriptingManagerSlot, manager);
    ScriptAssemblyManager::AssemblyNameList names;
    // These are the file names the two images were registered under above, so a rename has to be
    // made in both places. They are set before OnLoaded runs.
    names.emplace_back("StandaloneEngine.dll");
    names.emplace_back("StandaloneScripts.dll");
    manager->SetAssemblyNames(names);
    manager->OnLoaded(0);
    // Both definers must have run by now, since the handles are read from g_Images. The caches
    // come last, when the manager has been loaded.
    ScriptingClass* record = AsScripting(g_Images.record);
    ScriptingClass* mixed = AsScripting(g_Images.mixed);
    return StandaloneScriptClasses{record, mixed, CreateScriptAssetCache(record, false, nullptr),
                                   CreateScriptAssetCache(mixed, false, nullptr)};
}

} // namespace

// The function-local static runs StartRuntime once, even when several threads make the first call
// together; the others wait for it. Later calls return the same object, so the class and cache
// pointers don't change.
const StandaloneScriptClasses& GetStandaloneScriptClasses() {
    static const StandaloneScriptClasses classes = StartRuntime();
    return classes;
}

} // namespace Orvex
