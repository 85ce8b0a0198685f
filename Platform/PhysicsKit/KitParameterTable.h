// Platform/PhysicsKit/KitParameterTable.h
#pragma once
#include <cstddef>
#include <cstdint>

namespace Orvex::Kit {

// The numbered SDK parameters the kit keeps, each with its default and the range it accepts.
class ParameterTable {
public:
    struct Entry {
        int32_t number;
        float defaultValue;
        float minimum;
        float maximum;
    };

    ParameterTable();

    // False, and the value kept, for an unknown number or a value outside the range.
    bool set(int32_t number, float value);
    // 0 for an unknown number.
    float get(int32_t number) const;
    static const Entry* Find(int32_t number);

private:
    static constexpr size_t kCount = 8;
    float m_Values[kCount];
};

} // namespace Orvex::Kit
