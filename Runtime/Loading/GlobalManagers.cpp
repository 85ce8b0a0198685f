#include "Runtime/Loading/GlobalManagers.h"

#include "Runtime/Core/Memory/DynamicArray.h"
#include "Runtime/Core/Utilities/Format.h"
#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/ObjectModel/GameManager.h"
#include "Runtime/ObjectModel/Managers/ManagerContext.h"
#include "Runtime/ObjectModel/Serialize/AwakeFromLoadQueue.h"
#include "Runtime/ObjectModel/Serialize/LoadingServices.h"

#include <algorithm>

namespace Orvex {

namespace {

constexpr int32_t kPreloadedSlots[] = {kPlayerSettingsSlot, kInputManagerSlot, kBuildSettingsSlot,
                                       kGraphicsSettingsSlot, kQualitySettingsSlot};
constexpr int32_t kGlobalSlotCount = kPhysics2DSettingsSlot + 1;
constexpr int32_t kNoClass = -1;
constexpr int32_t kCreatedFromCodeAwakeMode = 0;
constexpr int32_t kManagerAwakeMode = 3;

using ObjectList = DynamicArray<Object*>;

int32_t GetSlotClassID(int32_t slot) {
    return GetManagerContext().m_ManagerClassIDs[slot];
}

int32_t GetObjectClassID(const Object& object) {
    return object.GetClassIDFromFlags();
}

// The global managers stored in the file, ordered by class ID.
class ManagersInFile {
public:
    explicit ManagersInFile(const char* fileName) : m_Managers(kMemManager) {
        DynamicArray<SerializedObjectInfo> stored(kMemManager);
        GetModuleInterface<LoadingServices>().CollectObjectsInFile(fileName, stored);
        for (const SerializedObjectInfo& object : stored) {
            if (Object::IsDerivedFrom(object.classID, GlobalGameManager::kClassID))
                m_Managers.push_back(object);
        }
        std::stable_sort(m_Managers.begin(), m_Managers.end(),
                         [](const SerializedObjectInfo& a, const SerializedObjectInfo& b) {
                             return a.classID < b.classID;
                         });
    }

