/*
 * Decides the set order of keys field by field: a later field counts only while the earlier ones
 * tie, which keeps it a strict weak order.
 */
#include "Runtime/GfxDevice/PassReferenceKey.h"

namespace Orvex {

bool PassReferenceKey::operator<(const PassReferenceKey& other) const {
    if (flag != other.flag)
        return flag < other.flag;
    if (const int order = thirdName.compare(other.thirdName); order != 0)
        return order < 0;
    if (second != other.second)
        return second < other.second;
    if (first != other.first)
        return first < other.first;
    return firstName.compare(other.firstName) < 0;
}

} // namespace Orvex
