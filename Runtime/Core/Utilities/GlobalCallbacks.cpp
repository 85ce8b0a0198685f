/*
 * Holds the process's single callback table, constant-initialised, and hands out references to it.
 */
#include "Runtime/Core/Utilities/GlobalCallbacks.h"

namespace Orvex {

namespace {
constinit GlobalCallbacks g_GlobalCallbacks;
}

GlobalCallbacks& GetGlobalCallbacks() {
    return g_GlobalCallbacks;
}

} // namespace Orvex
