/*
 * Builds the shared solver record on first call and returns it.
 */
#include "Runtime/Physics2D/Physics2DSolverSettings.h"

namespace Orvex {

Physics2DSolverSettings& GetPhysics2DSolverSettings() {
    static Physics2DSolverSettings settings;
    return settings;
}

} // namespace Orvex
