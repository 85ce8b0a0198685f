/*
 * Tests one bit of a mask, checking the index first so that the shift stays below the sign bit,
 * 31.
 */
#include "Assets/race/track/ClipEventSelection.h"

namespace Game {
namespace {

constexpr int32_t kSelectableEntries = 31;

} // namespace

bool SelectsEntry(int32_t bitmask, int32_t index) {
    return index >= 0 && index < kSelectableEntries && (bitmask & (int32_t{1} << index)) != 0;
}

} // namespace Game
