#include "Runtime/ObjectModel/Managers/TagManager.h"

#include "Runtime/Core/Memory/Allocation.h"
#include "Runtime/Core/Utilities/Format.h"
#include "Runtime/Core/Utilities/InitCallbacks.h"
#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/ObjectModel/Managers/ManagerContext.h"
#include "Runtime/ObjectModel/Serialize/BinaryTransferReader.h"
#include "Runtime/ObjectModel/Serialize/BinaryTransferWriter.h"
#include "Runtime/ObjectModel/Serialize/TypeTreeTransfer.h"

#include <algorithm>
#include <limits>
#include <map>
#include <string>

namespace Orvex {

namespace {

constexpr uint32_t kTagListMetaFlags = 2048;
constexpr uint32_t kBuiltinLayerMetaFlags = 16;
constexpr int32_t kLayerOutOfBoundsErrorLine = 150;
constexpr int32_t kCorruptTagManagerErrorLine = 151;

template <class Key, class Value>
using OrderedTable =
    std::map<Key, Value, std::less<Key>, STLAllocator<std::pair<const Key, Value>, kMemManager>>;

struct TagTables {
    OrderedTable<EngineString, int32_t> tagNames;
    OrderedTable<int32_t, EngineString> tagNumbers;
    OrderedTable<EngineString, int32_t> layerNames;
};

// Exist from engine start-up to clean-up; lookups outside that time find nothing.
TagTables* g_Tables = nullptr;
EngineString g_LayerTexts[TagManager::kLayerCount];
EngineString g_EmptyText;

void ClearLayerTexts() {
    for (EngineString& text : g_LayerTexts)
        text.clear();
}

void CreateTagTables() {
    g_Tables = ORVEX_NEW(TagTables, kMemManager);
}

void DestroyTagTables() {
    ORVEX_DELETE(g_Tables, kMemManager);
    g_Tables = nullptr;
    ClearLayerTexts();
    g_EmptyText.clear();
}

RegisterRuntimeInitializeAndCleanup s_TagTableCallbacks(&CreateTagTables, &DestroyTagTables, 0);

TagManager* GetTagManagerFromContext() {
    return static_cast<TagManager*>(GetManagerPtrFromContext(kTagManagerSlot));
}

void ReportAlreadyRegistered(const char* prefix, const char* name) {
    const TagManager* manager = GetTagManagerFromContext();
    const std::string message = std::string(prefix) + name + " already registered";
    ReportLogMessage(message.c_str(), 0, "", 0, kLogMessage,
                     manager != nullptr ? manager->GetInstanceID() : 0, 0);
}

std::string LayerFieldName(int32_t layer) {
    return layer < TagManager::kFirstUserLayer ? Format("Builtin Layer %d", layer)
                                               : Format("User Layer %d", layer);
}

} // namespace

TagManager::TagManager(MemLabelId label, ObjectCreationMode mode) : GlobalGameManager(label, mode) {}

int32_t TagManager::StringToTag(const char* name) {
    if (g_Tables == nullptr)
        return -1;
    const auto found = g_Tables->tagNames.find(EngineString(name));
    return found != g_Tables->tagNames.end() ? found->second : -1;
}

const EngineString& TagManager::TagToString(int32_t tag) {
    if (g_Tables == nullptr)
        return g_EmptyText;
    const auto found = g_Tables->tagNumbers.find(tag);
    return found != g_Tables->tagNumbers.end() ? found->second : g_EmptyText;
}

int32_t TagManager::StringToLayer(const char* name) {
    if (g_Tables == nullptr)
        return -1;
    const auto found = g_Tables->layerNames.find(EngineString(name));
    return found != g_Tables->layerNames.end() ? found->second : -1;
}

const EngineString& TagManager::LayerToString(int32_t layer) {
    if (static_cast<uint32_t>(layer) >= static_cast<uint32_t>(kLayerCount)) {
        ReportError(kLayerOutOfBoundsErrorLine, "Layer index out of bounds");
        return g_EmptyText;
    }
    return g_LayerTexts[layer];
}

void TagManager::RegisterDefaultTag(int32_t tag, const char* name) {
    if (g_Tables == nullptr)
        return;
    if (!g_Tables->tagNames.emplace(EngineString(name), tag).second && name[0] != '\0')
        ReportAlreadyRegistered("Default GameObject Tag: ", name);
    if (!g_Tables->tagNumbers.emplace(tag, EngineString(name)).second)
        ReportAlreadyRegistered("Default GameObject Tag for name: ", name);
}

void TagManager::RegisterDefaultLayer(int32_t layer, const char* name) {
    if (g_Tables == nullptr)
        return;
    if (!g_Tables->layerNames.emplace(EngineString(name), layer).second && name[0] != '\0')
        ReportAlreadyRegistered("Default GameObject BitMask: ", name);
    if (!g_LayerTexts[layer].empty())
        ReportAlreadyRegistered("Default GameObject BitMask for name: ", name);
    else
        g_LayerTexts[layer] = name;
}

void TagManager::ResetDefaults() {
    if (g_Tables != nullptr) {
        g_Tables->tagNames.clear();
        g_Tables->tagNumbers.clear();
        g_Tables->layerNames.clear();
    }
    ClearLayerTexts();
    if (TagManager* manager = GetTagManagerFromContext())
        manager->ResetSortingLayers();

    RegisterDefaultTag(0, "Untagged");
    RegisterDefaultTag(1, "Respawn");
    RegisterDefaultTag(2, "Finish");
    RegisterDefaultTag(3, "EditorOnly");
    RegisterDefaultTag(5, "MainCamera");
    RegisterDefaultTag(7, "GameController");
    RegisterDefaultTag(6, "Player");

    RegisterDefaultLayer(0, "Default");
    RegisterDefaultLayer(1, "TransparentFX");
    RegisterDefaultLayer(2, "Ignore Raycast");
    RegisterDefaultLayer(4, "Water");
    RegisterDefaultLayer(5, "UI");
}

void TagManager::ResetSortingLayers() {
    m_SortingLayers.assign(1, SortingLayerEntry{EngineString("Default"), 0, 0});
    m_DefaultSortingLayerIndex = 0;
}

void TagManager::AddDefaultSortingLayer(TagManager& manager) {
    for (const SortingLayerEntry& entry : manager.m_SortingLayers) {
        if (entry.userID == 0)
            return;
    }
    manager.m_SortingLayers.insert(manager.m_SortingLayers.begin(),
                                   SortingLayerEntry{EngineString("Default"), 0, 0});
    manager.m_DefaultSortingLayerIndex = 0;
}

void TagManager::FindDefaultSortingLayer() {
    for (size_t i = 0; i < m_SortingLayers.size(); ++i) {
        if (m_SortingLayers[i].userID == 0) {
            m_DefaultSortingLayerIndex = static_cast<int32_t>(i);
            return;
        }
    }
}

int32_t TagManager::GetSortingLayerIndexFromUniqueID(uint32_t uniqueID) {
    if (uniqueID == 0)
        return 0;
    const TagManager& manager = *GetTagManagerFromContext();
    for (size_t i = 0; i < manager.m_SortingLayers.size(); ++i) {
        if (manager.m_SortingLayers[i].uniqueID == uniqueID)
            return static_cast<int32_t>(i) - manager.m_DefaultSortingLayerIndex;
    }
    return 0;
}

uint32_t TagManager::GetSortingLayerUserIDFromIndex(int32_t value) {
    const TagManager& manager = *GetTagManagerFromContext();
    const int64_t position = static_cast<int64_t>(value) + manager.m_DefaultSortingLayerIndex;
    if (position < 0 || position >= static_cast<int64_t>(manager.m_SortingLayers.size()))
        return 0;
    return manager.m_SortingLayers[static_cast<size_t>(position)].userID;
}

template <class TransferFunction>
void TagManager::TransferFields(TransferFunction& transfer, TagList& tags) {
    transfer.Transfer(tags, "tags", kTagListMetaFlags);
    if (transfer.IsReading()) {
        // Numbers stay within 32 bits however long the stored list.
        const size_t numbered =
            std::min<size_t>(tags.size(), std::numeric_limits<int32_t>::max() - kFirstUserTag);
        for (size_t i = 0; i < numbered; ++i)
            RegisterDefaultTag(kFirstUserTag + static_cast<int32_t>(i), tags[i].c_str());
    }
    for (int32_t layer = 0; layer < kLayerCount; ++layer) {
        EngineString text = transfer.IsReading() ? EngineString() : g_LayerTexts[layer];
        const bool builtin = layer < kFirstUserLayer;
        transfer.Transfer(text, LayerFieldName(layer).c_str(), builtin ? kBuiltinLayerMetaFlags : kMetaNone);
        // Built-in layers keep their names whatever a record says.
        if (transfer.IsReading() && !builtin)
            RegisterDefaultLayer(layer, text.c_str());
    }
    transfer.Transfer(m_SortingLayers, "m_SortingLayers");
}

void TagManager::TransferWrite(BinaryTransferWriter& transfer) {
    // User tags are numbered from 20000 and only those up to 30000 are stored: numbers above are
    // meant to stay out of the stored record.
    TagList tags;
    if (g_Tables != nullptr) {
        const auto end = g_Tables->tagNumbers.upper_bound(kLastStoredUserTag);
        for (auto it = g_Tables->tagNumbers.lower_bound(kFirstUserTag); it != end; ++it)
            tags.push_back(it->second);
    }
    // The stored list always ends with an empty name.
    if (tags.empty() || !tags.back().empty())
        tags.emplace_back();
    TransferFields(transfer, tags);
}

void TagManager::TransferRead(BinaryTransferReader& transfer) {
    ResetDefaults();
    TagList tags;
    TransferFields(transfer, tags);
    AddDefaultSortingLayer(*this);
    FindDefaultSortingLayer();
    if (transfer.HasFailed())
        ReportError(kCorruptTagManagerErrorLine, "The stored tag manager is corrupt.", GetInstanceID());
}

void TagManager::TransferTypeTree(TypeTreeTransfer& transfer) {
    TagList tags;
    transfer.BeginField("Base", "TagManager", this, kMetaNone);
    TransferFields(transfer, tags);
    transfer.EndField();
}

ORVEX_IMPLEMENT_CLASS(TagManager, TagManager::kClassID, GlobalGameManager::kClassID)

} // namespace Orvex