    // 0 when the file holds no manager of that class.
    int32_t FindInstanceID(int32_t classID) const {
        const SerializedObjectInfo* found = std::lower_bound(
            m_Managers.begin(), m_Managers.end(), classID,
            [](const SerializedObjectInfo& object, int32_t id) { return object.classID < id; });
        return found != m_Managers.end() && found->classID == classID ? found->instanceID : 0;
    }

private:
    DynamicArray<SerializedObjectInfo> m_Managers;
};

// Null when the class has no factory yet: nothing is called on a manager that was not made.
Object* CreateManagerFromCode(int32_t classID) {
    Object* manager = Object::Produce(classID, 0, kMemManager, kCreateObjectDefault);
    if (manager == nullptr)
        return nullptr;
    manager->Reset();
    manager->OnLoaded(kCreatedFromCodeAwakeMode);
    manager->SetName(Object::ClassIDToString(classID));
    return manager;
}

Object* LoadOrCreateGlobalManager(const ManagersInFile& file, int32_t classID) {
    const int32_t instanceID = file.FindInstanceID(classID);
    if (instanceID != 0)
        return ResolvePPtr(instanceID);
    Object* manager = CreateManagerFromCode(classID);
    PrintfConsole("Loading manager failed, creating from code %d\n", classID);
    return manager;
}

void FindLiveManagers(ObjectList& managers) {
    Object::FindAllObjectsOfType(GameManager::kClassID, &managers, true);
}

void AppendSlotError(EngineString& errorText, const char* problem, int32_t classID) {
    errorText += problem;
    errorText += Object::ClassIDToString(classID);
}

} // namespace

void PreloadGlobalManagers(EngineString& errorOut, const char* fileName) {
    errorOut.clear();
    const ManagersInFile file(fileName);
    for (int32_t position = 0; position < static_cast<int32_t>(std::size(kPreloadedSlots)); ++position) {
        const int32_t slot = kPreloadedSlots[position];
        const int32_t classID = GetSlotClassID(slot);
        const int32_t instanceID = file.FindInstanceID(classID);
        Object* manager = instanceID != 0 ? ResolvePPtr(instanceID) : nullptr;
        // A manager of another class would be read through the slot's type.
        if (manager != nullptr && !Object::IsDerivedFrom(GetObjectClassID(*manager), classID))
            manager = nullptr;
        SetManagerInContext(slot, manager);
        if (manager == nullptr) {
            errorOut =
                Format("Could..... not preload global game manager #%i   i=%i", slot, position).c_str();
            return;
        }
    }
}

void PlayerLoadGlobalManagers(EngineString& errorOut, const char* fileName) {
    errorOut.clear();
    const ManagersInFile file(fileName);
    for (int32_t slot = 0; slot < kGlobalSlotCount; ++slot) {
        const int32_t classID = GetSlotClassID(slot);
        SetManagerInContext(slot, classID == kNoClass ? nullptr : LoadOrCreateGlobalManager(file, classID));
    }

    EngineString errorText;
    ValidateGlobalManagers(errorText);
    if (!errorText.empty()) {
        errorOut = Format("PlayerLoadGlobalManagers: %s\n", errorText.c_str()).c_str();
        return;
    }
    GetModuleInterface<LoadingServices>().NotifyGlobalManagersLoaded();
}

void ValidateGlobalManagers(EngineString& errorText) {
    ObjectList managers(kMemManager);
    FindLiveManagers(managers);
    for (int32_t slot = 0; slot < kManagerContextSlotCount; ++slot) {
        SetManagerInContext(slot, nullptr);
        const int32_t classID = GetSlotClassID(slot);
        if (classID == kNoClass)
            continue;
        Object* found = nullptr;
        int32_t count = 0;
        for (Object* manager : managers) {
            if (Object::IsDerivedFrom(GetObjectClassID(*manager), classID)) {
                found = manager;
                ++count;
            }
        }
        if (count == 1)
            SetManagerInContext(slot, found);
        else if (slot < kGlobalSlotCount)
            AppendSlotError(errorText, count == 0 ? " Missing " : " Too many instances of ", classID);
    }
}

void RebuildManagerContext(AwakeFromLoadQueue& awakeQueue) {
    awakeQueue.AwakeManagers(kManagerAwakeMode);

    ObjectList managers(kMemManager);
    FindLiveManagers(managers);
    for (int32_t slot = 0; slot < kManagerContextSlotCount; ++slot) {
        const int32_t classID = GetSlotClassID(slot);
        if (classID == kNoClass) {
            SetManagerInContext(slot, nullptr);
            continue;
        }
        Object* first = nullptr;
        int32_t count = 0;
        for (Object* manager : managers) {
            if (GetObjectClassID(*manager) == classID && count++ == 0)
                first = manager;
        }
        if (count > 1) {
            const EngineString message =
                EngineString("Multiple managers are loaded of type: ") + Object::ClassIDToString(classID);
            ReportError(281, message.c_str());
        }
        SetManagerInContext(slot, count > 0 ? first : CreateManagerFromCode(classID));
    }
}

void CollectLevelManagers(DynamicArray<int32_t>& instanceIDsOut) {
    for (int32_t slot = 0; slot < kManagerContextSlotCount; ++slot) {
        const Object* manager = GetManagerFromContext(slot);
        if (manager != nullptr &&
            Object::IsDerivedFrom(GetObjectClassID(*manager), LevelGameManager::kClassID))
            instanceIDsOut.push_back(manager->GetInstanceID());
    }
}

// A manager is neither a game object, a component nor an asset bundle, so its high-level
// destruction is the destruction of the single object.
void DestroyLevelManagers() {
    DynamicArray<int32_t> instanceIDs(kMemManager);
    CollectLevelManagers(instanceIDs);
    for (int32_t instanceID : instanceIDs)
        DestroySingleObject(ResolvePPtr(instanceID));
}

} // namespace Orvex
