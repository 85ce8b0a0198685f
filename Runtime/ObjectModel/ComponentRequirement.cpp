#include "Runtime/ObjectModel/ComponentRequirement.h"

namespace Orvex {

const std::set<int32_t>& GetConflictingClasses(int32_t) {
    static const std::set<int32_t> none;
    return none;
}

} // namespace Orvex
