#include "Runtime/ObjectModel/Serialize/LoadingServices.h"

#include "Runtime/ObjectModel/Object.h"

namespace Orvex {

// Without the scene model an object owns nothing else.
void LoadingServices::CollectHierarchy(Object& object, std::set<int32_t>& instanceIDs) {
    instanceIDs.insert(object.GetInstanceID());
}

} // namespace Orvex
