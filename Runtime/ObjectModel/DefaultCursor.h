// Runtime/ObjectModel/DefaultCursor.h
#pragma once
#include <cstdint>

namespace Orvex {

class Object;

// The process-wide cursor record that the player settings hand their default cursor to. Nothing
// reads it back on this platform; it lives from the first SetDefaultCursor to engine shutdown.
struct CursorState {
    int32_t kind = 0;
    int32_t textureInstanceID = 0;
    float hotspotX = 0.0f;
    float hotspotY = 0.0f;
};

struct DefaultCursorRecord {
    CursorState current;
    CursorState defaultCursor;
    bool hasDefaultCursor = false;
};

// With a null texture the record is only created.
void SetDefaultCursor(const Object* texture, float hotspotX, float hotspotY);
// Null until the first SetDefaultCursor and after shutdown.
const DefaultCursorRecord* GetDefaultCursorRecord();

} // namespace Orvex
