// Runtime/ObjectModel/Managers/TagManager.h
#pragma once
#include "Runtime/Core/Memory/STLAllocator.h"
#include "Runtime/Core/Utilities/EngineString.h"
#include "Runtime/ObjectModel/ClassRegistration.h"
#include "Runtime/ObjectModel/GameManager.h"

#include <cstdint>
#include <vector>

namespace Orvex {

struct ScriptingString;

// The names behind tag, layer and sorting-layer numbers (manager-context slot 2). Tags and layers
// live in process-wide tables that this manager's record fills when read and is written from; the
// sorting layers live in the manager. Main thread only.
class TagManager : public GlobalGameManager {
public:
    static constexpr int32_t kClassID = 78;
    static constexpr int32_t kLayerCount = 32;
    static constexpr int32_t kFirstUserLayer = 8;
    static constexpr int32_t kFirstUserTag = 20000;
    static constexpr int32_t kLastStoredUserTag = 30000;

    struct SortingLayerEntry {
        static const char* GetTypeString() { return "SortingLayerEntry"; }
        EngineString name;
        // 0 marks the default layer.
        uint32_t userID = 0;
        // What renderers store; 0 refers to the default layer.
        uint32_t uniqueID = 0;

        template <class TransferFunction>
        void Transfer(TransferFunction& transfer) {
            transfer.Transfer(name, "name");
            transfer.Transfer(userID, "userID");
            transfer.Transfer(uniqueID, "uniqueID");
            transfer.Align();
        }
    };
    using SortingLayerList = std::vector<SortingLayerEntry, STLAllocator<SortingLayerEntry, kMemManager>>;

    TagManager(MemLabelId label, ObjectCreationMode mode);

    int32_t GetClassID() const override { return kClassID; }
    bool IsSpecialDependencyClass() const override { return true; }

    // Reading resets the tables and fills them from the record; a record whose counts or lengths
    // overrun its bytes is reported as corrupt.
    void TransferWrite(BinaryTransferWriter& transfer) override;
    void TransferRead(BinaryTransferReader& transfer) override;
    // The record holds no object references.
    void TransferRemap(RemapPPtrTransfer&) override {}
    void TransferTypeTree(TypeTreeTransfer& transfer) override;

    // -1 when the name is unknown.
    static int32_t StringToTag(const char* name);
    // For script callers: an unknown name raises the managed OrvexException. Defined by the script
    // host (Runtime/Managed/TagManagerScripting.cpp), which owns managed strings and exceptions.
    static int32_t StringToTagChecked(ScriptingString* name);
    // The empty text when the number is unknown.
    static const EngineString& TagToString(int32_t tag);
    // -1 when the name is unknown.
    static int32_t StringToLayer(const char* name);
    // The empty text, with an error, outside 0 to 31.
    static const EngineString& LayerToString(int32_t layer);
    // The first registration of a name or number wins; a repeat is reported and ignored.
    static void RegisterDefaultTag(int32_t tag, const char* name);
    // The caller keeps the layer within 0 to 31. A layer that has a name keeps it.
    static void RegisterDefaultLayer(int32_t layer, const char* name);
    // Empties the tables and registers the built-in tags and layers; the manager in the context, if
    // any, is left with only the default sorting layer.
    static void ResetDefaults();
    // Inserts the default sorting layer at the front unless one exists.
    static void AddDefaultSortingLayer(TagManager& manager);
    // The sorting value (position less the default layer's) of the layer with the identifier; 0
    // when the identifier is 0 or unknown. The manager must be in the context.
    static int32_t GetSortingLayerIndexFromUniqueID(uint32_t uniqueID);
    // The user identifier of the layer with the sorting value; 0 out of range. The manager must be in
    // the context.
    static uint32_t GetSortingLayerUserIDFromIndex(int32_t value);

    const SortingLayerList& GetSortingLayers() const { return m_SortingLayers; }
    int32_t GetDefaultSortingLayerIndex() const { return m_DefaultSortingLayerIndex; }

private:
    using TagList = std::vector<EngineString, STLAllocator<EngineString, kMemManager>>;

    template <class TransferFunction>
    void TransferFields(TransferFunction& transfer, TagList& tags);
    void ResetSortingLayers();
    void FindDefaultSortingLayer();

    SortingLayerList m_SortingLayers;
    int32_t m_DefaultSortingLayerIndex = 0;
};

ORVEX_DECLARE_CLASS(TagManager)

} // namespace Orvex
