// Scripts' vectors through the real engine assembly: equality, hashes and texts as the engine
// fixes them, normalisation thresholds, the indexers' errors and the slerp that crosses to the
// engine.
#include "OrvexEngine/Interop/EngineValueLayouts.h"
#include "Platform/ManagedRuntime/ManagedHeap.h"
#include "Platform/ManagedRuntime/ManagedString.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"
#include "Runtime/ScriptBindings/Tests/MathScripting.h"

#include <glm/geometric.hpp>
#include <glm/vec3.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace Orvex {
namespace VectorClassesTests {
namespace {

// Calls members of the managed vector structs by name and parameter types and compares their
// results with fixed values or with glm. Static methods and operators get a null target and
// pointers to their arguments, while instance methods get the address of a layout struct as the
// target. Arguments are kept in local copies, because the call takes pointers to non-const. Many
// cases sit on an edge where a plausible rewrite would differ, such as NaN, negative zero, a
// threshold or a rounding tie.
const ManagedType* V2() {
    return EngineType("Vector2");
}
const ManagedType* V4() {
    return EngineType("Vector4");
}

// Equals takes an object, so the struct has to be boxed first. The class name decides the boxed
// type, which Equals looks at before the floats.
ManagedObject* Box(const char* className, const void* value) {
    return ManagedHeap::Box(EngineClass(className), value);
}

// The operands are taken by value so that braced literals can be passed and still have an address
// for the call.
template <typename Layout>
Layout Binary3(const char* name, Vector3Layout a, Vector3Layout b) {
    return CallMethod("Vector3", name, {V3(), V3()}, nullptr, {&a, &b}).As<Layout>();
}

TEST(Vectors, HashesComeFromBitPatterns) {
    struct Case {
        Vector3Layout value;
        int32_t hash;
    };
    // The float 1 has the bits 0x3F800000. In y they are shifted left by 2 to 0xFE000000, which is
    // -33554432; in z right by 2 to 0x0FE00000, which is 266338304. Negative zero has only the
    // sign bit, hence INT32_MIN.
    const Case cases[] = {
        {{0, 1, 0}, -33554432},
        {{0, 0, 1}, 266338304},
        {{1, 0, 0}, 1065353216},
        {{-0.0f, 0, 0}, INT32_MIN},
    };
    for (Case c : cases)
        EXPECT_EQ(CallMethod("Vector3", "GetHashCode", {}, &c.value, {}).As<int32_t>(), c.hash) << c.hash;
    // The bits of 2 are 0x40000000; shifted left by 2 they leave the 32 bits entirely, so only the
    // hash of x remains.
    Vector2Layout v2{1, 2};
    EXPECT_EQ(CallMethod("Vector2", "GetHashCode", {}, &v2, {}).As<int32_t>(), 1065353216);
    // h(x) ^ (h(y) << 2) ^ (h(z) >> 2) ^ (h(w) >> 1), with 1 = 0x3F800000.
    Vector4Layout v4{0, 0, 0, 1};
    EXPECT_EQ(CallMethod("Vector4", "GetHashCode", {}, &v4, {}).As<int32_t>(), 0x1FC00000);
}

TEST(Vectors, ToleranceOfEqualityAgainstExactEquals) {
    // The z values differ by about 0.000001: close enough for the == operator, but not for Equals,
    // which compares exactly.
    Vector3Layout a{1, 2, 3}, b{1, 2, 3.000001f};
    EXPECT_TRUE(Binary3<bool>("op_Equality", a, b));
    EXPECT_FALSE(Binary3<bool>("op_Inequality", a, b));
    EXPECT_FALSE(
        CallMethod("Vector3", "Equals", {CoreType(kCoreObject)}, &a, {Box("Vector3", &b)}).As<bool>());
    // The two disagree the other way round here: the operator finds a NaN unequal even to itself,
    // while Equals accepts NaN against NaN.
    Vector3Layout withNaN{kNaN, 0, 0};
    EXPECT_FALSE(Binary3<bool>("op_Equality", withNaN, withNaN));
    EXPECT_TRUE(Binary3<bool>("op_Inequality", withNaN, withNaN));
    EXPECT_TRUE(CallMethod("Vector3", "Equals", {CoreType(kCoreObject)}, &withNaN, {Box("Vector3", &withNaN)})
                    .As<bool>());
    // +0 and -0 are Equals although they hash apart.
    Vector3Layout zero{0, 0, 0}, negativeZero{-0.0f, 0, 0};
    EXPECT_TRUE(
        CallMethod("Vector3", "Equals", {CoreType(kCoreObject)}, &zero, {Box("Vector3", &negativeZero)})
            .As<bool>());
    // A Vector4 of the same floats is another type.
    Vector4Layout four{1, 2, 3, 0};
    EXPECT_FALSE(
        CallMethod("Vector3", "Equals", {CoreType(kCoreObject)}, &a, {Box("Vector4", &four)}).As<bool>());
}

TEST(Vectors, TextsFormatEachComponent) {
    Vector3Layout v{1, 2, 3};
    EXPECT_EQ(CallMethod("Vector3", "ToString", {}, &v, {}).Text(), "(1.0, 2.0, 3.0)");
    ManagedObject* format = ManagedStringFromUTF8("F3");
    EXPECT_EQ(CallMethod("Vector3", "ToString", {CoreType(kCoreString)}, &v, {format}).Text(),
              "(1.000, 2.000, 3.000)");
    // The halves round away from zero: 0.35 gives 0.4 although the float lies just below 0.35, and
    // -0.05 gives -0.1.
    Vector2Layout halves{0.35f, -0.05f};
    EXPECT_EQ(CallMethod("Vector2", "ToString", {}, &halves, {}).Text(), "(0.4, -0.1)");
    // 0.25 is exact in binary and still gives 0.3, not the even 0.2. Negative zero loses its sign,
    // and 1e7 is written out without an exponent.
    Vector4Layout four{0.25f, -0.0f, 1e7f, kNaN};
    EXPECT_EQ(CallMethod("Vector4", "ToString", {}, &four, {}).Text(), "(0.3, 0.0, 10000000.0, NaN)");
}

TEST(Vectors, NormalizationThresholdAndAngles) {
    struct Case {
        Vector3Layout value;
        Vector3Layout normalized;
    };
    // The length must exceed 0.00001: at exactly that value the result is still zero, while
    // 0.00002 gives a unit vector. (0, 3, 4) has length 5 and becomes (0, 0.6, 0.8).
    const Case cases[] = {
        {{1e-6f, 0, 0}, {0, 0, 0}},
        {{1e-5f, 0, 0}, {0, 0, 0}},
        {{0, 3, 4}, {0, 0.6f, 0.8f}},
        {{2e-5f, 0, 0}, {1, 0, 0}},
    };
    for (Case c : cases)
        ExpectVector(CallMethod("Vector3", "Normalize", {V3()}, nullptr, {&c.value}).As<Vector3Layout>(),
                     c.normalized, 1e-7f);
    // The length is NaN, which must not count as too short: y turns from 1 into NaN instead of 0.
    Vector3Layout withNaN{kNaN, 1, 0};
    EXPECT_TRUE(std::isnan(CallMethod("Vector3", "get_normalized", {}, &withNaN, {}).As<Vector3Layout>().y));
    // With a zero vector there is no angle to measure, and the result is fixed at 90 degrees.
    EXPECT_EQ(Binary3<float>("Angle", {0, 0, 0}, {0, 1, 0}), 90.0f);
    EXPECT_EQ(Binary3<float>("Angle", {1, 0, 0}, {-1, 0, 0}), 180.0f);
    EXPECT_NEAR(Binary3<float>("Angle", {1, 0, 0}, {1, 1, 0}), 45.0f, 1e-5f);
}

TEST(Vectors, LerpClampsAndMinMaxPreferTheFirstOnNaN) {
    Vector3Layout a{0, 0, 0}, b{2, 4, 6};
    // A negative or NaN factor is treated as 0 and gives the first vector; a factor of 2 further
    // down is cut to 1 and gives the second.
    for (float t : {-1.0f, kNaN})
        ExpectVector(CallMethod("Vector3", "Lerp", {V3(), V3(), CoreType(kCoreSingle)}, nullptr, {&a, &b, &t})
                         .As<Vector3Layout>(),
                     a);
    float beyond = 2.0f;
    ExpectVector(
        CallMethod("Vector3", "Lerp", {V3(), V3(), CoreType(kCoreSingle)}, nullptr, {&a, &b, &beyond})
            .As<Vector3Layout>(),
        b);
    // Comparisons with NaN are false and leave the first operand: x stays NaN although the other
    // side is 1, and y stays 5 although the other side is NaN. Only z is an ordinary comparison.
    const Vector3Layout min = Binary3<Vector3Layout>("Min", {kNaN, 5, 1}, {1, kNaN, 2});
    EXPECT_TRUE(std::isnan(min.x));
    EXPECT_EQ(min.y, 5.0f);
    EXPECT_EQ(min.z, 1.0f);
    const Vector3Layout max = Binary3<Vector3Layout>("Max", {kNaN, 5, 1}, {1, kNaN, 2});
    EXPECT_TRUE(std::isnan(max.x));
    EXPECT_EQ(max.y, 5.0f);
    EXPECT_EQ(max.z, 2.0f);
}

TEST(Vectors, ProductsMatchAReferenceLibrary) {
    // The normal is deliberately not of unit length (its squared length is 0.94), so a Reflect
    // that normalised it would differ. The dot product is -1.6, which gives about (1.96, 0.88,
    // -0.14).
    const Vector3Layout direction{1, -2, 0.5f}, normal{0.3f, 0.9f, -0.2f};
    const glm::vec3 reflected = glm::reflect(glm::vec3(1, -2, 0.5f), glm::vec3(0.3f, 0.9f, -0.2f));
    ExpectVector(Binary3<Vector3Layout>("Reflect", direction, normal),
                 {reflected.x, reflected.y, reflected.z}, 1e-6f);
    const glm::vec3 cross = glm::cross(glm::vec3(1, -2, 0.5f), glm::vec3(0.3f, 0.9f, -0.2f));
    ExpectVector(Binary3<Vector3Layout>("Cross", direction, normal), {cross.x, cross.y, cross.z});
    EXPECT_EQ(Binary3<float>("Dot", direction, normal),
              glm::dot(glm::vec3(1, -2, 0.5f), glm::vec3(0.3f, 0.9f, -0.2f)));
}

TEST(Vectors, IndexersRefuseOtherIndices) {
    Vector3Layout v{1, 2, 3};
    int32_t last = 2;
    EXPECT_EQ(CallMethod("Vector3", "get_Item", {CoreType(kCoreInt32)}, &v, {&last}).As<float>(), 3.0f);
    struct Case {
        const char* className;
        int32_t index;
        const char* message;
    };
    const Case cases[] = {
        {"Vector2", -1, "Invalid Vector2 index!"},
        {"Vector3", 3, "Invalid Vector3 index!"},
        {"Vector4", 4, "Invalid Vector4 index!"},
    };
    for (Case c : cases) {
        // One four-float buffer serves all three classes; the shorter ones use its leading floats.
        Vector4Layout value{1, 2, 3, 4};
        float stored = 9.0f;
        const ScriptResult read =
            CallMethod(c.className, "get_Item", {CoreType(kCoreInt32)}, &value, {&c.index});
        EXPECT_EQ(read.ExceptionClass(), "IndexOutOfRangeException");
        EXPECT_EQ(read.ExceptionMessage(), c.message);
        const ScriptResult write =
            CallMethod(c.className, "set_Item", {CoreType(kCoreInt32), CoreType(kCoreSingle)}, &value,
                       {&c.index, &stored});
        EXPECT_EQ(write.ExceptionMessage(), c.message);
        // 1 + 2 + 3 + 4 is 10, and putting 9 in place of any of the four would change the sum.
        EXPECT_EQ(value.x + value.y + value.z + value.w, 10.0f) << "nothing stored";
    }
}

TEST(Vectors, ConversionsBetweenSizes) {
    Vector3Layout three{1, 2, 3};
    const Vector2Layout two =
        CallMethod("Vector2", "op_Implicit", {V3()}, nullptr, {&three}).As<Vector2Layout>();
    EXPECT_EQ(two.x + two.y, 3.0f);
    Vector2Layout copy = two;
    // Going from two components to four fills z and w with zero.
    const Vector4Layout four =
        CallMethod("Vector4", "op_Implicit", {V2()}, nullptr, {&copy}).As<Vector4Layout>();
    EXPECT_EQ(four.y, 2.0f);
    EXPECT_EQ(four.z, 0.0f);
    EXPECT_EQ(four.w, 0.0f);
    Vector4Layout fourCopy = four;
    const Vector2Layout back =
        CallMethod("Vector4", "op_Implicit", {V4()}, nullptr, {&fourCopy}).As<Vector2Layout>();
    EXPECT_EQ(back.x, 1.0f);
}

TEST(Vectors, SlerpCrossesToTheEngine) {
    auto slerp = [](Vector3Layout from, Vector3Layout to, float t) {
        return CallMethod("Vector3", "Slerp", {V3(), V3(), CoreType(kCoreSingle)}, nullptr, {&from, &to, &t})
            .As<Vector3Layout>();
    };
    // Sine and cosine of 45 degrees, the point halfway along the arc from x to z; a straight blend
    // would give 0.5 for both.
    const float half = std::sqrt(0.5f);
    ExpectVector(slerp({1, 0, 0}, {0, 0, 1}, 0.5f), {half, 0, half}, 1e-6f);
    // Parallel vectors span no arc, so only the length changes, from 1 to 1.5 times the first. A
    // zero vector has no direction either, and the next case comes out as the plain midpoint.
    ExpectVector(slerp({1, 2, 3}, {2, 4, 6}, 0.5f), {1.5f, 3, 4.5f}, 1e-6f);
    ExpectVector(slerp({0, 0, 0}, {2, 4, 6}, 0.5f), {1, 2, 3}, 1e-6f);
    // Factors outside 0 to 1 are clamped: 1.5 gives the end vector with its length of 2, and -1
    // gives the start.
    ExpectVector(slerp({1, 0, 0}, {0, 2, 0}, 1.5f), {0, 2, 0}, 1e-6f);
    ExpectVector(slerp({1, 0, 0}, {0, 2, 0}, -1.0f), {1, 0, 0}, 1e-6f);
}

} // namespace
} // namespace VectorClassesTests
} // namespace Orvex
