// Runtime/UI/Core/SetPropertyUtility.h
#pragma once
// The change tests controls' property setters store through: a value is stored, and reported as
// stored, only when it differs, so a control refreshes only on a real change.
#include "OrvexEngine/Interop/EngineValueLayouts.h"

#include <type_traits>

namespace OrvexEngine::UI {

struct SetPropertyUtility {
    // All four components compared exactly.
    static bool SetColor(Orvex::ColorLayout& currentValue, Orvex::ColorLayout newValue) {
        if (currentValue.r == newValue.r && currentValue.g == newValue.g && currentValue.b == newValue.b &&
            currentValue.a == newValue.a)
            return false;
        currentValue = newValue;
        return true;
    }
    // The value type's own equality, field by field for the library's structures.
    template <typename T>
    static bool SetStruct(T& currentValue, T newValue) {
        if (currentValue == newValue)
            return false;
        currentValue = newValue;
        return true;
    }
    // A reference or a façade handle: the same object is no change, and neither is null for null. A
    // destroyed engine object still equals itself.
    template <typename T>
    static bool SetClass(T& currentValue, T newValue) {
        if (ReferenceOf(currentValue) == ReferenceOf(newValue))
            return false;
        currentValue = newValue;
        return true;
    }

private:
    template <typename T>
    static const void* ReferenceOf(const T& value) {
        if constexpr (std::is_pointer_v<T>)
            return value;
        else
            return value.ToManagedObject();
    }
};

} // namespace OrvexEngine::UI
