// Runtime/ObjectModel/BaseBehaviourManager.h
#pragma once
#include "Runtime/Core/Memory/STLAllocator.h"
#include "Runtime/ObjectModel/BehaviourListNode.h"

#include <cstdint>
#include <functional>
#include <map>

namespace Orvex {

// The update lists that the player loop walks each frame: Update, FixedUpdate (once per fixed
// step), LateUpdate, and the Update list of built-in components. Behaviours are kept in buckets by
// execution order; each bucket has an active list, walked by the pass, and a pending list, where
// behaviours wait for the next pass. A pass stays sound while the behaviours it calls add, remove
// or destroy behaviours.
class BaseBehaviourManager {
public:
    BaseBehaviourManager() = default;
    BaseBehaviourManager(const BaseBehaviourManager&) = delete;
    BaseBehaviourManager& operator=(const BaseBehaviourManager&) = delete;
    // Behaviours still listed are left unlinked; they and their nodes are not otherwise touched.
    virtual ~BaseBehaviourManager() = default;

    // One update pass.
    virtual void Update() = 0;

    // Moves the node, from whatever list holds it, to the end of the order's pending list.
    void AddBehaviour(BehaviourListNode& node, int32_t executionOrder);
    // Takes the node out of whatever list holds it; a node in no list is left alone.
    static void RemoveBehaviour(BehaviourListNode& node) { node.Unlink(); }
    // Every pending list joins the end of its bucket's active list.
    void IntegrateLists();

protected:
    // Calls the operation on every active behaviour, bucket by bucket in ascending order.
    void UpdatePass(void (Behaviour::*operation)());

private:
    struct ExecutionOrderBucket {
        ExecutionOrderBucket();
        ExecutionOrderBucket(const ExecutionOrderBucket&) = delete;
        ExecutionOrderBucket& operator=(const ExecutionOrderBucket&) = delete;
        ~ExecutionOrderBucket();

        BehaviourListNode activeList;
        BehaviourListNode pendingList;
    };
    // Map nodes never move, so the heads keep their addresses and a bucket added during a pass
    // leaves the pass's position valid.
    using BucketMap = std::map<int32_t, ExecutionOrderBucket, std::less<int32_t>,
                               STLAllocator<std::pair<const int32_t, ExecutionOrderBucket>, kMemManager>>;

    BucketMap m_Buckets;
};

enum BehaviourManagerKind {
    kBehaviourManager,
    kFixedBehaviourManager,
    kLateBehaviourManager,
    kUpdateManager,
    kBehaviourManagerKindCount
};

// Null outside Behaviour's class start-up and clean-up, unless one was installed.
BaseBehaviourManager* GetBehaviourManager();
BaseBehaviourManager* GetFixedBehaviourManager();
BaseBehaviourManager* GetLateBehaviourManager();
BaseBehaviourManager* GetUpdateManager();

// Behaviour's class start-up and clean-up: the four managers, created empty in kind order (each
// only when missing), and destroyed.
void CreateBehaviourManagers();
void DestroyBehaviourManagers();

// Not owned; stands in for the created manager of that kind until null puts that one back.
void SetBehaviourManager(BehaviourManagerKind kind, BaseBehaviourManager* manager);

} // namespace Orvex
