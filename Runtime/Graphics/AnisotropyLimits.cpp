/*
 * Holds the two limits in file-level variables; the setter stores before it checks, so a reported
 * value such as 0 is still what the getter returns.
 */
#include "Runtime/Graphics/AnisotropyLimits.h"

#include "Runtime/Core/Utilities/Log.h"

namespace Orvex {
namespace {

int32_t s_UserMinAniso = 1;
int32_t s_UserMaxAniso = 16;

} // namespace

void SetUserAnisotropyLimits(int32_t minimum, int32_t maximum) {
    s_UserMinAniso = minimum;
    s_UserMaxAniso = maximum;
    if (minimum < 1)
        ReportError(0, "gUserMinAniso < 1");
    if (maximum > 16)
        ReportError(0, "gUserMaxAniso > 16");
}

void GetUserAnisotropyLimits(int32_t& minimum, int32_t& maximum) {
    minimum = s_UserMinAniso;
    maximum = s_UserMaxAniso;
}

} // namespace Orvex
