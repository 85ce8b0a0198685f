// Runtime/Serialize/PersistentManager.h
#pragma once
#include <cstdint>

namespace Orvex {

class Object;

// An object reference relative to the serialized file being written or read.
struct LocalFileReference {
    int32_t fileID = 0;
    int32_t pathID = 0;
};

enum UnpersistMode : int32_t {
    // The object's file is left unchanged.
    kUnpersistUnload = 0,
    // The object's file is told that the object is gone.
    kUnpersistDestroy = 1,
};

// Finds, loads and forgets the objects of serialized files. Each operation takes the manager's
// own lock, so it may be called from any thread.
class PersistentManager {
public:
    virtual ~PersistentManager() = default;

    // The loaded object, or the object read from its file; null for an unknown ID or a missing file.
    virtual Object* LoadObject(int32_t instanceID) = 0;
    // True when the object is loaded or its file can provide it (a known file that holds it, of a
    // registered, non-abstract class).
    virtual bool IsObjectAvailable(int32_t instanceID) = 0;
    // (0, 0) for a null or unknown ID.
    virtual LocalFileReference InstanceIDToLocalFileReference(int32_t instanceID) = 0;
    // 0 for a null reference or an unknown file.
    virtual int32_t LocalFileReferenceToInstanceID(const LocalFileReference& reference) = 0;
    // Drops the ID's file reference and clears a loaded object's persistent bit.
    virtual void MakeObjectUnpersistent(int32_t instanceID, UnpersistMode mode) = 0;
};

// Null until the engine start-up installs one; callers treat null as "nothing persistent".
PersistentManager* GetPersistentManagerPtr();
void SetPersistentManager(PersistentManager* manager);

} // namespace Orvex
