/*
 * Holds the hook table, constant-initialised so that no later initialiser wipes registered hooks.
 */
#include "Runtime/ObjectModel/PlayerLoopHooks.h"

namespace Orvex {

namespace {

constinit PlayerLoopHooks g_PlayerLoopHooks{};

} // namespace

PlayerLoopHooks& GetPlayerLoopHooks() {
    return g_PlayerLoopHooks;
}

} // namespace Orvex
