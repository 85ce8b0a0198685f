// Runtime/ObjectModel/Serialize/PersistentManager.h
#pragma once
#include "Runtime/Core/Threads/Mutex.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace Orvex {

class AwakeFromLoadQueue;
class FileSlot;
class IntegrationQueue;
class Object;
class Remapper;
class SerializedAssetFile;
struct ExternalReference;
struct FileObjectKey;
struct IntegrationEntry;
enum ObjectCreationMode : int32_t;

// An object reference in the form a file stores it: file ID 0 is the file itself, i (from 1) its
// i-th external reference; path ID 0 is the null reference.
struct LocalFileReference {
    int32_t fileID = 0;
    int32_t pathID = 0;
};

// The progress of a loading operation, advanced once for every object a batch load reads or
// skips, so that it reaches its maximum however many objects fail.
struct LoadProgress {
    // Null: nothing is written.
    float* target = nullptr;
    float maximumProgress = 0.0f;
    float totalItems = 0.0f;
    float itemsDone = 0.0f;

    void Step();
};

enum UnpersistMode : int32_t {
    // The object's file is left unchanged.
    kUnpersistUnload = 0,
    // The object's file is told that the object is gone.
    kUnpersistDestroy = 1,
};

// The one place that knows which serialized files exist, which objects each holds and which
// instance ID stands for which object of which file. Opens files on first use, reads objects on
// demand and converts the (file ID, path ID) pairs of files into instance IDs and back. The path
// table is the derived class's. Loading and query operations take the manager's (recursive) lock
// for their whole run; the reference conversions, GetSerializedFile and GetFileSlot expect the
// caller to hold it. What the object model calls is virtual, so that tests can watch it.
class PersistentManager {
public:
    static constexpr size_t kFileBlockSize = 7168;
    static constexpr int32_t kDefaultReaderCacheBlocks = 2;

    explicit PersistentManager(int32_t readerCacheBlocks);
    virtual ~PersistentManager();
    PersistentManager(const PersistentManager&) = delete;
    PersistentManager& operator=(const PersistentManager&) = delete;

    // The path table: file indices are handed out 0, 1, 2 ... and never reused; -1 for a path not
    // registered when create is false.
    virtual int32_t InsertFileIdentifier(const ExternalReference& reference, bool create) = 0;
    virtual int32_t InsertPathName(const std::string& path, bool create) = 0;
    virtual std::string GetPathName(int32_t fileIndex) = 0;
    virtual ExternalReference GetFileIdentifier(int32_t fileIndex) = 0;

    void Lock() { m_ManagerLock.Lock(); }
    void Unlock() { m_ManagerLock.Unlock(); }

    // Registers the path when new and gives the object's instance ID; loads nothing.
    int32_t GetInstanceIDFromPathAndPathID(const std::string& path, int32_t pathID);
    // The path's open file, opened when closed; null when it cannot be. The caller holds the lock.
    SerializedAssetFile* GetSerializedFile(const std::string& path);
    std::string ResolvePathName(const std::string& path) const;
    // An empty real path removes the path's entry; an existing entry keeps its real path. Set
    // before loading begins: takes no lock.
    void SetPathRemap(const std::string& path, const std::string& realPath);

    // The slot of a registered index, with its file opened if it was closed; a file that cannot be
    // opened leaves it empty. Opening may register paths: no reference into the slots outlives it.
    FileSlot& GetFileSlot(int32_t fileIndex);
    void CloseFileSlot(FileSlot& slot);
    bool IsFileOpen(const std::string& path);
    // Fills both file-ID tables of a file just opened.
    void RegisterExternalReferences(int32_t fileIndex);

    // Reference conversion while an object of the file on top of the active-file stack is read or
    // written; the caller holds the lock. Reading a reference gives its object an ID without loading it.
    int32_t LocalReferenceToInstanceID(int32_t fileIndex, const LocalFileReference& reference);
    virtual int32_t ActiveLocalReferenceToInstanceID(const LocalFileReference& reference);
    // (0, 0) for 0 and unknown IDs; an object of a file not yet referenced becomes a new external
    // reference of the active file.
    virtual LocalFileReference InstanceIDToLocalReference(int32_t instanceID);

    // Reads the object on the calling thread into the integration queue, outside the loaded-object
    // map; for threads other than the main thread. A queued or live object is handed out as it is.
    virtual Object* LoadObject(int32_t instanceID);
    // The main thread's load: the object is in the map and finished on return.
    virtual Object* LoadObjectImmediately(int32_t instanceID);
    // Reads the object's data again into the object itself.
    bool ReloadFromDisk(Object& object);

    // -1 when the file cannot be opened or does not hold the live object.
    int32_t GetSerializedClassID(const std::string& path, int32_t pathID);
    // Being loaded, or held by its file as a live object of a registered, non-abstract class.
    virtual bool IsObjectAvailable(int32_t instanceID);
    // Drops the ID's file reference (the file marks the object destroyed in mode kUnpersistDestroy)
    // and clears a loaded object's persistent bit; a loaded object that is not persistent is left alone.
    virtual void MakeObjectUnpersistent(int32_t instanceID, UnpersistMode mode);
    // False for a path not registered.
    bool ForgetInstanceIDsOfFile(const std::string& path);
    void GetLoadedInstanceIDsOfFile(const std::string& path, std::set<int32_t>& instanceIDs);
    // Start-up only, after the global managers: file IDs above 10000, run-time IDs below -10000.
    void SeparateInstanceIDRanges();

    IntegrationEntry* AddToIntegrationQueue(int32_t instanceID);
    Object* FindInIntegrationQueue(int32_t instanceID);
    // The finished object of a complete entry; null for an ID not queued and (reported) for an
    // entry whose read is not complete, which stays queued.
    Object* TakeFromIntegrationQueue(int32_t instanceID);
    bool IsBeingLoaded(int32_t instanceID);

