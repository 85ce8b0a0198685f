// Scripts' scalar math, random numbers and gradients, through the real engine assembly: the
// script-side functions, their internal calls and the generator's sequence.
#include "Runtime/ScriptBindings/GradientBindings.h"
#include "Runtime/ScriptBindings/MathfBindings.h"
#include "Runtime/ScriptBindings/RandomBindings.h"

#include "OrvexEngine/MathfClass.h"
#include "Platform/ManagedRuntime/ManagedArray.h"
#include "Platform/ManagedRuntime/ManagedClass.h"
#include "Platform/ManagedRuntime/ManagedCoreLibrary.h"
#include "Platform/ManagedRuntime/ManagedDomain.h"
#include "Platform/ManagedRuntime/ManagedHeap.h"
#include "Platform/ManagedRuntime/ManagedImage.h"
#include "Platform/ManagedRuntime/ManagedRuntime.h"
#include "Runtime/Core/Math/Gradient.h"
#include "Runtime/ScriptBindings/Tests/MathScripting.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstring>
#include <initializer_list>
#include <limits>
#include <vector>

namespace Orvex {
namespace MathfBindingsTests {
namespace {

// The static method with parameters of these types, called with these arguments.
template <typename Result, typename... Arguments>
Result CallStatic(const char* className, const char* name, std::initializer_list<const ManagedType*> types,
                  Arguments... arguments) {
    // The arguments' addresses are those of this function's own copies, valid until it returns. A
    // by-reference parameter would therefore write to the copy and not to the caller's variable,
    // which is why SmoothDamp is invoked by hand further down.
    const ScriptResult result = CallMethod(className, name, types, nullptr, {&arguments...});
    EXPECT_EQ(result.exception, nullptr) << name;
    return result.As<Result>();
}

TEST(Mathf, RoundingAndSignRules) {
    struct Case {
        float value;
        float round;
        int32_t roundToInt;
        int32_t floorToInt;
        float sign;
    };
    // Halves round away from zero, so 2.5 gives 3 and -2.5 gives -3. Zero of either sign and NaN
    // have sign 1. Converting to int turns NaN into 0 and holds values outside the range at its
    // ends: 3e9 becomes 2147483647.
    const Case cases[] = {
        {2.5f, 3, 3, 2, 1},
        {-2.5f, -3, -3, -3, -1},
        {0.5f, 1, 1, 0, 1},
        {0.0f, 0, 0, 0, 1},
        {-0.0f, -0.0f, 0, 0, 1},
        {kNaN, kNaN, 0, 0, 1},
        {3e9f, 3e9f, INT32_MAX, INT32_MAX, 1},
        {-3e9f, -3e9f, INT32_MIN, INT32_MIN, -1},
    };
    for (const Case& c : cases) {
        // Bits are compared because == would take -0 for 0 and would never accept NaN.
        EXPECT_EQ(std::bit_cast<uint32_t>(Mathf::Round(c.value)), std::bit_cast<uint32_t>(c.round))
            << c.value;
        EXPECT_EQ(Mathf::RoundToInt(c.value), c.roundToInt) << c.value;
        EXPECT_EQ(Mathf::FloorToInt(c.value), c.floorToInt) << c.value;
        EXPECT_EQ(Mathf::Sign(c.value), c.sign) << c.value;
    }
    EXPECT_EQ(Mathf::CeilToInt(-0.5f), 0);
    // The positive counterpart of INT32_MIN does not fit in 32 bits, so the value comes back
    // unchanged.
    EXPECT_EQ(Mathf::Abs(INT32_MIN), INT32_MIN);
    EXPECT_EQ(std::bit_cast<uint32_t>(Mathf::Abs(-0.0f)), 0u);
}

TEST(Mathf, NaNRulesOfMinMaxAndClamp) {
    // The first argument is kept unless the second compares strictly beyond it. Comparisons with
    // NaN are false, so a NaN stays when it comes first and is passed over when it comes second.
    EXPECT_TRUE(std::isnan(Mathf::Min(kNaN, 1.0f)));
    EXPECT_EQ(Mathf::Min(1.0f, kNaN), 1.0f);
    EXPECT_EQ(Mathf::Max(1.0f, kNaN), 1.0f);
    EXPECT_TRUE(std::isnan(Mathf::Max(kNaN, 1.0f)));
    // A value that is not at or above the lower bound becomes that bound, which covers NaN. The
    // lower bound also decides first: with reversed bounds, 5 against 10 and 0 gives 10.
    EXPECT_EQ(Mathf::Clamp(kNaN, 0.0f, 1.0f), 0.0f);
    EXPECT_EQ(Mathf::Clamp(5.0f, 10.0f, 0.0f), 10.0f);
    // A value that is not at or below the upper bound becomes that bound, even when the bound is
    // NaN.
    EXPECT_TRUE(std::isnan(Mathf::Clamp(5.0f, 0.0f, kNaN)));
    EXPECT_EQ(Mathf::Clamp(5, 10, 0), 10);
    EXPECT_EQ(Mathf::Clamp01(kNaN), 0.0f);
    EXPECT_EQ(Mathf::Clamp01(2.0f), 1.0f);
    // The weight goes through the same clamping to 0..1, so NaN counts as 0 and gives the start
    // value.
    EXPECT_EQ(Mathf::Lerp(0.0f, 10.0f, kNaN), 0.0f);
    EXPECT_EQ(Mathf::Lerp(0.0f, 10.0f, 0.25f), 2.5f);
}

TEST(Mathf, InterpolationAndRepetition) {
    // The whole periods are taken off by rounding down, which keeps negative input in range: -1 /
    // 3 rounds down to -1, and -1 + 3 = 2.
    EXPECT_EQ(Mathf::Repeat(-1.0f, 3.0f), 2.0f);
    EXPECT_EQ(Mathf::Repeat(7.0f, 3.0f), 1.0f);
    // An empty range has no width to divide by and gives 0. The reversed ranges below still run
    // from first to second: (2.5 - 10) / (0 - 10) = 0.75.
    EXPECT_EQ(Mathf::InverseLerp(5.0f, 5.0f, 7.0f), 0.0f);
    EXPECT_EQ(Mathf::InverseLerp(10.0f, 0.0f, 2.5f), 0.75f);
    EXPECT_EQ(Mathf::InverseLerp(0.0f, 10.0f, 12.0f), 1.0f);
    EXPECT_EQ(Mathf::InverseLerp(10.0f, 0.0f, -1.0f), 1.0f);
    EXPECT_EQ(Mathf::SmoothStep(0.0f, 10.0f, 0.5f), 5.0f);
    // The weight is 3t² - 2t³: 0.1875 - 0.03125 = 0.15625, times 10.
    EXPECT_EQ(Mathf::SmoothStep(0.0f, 10.0f, 0.25f), 1.5625f);
}

TEST(Mathf, ApproximatelyIsRelativeWithAnAbsoluteFloor) {
    EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0000001f));
    // Against zero a relative tolerance is almost nothing, so a fixed floor decides. It lies
    // between 1e-40, which passes, and 1e-37, which does not.
    EXPECT_TRUE(Mathf::Approximately(0.0f, 1e-40f));
    EXPECT_FALSE(Mathf::Approximately(0.0f, 1e-37f));
    EXPECT_FALSE(Mathf::Approximately(1.0f, 1.00001f));
}

TEST(Mathf, TranscendentalsRoundTheDoubleResult) {
    EXPECT_EQ(Mathf::Log(8.0f, 2.0f), 3.0f);
    // Comparing the bits with 0 demands positive zero and would reject -0.
    EXPECT_EQ(std::bit_cast<uint32_t>(Mathf::Log(1.0f, 2.0f)), 0u);
    EXPECT_EQ(Mathf::Pow(2.0f, 0.5f), static_cast<float>(std::sqrt(2.0)));
    EXPECT_EQ(Mathf::Sin(1.0f), static_cast<float>(std::sin(1.0)));
}

TEST(Mathf, SmoothDampFollowsAndStopsAtTheTarget) {
    float velocity = 0.0f;
    const float first = Mathf::SmoothDamp(0.0f, 10.0f, velocity, 1.0f, 100.0f, 0.02f);
    // By hand: omega 2, x 0.04, k 1/(1.04 + 0.000768 + 0.00001504).
    const float k = 1.0f / (1.0f + 0.04f + 0.48f * 0.04f * 0.04f + 0.235f * 0.04f * 0.04f * 0.04f);
    // The distance is -10 and the step adds 2 * -10 * 0.02 = -0.4, so the result is 10 - 10.4k,
    // about 0.0075. The terms are added in this order on purpose: sums near 10 round far more
    // coarsely than the few units in the last place that EXPECT_FLOAT_EQ allows at 0.0075.
    EXPECT_FLOAT_EQ(first, -10.0f + (-10.0f + -0.4f) * k + 10.0f + 10.0f);
    EXPECT_GT(velocity, 0.0f);
    // A smooth time below 0.0001 is taken as 0.0001.
    float zeroVelocity = 0.0f, floorVelocity = 0.0f;
    // Two velocities are needed because the call writes its velocity back; sharing one would give
    // the second call a different start.
    EXPECT_EQ(Mathf::SmoothDamp(0.0f, 10.0f, zeroVelocity, 0.0f, 100.0f, 0.02f),
              Mathf::SmoothDamp(0.0f, 10.0f, floorVelocity, 0.0001f, 100.0f, 0.02f));
    EXPECT_EQ(zeroVelocity, floorVelocity);
    // A step that would pass the target lands on it and stops.
    velocity = 1000.0f;
    // Unchecked, the step would reach 10 + (-10 + (1000 - 20) * 0.02) * k, about 19.2.
    EXPECT_EQ(Mathf::SmoothDamp(0.0f, 10.0f, velocity, 1.0f, 100.0f, 0.02f), 10.0f);
    EXPECT_EQ(velocity, 0.0f);
}

TEST(Mathf, GammaConversionsCrossToTheEngine) {
    EXPECT_NEAR(Mathf::GammaToLinearSpace(0.5f), 0.214f, 1e-3f);
    EXPECT_NEAR(Mathf::LinearToGammaSpace(0.214f), 0.5f, 1e-3f);
    EXPECT_EQ(Mathf::LinearToGammaSpace(-1.0f), 0.0f);
    // Values above 1 follow a plain power, without the offset and scale of the usual curve. Near
    // black, as with 0.04 below, the curve is a straight line.
    EXPECT_EQ(Mathf::GammaToLinearSpace(2.0f), std::pow(2.0f, 2.4f));
    EXPECT_EQ(Mathf::GammaToLinearSpace(0.04f), 0.04f / 12.92f);
    EXPECT_EQ(Mathf::LinearToGammaSpace(2.0f), std::pow(2.0f, std::bit_cast<float>(0x3ED55476u)));
}

TEST(Mathf, ScriptsReachEachOverload) {
    EXPECT_EQ((CallStatic<float>("Mathf", "Min", {CoreType(kCoreSingle), CoreType(kCoreSingle)}, 1.0f, kNaN)),
              1.0f);
    EXPECT_EQ((CallStatic<int32_t>("Mathf", "Min", {CoreType(kCoreInt32), CoreType(kCoreInt32)}, 4, -2)), -2);
    EXPECT_EQ((CallStatic<int32_t>("Mathf", "Abs", {CoreType(kCoreInt32)}, -7)), 7);
    EXPECT_EQ((CallStatic<float>("Mathf", "GammaToLinearSpace", {CoreType(kCoreSingle)}, 2.0f)),
              std::pow(2.0f, 2.4f));
    float velocity = 0.0f;
    float* velocityReference = &velocity;
    // Found by name and its six parameters. For the by-reference velocity the argument is the
    // address of the caller's float itself.
    const ManagedMethod* damp = EngineClass("Mathf")->FindMethod("SmoothDamp", 6, 0);
    float current = 0, target = 10, smoothTime = 1, maxSpeed = 100, deltaTime = 0.02f;
    void* arguments[] = {&current, &target, velocityReference, &smoothTime, &maxSpeed, &deltaTime};
    velocity = 1000.0f;
    ManagedObject* result = damp->Invoke(nullptr, arguments, nullptr);
    // The returned float is boxed, so it is read from the object's data.
    EXPECT_EQ(*static_cast<float*>(ManagedObjectGetData(result)), 10.0f);
    EXPECT_EQ(velocity, 0.0f) << "the velocity is written back to the caller's float";
}

TEST(Mathf, ArrayExtremes) {
    ManagedClass* single = GetCoreClass(kCoreSingle);
    ManagedArray* empty = ManagedHeap::NewArray(single, 0);
    // An empty array gives 0, while a null one must throw, as the loop below checks.
    EXPECT_EQ(Mathf::Min(empty), 0.0f);
    ManagedArray* values = ManagedHeap::NewArray(single, 4);
    const float contents[] = {3.0f, -1.0f, 7.0f, 2.0f};
    std::memcpy(ManagedArrayElementAddress(values, 0, sizeof(float)), contents, sizeof(contents));
    EXPECT_EQ(Mathf::Min(values), -1.0f);
    EXPECT_EQ(Mathf::Max(values), 7.0f);

    for (const ManagedMethod* method : EngineClass("Mathf")->GetMethods()) {
        if (std::strcmp(method->GetName(), "Max") != 0 || method->GetParamCount() != 1)
            continue;
        // The one argument is itself a null array reference. ASSERT_NE guards the next check,
        // which reads the exception's class.
        void* arguments[] = {nullptr};
        ManagedObject* exception = nullptr;
        method->Invoke(nullptr, arguments, &exception);
        ASSERT_NE(exception, nullptr);
        EXPECT_STREQ(exception->m_Class->GetName(), "NullReferenceException");
    }
}

TEST(Random, SequenceFromAKnownSeed) {
    SeedScriptRandom(0);
    // Seeding from C++ fixes what the script draws, so both sides use the same generator state.
    EXPECT_FLOAT_EQ(CallStatic<float>("Random", "get_value", {}), 0.5841396f);
}

TEST(Random, DrawsFollowTheXorshiftStep) {
    // From state (1, 2, 3, 4): t = 1 ^ 2048 = 2049, w = 4 ^ 0 ^ 2049 ^ 8 = 2061.
    SetScriptRandomState(1, 2, 3, 4);
    EXPECT_EQ(Random_get_value(), 2061.0f * std::bit_cast<float>(0x34000001u));
    SetScriptRandomState(1, 2, 3, 4);
    // 2061 % 10 = 1. The state is set again before the draws here because a draw moves it on.
    EXPECT_EQ((CallStatic<int32_t>("Random", "Range", {CoreType(kCoreInt32), CoreType(kCoreInt32)}, 0, 10)),
              1);
    SetScriptRandomState(1, 2, 3, 4);
    // With the bounds reversed the offset is subtracted from the first one. Here 2061 % 3 = 0, so
    // the result is 5.
    EXPECT_EQ(Random_RandomRangeInt(5, 2), 5 - 2061 % 3);
    SetScriptRandomState(1, 2, 3, 4);
    // The span is 4294967295, which fits only in an unsigned 32-bit number; 2061 is below it and
    // is added whole.
    EXPECT_EQ(Random_RandomRangeInt(INT32_MIN, INT32_MAX), INT32_MIN + 2061);
}

TEST(Random, EmptyIntegerRangeDoesNotAdvance) {
    SetScriptRandomState(1, 2, 3, 4);
    EXPECT_EQ((CallStatic<int32_t>("Random", "Range", {CoreType(kCoreInt32), CoreType(kCoreInt32)}, 3, 3)),
              3);
    // Still the first value from this state, which shows that the empty range drew nothing.
    EXPECT_EQ(Random_get_value(), 2061.0f * std::bit_cast<float>(0x34000001u));
}

TEST(Random, FloatRangeReachesBothEnds) {
    // w = 0 after the step gives u = 0 and so max; 23 set low bits give u = 1 and so min.
    SetScriptRandomState(0, 0, 0, 0);
    EXPECT_EQ(
        (CallStatic<float>("Random", "Range", {CoreType(kCoreSingle), CoreType(kCoreSingle)}, 2.0f, 5.0f)),
        5.0f);
    // With the first three words zero, t is 0 and w becomes 0x7FFFF0 ^ (0x7FFFF0 >> 19) = 0x7FFFF0
    // ^ 0xF = 0x7FFFFF, all 23 low bits set.
    SetScriptRandomState(0, 0, 0, 0x7FFFF0);
    EXPECT_EQ(
        (CallStatic<float>("Random", "Range", {CoreType(kCoreSingle), CoreType(kCoreSingle)}, 2.0f, 5.0f)),
        2.0f);
    SetScriptRandomState(0, 0, 0, 0x7FFFF0);
    EXPECT_EQ(Random_get_value(), 1.0f);
}

TEST(Gradient, OwnsAnEngineGradientUntilFinalized) {
    ManagedClass* gradientClass = EngineClass("Gradient");
    ASSERT_TRUE(gradientClass->HasFinalizer());
    ManagedObject* gradient = ManagedHeap::NewObject(gradientClass);
    ManagedObject* exception = nullptr;
    // NewObject only allocates; the constructor has to be invoked for the native gradient to
    // exist.
    gradientClass->FindMethod(".ctor", 0, 0)->Invoke(gradient, nullptr, &exception);
    ASSERT_EQ(exception, nullptr);
    auto* native = static_cast<GradientNEW*>(static_cast<NativePointerLayout*>(gradient)->m_Ptr);
    ASSERT_NE(native, nullptr);
    EXPECT_EQ(native->GetNumColorKeys(), 2);
    gradientClass->FindMethod("Finalize", 0, 0)->Invoke(gradient, nullptr, &exception);
    EXPECT_EQ(exception, nullptr);
    // The native gradient is already gone, so the pointer is only compared and must not be
    // followed.
    EXPECT_EQ(static_cast<NativePointerLayout*>(gradient)->m_Ptr, native) << "m_Ptr is left as it was";
    // The collector finalizes the object once more when it goes; it must find nothing left to free.
    static_cast<NativePointerLayout*>(gradient)->m_Ptr = nullptr;
    NativePointerLayout empty{};
    // Cleanup has to do nothing both for an object without a native gradient and for no object at
    // all.
    Gradient_Cleanup(&empty);
    Gradient_Cleanup(nullptr);
}

} // namespace
} // namespace MathfBindingsTests
} // namespace Orvex
