/*
 * Runs update passes over behaviours linked into buckets by execution order, and holds the
 * managers that callers look up by kind. A behaviour enters through its bucket's pending list;
 * UpdatePass merges the pending lists into the active ones, then drains each active list through a
 * temporary list, relinking every node just before its call. Lookups read two tables indexed by
 * kind, where an installed manager hides the created one.
 */
#include "Runtime/ObjectModel/BaseBehaviourManager.h"

#include "Runtime/ObjectModel/Behaviour.h"

namespace Orvex {

namespace {

// The list of one bucket's behaviours still to be called in a running pass. Whatever is left in it
// when the pass leaves early is unlinked, so no node keeps a link into the stack.
class PassList {
public:
    PassList() { m_Head.MakeEmptyHead(); }
    PassList(const PassList&) = delete;
    PassList& operator=(const PassList&) = delete;
    ~PassList() { m_Head.UnlinkAll(); }

    BehaviourListNode& GetHead() { return m_Head; }

private:
    BehaviourListNode m_Head;
};

class BehaviourManager final : public BaseBehaviourManager {
public:
    void Update() override { UpdatePass(&Behaviour::Update); }
};

class FixedBehaviourManager final : public BaseBehaviourManager {
public:
    void Update() override { UpdatePass(&Behaviour::FixedUpdate); }
};

class LateBehaviourManager final : public BaseBehaviourManager {
public:
    void Update() override { UpdatePass(&Behaviour::LateUpdate); }
};

// Calls the same operation as BehaviourManager but over buckets of its own, so a behaviour is
// reached through the manager whose list holds its node.
class UpdateManager final : public BaseBehaviourManager {
public:
    void Update() override { UpdatePass(&Behaviour::Update); }
};

// The created managers are owned here and deleted by DestroyBehaviourManagers; the installed ones
// are borrowed and only looked up.
BaseBehaviourManager* g_CreatedManagers[kBehaviourManagerKindCount] = {};
BaseBehaviourManager* g_InstalledManagers[kBehaviourManagerKindCount] = {};

BaseBehaviourManager* GetManagerOfKind(BehaviourManagerKind kind) {
    return g_InstalledManagers[kind] != nullptr ? g_InstalledManagers[kind] : g_CreatedManagers[kind];
}

template <class Manager>
void CreateManager(BehaviourManagerKind kind) {
    if (g_CreatedManagers[kind] == nullptr)
        g_CreatedManagers[kind] = new Manager;
}

} // namespace

BaseBehaviourManager::ExecutionOrderBucket::ExecutionOrderBucket() {
    activeList.MakeEmptyHead();
    pendingList.MakeEmptyHead();
}

BaseBehaviourManager::ExecutionOrderBucket::~ExecutionOrderBucket() {
    // Left to itself, a head's destructor would take only the head out of the ring, and the
    // behaviours would stay linked to each other.
    activeList.UnlinkAll();
    pendingList.UnlinkAll();
}

void BaseBehaviourManager::AddBehaviour(BehaviourListNode& node, int32_t executionOrder) {
    // An existing bucket is reused. Append unlinks first, so adding a listed node again moves it
    // instead of listing it twice.
    m_Buckets.try_emplace(executionOrder).first->second.pendingList.Append(node);
}

void BaseBehaviourManager::IntegrateLists() {
    for (auto& [order, bucket] : m_Buckets)
        bucket.activeList.AppendAllFrom(bucket.pendingList);
}

void BaseBehaviourManager::UpdatePass(void (Behaviour::*operation)()) {
    // Merging happens once, before the first bucket, so a behaviour added during the pass waits
    // for the next one even if its order is still to come.
    IntegrateLists();
    for (auto& [order, bucket] : m_Buckets) {
        PassList pass;
        BehaviourListNode& remaining = pass.GetHead();
        // Called nodes go back to the active list, not to this one, so the loop ends. With A, B, C
        // active, if A's call removes B, the remaining list shrinks to C, which is called next.
        remaining.AppendAllFrom(bucket.activeList);
        while (!remaining.IsEmptyHead()) {
            BehaviourListNode& node = *remaining.next;
            // Relinked before the call because the behaviour may remove or destroy itself in it;
            // the node is not touched afterwards, and the loop reads the next one afresh from the
            // head.
            bucket.activeList.Append(node);
            (node.owner->*operation)();
        }
    }
}

BaseBehaviourManager* GetBehaviourManager() {
    return GetManagerOfKind(kBehaviourManager);
}

BaseBehaviourManager* GetFixedBehaviourManager() {
    return GetManagerOfKind(kFixedBehaviourManager);
}

BaseBehaviourManager* GetLateBehaviourManager() {
    return GetManagerOfKind(kLateBehaviourManager);
}

BaseBehaviourManager* GetUpdateManager() {
    return GetManagerOfKind(kUpdateManager);
}

void CreateBehaviourManagers() {
    CreateManager<BehaviourManager>(kBehaviourManager);
    CreateManager<FixedBehaviourManager>(kFixedBehaviourManager);
    CreateManager<LateBehaviourManager>(kLateBehaviourManager);
    CreateManager<UpdateManager>(kUpdateManager);
}

void DestroyBehaviourManagers() {
    for (BaseBehaviourManager*& manager : g_CreatedManagers) {
        delete manager;
        // The loop variable refers to the table slot, so clearing it lets CreateManager fill the
        // slot again.
        manager = nullptr;
    }
}

void SetBehaviourManager(BehaviourManagerKind kind, BaseBehaviourManager* manager) {
    // Only the lookup changes: behaviours listed in the manager used until now stay in its lists.
    g_InstalledManagers[kind] = manager;
}

} // namespace Orvex
