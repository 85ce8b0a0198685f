#include "Tools/ContentBuilder/DemoData/DemoData.h"

#include "Game/DemoScripts.h"
#include "Platform/ManagedRuntime/ManagedClass.h"
#include "Platform/ManagedRuntime/ManagedField.h"
#include "Platform/ManagedRuntime/ManagedObject.h"
#include "Runtime/Core/Utilities/FileUtilities.h"
#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/Core/Utilities/PathNameUtility.h"
#include "Runtime/Managed/ScriptAssemblyManager.h"
#include "Runtime/Managed/ScriptAsset.h"
#include "Runtime/Managed/ScriptBehaviour.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/Managers/ManagerContext.h"
#include "Runtime/ObjectModel/Managers/TimeManager.h"
#include "Runtime/ObjectModel/ObjectDestruction.h"
#include "Runtime/ObjectModel/Transform.h"
#include "Tools/ContentBuilder/SerializedFileWriter.h"

#include <plist/plist.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace Orvex {
namespace {

constexpr int32_t kGlobalManagerCount = kPhysics2DSettingsSlot + 1;
constexpr int32_t kCountdownSteps = 3;
constexpr float kFixedTimestep = 0.01f;
constexpr const char* kBundleIdentifier = "net.pipkar.racing";

// The objects written, in path ID order from 1; destroyed again once written.
class DemoContent {
public:
    ~DemoContent() {
        for (auto it = m_Objects.rbegin(); it != m_Objects.rend(); ++it)
            DestroySingleObject(*it);
        for (int32_t slot = 0; slot < kGlobalManagerCount; ++slot)
            SetManagerInContext(slot, nullptr);
    }

    bool AddGlobalManagers() {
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
        auto* scripting =
            static_cast<ScriptAssemblyManager*>(GetManagerPtrFromContext(kScriptingManagerSlot));
        ScriptAssemblyManager::AssemblyNameList names;
        names.emplace_back("OrvexEngine.dll");
        names.emplace_back(kGameAssemblyName);
        scripting->SetAssemblyNames(names);
        scripting->OnLoaded(kCreateObjectDefault);
        return true;
    }

    // A game object with its transform and one script component of the game's class, with the
    // named 32-bit field of its script set when one is given.
    bool AddScriptedGameObject(const char* className, const char* fieldName = nullptr, int32_t value = 0) {
        auto* scripting =
            static_cast<ScriptAssemblyManager*>(GetManagerPtrFromContext(kScriptingManagerSlot));
        ScriptingClass* klass = scripting->FindClass(kGameAssemblyName, kGameNamespace, className);
        if (klass == nullptr) {
            PrintfConsole("The game script %s.%s is missing\n", kGameNamespace, className);
            return false;
        }
        auto* gameObject = static_cast<GameObject*>(
            Object::Produce(GameObject::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        gameObject->SetName(className);
        auto* transform = static_cast<Component*>(
            Object::Produce(Transform::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        gameObject->AttachComponent(*transform);
        ScriptAsset* script = ScriptAsset::CreateForClass(klass);
        auto* component = static_cast<ScriptBehaviour*>(
            Object::Produce(ScriptBehaviour::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        component->SetScript(PPtr<ScriptAsset>(script->GetInstanceID()), nullptr);
        gameObject->AttachComponent(*component);
        if (fieldName != nullptr && !SetScriptField(*component, fieldName, value))
            return false;
        gameObject->SetActive(true);
        m_Objects.insert(m_Objects.end(), {script, gameObject, transform, component});
        return true;
    }

    static bool SetScriptField(ScriptBehaviour& component, const char* fieldName, int32_t value) {
        auto* instance = reinterpret_cast<ManagedObject*>(component.GetInstance());
        const ManagedField* field = instance != nullptr ? instance->m_Class->GetField(fieldName) : nullptr;
        if (field == nullptr) {
            PrintfConsole("The script field %s is missing\n", fieldName);
            return false;
        }
        std::memcpy(reinterpret_cast<uint8_t*>(instance) + field->GetOffset(), &value, sizeof(value));
        return true;
    }

    bool Write(const std::string& path) const {
        SerializedFileWriter writer;
        for (size_t index = 0; index < m_Objects.size(); ++index) {
            if (!writer.AddObject(*m_Objects[index], static_cast<int32_t>(index + 1)))
                return false;
        }
        return writer.WriteToFile(path);
    }

private:
    std::vector<Object*> m_Objects;
};

// The bundle's information: its identifier and version.
bool WriteInfoPlist(const std::string& path) {
    plist_t info = plist_new_dict();
    plist_dict_set_item(info, "CFBundleIdentifier", plist_new_string(kBundleIdentifier));
    plist_dict_set_item(info, "CFBundleVersion", plist_new_string("1.0"));
    plist_dict_set_item(info, "UIStatusBarHidden", plist_new_bool(1));
    char* xml = nullptr;
    uint32_t length = 0;
    plist_to_xml(info, &xml, &length);
    plist_free(info);
    const bool written = xml != nullptr && WriteBytesToFile(xml, length, path);
    plist_to_xml_free(xml);
    return written;
}

} // namespace

bool WriteDemoData(const std::string& bundleFolder) {
    const std::string dataFolder = AppendPathName(bundleFolder, "Data");
    if (!CreateDirectoryIfMissing(bundleFolder) || !CreateDirectoryIfMissing(dataFolder) ||
        !CreateDirectoryIfMissing(AppendPathName(dataFolder, "Managed"))) {
        PrintfConsole("The data folder %s cannot be made\n", dataFolder.c_str());
        return false;
    }
    DemoContent content;
    if (!content.AddGlobalManagers() || !content.AddScriptedGameObject("Spinner") ||
        !content.AddScriptedGameObject("Countdown", "steps", kCountdownSteps))
        return false;
    if (!WriteInfoPlist(AppendPathName(bundleFolder, "Info.plist"))) {
        PrintfConsole("The bundle's Info.plist cannot be written\n");
        return false;
    }
    const std::string mainData = AppendPathName(dataFolder, "mainData");
    if (!content.Write(mainData)) {
        PrintfConsole("%s cannot be written\n", mainData.c_str());
        return false;
    }
    return true;
}

} // namespace Orvex
