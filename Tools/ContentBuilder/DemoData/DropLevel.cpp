// Tools/ContentBuilder/DemoData/DropLevel.cpp
#include "Tools/ContentBuilder/DemoData/DropLevel.h"

#include "OrvexEngine/Interop/CollisionLayouts.h"
#include "OrvexEngine/Interop/ObjectCalls.h"
#include "Platform/ManagedRuntime/ManagedClass.h"
#include "Platform/ManagedRuntime/ManagedCoreLibrary.h"
#include "Platform/ManagedRuntime/ManagedDomain.h"
#include "Platform/ManagedRuntime/ManagedException.h"
#include "Platform/ManagedRuntime/ManagedImage.h"
#include "Platform/ManagedRuntime/ManagedInternalCallBinding.h"
#include "Platform/ManagedRuntime/ManagedInvoker.h"
#include "Platform/ManagedRuntime/ManagedMethod.h"
#include "Platform/ManagedRuntime/ManagedRuntime.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"
#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/Dynamics/BoxCollider.h"
#include "Runtime/Dynamics/Rigidbody.h"
#include "Runtime/Managed/ScriptAssemblyManager.h"
#include "Runtime/Managed/ScriptAsset.h"
#include "Runtime/Managed/ScriptBehaviour.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/Managers/ManagerContext.h"
#include "Runtime/ObjectModel/ObjectDestruction.h"
#include "Runtime/ObjectModel/Transform.h"
#include "Tools/ContentBuilder/SerializedFileWriter.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Orvex {
namespace {

constexpr const char* kReporterName = "DropReporter";

// Collision.gameObject, which the reporter reads as a script does.
const ManagedMethod* g_CollisionGameObject = nullptr;

// Prints the name of the game object each collision it enters is with: Collision.gameObject, then
// Object.name. What they raise goes to the script host, as any script's exception does.
struct DropReporter : EngineObjectLayout {
    void OnCollisionEnter(CollisionLayout* collision) {
        ManagedObject* exception = nullptr;
        ManagedObject* other = g_CollisionGameObject->Invoke(collision, nullptr, &exception);
        if (exception != nullptr)
            RaiseManagedException(static_cast<ManagedException*>(exception));
        static ManagedInternalCallBinding binding("OrvexEngine.Object::get_name()");
        const std::string name = ManagedStringToUTF8(
            binding.Get<ObjectCalls::get_name>()(static_cast<EngineObjectLayout*>(other)));
        PrintfConsole("DropReporter: OnCollisionEnter with %s\n", name.c_str());
    }
};

// The engine assembly's class of that name; null when it has none.
ManagedClass* FindEngineClass(const char* name) {
    for (const ManagedImage* image : ManagedRuntime::GetDomain()->GetImages())
        if (ManagedClass* found = image->FindClass("OrvexEngine", name))
            return found;
    return nullptr;
}

void DefineDropScripts(ManagedImage& image) {
    ManagedClass* base = FindEngineClass("ScriptBehaviour");
    ManagedClass* collision = FindEngineClass("Collision");
    g_CollisionGameObject = collision != nullptr ? collision->FindMethod("get_gameObject", 0, 0) : nullptr;
    if (base == nullptr || g_CollisionGameObject == nullptr)
        return;
    ManagedClass* reporter =
        image.DefineClass<DropReporter>(kDropNamespace, kReporterName, base, kManagedTypePublic);
    DefineManagedMethod<&DropReporter::OnCollisionEnter>(*reporter, "OnCollisionEnter",
                                                         kManagedMethodPublic | kManagedMethodHideBySignature,
                                                         GetCoreType(kCoreVoid), {collision->GetType()});
}

// The level's objects in path ID order from 1; destroyed again once written.
class DropLevelContent {
public:
    ~DropLevelContent() {
        for (GameObject* gameObject : m_GameObjects)
            DestroyObjectHighLevel(gameObject, true);
        DestroySingleObject(m_Script);
    }

    bool AddScript() {
        auto* scripting =
            static_cast<ScriptAssemblyManager*>(GetManagerPtrFromContext(kScriptingManagerSlot));
        ScriptingClass* klass = scripting != nullptr
                                    ? scripting->FindClass(kDropAssemblyName, kDropNamespace, kReporterName)
                                    : nullptr;
        if (klass == nullptr) {
            PrintfConsole("The level script %s.%s is missing\n", kDropNamespace, kReporterName);
            return false;
        }
        m_Script = ScriptAsset::CreateForClass(klass);
        m_Objects.push_back(m_Script);
        return true;
    }

    // A game object at the height with its transform and a box collider of the size; null on
    // failure.
    GameObject* AddBox(const char* name, float height, const Vector3f& size) {
        auto* gameObject = static_cast<GameObject*>(
            Object::Produce(GameObject::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        gameObject->SetName(name);
        m_GameObjects.push_back(gameObject);
        m_Objects.push_back(gameObject);
        auto* transform = Add<Transform>(*gameObject);
        auto* box = Add<BoxCollider>(*gameObject);
        if (transform == nullptr || box == nullptr)
            return nullptr;
        transform->SetPosition(Vector3f(0, height, 0));
        box->SetSize(size);
        return gameObject;
    }

    bool AddBodyAndReporter(GameObject& gameObject) {
        auto* reporter = Add<Rigidbody>(gameObject) != nullptr ? Add<ScriptBehaviour>(gameObject) : nullptr;
        if (reporter == nullptr)
            return false;
        reporter->SetScript(PPtr<ScriptAsset>(m_Script->GetInstanceID()), nullptr);
        return true;
    }

    void Activate() {
        for (GameObject* gameObject : m_GameObjects)
            gameObject->SetActive(true);
    }

    bool Write(const std::string& path) const {
        SerializedFileWriter writer;
        for (size_t index = 0; index < m_Objects.size(); ++index)
            if (!writer.AddObject(*m_Objects[index], static_cast<int32_t>(index + 1)))
                return false;
        return writer.WriteToFile(path);
    }

private:
    // Made with its defaults and attached, at the next path ID; null, with a line, on failure.
    template <class T>
    T* Add(GameObject& gameObject) {
        std::string error;
        auto* component = static_cast<T*>(gameObject.ProduceAndAttachComponent(T::kClassID, error));
        if (component == nullptr) {
            PrintfConsole("%s cannot be added: %s\n", gameObject.GetName(), error.c_str());
            return nullptr;
        }
        m_Objects.push_back(component);
        return component;
    }

    ScriptAsset* m_Script = nullptr;
    std::vector<GameObject*> m_GameObjects;
    std::vector<Object*> m_Objects;
};

} // namespace

void RegisterDropLevelScripts() {
    ManagedRuntime::GetDomain()->RegisterImage("Assembly-Drop", kDropAssemblyName, &DefineDropScripts);
}

bool WriteDropLevel(const std::string& path) {
    DropLevelContent content;
    if (!content.AddScript())
        return false;
    GameObject* box = nullptr;
    if (content.AddBox("Floor", 0, Vector3f(10, 1, 10)) == nullptr ||
        (box = content.AddBox("Box", kDropHeight, Vector3f(1, 1, 1))) == nullptr ||
        !content.AddBodyAndReporter(*box))
        return false;
    content.Activate();
    if (!content.Write(path)) {
        PrintfConsole("%s cannot be written\n", path.c_str());
        return false;
    }
    return true;
}

} // namespace Orvex
