// Runtime/Animation/PropertyCurve.h
#pragma once
// A curve of one property of a component at a path below the animated root: floats along a
// keyframed curve, or object references that switch at key times.
#include "Runtime/Animation/PPtrKeyframe.h"
#include "Runtime/Core/Math/AnimationCurve.h"
#include "Runtime/Core/Utilities/EngineString.h"
#include "Runtime/ObjectModel/Serialize/TransferTraits.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Orvex {

class ScriptAsset;

template <class Curve>
struct PropertyCurveTpl {
    Curve curve;
    EngineString attribute;
    EngineString path;
    int32_t classID = 0;
    // The script of a script component, else null.
    PPtr<ScriptAsset> script;

    // An empty curve, two empty strings, the class ID and the reference.
    static constexpr size_t kMinimumStoredSize = MinimumStoredSize<Curve>() + 4 + 4 + 4 + 8;
    static const char* GetTypeString();
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer) {
        transfer.Transfer(curve, "curve");
        transfer.Transfer(attribute, "attribute");
        transfer.Transfer(path, "path");
        transfer.Transfer(classID, "classID");
        transfer.Transfer(script, "script");
    }
};

template <>
inline const char* PropertyCurveTpl<AnimationCurve>::GetTypeString() {
    return "FloatCurve";
}
template <>
inline const char* PropertyCurveTpl<std::vector<PPtrKeyframe>>::GetTypeString() {
    return "PPtrCurve";
}

using FloatCurve = PropertyCurveTpl<AnimationCurve>;
using PPtrCurve = PropertyCurveTpl<std::vector<PPtrKeyframe>>;

} // namespace Orvex
