// Runtime/Loading/ResourceManager.h
#pragma once
#include "Runtime/Core/Utilities/EngineString.h"
#include "Runtime/ObjectModel/ClassRegistration.h"
#include "Runtime/ObjectModel/GameManager.h"
#include "Runtime/ObjectModel/PPtr.h"
#include "Runtime/ObjectModel/Serialize/TransferTraits.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

namespace Orvex {

// One resource object and the objects that must be loaded with it.
struct ResourceManager_Dependency {
    static const char* GetTypeString() { return "ResourceManager_Dependency"; }

    PPtr<Object> m_Object;
    std::vector<PPtr<Object>> m_Dependencies;

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer) {
        transfer.Transfer(m_Object, "m_Object");
        transfer.Transfer(m_Dependencies, "m_Dependencies");
    }
};

// A stored element is a reference and a count.
template <>
constexpr size_t MinimumStoredSize<ResourceManager_Dependency>() {
    return 12;
}

// The global manager (slot 12) behind loading assets by path at run time: the table from
// lower-case resource path to object, and for each resource the objects to load with it. The
// objects stay in their files until a script asks for them. Filled once from the global managers.
class ResourceManager : public GlobalGameManager {
public:
    static constexpr int32_t kClassID = 147;

    // Equal paths are allowed and keep their stored order; std::less on the bytes is the key order.
    using Container = std::multimap<EngineString, PPtr<Object>>;
    using Range = std::pair<Container::const_iterator, Container::const_iterator>;

    // One stored pair of the container, in the form every pass but the remap pass moves it.
    struct ContainerEntry {
        static const char* GetTypeString() { return "pair"; }
        static const char* GetContainerTypeString() { return "map"; }

        EngineString first;
        PPtr<Object> second;

        template <class TransferFunction>
        void Transfer(TransferFunction& transfer) {
            transfer.Transfer(first, "first");
            transfer.Transfer(second, "second");
        }
    };
    using ContainerEntries = std::vector<ContainerEntry>;

    ResourceManager(MemLabelId label, ObjectCreationMode mode) : GlobalGameManager(label, mode) {}

    int32_t GetClassID() const override { return kClassID; }
    // The collector of unused assets never follows the table: it would keep every resource alive.
    bool IsSpecialDependencyClass() const override { return true; }
    void TransferWrite(BinaryTransferWriter& transfer) override;
    // The dependency list is sorted by object afterwards, for the binary searches of the walk.
    void TransferRead(BinaryTransferReader& transfer) override;
    void TransferRemap(RemapPPtrTransfer& transfer) override;
    void TransferTypeTree(TypeTreeTransfer& transfer) override;

    Range GetAllResources() const { return {m_Container.begin(), m_Container.end()}; }
    // The entries stored under the path with its ASCII letters lowered.
    Range GetPathRange(const char* path) const;
    // Loads every object reachable from the object's dependency list, each list in order, depth
    // first; an object whose own list was walked is not walked again.
    void PreloadDependencies(int32_t instanceID) const;

    // For the content builder, which writes the manager: keys are stored as given.
    void AddResource(const EngineString& path, PPtr<Object> object) { m_Container.emplace(path, object); }
    void AddDependencies(const ResourceManager_Dependency& dependency) {
        m_DependentAssets.push_back(dependency);
    }

private:
    ContainerEntries CopyContainerEntries() const;
    // The index of the object's dependency element; the element count when it has none.
    size_t FindDependencies(int32_t instanceID) const;

    Container m_Container;
    std::vector<ResourceManager_Dependency> m_DependentAssets;
};

// A stored pair is at least a string length and a reference.
template <>
constexpr size_t MinimumStoredSize<ResourceManager::ContainerEntry>() {
    return 12;
}

// Null when the global managers hold no resource manager.
ResourceManager* GetResourceManager();

ORVEX_DECLARE_CLASS(ResourceManager)

} // namespace Orvex
