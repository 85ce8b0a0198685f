/*
 * Keeps the process-wide manager pointer without owning it: setting another does not delete the
 * previous one.
 */
#include "Runtime/Serialize/PersistentManager.h"

namespace Orvex {

namespace {

PersistentManager* g_PersistentManager = nullptr;

} // namespace

PersistentManager* GetPersistentManagerPtr() {
    return g_PersistentManager;
}

void SetPersistentManager(PersistentManager* manager) {
    g_PersistentManager = manager;
}

} // namespace Orvex
