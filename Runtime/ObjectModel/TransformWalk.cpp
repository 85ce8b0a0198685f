/*
 * Logs a refused child against that child's own instance ID; the walk calls this for its first
 * refusal and stays silent afterwards.
 */
#include "Runtime/ObjectModel/TransformWalk.h"

#include "Runtime/Core/Utilities/Log.h"

namespace Orvex {

namespace {

constexpr int32_t kRefusedChildLine = 1;

} // namespace

void ReportChildLeftOut(const Transform& child) {
    ReportError(kRefusedChildLine,
                "Transform child names another parent or leads back to where the walk started; the walk "
                "left it out",
                child.GetInstanceID());
}

} // namespace Orvex
