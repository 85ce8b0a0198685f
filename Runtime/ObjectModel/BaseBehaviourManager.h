// Runtime/ObjectModel/BaseBehaviourManager.h
#pragma once

namespace Orvex {

// The update lists that the player loop walks each frame: Update, FixedUpdate (once per fixed
// step), LateUpdate, and the Update list of built-in components. Until behaviours join the lists,
// a pass has nothing to call.
class BaseBehaviourManager {
public:
    BaseBehaviourManager() = default;
    BaseBehaviourManager(const BaseBehaviourManager&) = delete;
    BaseBehaviourManager& operator=(const BaseBehaviourManager&) = delete;
    virtual ~BaseBehaviourManager() = default;

    // One update pass.
    virtual void Update() {}
};

enum BehaviourManagerKind {
    kBehaviourManager,
    kFixedBehaviourManager,
    kLateBehaviourManager,
    kUpdateManager,
    kBehaviourManagerKindCount
};

BaseBehaviourManager& GetBehaviourManager();
BaseBehaviourManager& GetFixedBehaviourManager();
BaseBehaviourManager& GetLateBehaviourManager();
BaseBehaviourManager& GetUpdateManager();

// Not owned; null restores the empty manager of that kind.
void SetBehaviourManager(BehaviourManagerKind kind, BaseBehaviourManager* manager);

} // namespace Orvex
