// Runtime/ObjectModel/EditorExtension.h
#pragma once
#include "Runtime/ObjectModel/ClassRegistration.h"
#include "Runtime/ObjectModel/Object.h"

namespace Orvex {

// The common base of game objects, components and named assets; it adds nothing to Object.
class EditorExtension : public Object {
public:
    static constexpr int32_t kClassID = 18;

    EditorExtension(MemLabelId label, ObjectCreationMode mode) : Object(label, mode) {}

    int32_t GetClassID() const override { return kClassID; }
};

ORVEX_DECLARE_CLASS(EditorExtension)

} // namespace Orvex
