/*
 * Holds one heap-allocated cursor record, created by the first set call, overwritten by later ones
 * and freed by a cleanup callback that a static object registers.
 */
#include "Runtime/ObjectModel/DefaultCursor.h"

#include "Runtime/Core/Memory/Allocation.h"
#include "Runtime/Core/Utilities/InitCallbacks.h"
#include "Runtime/ObjectModel/Object.h"

namespace Orvex {

namespace {

DefaultCursorRecord* g_DefaultCursor = nullptr;

void FreeDefaultCursor() {
    ORVEX_DELETE(g_DefaultCursor, kMemDefault);
    g_DefaultCursor = nullptr;
}

RegisterRuntimeInitializeAndCleanup s_DefaultCursorCallbacks(nullptr, &FreeDefaultCursor);

} // namespace

void SetDefaultCursor(const Object* texture, float hotspotX, float hotspotY) {
    if (g_DefaultCursor == nullptr)
        g_DefaultCursor = ORVEX_NEW(DefaultCursorRecord, kMemDefault);
    // A failed allocation ends here as well. A null texture leaves the values of an earlier call
    // untouched.
    if (texture == nullptr || g_DefaultCursor == nullptr)
        return;
    const CursorState cursor{0, texture->GetInstanceID(), hotspotX, hotspotY};
    g_DefaultCursor->current = cursor;
    g_DefaultCursor->defaultCursor = cursor;
    g_DefaultCursor->hasDefaultCursor = true;
}

const DefaultCursorRecord* GetDefaultCursorRecord() {
    return g_DefaultCursor;
}

} // namespace Orvex
