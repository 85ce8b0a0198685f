// Runtime/Animation/Runtime/ValueNameTable.cpp
#include "Runtime/Animation/Runtime/ValueNameTable.h"

#include "Runtime/Animation/GenericAnimationBindingCache.h"

#include <array>

namespace Orvex {

namespace {

// The index in this array is the position that callers pass, so inserting, removing or reordering
// a name shifts each later one and must go together with the position constants:
// kGravityWeightValueName is 43 and has to keep landing on "GravityWeight". Raising
// kValueNameCount without adding a name would leave a null pointer at the end, which IDs() would
// then hash.
constexpr const char* kValueNames[kValueNameCount] = {
    "T", "Q", "S", "A", "B", "C", "D", "E", "X", "Y", "Z", "W", "Result", "Min", "Max", "Value", "MinMin", "MinMax",
    "MaxMin", "MaxMax", "In", "Out", "RangeA", "RangeB", "RangeC", "RangeD", "RangeE", "WeightA", "WeightB",
    "WeightC", "WeightD", "WeightE", "OutA", "OutB", "OutC", "OutD", "OutE", "Num", "Den", "Rem", "DampTime",
    "DeltaTime", "PreviousValue", "GravityWeight", "SrcRefX", "DstRefX", "SrcPivotX", "DstPivotX", "RefWeight",
    "PivotWeight", "XI", "XO", "Condition", "StateTime", "StateSpeed", "StateExitTime", "DoTransition",
    "NextStateStartTime", "TransitionDuration", "TransitionOffset", "TransitionStartTime", "StateMachineWeight",
    "TransitionTime", "BlendWeight", "StateWeight", "StabilizeFeet", "RootX", "LeftFoot.WeightT",
    "LeftFoot.WeightR", "RightFoot.WeightT", "RightFoot.WeightR", "ComputeSource", "LookAt", "LeftFootX",
    "RightFootX", "LeftFootSpeedT", "LeftFootSpeedQ", "RightFootSpeedT", "RightFootSpeedQ", "LeftFootStableT",
    "LeftFootStableQ", "RightFootStableT", "RightFootStableQ", "RootSpeedT", "RootSpeedQ", "RootStableT",
    "RootStableQ", "LeftFootProjX", "RightFootProjX", "PlantFeet", "LeftFootSafeX", "RightFootSafeX", "PositionX",
    "PositionY", "PositionZ", "QuaternionX", "QuaternionY", "QuaternionZ", "QuaternionW", "ScaleX", "ScaleY",
    "ScaleZ", "DynamicCurve",
};

// A function-local static: the first caller builds it, any concurrent one waits.
const std::array<uint32_t, kValueNameCount>& IDs() {
    static const std::array<uint32_t, kValueNameCount> ids = [] {
        std::array<uint32_t, kValueNameCount> table{};
        // Entry i holds the hash of name i, which lets ValueNameID and ValueName share one
        // position.
        for (int32_t i = 0; i < kValueNameCount; ++i)
            table[static_cast<size_t>(i)] = ComputeAnimationCRC32(kValueNames[i]);
        return table;
    }();
    return ids;
}

} // namespace

// The index is not checked, so the position must be in 0 to 102; a negative one turns into a huge
// size_t.
uint32_t ValueNameID(int32_t position) {
    return IDs()[static_cast<size_t>(position)];
}

// Hands out a string literal, which lives as long as the program and is not freed by the caller.
// This needs no ID table and does not build it.
const char* ValueName(int32_t position) {
    return kValueNames[position];
}

} // namespace Orvex
