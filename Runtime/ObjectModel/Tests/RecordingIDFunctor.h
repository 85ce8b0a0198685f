// Runtime/ObjectModel/Tests/RecordingIDFunctor.h
#pragma once
// A remapping functor for tests: answers id * 10 and records each ID and meta flags it was handed.
#include "Runtime/ObjectModel/Serialize/GenerateIDFunctor.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace Orvex {

class RecordingIDFunctor : public GenerateIDFunctor {
public:
    int32_t GenerateInstanceID(int32_t instanceID, uint32_t metaFlags) override {
        m_Seen.emplace_back(instanceID, metaFlags);
        return instanceID * 10;
    }
    std::vector<std::pair<int32_t, uint32_t>> m_Seen;
};

} // namespace Orvex
