// Runtime/Animation/PathCurve.h
#pragma once
// A position, scale or rotation curve of the transform at a path below the animated root.
#include "Runtime/Core/Math/AnimationCurve.h"
#include "Runtime/Core/Utilities/EngineString.h"
#include "Runtime/ObjectModel/Serialize/TransferTraits.h"

#include <cstddef>

namespace Orvex {

template <class T>
struct PathCurveTpl {
    AnimationCurveTpl<T> curve;
    EngineString path;

    // An empty curve and an empty path.
    static constexpr size_t kMinimumStoredSize = MinimumStoredSize<AnimationCurveTpl<T>>() + 4;
    static const char* GetTypeString();
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer) {
        transfer.Transfer(curve, "curve");
        transfer.Transfer(path, "path");
    }
};

template <>
inline const char* PathCurveTpl<Vector3f>::GetTypeString() {
    return "Vector3Curve";
}
template <>
inline const char* PathCurveTpl<Quaternionf>::GetTypeString() {
    return "QuaternionCurve";
}

using Vector3Curve = PathCurveTpl<Vector3f>;
using QuaternionCurve = PathCurveTpl<Quaternionf>;

} // namespace Orvex
