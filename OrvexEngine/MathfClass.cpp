// OrvexEngine/MathfClass.cpp
#include "OrvexEngine/MathfClass.h"

#include "OrvexEngine/EngineClassDefinition.h"
#include "OrvexEngine/Interop/MathfCalls.h"
#include "Platform/ManagedRuntime/ManagedArray.h"
#include "Platform/ManagedRuntime/ManagedCoreLibrary.h"
#include "Platform/ManagedRuntime/ManagedException.h"
#include "Platform/ManagedRuntime/ManagedInternalCallBinding.h"
#include "Platform/ManagedRuntime/ManagedInvoker.h"

#include <bit>
#include <climits>
#include <cmath>

namespace Orvex {
namespace {

using namespace EngineAssemblyDefinition;

// Beyond the integer range the nearest limit, NaN 0.
int32_t SaturatingToInt(float f) {
    // NaN compares false with both limits below and would fall through to the cast, whose result
    // C++ leaves undefined for it, so it is sorted out first.
    if (std::isnan(f))
        return 0;
    // 2147483648.0f is 2^31, which a float holds exactly; INT32_MAX is not representable, the next
    // float below being 2147483520. Testing with >= therefore leaves the cast only values that
    // fit.
    if (f >= 2147483648.0f)
        return INT32_MAX;
    if (f <= -2147483648.0f)
        return INT32_MIN;
    return static_cast<int32_t>(f);
}

// Folds the array from its first element. A NaN element replaces the result, and whatever follows
// a NaN result replaces it in turn, so a NaN restarts the search: with Less, {1, NaN, 3, 2} goes
// 1, NaN, 3, 2 and gives 2, while a NaN in last place is returned.
template <bool (*Better)(float candidate, float current)>
float Extreme(ManagedArray* values) {
    // Has to come before the length is read from the array; the lines below rely on the raise not
    // returning.
    if (values == nullptr)
        RaiseManagedException(ManagedException::NewCore(
            kCoreNullReferenceException, "Object reference not set to an instance of an object"));
    const int32_t length = ManagedArrayGetLength(values);
    if (length == 0)
        return 0.0f;
    // Taken after the empty case has returned, so element 0 exists; the loop then reads plain
    // floats through this pointer and starts at index 1.
    const auto* elements = static_cast<const float*>(ManagedArrayElementAddress(values, 0, sizeof(float)));
    float result = elements[0];
    for (int32_t index = 1; index < length; ++index) {
        if (Better(elements[index], result) || std::isnan(elements[index]) || std::isnan(result))
            result = elements[index];
    }
    return result;
}

// Strict, as is Greater, so among equal values Extreme keeps the earliest. Both are false for NaN,
// which is why Extreme tests for NaN itself.
bool Less(float candidate, float current) {
    return candidate < current;
}
bool Greater(float candidate, float current) {
    return candidate > current;
}

} // namespace

// Worked out in double and rounded to float once at the end, as are Cos, Acos, Pow and both Log
// functions; calling the float overloads instead could change the last digits of results.
float Mathf::Sin(float f) {
    return static_cast<float>(std::sin(static_cast<double>(f)));
}
float Mathf::Cos(float f) {
    return static_cast<float>(std::cos(static_cast<double>(f)));
}
// Arguments outside -1 to 1 give NaN, so a cosine that rounding has pushed just past 1 needs
// clamping by the caller.
float Mathf::Acos(float f) {
    return static_cast<float>(std::acos(static_cast<double>(f)));
}
float Mathf::Pow(float f, float p) {
    return static_cast<float>(std::pow(static_cast<double>(f), static_cast<double>(p)));
}
float Mathf::Log(float f) {
    return static_cast<float>(std::log(static_cast<double>(f)));
}
// Change of base: Log(8, 2) is about 2.079 / 0.693, or 3. The comparison with 0.0 also holds for
// -0.0, so Log(1, 0.5), which divides 0 by a negative number, answers plain 0 and not -0.
float Mathf::Log(float f, float p) {
    const double quotient = std::log(static_cast<double>(f)) / std::log(static_cast<double>(p));
    return static_cast<float>(quotient == 0.0 ? 0.0 : quotient);
}
float Mathf::Sqrt(float f) {
    return std::sqrt(f);
}
// Clears the sign bit and nothing else, so -0 becomes 0, negative infinity becomes positive, and a
// NaN stays a NaN without any branch.
float Mathf::Abs(float f) {
    return std::bit_cast<float>(std::bit_cast<uint32_t>(f) & 0x7FFFFFFFu);
}
// Negates in unsigned arithmetic because negating INT32_MIN as a signed number overflows. That one
// input comes back unchanged, so the result can still be negative: 0u - 0x80000000u is 0x80000000u
// again.
int32_t Mathf::Abs(int32_t value) {
    const uint32_t bits = static_cast<uint32_t>(value);
    return static_cast<int32_t>(value < 0 ? 0u - bits : bits);
}
// Equal arguments give b, so Min(0, -0) is -0. The argument order matters for NaN too, and callers
// such as SmoothDamp depend on which side they put the constant.
float Mathf::Min(float a, float b) {
    return a < b || std::isnan(a) || std::isnan(b) ? a : b;
}
float Mathf::Max(float a, float b) {
    return a > b || std::isnan(a) || std::isnan(b) ? a : b;
}
int32_t Mathf::Min(int32_t a, int32_t b) {
    return a < b ? a : b;
}
int32_t Mathf::Max(int32_t a, int32_t b) {
    return a > b ? a : b;
}
float Mathf::Min(ManagedArray* values) {
    return Extreme<&Less>(values);
}
float Mathf::Max(ManagedArray* values) {
    return Extreme<&Greater>(values);
}
float Mathf::Floor(float f) {
    return std::floor(f);
}
float Mathf::Round(float f) {
    return std::round(f);
}
// Floors before converting, because the cast by itself cuts towards zero: -1.5 has to become -2,
// not -1.
int32_t Mathf::FloorToInt(float f) {
    return SaturatingToInt(std::floor(f));
}
int32_t Mathf::CeilToInt(float f) {
    return SaturatingToInt(std::ceil(f));
}
// Rounds exactly as Round does, so 2.5 gives 3 and -2.5 gives -3, and then saturates.
int32_t Mathf::RoundToInt(float f) {
    return SaturatingToInt(std::round(f));
}
float Mathf::Sign(float f) {
    return f < 0.0f ? -1.0f : 1.0f;
}
// The lower bound is tested first and the order of the bounds is not checked. With min 5 and max
// 1, a value of 3 gives 5 and a value of 7 gives 1. A NaN value yields min.
float Mathf::Clamp(float value, float min, float max) {
    if (value < min || std::isnan(value) || std::isnan(min))
        return min;
    // Written as <= so that a NaN max fails the test and is returned itself.
    return value <= max ? value : max;
}
int32_t Mathf::Clamp(int32_t value, int32_t min, int32_t max) {
    if (value < min)
        return min;
    return value > max ? max : value;
}
// The negated test catches NaN along with the negative numbers; value < 0.0f would let NaN
// through. -0 passes the test and is returned as it is.
float Mathf::Clamp01(float value) {
    if (!(value >= 0.0f))
        return 0.0f;
    return value > 1.0f ? 1.0f : value;
}
// Since t goes through Clamp01, the result does not extrapolate: Lerp(10, 20, 0.25) is 12.5, t = 2
// gives 20, and a NaN t gives from.
float Mathf::Lerp(float from, float to, float t) {
    return from + (to - from) * Clamp01(t);
}
// Handles descending ranges as well as ascending ones. From 10 to 0 with value 7.5, the first
// block is skipped, neither limit applies, and the last line gives 1 - 7.5 / 10 = 0.25.
float Mathf::InverseLerp(float from, float to, float value) {
    if (from < to) {
        if (value < from)
            return 0.0f;
        if (value > to)
            return 1.0f;
        return (value - from) / (to - from);
    }
    // Ascending ranges have already returned, so this catches equal endpoints, which would
    // otherwise divide by zero below.
    if (from <= to)
        return 0.0f;
    if (value < to)
        return 1.0f;
    if (value > from)
        return 0.0f;
    return 1.0f - (value - to) / (from - to);
}
// Weights the endpoints by 3s^2 - 2s^3, whose slope is 0 at both ends. For t = 0.25 the weight is
// 0.1875 - 0.03125 = 0.15625, so 0 to 10 gives 1.5625.
float Mathf::SmoothStep(float from, float to, float t) {
    float s = Clamp01(t);
    s = -2.0f * s * s * s + 3.0f * s * s;
    return to * s + from * (1.0f - s);
}
// One step of a critically damped spring. The velocity lives with the caller, who must pass the
// same variable on each step. From 0 to 10 with velocity 0, smoothTime 1, deltaTime 0.5 and a
// large maxSpeed, omega is 2, x is 1, change and temp are both -10, the velocity becomes about
// 7.37 and the output about 2.63.
float Mathf::SmoothDamp(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed,
                        float deltaTime) {
    // Keeps the division below finite for zero or negative times. With the constant as first
    // argument, a NaN time also turns into 0.0001.
    smoothTime = Max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    const float k = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float originalTarget = target;
    const float maxChange = maxSpeed * smoothTime;
    // Limits the distance still to cover, and so the speed: maxSpeed 10 with smoothTime 0.5 allows
    // at most 5. The working target then moves to within that distance, which is why the real one
    // was saved above.
    const float change = Clamp(current - target, -maxChange, maxChange);
    target = current - change;
    const float temp = (currentVelocity + omega * change) * deltaTime;
    currentVelocity = (currentVelocity - omega * temp) * k;
    float output = target + (change + temp) * k;
    // The two sides agree when the step has passed the real target, whichever side it started
    // from. Moving from 0 to 10, an output of 10.2 makes both true and is pulled back to 10.
    if ((originalTarget - current > 0.0f) == (output > originalTarget)) {
        output = originalTarget;
        currentVelocity = (output - originalTarget) / deltaTime;
    }
    return output;
}
// Floor instead of truncation wraps negative inputs upwards: Repeat(-1, 3) is -1 + 3 = 2. A length
// of 0 gives NaN.
float Mathf::Repeat(float t, float length) {
    return t - std::floor(t / length) * length;
}
// The tolerance grows with the larger magnitude: 1000000 and 1000000.5 differ by less than 1.0 and
// match, while 1 and 1.00001 do not. The bit pattern is 2^-123, a tiny floor that lets two zeros
// pass the strict comparison.
bool Mathf::Approximately(float a, float b) {
    const float relative = 0.000001f * Max(Abs(a), Abs(b));
    return Abs(b - a) < Max(relative, std::bit_cast<float>(0x02000000u));
}
// The binding is a function-local static, built on the first call and shared by later ones. Its
// text has to name the managed method with its parameter types, and the type given to Get has to
// fit that same method.
float Mathf::GammaToLinearSpace(float value) {
    static ManagedInternalCallBinding binding("OrvexEngine.Mathf::GammaToLinearSpace(System.Single)");
    return binding.Get<MathfCalls::GammaToLinearSpace>()(value);
}
float Mathf::LinearToGammaSpace(float value) {
    static ManagedInternalCallBinding binding("OrvexEngine.Mathf::LinearToGammaSpace(System.Single)");
    return binding.Get<MathfCalls::LinearToGammaSpace>()(value);
}

namespace {

using FloatUnary = float (*)(float);
using FloatBinary = float (*)(float, float);
using IntBinary = int32_t (*)(int32_t, int32_t);

// Return and parameter types are written out by hand next to each function, so a changed signature
// in Mathf has to be changed here too.
void DefineFloatFunctions(ManagedClass& mathf) {
    const ManagedType* single = GetCoreType(kCoreSingle);
    const ManagedType* integer = GetCoreType(kCoreInt32);
    DefineManagedMethod<&Mathf::Sin>(mathf, "Sin", kStaticMethod, single, {single});
    DefineManagedMethod<&Mathf::Cos>(mathf, "Cos", kStaticMethod, single, {single});
    DefineManagedMethod<&Mathf::Acos>(mathf, "Acos", kStaticMethod, single, {single});
    DefineManagedMethod<&Mathf::Pow>(mathf, "Pow", kStaticMethod, single, {single, single});
    // Log is overloaded, so its address is ambiguous until the cast picks one; both versions then
    // share one managed name and differ in their parameter lists.
    DefineManagedMethod<static_cast<FloatUnary>(&Mathf::Log)>(mathf, "Log", kStaticMethod, single, {single});
    DefineManagedMethod<static_cast<FloatBinary>(&Mathf::Log)>(mathf, "Log", kStaticMethod, single,
                                                               {single, single});
    DefineManagedMethod<&Mathf::Sqrt>(mathf, "Sqrt", kStaticMethod, single, {single});
    DefineManagedMethod<static_cast<FloatUnary>(&Mathf::Abs)>(mathf, "Abs", kStaticMethod, single, {single});
    DefineManagedMethod<static_cast<int32_t (*)(int32_t)>(&Mathf::Abs)>(mathf, "Abs", kStaticMethod, integer,
                                                                        {integer});
    DefineManagedMethod<&Mathf::Floor>(mathf, "Floor", kStaticMethod, single, {single});
    DefineManagedMethod<&Mathf::Round>(mathf, "Round", kStaticMethod, single, {single});
    DefineManagedMethod<&Mathf::FloorToInt>(mathf, "FloorToInt", kStaticMethod, integer, {single});
    DefineManagedMethod<&Mathf::CeilToInt>(mathf, "CeilToInt", kStaticMethod, integer, {single});
    DefineManagedMethod<&Mathf::RoundToInt>(mathf, "RoundToInt", kStaticMethod, integer, {single});
    DefineManagedMethod<&Mathf::Sign>(mathf, "Sign", kStaticMethod, single, {single});
    DefineManagedMethod<&Mathf::GammaToLinearSpace>(mathf, "GammaToLinearSpace", kStaticMethod, single,
                                                    {single});
    DefineManagedMethod<&Mathf::LinearToGammaSpace>(mathf, "LinearToGammaSpace", kStaticMethod, single,
                                                    {single});
}

void DefineMinMax(ManagedClass& mathf) {
    const ManagedType* single = GetCoreType(kCoreSingle);
    const ManagedType* integer = GetCoreType(kCoreInt32);
    // The type of an array of System.Single, which the two ManagedArray* overloads take as their
    // single parameter.
    const ManagedType* singles = GetCoreClass(kCoreSingle)->GetArrayClass(1)->GetType();
    using Singles = float (*)(ManagedArray*);
    DefineManagedMethod<static_cast<FloatBinary>(&Mathf::Min)>(mathf, "Min", kStaticMethod, single,
                                                               {single, single});
    DefineManagedMethod<static_cast<Singles>(&Mathf::Min)>(mathf, "Min", kStaticMethod, single, {singles});
    DefineManagedMethod<static_cast<IntBinary>(&Mathf::Min)>(mathf, "Min", kStaticMethod, integer,
                                                             {integer, integer});
    DefineManagedMethod<static_cast<FloatBinary>(&Mathf::Max)>(mathf, "Max", kStaticMethod, single,
                                                               {single, single});
    DefineManagedMethod<static_cast<Singles>(&Mathf::Max)>(mathf, "Max", kStaticMethod, single, {singles});
    DefineManagedMethod<static_cast<IntBinary>(&Mathf::Max)>(mathf, "Max", kStaticMethod, integer,
                                                             {integer, integer});
}

void DefineInterpolation(ManagedClass& mathf) {
    const ManagedType* single = GetCoreType(kCoreSingle);
    const ManagedType* integer = GetCoreType(kCoreInt32);
    using FloatTernary = float (*)(float, float, float);
    using IntTernary = int32_t (*)(int32_t, int32_t, int32_t);
    DefineManagedMethod<static_cast<FloatTernary>(&Mathf::Clamp)>(mathf, "Clamp", kStaticMethod, single,
                                                                  {single, single, single});
    DefineManagedMethod<static_cast<IntTernary>(&Mathf::Clamp)>(mathf, "Clamp", kStaticMethod, integer,
                                                                {integer, integer, integer});
    DefineManagedMethod<&Mathf::Clamp01>(mathf, "Clamp01", kStaticMethod, single, {single});
    DefineManagedMethod<&Mathf::Lerp>(mathf, "Lerp", kStaticMethod, single, {single, single, single});
    DefineManagedMethod<&Mathf::InverseLerp>(mathf, "InverseLerp", kStaticMethod, single,
                                             {single, single, single});
    DefineManagedMethod<&Mathf::SmoothStep>(mathf, "SmoothStep", kStaticMethod, single,
                                            {single, single, single});
    // The velocity is a reference parameter: the caller's float is read and written in place.
    DefineManagedMethod<&Mathf::SmoothDamp>(mathf, "SmoothDamp", kStaticMethod, single,
                                            {single, single, single, single, single, single});
    DefineManagedMethod<&Mathf::Repeat>(mathf, "Repeat", kStaticMethod, single, {single, single});
    DefineManagedMethod<&Mathf::Approximately>(mathf, "Approximately", kStaticMethod,
                                               GetCoreType(kCoreBoolean), {single, single});
}

} // namespace

// Sealed and abstract together are how .NET metadata expresses a static class: it can be neither
// derived from nor instantiated. The methods registered below are accordingly all static.
ManagedClass* DefineMathfClass(ManagedImage& image) {
    ManagedClass* mathf = DefineClass(image, "Mathf", GetCoreClass(kCoreObject),
                                      kPublicClass | kManagedTypeSealed | kManagedTypeAbstract);
    DefineFloatFunctions(*mathf);
    DefineMinMax(*mathf);
    DefineInterpolation(*mathf);
    return mathf;
}

} // namespace Orvex
