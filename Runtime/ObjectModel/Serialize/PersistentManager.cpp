#include "Runtime/ObjectModel/Serialize/PersistentManager.h"

#include "Runtime/Core/Threads/Thread.h"
#include "Runtime/Core/Utilities/FileUtilities.h"
#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/Core/Utilities/PathNameUtility.h"
#include "Runtime/Core/Utilities/StringUtility.h"
#include "Runtime/ObjectModel/Object.h"
#include "Runtime/ObjectModel/Serialize/AwakeFromLoadQueue.h"
#include "Runtime/ObjectModel/Serialize/FileSlot.h"
#include "Runtime/ObjectModel/Serialize/IntegrationQueue.h"
#include "Runtime/ObjectModel/Serialize/Remapper.h"
#include "Runtime/ObjectModel/Serialize/SerializedAssetFile.h"

#include <algorithm>
#include <iterator>
#include <string_view>

namespace Orvex {

namespace {

PersistentManager* g_PersistentManager = nullptr;

constexpr uint32_t kBuiltinResourcesOption = 1u << 24;
constexpr int32_t kLoadedOnCallingThreadAwakeMode = 1;
constexpr double kIntegrationPollSeconds = 0.1;
// Looked for beside a file, in the order of their positions in its resource image group.
constexpr const char* kResourceImageExtensions[ResourceImageGroup::kSlotCount] = {"resG", "res", "resS"};
constexpr int32_t kDeferredImagePosition = 2;

bool LessIgnoringCase(const std::pair<std::string, std::string>& entry, const std::string& path) {
    return StrICmp(entry.first.c_str(), path.c_str()) < 0;
}

void StepProgress(LoadProgress* progress) {
    if (progress != nullptr)
        progress->Step();
}

// The first pair of a file-ID table whose key is not below the given one.
template <class Table>
auto LowerBoundOfKey(Table& table, int32_t key) {
    return std::lower_bound(table.begin(), table.end(), key,
                            [](const auto& pair, int32_t k) { return pair.first < k; });
}

bool HasParentComponent(std::string_view path) {
    size_t start = 0;
    while (start <= path.size()) {
        const size_t end = std::min(path.find('/', start), path.size());
        if (path.substr(start, end - start) == "..")
            return true;
        start = end + 1;
    }
    return false;
}

} // namespace

void LoadProgress::Step() {
    itemsDone = itemsDone + 1.0f < totalItems ? itemsDone + 1.0f : totalItems;
    if (target != nullptr)
        *target = totalItems == 0.0f ? 1.0f : itemsDone * maximumProgress / totalItems;
}

PersistentManager::PersistentManager(int32_t readerCacheBlocks)
    : m_Remapper(std::make_unique<Remapper>()), m_ReaderCacheBlocks(readerCacheBlocks),
      m_Integration(std::make_unique<IntegrationQueue>()) {}

PersistentManager::~PersistentManager() {
    {
        MutexLock lock(m_ManagerLock);
        for (FileSlot& slot : m_FileSlots)
            CloseFileSlot(slot);
    }
    m_Remapper.reset();
}

int32_t PersistentManager::GetInstanceIDFromPathAndPathID(const std::string& path, int32_t pathID) {
    MutexLock lock(m_ManagerLock);
    const int32_t fileIndex = InsertPathName(path, true);
    return m_Remapper->GetOrCreateInstanceID(FileObjectKey{fileIndex, pathID});
}

SerializedAssetFile* PersistentManager::GetSerializedFile(const std::string& path) {
    const int32_t fileIndex = InsertPathName(path, true);
    return fileIndex == -1 ? nullptr : GetFileSlot(fileIndex).GetFile();
}

std::string PersistentManager::ResolvePathName(const std::string& path) const {
    if (const auto* remap = FindPathRemap(path))
        return remap->second;
    return PathToAbsolutePath(path);
}

void PersistentManager::SetPathRemap(const std::string& path, const std::string& realPath) {
    const auto position =
        std::lower_bound(m_PathRemapTable.begin(), m_PathRemapTable.end(), path, LessIgnoringCase);
    const bool present =
        position != m_PathRemapTable.end() && StrICmp(position->first.c_str(), path.c_str()) == 0;
    if (realPath.empty()) {
        if (present)
            m_PathRemapTable.erase(position);
    } else if (!present) {
        m_PathRemapTable.emplace(position, path, realPath);
    }
}

const std::pair<std::string, std::string>* PersistentManager::FindPathRemap(const std::string& path) const {
    const auto found =
        std::lower_bound(m_PathRemapTable.begin(), m_PathRemapTable.end(), path, LessIgnoringCase);
    if (found == m_PathRemapTable.end() || StrICmp(found->first.c_str(), path.c_str()) != 0)
        return nullptr;
    return &*found;
}

FileSlot& PersistentManager::GetFileSlot(int32_t fileIndex) {
    FileSlot& slot = m_FileSlots[static_cast<size_t>(fileIndex)];
    if (slot.IsOpen())
        return slot;
    const std::string name = GetPathName(fileIndex);
    if (name.empty())
        return slot;
    const std::string realPath = ResolvePathName(name);
    if (!IsRegularFile(realPath))
        return slot;
    const uint32_t options = IsBuiltinResourcesPath(name) ? kBuiltinResourcesOption : 0;
    SerializedAssetFile& file = PlaceNewFile(fileIndex);
    OpenResourceImages(slot, realPath);
    if (!file.InitializeFromFile(realPath.c_str(), slot.GetResourceImages(), kFileBlockSize,
                                 static_cast<size_t>(m_ReaderCacheBlocks), options, 0)) {
        CloseFileSlot(slot);
        return slot;
    }
    RegisterExternalReferences(fileIndex);
    // Registering the file's references may have registered new paths and moved the slots.
    return m_FileSlots[static_cast<size_t>(fileIndex)];
}

void PersistentManager::CloseFileSlot(FileSlot& slot) {
    slot.CloseFile();
}

void PersistentManager::OpenResourceImages(FileSlot& slot, const std::string& realPath) {
    for (int32_t position = 0; position < ResourceImageGroup::kSlotCount; ++position) {
        const std::string imagePath = AppendPathNameExtension(realPath, kResourceImageExtensions[position]);
        if (IsRegularFile(imagePath))
            slot.SetResourceImageIfMissing(position, imagePath.c_str(), position == kDeferredImagePosition);
    }
}

SerializedAssetFile& PersistentManager::PlaceNewFile(int32_t fileIndex) {
    CloseFileAndTables(fileIndex);
    SerializedAssetFile* file = new SerializedAssetFile();
    m_FileSlots[static_cast<size_t>(fileIndex)].SetFile(file);
    return *file;
}

void PersistentManager::CloseFileAndTables(int32_t fileIndex) {
    const size_t index = static_cast<size_t>(fileIndex);
    CloseFileSlot(m_FileSlots[index]);
    m_GlobalToLocalTables[index].clear();
    m_LocalToGlobalTables[index].clear();
}

bool PersistentManager::IsFileOpen(const std::string& path) {
    MutexLock lock(m_ManagerLock);
    const int32_t fileIndex = InsertPathName(path, false);
    return fileIndex != -1 && m_FileSlots[static_cast<size_t>(fileIndex)].IsOpen();
}

void PersistentManager::RegisterExternalReferences(int32_t fileIndex) {
    // The file object stays put while registering new paths moves the slots and tables.
    const SerializedAssetFile* file = m_FileSlots[static_cast<size_t>(fileIndex)].GetFile();
    for (size_t i = 0; i < file->GetExternalRefCount(); ++i) {
        const ExternalReference& reference = file->GetExternalRef(i);
        // A file's content never makes the manager open a file outside the data folder on its own.
        const bool create = !IsUntrustedReferencePath(reference.pathName.c_str());
        const int32_t referencedIndex = InsertFileIdentifier(reference, create);
        if (referencedIndex == -1)
            continue;
        const int32_t fileID = static_cast<int32_t>(i + 1);
        SetTablePair(m_GlobalToLocalTables[static_cast<size_t>(fileIndex)], referencedIndex, fileID);
        SetTablePair(m_LocalToGlobalTables[static_cast<size_t>(fileIndex)], fileID, referencedIndex);
    }
    SetTablePair(m_GlobalToLocalTables[static_cast<size_t>(fileIndex)], fileIndex, 0);
    SetTablePair(m_LocalToGlobalTables[static_cast<size_t>(fileIndex)], 0, fileIndex);
}

bool PersistentManager::IsUntrustedReferencePath(const std::string& path) const {
    const bool leavesDataFolder = (!path.empty() && path[0] == '/') || HasParentComponent(path);
    return leavesDataFolder && FindPathRemap(path) == nullptr;
}

void PersistentManager::SetTablePair(FileIDTable& table, int32_t key, int32_t value) {
    const auto position = LowerBoundOfKey(table, key);
    if (position != table.end() && position->first == key)
        position->second = value;
    else
        table.emplace(position, key, value);
}

const int32_t* PersistentManager::FindInTable(const FileIDTable& table, int32_t key) {
    const auto found = LowerBoundOfKey(table, key);
    return found != table.end() && found->first == key ? &found->second : nullptr;
}

int32_t PersistentManager::LocalReferenceToInstanceID(int32_t fileIndex,
                                                      const LocalFileReference& reference) {
    if (reference.pathID == 0)
        return 0;
    int32_t referencedIndex = fileIndex;
    if (reference.fileID != 0) {
        const int32_t* found =
            FindInTable(m_LocalToGlobalTables[static_cast<size_t>(fileIndex)], reference.fileID);
        if (found == nullptr)
            return 0;
        referencedIndex = *found;
    }
    return m_Remapper->GetOrCreateInstanceID(FileObjectKey{referencedIndex, reference.pathID});
}

int32_t PersistentManager::ActiveLocalReferenceToInstanceID(const LocalFileReference& reference) {
    // Outside a read or write there is no file for the reference to be relative to.
    if (m_ActiveFileStack.empty())
        return 0;
    return LocalReferenceToInstanceID(m_ActiveFileStack.back(), reference);
}

LocalFileReference PersistentManager::InstanceIDToLocalReference(int32_t instanceID) {
    FileObjectKey key;
    if (instanceID == 0 || m_ActiveFileStack.empty() ||
        !m_Remapper->InstanceIDToFileObjectKey(instanceID, key))
        return {};
    const size_t activeIndex = static_cast<size_t>(m_ActiveFileStack.back());
    if (const int32_t* fileID = FindInTable(m_GlobalToLocalTables[activeIndex], key.serializedFileIndex))
        return {*fileID, key.pathID};
    SerializedAssetFile* activeFile = m_FileSlots[activeIndex].GetFile();
    if (activeFile == nullptr)
        return {};
    activeFile->AddExternalRef(GetFileIdentifier(key.serializedFileIndex));
    const int32_t fileID = static_cast<int32_t>(activeFile->GetExternalRefCount());
    SetTablePair(m_GlobalToLocalTables[activeIndex], key.serializedFileIndex, fileID);
    SetTablePair(m_LocalToGlobalTables[activeIndex], fileID, key.serializedFileIndex);
    return {fileID, key.pathID};
}

SerializedAssetFile* PersistentManager::FindFileOfInstanceID(int32_t instanceID, FileObjectKey& key) {
    if (!m_Remapper->InstanceIDToFileObjectKey(instanceID, key) || key.serializedFileIndex == -1)
        return nullptr;
    return GetFileSlot(key.serializedFileIndex).GetFile();
}

void PersistentManager::ReadObjectOfKey(SerializedAssetFile& file, const FileObjectKey& key,
                                        int32_t instanceID, ObjectCreationMode mode, bool isPersistent,
                                        Object*& object) {
    m_ActiveFileStack.push_back(key.serializedFileIndex);
    bool dataReadFlag = true;
    file.ReadObject(key.pathID, instanceID, mode, isPersistent, dataReadFlag, object);
    m_ActiveFileStack.pop_back();
}

Object* PersistentManager::LoadObject(int32_t instanceID) {
    MutexLock lock(m_ManagerLock);
    if (Object* queued = FindInIntegrationQueue(instanceID))
        return queued;
    // The caller looked at the map before it had the lock; the main thread may have loaded the
    // object since, or integrated it after the look at the queue. A second read would make a
    // second object that can never join the map.
    if (Object* live = FindObjectInIDMapLocked(instanceID))
        return live;
    FileObjectKey key;
    SerializedAssetFile* file = FindFileOfInstanceID(instanceID, key);
    if (file == nullptr)
        return nullptr;
    m_Integration->AddOnDemandLoaded(instanceID);
    // Objects of a scene read into the reserved block become run-time objects once it is released.
    return ReadIntoIntegrationQueue(*file, key, instanceID, !m_Remapper->IsInRange(instanceID));
}

Object* PersistentManager::ReadIntoIntegrationQueue(SerializedAssetFile& file, const FileObjectKey& key,
                                                    int32_t instanceID, bool isPersistent) {
    IntegrationEntry* entry = AddToIntegrationQueue(instanceID);
    Object* object = file.ProduceObject(key.pathID, instanceID, kCreateObjectFromNonMainThread);
    if (object == nullptr) {
        m_Integration->Complete(*entry, nullptr);
        return nullptr;
    }
    // Objects that refer to each other are read through each other's fields.
    m_Integration->SetProduced(*entry, object);
    ReadObjectOfKey(file, key, instanceID, kCreateObjectFromNonMainThread, isPersistent, object);
    if (object != nullptr)
        object->OnLoadedThreaded();
    // Until it is complete the entry is the reading thread's: no other thread removes it.
    m_Integration->Complete(*entry, object);
    return object;
}

Object* PersistentManager::LoadObjectImmediately(int32_t instanceID) {
    MutexLock lock(m_ManagerLock);
    if (Object* finished = TakeFromIntegrationQueue(instanceID))
        return finished;
    FileObjectKey key;
    SerializedAssetFile* file = FindFileOfInstanceID(instanceID, key);
    if (file == nullptr)
        return nullptr;
    Object* object = nullptr;
    ReadObjectOfKey(*file, key, instanceID, kCreateObjectDefault, true, object);
    if (object != nullptr)
        CheckAndAwakeLoadedObject(*object, kLoadedOnCallingThreadAwakeMode);
    return object;
}

bool PersistentManager::ReloadFromDisk(Object& object) {
    MutexLock lock(m_ManagerLock);
    const int32_t instanceID = object.GetInstanceID();
    FileObjectKey key;
    if (!m_Remapper->InstanceIDToFileObjectKey(instanceID, key)) {
        ReportError(0, "Trying to reload asset from disk that is not stored on disk", instanceID);
        return false;
    }
    SerializedAssetFile* file = FindFileOfInstanceID(instanceID, key);
    if (file == nullptr) {
        ReportError(0, "Trying to reload asset but can't find object on disk", instanceID);
        return false;
    }
    Object* target = &object;
    ReadObjectOfKey(*file, key, instanceID, kCreateObjectDefault, true, target);
    CheckAndAwakeLoadedObject(object, kLoadedOnCallingThreadAwakeMode);
    return true;
}

int32_t PersistentManager::GetSerializedClassID(const std::string& path, int32_t pathID) {
    MutexLock lock(m_ManagerLock);
    const int32_t fileIndex = InsertPathName(path, true);
    const SerializedAssetFile* file = fileIndex == -1 ? nullptr : GetFileSlot(fileIndex).GetFile();
    return file != nullptr && file->IsAvailable(pathID) ? file->GetClassID(pathID) : -1;
}

bool PersistentManager::IsObjectAvailable(int32_t instanceID) {
    MutexLock lock(m_ManagerLock);
    if (IsBeingLoaded(instanceID))
        return true;
    FileObjectKey key;
    const SerializedAssetFile* file = FindFileOfInstanceID(instanceID, key);
    if (file == nullptr || !file->IsAvailable(key.pathID))
        return false;
    const Object::RTTI* record = Object::ClassIDToRTTI(file->GetClassID(key.pathID));
    return record != nullptr && !record->isAbstract;
}

void PersistentManager::MakeObjectUnpersistent(int32_t instanceID, UnpersistMode mode) {
    Object* object = FindObjectInIDMapLocked(instanceID);
    if (object != nullptr && !object->IsPersistent())
        return;
    {
        MutexLock lock(m_ManagerLock);
        FileObjectKey key;
        if (mode == kUnpersistDestroy) {
            if (SerializedAssetFile* file = FindFileOfInstanceID(instanceID, key))
                file->MarkDestroyed(key.pathID);
        }
        m_Remapper->RemoveInstanceID(instanceID);
    }
    if (object != nullptr)
        object->SetIsPersistent(false);
}

bool PersistentManager::ForgetInstanceIDsOfFile(const std::string& path) {
    MutexLock lock(m_ManagerLock);
    const int32_t fileIndex = InsertPathName(path, false);
    if (fileIndex == -1)
        return false;
    std::vector<int32_t> removed;
    m_Remapper->RemoveFile(fileIndex, removed);
    return true;
}

void PersistentManager::GetLoadedInstanceIDsOfFile(const std::string& path, std::set<int32_t>& instanceIDs) {
    MutexLock lock(m_ManagerLock);
    const int32_t fileIndex = InsertPathName(path, false);
    if (fileIndex != -1)
        m_Remapper->GetLoadedInstanceIDsOfFile(fileIndex, instanceIDs);
}

void PersistentManager::SeparateInstanceIDRanges() {
    m_Remapper->ReserveFileInstanceIDs();
    ReserveRuntimeInstanceIDs();
}

IntegrationEntry* PersistentManager::AddToIntegrationQueue(int32_t instanceID) {
    return m_Integration->Add(instanceID);
}

Object* PersistentManager::FindInIntegrationQueue(int32_t instanceID) {
    return m_Integration->Find(instanceID);
}

Object* PersistentManager::TakeFromIntegrationQueue(int32_t instanceID) {
    return m_Integration->Take(instanceID);
}

bool PersistentManager::IsBeingLoaded(int32_t instanceID) {
    return m_Integration->IsBeingLoaded(instanceID);
}

bool PersistentManager::IsSkippedInBatch(int32_t instanceID) {
    return instanceID == 0 || m_Integration->IsOnDemandLoaded(instanceID);
}

void PersistentManager::LoadInstanceIDsThreaded(const int32_t* instanceIDs, size_t count,
                                                LoadProgress* progress) {
    if (count == 0)
        return;
    MutexLock lock(m_ManagerLock);
    std::vector<int32_t> ids(instanceIDs, instanceIDs + count);
    DropAlreadyLoadedIDs(ids.data(), ids.size());
    for (const int32_t instanceID : ids) {
        FileObjectKey key;
        if (!IsSkippedInBatch(instanceID)) {
            if (SerializedAssetFile* file = FindFileOfInstanceID(instanceID, key))
                ReadIntoIntegrationQueue(*file, key, instanceID, true);
        }
        StepProgress(progress);
    }
    m_Integration->ClearOnDemandLoaded();
}

int32_t PersistentManager::LoadObjectsOfFile(const std::string& path, const int32_t* pathIDs,
                                             int32_t* instanceIDs, int32_t count, bool preallocate,
                                             LoadProgress* progress) {
    MutexLock lock(m_ManagerLock);
    const int32_t fileIndex = InsertPathName(path, true);
    if (fileIndex == -1)
        return 1;
    // The file object stays put while reads register paths and move the slots.
    SerializedAssetFile* file = GetFileSlot(fileIndex).GetFile();
    if (file == nullptr)
        return 1;
    // Sized for the file's highest path ID, the block holds every object of the file that a loaded
    // object may refer to, not only those loaded; the remapper gives keys outside it mapped IDs.
    if (preallocate && !m_Remapper->ReserveRange(fileIndex, file->GetHighestID()))
        return 1;
    DynamicArray<int32_t> allPathIDs(kMemTempAlloc);
    std::vector<int32_t> internalIDs;
    if (count == kAllObjectsOfFile) {
        file->GetAllObjectIDs(allPathIDs);
        pathIDs = allPathIDs.data();
        count = static_cast<int32_t>(allPathIDs.size());
        if (progress != nullptr)
            progress->totalItems += static_cast<float>(count);
        internalIDs.resize(allPathIDs.size());
        instanceIDs = internalIDs.data();
    }
    const size_t objectCount = count > 0 ? static_cast<size_t>(count) : 0;
    for (size_t i = 0; i < objectCount; ++i)
        instanceIDs[i] = m_Remapper->GetOrCreateInstanceID(FileObjectKey{fileIndex, pathIDs[i]});
    // The block's IDs are fresh; only mapped IDs can name objects already live or queued.
    DropAlreadyLoadedIDs(instanceIDs, objectCount);
    for (size_t i = 0; i < objectCount; ++i) {
        const int32_t instanceID = instanceIDs[i];
        if (!IsSkippedInBatch(instanceID))
            ReadIntoIntegrationQueue(*file, FileObjectKey{fileIndex, pathIDs[i]}, instanceID,
                                     !m_Remapper->IsInRange(instanceID));
        StepProgress(progress);
    }
    m_Integration->ClearOnDemandLoaded();
    if (preallocate)
        m_Remapper->ReleaseRange();
    return 0;
}

void PersistentManager::DropAlreadyLoadedIDs(int32_t* instanceIDs, size_t count) {
    // The queue's lock is released before the map's is taken.
    m_Integration->ZeroQueuedIDs(instanceIDs, count);
    FilterOutLoadedInstanceIDs(instanceIDs, count);
}

void PersistentManager::WaitUntilIntegrated() {
    m_Integration->SetIntegrationAllowed(true);
    while (!m_Integration->IsEmpty())
        Thread::Sleep(kIntegrationPollSeconds);
    m_Integration->SetIntegrationAllowed(false);
}

void PersistentManager::IntegrateLoadedObjects(float budgetSeconds) {
    m_Integration->IntegrateInOrder(budgetSeconds);
}

void PersistentManager::IntegrateAllLoadedObjects() {
    AwakeFromLoadQueue queue(kMemTempAlloc);
    ExtractLoadedObjects(queue);
    queue.RegisterObjectsInIDMap();
    AwakeExtractedObjects(queue);
}

bool PersistentManager::HasObjectsToIntegrate() {
    return !m_Integration->IsEmpty();
}

bool PersistentManager::CanIntegrateObjects() {
    return m_Integration->IsIntegrationAllowed() && !m_Integration->IsEmpty();
}

void PersistentManager::ExtractLoadedObjects(AwakeFromLoadQueue& queue) {
    m_Integration->Extract(queue);
}

void PersistentManager::AwakeExtractedObjects(AwakeFromLoadQueue& queue) {
    queue.AwakeAllSortedByInstanceID(kIntegratedAwakeMode);
}

bool PersistentManager::LoadExternalStream(const std::string& name, const std::string& filePath) {
    MutexLock lock(m_ManagerLock);
    const int32_t fileIndex = InsertPathName(name, true);
    if (fileIndex == -1)
        return false;
    if (m_FileSlots[static_cast<size_t>(fileIndex)].IsOpen())
        ReportError(0, "Tryng to load a stream which is already loaded.");
    if (!IsRegularFile(filePath))
        return false;
    SerializedAssetFile& file = PlaceNewFile(fileIndex);
    if (!file.InitializeFromFile(filePath.c_str(), ResourceImageGroup(), kFileBlockSize,
                                 static_cast<size_t>(m_ReaderCacheBlocks), 0, 0)) {
        CloseFileSlot(m_FileSlots[static_cast<size_t>(fileIndex)]);
        return false;
    }
    file.SetExternalStream(true);
    RegisterExternalReferences(fileIndex);
    AddStreamName(name);
    return true;
}

bool PersistentManager::LoadFromMemory(const std::string& name, uint8_t** blocks, uint32_t startOffset,
                                       size_t length) {
    MutexLock lock(m_ManagerLock);
    const int32_t fileIndex = InsertPathName(name, true);
    if (fileIndex == -1)
        return false;
    SerializedAssetFile& file = PlaceNewFile(fileIndex);
    const uint32_t options = IsBuiltinResourcesPath(name) ? kBuiltinResourcesOption : 0;
    if (!file.InitializeFromMemory(blocks, length, startOffset, options)) {
        CloseFileSlot(m_FileSlots[static_cast<size_t>(fileIndex)]);
        return false;
    }
    RegisterExternalReferences(fileIndex);
    AddStreamName(name);
    return true;
}

void PersistentManager::AddStreamName(const std::string& name) {
    MutexLock lock(m_StreamNameLock);
    m_StreamNames.insert(name);
}

void PersistentManager::UnloadStream(const std::string& name) {
    MutexLock lock(m_ManagerLock);
    const int32_t fileIndex = InsertPathName(name, false);
    if (fileIndex == -1 || !m_FileSlots[static_cast<size_t>(fileIndex)].IsOpen())
        return;
    CloseFileAndTables(fileIndex);
    MutexLock streamLock(m_StreamNameLock);
    m_StreamNames.erase(name);
}

bool PersistentManager::IsStreamLoaded(const std::string& name) {
    MutexLock lock(m_StreamNameLock);
    return m_StreamNames.count(name) != 0;
}

void PersistentManager::UnloadUnusedSerializedFiles() {
    MutexLock lock(m_ManagerLock);
    int32_t closed = 0;
    int32_t kept = 0;
    for (size_t index = 0; index < m_FileSlots.size(); ++index) {
        const SerializedAssetFile* file = m_FileSlots[index].GetFile();
        if (file == nullptr)
            continue;
        if (file->IsFromMemory() || file->IsExternalStream()) {
            ++kept;
            continue;
        }
        CloseFileAndTables(static_cast<int32_t>(index));
        ++closed;
    }
    PrintfConsole("Unloading %d Unused Serialized files (Serialized files now loaded: %d / Dirty serialized "
                  "files: %d)\n",
                  closed, kept, 0);
}

void PersistentManager::AddFileIndex() {
    m_FileSlots.emplace_back();
    m_GlobalToLocalTables.emplace_back();
    m_LocalToGlobalTables.emplace_back();
}

PersistentManager* GetPersistentManagerPtr() {
    return g_PersistentManager;
}

PersistentManager& GetPersistentManager() {
    return *g_PersistentManager;
}

void SetPersistentManager(PersistentManager* manager) {
    g_PersistentManager = manager;
}

bool IsBuiltinResourcesPath(const std::string& name) {
    static constexpr const char* kBuiltinNames[] = {
        "library/orvex default resources", "library/orvex_web_old", "library/orvex editor resources"};
    return std::any_of(std::begin(kBuiltinNames), std::end(kBuiltinNames),
                       [&](const char* builtin) { return StrICmp(name.c_str(), builtin) == 0; });
}

} // namespace Orvex
