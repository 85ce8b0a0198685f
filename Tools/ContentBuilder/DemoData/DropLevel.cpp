// Tools/ContentBuilder/DemoData/DropLevel.cpp
#include "Tools/ContentBuilder/DemoData/DropLevel.h"

#include "Game/DemoScripts.h"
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

namespace Orvex {

// Destroying goes by the game objects and the script, not by m_Objects, which lists these same
// objects again beside the components and serves only for the writing order.
DropLevel::~DropLevel() {
    for (GameObject* gameObject : m_GameObjects)
        DestroyObjectHighLevel(gameObject, true);
    if (m_Script != nullptr)
        DestroySingleObject(m_Script);
}

// The script comes first because AddBodyAndReporter dereferences m_Script. On false the level
// stays half built, and the destructor clears what was made so far.
bool DropLevel::Build() {
    if (!AddScript())
        return false;
    GameObject* box = nullptr;
    // The chain stops at the first failure, so box is set before it is dereferenced. Only the box
    // gets a Rigidbody; the floor has a collider alone and stays put.
    if (AddBox("Floor", 0, Vector3f(10, 1, 10)) == nullptr ||
        (box = AddBox("Box", kDropHeight, Vector3f(1, 1, 1))) == nullptr || !AddBodyAndReporter(*box))
        return false;
    // Activation waits until both objects have their components and the reporter has its script.
    for (GameObject* gameObject : m_GameObjects)
        gameObject->SetActive(true);
    return true;
}

bool DropLevel::AddScript() {
    // A missing manager and a missing class both end in the null klass below.
    auto* scripting = static_cast<ScriptAssemblyManager*>(GetManagerPtrFromContext(kScriptingManagerSlot));
    ScriptingClass* klass = scripting != nullptr
                                ? scripting->FindClass(kGameAssemblyName, kGameNamespace, kDropReporterName)
                                : nullptr;
    if (klass == nullptr) {
        PrintfConsole("The game script %s.%s is missing\n", kGameNamespace, kDropReporterName);
        return false;
    }
    m_Script = ScriptAsset::CreateForClass(klass);
    m_Objects.push_back(m_Script);
    return true;
}

// A game object at the height with its transform and a box collider of the size; null on failure.
GameObject* DropLevel::AddBox(const char* name, float height, const Vector3f& size) {
    auto* gameObject = static_cast<GameObject*>(
        Object::Produce(GameObject::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    gameObject->SetName(name);
    // Listed before its components are added, so the destructor also destroys it when one of them
    // fails.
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

bool DropLevel::AddBodyAndReporter(GameObject& gameObject) {
    auto* reporter = Add<Rigidbody>(gameObject) != nullptr ? Add<ScriptBehaviour>(gameObject) : nullptr;
    if (reporter == nullptr)
        return false;
    // The reference goes by instance ID, so the script asset must exist by now.
    reporter->SetScript(PPtr<ScriptAsset>(m_Script->GetInstanceID()), nullptr);
    return true;
}

// Made with its defaults and attached, at the next path ID; null, with a line, on failure.
template <class T>
T* DropLevel::Add(GameObject& gameObject) {
    std::string error;
    auto* component = static_cast<T*>(gameObject.ProduceAndAttachComponent(T::kClassID, error));
    if (component == nullptr) {
        PrintfConsole("%s cannot be added: %s\n", gameObject.GetName(), error.c_str());
        return nullptr;
    }
    m_Objects.push_back(component);
    return component;
}

bool WriteDropLevel(const std::string& path) {
    // Declared before the writer, so the level's objects outlive it.
    DropLevel level;
    if (!level.Build())
        return false;
    SerializedFileWriter writer;
    // Path IDs are the list positions plus one: the script is 1, the floor with its transform and
    // collider 2 to 4, the box with its own 5 to 7, its Rigidbody 8 and the reporter 9. Reordering
    // the calls in Build changes these IDs.
    for (size_t index = 0; index < level.GetObjects().size(); ++index)
        if (!writer.AddObject(*level.GetObjects()[index], static_cast<int32_t>(index + 1)))
            return false;
    if (!writer.WriteToFile(path)) {
        PrintfConsole("%s cannot be written\n", path.c_str());
        return false;
    }
    return true;
}

} // namespace Orvex
