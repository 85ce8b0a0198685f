/*
 * Stores, reads and queries the table from resource path to object, together with the dependency
 * list of each resource. The write, read, remap and type tree passes handle the same fields in the
 * same order, and writing and reading move the multimap through a vector of pairs. Reading also
 * sorts the dependency elements, and the binary search behind the preload walk relies on that
 * order. Path queries rely on the key order of the multimap instead.
 */
#include "Runtime/Loading/ResourceManager.h"

#include "Runtime/Core/Utilities/StringUtility.h"
#include "Runtime/ObjectModel/Managers/ManagerContext.h"
#include "Runtime/ObjectModel/Serialize/BinaryTransferReader.h"
#include "Runtime/ObjectModel/Serialize/BinaryTransferWriter.h"
#include "Runtime/ObjectModel/Serialize/RemapPPtrTransfer.h"
#include "Runtime/ObjectModel/Serialize/TypeTreeTransfer.h"

#include <algorithm>
#include <set>

namespace Orvex {

namespace {

bool DependencyObjectLess(const ResourceManager_Dependency& a, const ResourceManager_Dependency& b) {
    return a.m_Object.GetInstanceID() < b.m_Object.GetInstanceID();
}

} // namespace

ResourceManager::ContainerEntries ResourceManager::CopyContainerEntries() const {
    ContainerEntries entries;
    entries.reserve(m_Container.size());
    for (const auto& [path, object] : m_Container)
        entries.push_back(ContainerEntry{path, object});
    return entries;
}

void ResourceManager::TransferWrite(BinaryTransferWriter& transfer) {
    GlobalGameManager::Transfer(transfer);
    ContainerEntries entries = CopyContainerEntries();
    transfer.Transfer(entries, "m_Container");
    transfer.Transfer(m_DependentAssets, "m_DependentAssets");
}

void ResourceManager::TransferRead(BinaryTransferReader& transfer) {
    GlobalGameManager::Transfer(transfer);
    ContainerEntries entries;
    transfer.Transfer(entries, "m_Container");
    // Reading replaces the table. A new entry with an equal key goes after those already present,
    // so entries that share a path keep their file order.
    m_Container.clear();
    for (ContainerEntry& entry : entries)
        m_Container.emplace(std::move(entry.first), entry.second);
    transfer.Transfer(m_DependentAssets, "m_DependentAssets");
    // The sort is stable, so if an object has two elements, the one stored first stays in front
    // and is the one the binary search finds.
    std::stable_sort(m_DependentAssets.begin(), m_DependentAssets.end(), &DependencyObjectLess);
}

void ResourceManager::TransferRemap(RemapPPtrTransfer& transfer) {
    GlobalGameManager::Transfer(transfer);
    // Only the objects are visited. The keys are const inside the map and hold no references, so
    // its order cannot change here.
    for (auto& entry : m_Container)
        transfer.Transfer(entry.second, "data");
    transfer.Transfer(m_DependentAssets, "m_DependentAssets");
}

void ResourceManager::TransferTypeTree(TypeTreeTransfer& transfer) {
    transfer.BeginField("Base", "ResourceManager", this, kMetaNone);
    GlobalGameManager::Transfer(transfer);
    transfer.BeginField("m_Container", "map", &m_Container, kMetaNone);
    transfer.BeginArray("Array", "Array", nullptr, kMetaNone);
    // An empty element describes the layout of a pair, so the tree has the same shape whether the
    // table is empty or full.
    ContainerEntry element;
    transfer.Transfer(element, "data");
    transfer.EndArray();
    transfer.EndField();
    transfer.Transfer(m_DependentAssets, "m_DependentAssets");
    transfer.EndField();
}

ResourceManager::Range ResourceManager::GetPathRange(const char* path) const {
    if (path == nullptr)
        return {m_Container.end(), m_Container.end()};
    const std::string lowered = ToLower(path);
    return m_Container.equal_range(EngineString(lowered.data(), lowered.size()));
}

size_t ResourceManager::FindDependencies(int32_t instanceID) const {
    const auto found = std::lower_bound(m_DependentAssets.begin(), m_DependentAssets.end(), instanceID,
                                        [](const ResourceManager_Dependency& element, int32_t id) {
                                            return element.m_Object.GetInstanceID() < id;
                                        });
    // The search stops at the first element not below the ID, which may belong to another object.
    // With elements for 4 and 9, asking for 6 stops at 9 and answers the count, 2.
    if (found == m_DependentAssets.end() || found->m_Object.GetInstanceID() != instanceID)
        return m_DependentAssets.size();
    return static_cast<size_t>(found - m_DependentAssets.begin());
}

// The lists come from a file and may chain or loop to any depth, so the walk keeps its own stack
// of (element, next dependency) in place of recursion.
void ResourceManager::PreloadDependencies(int32_t instanceID) const {
    struct Frame {
        size_t element;
        size_t next;
    };
    std::set<int32_t> visited;
    std::vector<Frame> stack;
    // Pushes an element at most once, which is what ends a loop in the lists. An object without an
    // element has nothing to walk and is not recorded.
    const auto visit = [&](int32_t id) {
        if (visited.count(id) != 0)
            return;
        const size_t element = FindDependencies(id);
        if (element == m_DependentAssets.size())
            return;
        visited.insert(id);
        stack.push_back(Frame{element, 0});
    };

    visit(instanceID);
    while (!stack.empty()) {
        Frame& top = stack.back();
        const std::vector<PPtr<Object>>& dependencies = m_DependentAssets[top.element].m_Dependencies;
        if (top.next == dependencies.size()) {
            stack.pop_back();
            continue;
        }
        // The index moves on before visit runs, because a push may reallocate the stack and leave
        // top dangling. If A lists B and C, and B lists A, a walk from A loads B, A, C and does
        // not enter A again.
        const int32_t dependency = dependencies[top.next++].GetInstanceID();
        ResolvePPtr(dependency);
        visit(dependency);
    }
}

ResourceManager* GetResourceManager() {
    return static_cast<ResourceManager*>(GetManagerPtrFromContext(kResourceManagerSlot));
}

ORVEX_IMPLEMENT_CLASS(ResourceManager, ResourceManager::kClassID, GlobalGameManager::kClassID)

} // namespace Orvex
