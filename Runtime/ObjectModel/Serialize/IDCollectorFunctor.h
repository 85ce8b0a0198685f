// Runtime/ObjectModel/Serialize/IDCollectorFunctor.h
#pragma once
#include "Runtime/Core/Memory/DynamicArray.h"
#include "Runtime/ObjectModel/Serialize/GenerateIDFunctor.h"

#include <cstdint>
#include <set>

namespace Orvex {

// Gathers into a caller's set the ids of the objects reached through references marked to be
// followed. Objects still to be walked wait in a list rather than on the stack, so that a long
// chain of references cannot exhaust it; no reference is ever rewritten.
class IDCollectorFunctor : public GenerateIDFunctor {
public:
    explicit IDCollectorFunctor(std::set<int32_t>& instanceIDs) : m_InstanceIDs(&instanceIDs) {}

    // Takes a followed reference to an existing object that is new to the set; answers the id.
    int32_t GenerateInstanceID(int32_t instanceID, uint32_t metaFlags) override;
    // Runs the remap pass of every object taken and not yet walked, and of those they reach in turn.
    void WalkPending();

private:
    std::set<int32_t>* m_InstanceIDs;
    DynamicArray<int32_t> m_Pending{kMemSerialization};
};

} // namespace Orvex
