/*
 * Builds the list of objects for a level file and writes it out. Each object goes to the end of
 * one vector as it is made, and its place there becomes its path ID when the list reaches the
 * writer, so the order of the calls fixes the IDs. The list holds plain pointers and destroys
 * nothing in it, apart from a game object whose transform fails; whoever builds the level keeps
 * its own record of what to destroy.
 */
#include "Tools/ContentBuilder/EngineDemo/LevelObjects.h"

#include "Game/DemoScripts.h"
#include "Platform/ManagedRuntime/ManagedClass.h"
#include "Platform/ManagedRuntime/ManagedField.h"
#include "Runtime/Managed/ScriptAssemblyManager.h"
#include "Runtime/Managed/ScriptAsset.h"
#include "Runtime/Managed/ScriptBehaviour.h"
#include "Runtime/Managed/ScriptFieldStoredName.h"
#include "Runtime/ObjectModel/Managers/ManagerContext.h"
#include "Runtime/ObjectModel/ObjectDestruction.h"
#include "Runtime/ObjectModel/Transform.h"
#include "Tools/ContentBuilder/SerializedFileWriter.h"

#include <cstdint>
#include <cstring>

namespace Orvex {

GameObject* LevelObjects::AddGameObject(const char* name, const Vector3f& position) {
    auto* gameObject = static_cast<GameObject*>(
        Object::Produce(GameObject::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    gameObject->SetName(name);
    m_Objects.push_back(gameObject);
    auto* transform = Add<Transform>(*gameObject);
    // Add appends a component only when it succeeds, so the game object is still the last entry
    // here. It leaves the list before it is destroyed, or the writer would later follow a dangling
    // pointer.
    if (transform == nullptr) {
        m_Objects.pop_back();
        DestroyObjectHighLevel(gameObject, true);
        return nullptr;
    }
    transform->SetPosition(position);
    return gameObject;
}

ScriptAsset* LevelObjects::AddScriptAsset(const char* assembly, const char* nameSpace, const char* className) {
    auto* scripting = static_cast<ScriptAssemblyManager*>(GetManagerPtrFromContext(kScriptingManagerSlot));
    // With no manager in the slot the class stays null, so both failures end in the one message
    // below.
    ScriptingClass* klass = scripting != nullptr ? scripting->FindClass(assembly, nameSpace, className) : nullptr;
    if (klass == nullptr) {
        PrintfConsole("The script %s.%s of %s is missing\n", nameSpace, className, assembly);
        return nullptr;
    }
    ScriptAsset* script = ScriptAsset::CreateForClass(klass);
    m_Objects.push_back(script);
    return script;
}

ScriptAsset* LevelObjects::AddReporterScript() {
    return AddScriptAsset(kGameAssemblyName, kGameNamespace, kDropReporterName);
}

ScriptBehaviour* LevelObjects::AddScript(GameObject& gameObject, const ScriptAsset& script) {
    auto* component = Add<ScriptBehaviour>(gameObject);
    if (component != nullptr)
        component->SetScript(PPtr<ScriptAsset>(script.GetInstanceID()), nullptr);
    return component;
}

bool LevelObjects::SetScriptReference(ScriptBehaviour& component, const char* fieldName, void* referenced) {
    auto* instance = reinterpret_cast<ManagedObject*>(component.GetInstance());
    // A component without a managed instance takes the same way out as an unknown field name.
    const ManagedField* field =
        instance != nullptr ? FindFieldForStoredName(*instance->m_Class, fieldName) : nullptr;
    if (field == nullptr || referenced == nullptr) {
        PrintfConsole("The script field %s is missing\n", fieldName);
        return false;
    }
    // The offset counts from the start of the managed object. The pointer's own bytes are copied
    // there, not what it points to.
    std::memcpy(reinterpret_cast<uint8_t*>(instance) + field->GetOffset(), &referenced, sizeof(referenced));
    return true;
}

bool LevelObjects::AddTo(SerializedFileWriter& writer) const {
    // Path IDs start at 1: the object at index 0 gets 1 and the one at index 4 gets 5. The first
    // refusal stops the loop.
    for (size_t index = 0; index < m_Objects.size(); ++index)
        if (!writer.AddObject(*m_Objects[index], static_cast<int32_t>(index + 1)))
            return false;
    return true;
}

bool LevelObjects::Write(const std::string& path) const {
    SerializedFileWriter writer;
    if (!AddTo(writer) || !writer.WriteToFile(path)) {
        PrintfConsole("%s cannot be written\n", path.c_str());
        return false;
    }
    return true;
}

} // namespace Orvex
