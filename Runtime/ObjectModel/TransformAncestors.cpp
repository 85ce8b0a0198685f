/*
 * Logs one error for a walk up the parent chain that hit the depth limit, tied to the transform
 * the walk started from; the iterator ends the walk itself afterwards.
 */
#include "Runtime/ObjectModel/TransformAncestors.h"

#include "Runtime/Core/Utilities/Format.h"
#include "Runtime/Core/Utilities/Log.h"

#include <string>

namespace Orvex {

namespace {

constexpr int32_t kChainTooLongLine = 1;

} // namespace

void ReportParentChainTooLong(const Transform& from) {
    const std::string message =
        Format("Transform parent chain is longer than %d transforms or loops back on itself; the walk up "
               "stopped there",
               Transform::kMaxHierarchyDepth);
    ReportError(kChainTooLongLine, message.c_str(), from.GetInstanceID());
}

} // namespace Orvex
