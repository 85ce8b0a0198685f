// Runtime/Camera/Flare.h
#pragma once
#include "Runtime/ObjectModel/ClassRegistration.h"
#include "Runtime/ObjectModel/NamedObject.h"

#include <cstdint>

namespace Orvex {

// A lens-flare asset that lights and lens-flare components name. So far only its identity: its
// elements and texture come with the lens flares that draw them.
class Flare : public NamedObject {
public:
    static constexpr int32_t kClassID = 121;

    Flare(MemLabelId label, ObjectCreationMode mode) : NamedObject(label, mode) {}

    int32_t GetClassID() const override { return kClassID; }
};

ORVEX_DECLARE_CLASS(Flare)

} // namespace Orvex
