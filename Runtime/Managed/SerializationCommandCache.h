// Runtime/Managed/SerializationCommandCache.h
#pragma once
// The command lists of one script class, one per serializer pass, built together on first use and
// published into the class's ScriptAssetCache without a lock.
#include "Runtime/Managed/SerializationCommandList.h"

#include <cstdint>

namespace Orvex {

struct ScriptAssetCache;

class SerializationCommandCache {
public:
    static constexpr int32_t kSlotCount = 7;

    struct Slot {
        SerializationPassKey key;
        SerializationCommandList list;
    };

    // Labelled managed memory, 16-byte aligned, every slot empty; null when memory ran out.
    static SerializationCommandCache* Create();

    // The next empty slot under the key, null when all are taken.
    SerializationCommandList* AddSlot(SerializationPassKey key);
    // The first filled slot with the key, else null.
    const SerializationCommandList* Find(SerializationPassKey key) const;
    int32_t GetCount() const { return m_Count; }

private:
    SerializationCommandCache() = default;

    int32_t m_Count = 0;
    Slot m_Slots[kSlotCount];
};

// The class's cached list for the pass key, all four built and published on first use; null for a
// null script cache or a key without a list. The depth-limit byte is shared by the builds.
const SerializationCommandList* GetSerializationCommands(ScriptAssetCache* cache, SerializationPassKey key,
                                                         uint8_t& depthLimitReported);

// Frees every slot's commands, then the cache; null does nothing.
void FreeSerializationCommandCache(SerializationCommandCache* cache);

} // namespace Orvex
