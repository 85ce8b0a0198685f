// Runtime/ObjectModel/Serialize/GenerateIDFunctor.h
#pragma once
#include <cstdint>

namespace Orvex {

// What the remap pass does with each reference it visits: given the instance id and the field's
// stacked meta flags, it answers the id to store (stored only when the pass reads references).
class GenerateIDFunctor {
public:
    GenerateIDFunctor() = default;
    GenerateIDFunctor(const GenerateIDFunctor&) = delete;
    GenerateIDFunctor& operator=(const GenerateIDFunctor&) = delete;
    virtual int32_t GenerateInstanceID(int32_t instanceID, uint32_t metaFlags) = 0;
    virtual ~GenerateIDFunctor() = default;
};

} // namespace Orvex
