/*
 * Stores a fixed set of numbered settings in an array that runs parallel to a constant table of
 * defaults and ranges. Find turns a number into its table entry, and the entry's position is the
 * slot that set and get use.
 */
#include "Platform/PhysicsKit/KitParameterTable.h"

#include <cfloat>
#include <cmath>

namespace Orvex::Kit {

namespace {

// 1 skin width, 2 and 3 squared sleep velocities, 4 bounce threshold (a negative speed), 7 maximum
// angular velocity, 8 continuous collision switch, 73 its epsilon, 98 the solver switch.
constexpr ParameterTable::Entry kEntries[] = {
    {1, 0.025f, 0, FLT_MAX}, {2, 0.0225f, 0, FLT_MAX}, {3, 0.0196f, 0, FLT_MAX}, {4, -2.0f, -FLT_MAX, 0},
    {7, 7.0f, 0, FLT_MAX},   {8, 0.0f, 0, 1},          {73, 0.01f, 0, FLT_MAX},  {98, 1.0f, 0, 1},
};

} // namespace

ParameterTable::ParameterTable() {
    static_assert(sizeof(kEntries) / sizeof(kEntries[0]) == kCount);
    for (size_t i = 0; i < kCount; ++i)
        m_Values[i] = kEntries[i].defaultValue;
}

const ParameterTable::Entry* ParameterTable::Find(int32_t number) {
    for (const Entry& entry : kEntries)
        if (entry.number == number)
            return &entry;
    return nullptr;
}

bool ParameterTable::set(int32_t number, float value) {
    const Entry* entry = Find(number);
    // NaN would slip through both range comparisons, so it is refused by the finite test.
    if (entry == nullptr || !std::isfinite(value) || value < entry->minimum || value > entry->maximum)
        return false;
    // The distance from the table's start is the slot: number 7 is the fifth entry, so its value
    // is m_Values[4].
    m_Values[entry - kEntries] = value;
    return true;
}

float ParameterTable::get(int32_t number) const {
    const Entry* entry = Find(number);
    return entry != nullptr ? m_Values[entry - kEntries] : 0.0f;
}

} // namespace Orvex::Kit