    // Batch loads on the loading thread, into the integration queue; each holds the lock for its
    // whole run. A null progress is not advanced. IDs of 0, of no file or of a file that cannot be
    // opened are skipped, as are live, queued and on-demand loaded objects.
    void LoadInstanceIDsThreaded(const int32_t* instanceIDs, size_t count, LoadProgress* progress);
    // 0 on success; 1 when the path cannot be registered, its file cannot be opened, or (with
    // preallocate) no block of IDs is left for the file. kAllObjectsOfFile loads every object of the
    // file and leaves instanceIDs alone; otherwise instanceIDs receives each path ID's instance ID,
    // 0 for one skipped as already live or queued. With preallocate the file's objects get IDs from
    // a fresh block that is never handed out again, and are not persistent.
    static constexpr int32_t kAllObjectsOfFile = -1;
    int32_t LoadObjectsOfFile(const std::string& path, const int32_t* pathIDs, int32_t* instanceIDs,
                              int32_t count, bool preallocate, LoadProgress* progress);
    // Sets to 0 every ID that is queued or in the loaded-object map.
    void DropAlreadyLoadedIDs(int32_t* instanceIDs, size_t count);
    // Loading thread, without the lock: lets the main thread integrate until the queue is empty.
    void WaitUntilIntegrated();

    // Main thread. Integrates queued objects in order while the loading thread waits for it, for
    // about the budget in seconds (one object at least); never takes the manager's lock.
    void IntegrateLoadedObjects(float budgetSeconds);
    // Finishes every object whose read is complete at once, each list of the awake order sorted
    // by instance ID.
    void IntegrateAllLoadedObjects();
    bool HasObjectsToIntegrate();
    // Whether queued objects may integrate now: the loading thread lets them only while it waits in
    // WaitUntilIntegrated, and a main thread that polls meanwhile has nothing to do.
    bool CanIntegrateObjects();
    // Moves the objects of the complete entries out of the integration queue, for a loading
    // operation that finishes them itself; they are not in the loaded-object map yet.
    void ExtractLoadedObjects(AwakeFromLoadQueue& queue);
    void AwakeExtractedObjects(AwakeFromLoadQueue& queue);

    // Files that do not come from their registered path: a serialized file at another path, or in
    // memory blocks that are not owned and must outlive the file. A file that the name's slot
    // held is destroyed; the name's instance-ID mappings stay.
    bool LoadExternalStream(const std::string& name, const std::string& filePath);
    bool LoadFromMemory(const std::string& name, uint8_t** blocks, uint32_t startOffset, size_t length);
    void UnloadStream(const std::string& name);
    // Takes only the stream-name lock. Names compare case-sensitively, unlike paths.
    bool IsStreamLoaded(const std::string& name);
    // Closes every open file opened from its own path; they reopen on the next use.
    void UnloadUnusedSerializedFiles();

    Remapper& GetRemapper() { return *m_Remapper; }

protected:
    // Appends an empty slot and empty file-ID tables for a newly registered path.
    void AddFileIndex();

private:
    // (file index, file ID) pairs sorted by their first member; lookups are binary searches.
    using FileIDTable = std::vector<std::pair<int32_t, int32_t>>;

    static void SetTablePair(FileIDTable& table, int32_t key, int32_t value);
    static const int32_t* FindInTable(const FileIDTable& table, int32_t key);

    // The key's open file, or null for an ID without key, without file or whose file cannot be opened.
    SerializedAssetFile* FindFileOfInstanceID(int32_t instanceID, FileObjectKey& key);
    void ReadObjectOfKey(SerializedAssetFile& file, const FileObjectKey& key, int32_t instanceID,
                         ObjectCreationMode mode, bool isPersistent, Object*& object);
    // Reads the object outside the loaded-object map into a new integration entry and runs its
    // threaded step; the entry is complete on return.
    Object* ReadIntoIntegrationQueue(SerializedAssetFile& file, const FileObjectKey& key, int32_t instanceID,
                                     bool isPersistent);
    // 0, or read on its own while the batch ran (and so queued or live already).
    bool IsSkippedInBatch(int32_t instanceID);
    // The slot's file destroyed and both file-ID tables of the index emptied.
    void CloseFileAndTables(int32_t fileIndex);
    // Destroys what the slot held and places a new, empty file in it.
    SerializedAssetFile& PlaceNewFile(int32_t fileIndex);
    void OpenResourceImages(FileSlot& slot, const std::string& realPath);
    // A name that external references of files may not make the manager open on their own.
    bool IsUntrustedReferencePath(const std::string& path) const;
    const std::pair<std::string, std::string>* FindPathRemap(const std::string& path) const;
    void AddStreamName(const std::string& name);

    std::vector<FileSlot> m_FileSlots;
    std::vector<FileIDTable> m_GlobalToLocalTables;
    std::vector<FileIDTable> m_LocalToGlobalTables;
    std::unique_ptr<Remapper> m_Remapper;
    std::vector<std::pair<std::string, std::string>> m_PathRemapTable;
    int32_t m_ReaderCacheBlocks;
    std::vector<int32_t> m_ActiveFileStack;
    std::set<std::string> m_StreamNames;
    Mutex m_ManagerLock;
    Mutex m_StreamNameLock;
    std::unique_ptr<IntegrationQueue> m_Integration;
};

// Null until engine start-up creates the manager; callers treat null as "nothing persistent".
PersistentManager* GetPersistentManagerPtr();
PersistentManager& GetPersistentManager();
// Not owned: for tests that install a manager of their own.
void SetPersistentManager(PersistentManager* manager);

bool IsBuiltinResourcesPath(const std::string& name);

} // namespace Orvex
