/*
 * Turns literal-or-property values into plain floats: a property id is looked up in the given
 * sheet through PropertySheet::OrGlobal, a literal is answered directly.
 */
#include "Runtime/Shaders/ShaderValues.h"

#include "Runtime/Shaders/PropertySheet.h"

#include <algorithm>

namespace ShaderLang {

float ResolveFloat(const FloatVal& value, const PropertySheet* sheet) {
    if (value.id == -1)
        return value.value;
    int32_t source = kSourceDefault;
    return *PropertySheet::OrGlobal(sheet).GetFloat(value.id, source);
}

void ResolveVector(const VectorVal& value, const PropertySheet* sheet, float out[4]) {
    if (value.id != -1) {
        int32_t source = kSourceDefault;
        const float* vector = PropertySheet::OrGlobal(sheet).GetVector(value.id, source);
        std::copy(vector, vector + 4, out);
        return;
    }
    // Without a whole-vector property the components resolve one by one, so literals and
    // properties can be mixed within one vector.
    for (int component = 0; component < 4; ++component)
        out[component] = ResolveFloat(value.components[component], sheet);
}

} // namespace ShaderLang
