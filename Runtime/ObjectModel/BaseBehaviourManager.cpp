#include "Runtime/ObjectModel/BaseBehaviourManager.h"

namespace Orvex {

namespace {

BaseBehaviourManager g_EmptyManagers[kBehaviourManagerKindCount];
BaseBehaviourManager* g_Managers[kBehaviourManagerKindCount] = {
    &g_EmptyManagers[kBehaviourManager],
    &g_EmptyManagers[kFixedBehaviourManager],
    &g_EmptyManagers[kLateBehaviourManager],
    &g_EmptyManagers[kUpdateManager],
};

} // namespace

BaseBehaviourManager& GetBehaviourManager() {
    return *g_Managers[kBehaviourManager];
}

BaseBehaviourManager& GetFixedBehaviourManager() {
    return *g_Managers[kFixedBehaviourManager];
}

BaseBehaviourManager& GetLateBehaviourManager() {
    return *g_Managers[kLateBehaviourManager];
}

BaseBehaviourManager& GetUpdateManager() {
    return *g_Managers[kUpdateManager];
}

void SetBehaviourManager(BehaviourManagerKind kind, BaseBehaviourManager* manager) {
    g_Managers[kind] = manager != nullptr ? manager : &g_EmptyManagers[kind];
}

} // namespace Orvex
