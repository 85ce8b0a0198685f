// Scripts' quaternions and matrices through the real engine assembly: Euler angles, look rotations
// and the other engine-side calls, element access and its errors, texts, and products compared
// with a reference library.
#include "OrvexEngine/Interop/EngineValueLayouts.h"
#include "Platform/ManagedRuntime/ManagedHeap.h"
#include "Platform/ManagedRuntime/ManagedString.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"
#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/ScriptBindings/Tests/MathScripting.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace Orvex {
namespace QuaternionClassesTests {
namespace {

// Calls static and instance members of the engine's Quaternion and Matrix4x4 by name and compares
// the answers with hand-worked values or with GLM. The small helpers name the managed types that
// pick an overload, wrap frequent calls and compare results float by float. Arguments travel as
// addresses of local values, and instance members take the address of the value itself as their
// target, so setters change the caller's variable. Log text is caught in one global list, which a
// test clears and hooks up just around the call it watches.
const ManagedType* Q() {
    return EngineType("Quaternion");
}
const ManagedType* M() {
    return EngineType("Matrix4x4");
}
const ManagedType* Single() {
    return CoreType(kCoreSingle);
}

// Compares component by component, so q and -q count as different although they are the same
// rotation; expected values must carry the right sign. A tolerance of 0 demands equal values.
void ExpectQuaternion(const QuaternionLayout& actual, const QuaternionLayout& expected, float tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
    EXPECT_NEAR(actual.w, expected.w, tolerance);
}

// Both sides store columns one after the other, so element i sits at row i % 4, column i / 4.
// Index 12, for instance, is row 0 of column 3, the x translation.
void ExpectMatrix(const Matrix4x4Layout& actual, const glm::mat4& expected, float tolerance) {
    const float* reference = &expected[0][0];
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(actual.m[i], reference[i], tolerance) << "element " << i;
}

// The target is null because Euler is static. The angles are in degrees.
QuaternionLayout Euler(float x, float y, float z) {
    return CallMethod("Quaternion", "Euler", {Single(), Single(), Single()}, nullptr, {&x, &y, &z})
        .As<QuaternionLayout>();
}

// Taking q by value gives the call a copy of its own to use as the target, and lets callers pass
// temporaries.
Vector3Layout EulerAngles(QuaternionLayout q) {
    return CallMethod("Quaternion", "get_eulerAngles", {}, &q, {}).As<Vector3Layout>();
}

// The type list holds one vector, which selects the overload without an up direction.
QuaternionLayout LookRotation(Vector3Layout forward) {
    return CallMethod("Quaternion", "LookRotation", {V3()}, nullptr, {&forward}).As<QuaternionLayout>();
}

// The log hook is a plain function pointer and can't capture anything, so messages go to this
// global. It keeps old entries until a test clears it.
std::vector<std::string> g_Logged;

void RecordLog(const char* message, const char*, LogType) {
    g_Logged.emplace_back(message);
}

TEST(Quaternions, EulerAnglesComeBackInZeroTo360) {
    struct Case {
        Vector3Layout angles;
        Vector3Layout expected;
    };
    // Negative angles come back with a full turn added: -90 becomes 270 and -30 becomes 330.
    const Case cases[] = {
        {{90, 0, 0}, {90, 0, 0}},     {{-90, 0, 0}, {270, 0, 0}}, {{0, -30, 0}, {0, 330, 0}},
        {{10, 20, 30}, {10, 20, 30}}, {{0, 0, 0}, {0, 0, 0}},
    };
    for (const Case& c : cases)
        ExpectVector(EulerAngles(Euler(c.angles.x, c.angles.y, c.angles.z)), c.expected, 2e-4f);
    // The all-zero quaternion is no rotation, yet it must give exact zeros and not NaN.
    ExpectVector(EulerAngles({0, 0, 0, 0}), {0, 0, 0}, 0.0f);
    // Rotates about z, then x, then y.
    const glm::quat reference = glm::angleAxis(glm::radians(20.0f), glm::vec3(0, 1, 0)) *
                                glm::angleAxis(glm::radians(10.0f), glm::vec3(1, 0, 0)) *
                                glm::angleAxis(glm::radians(30.0f), glm::vec3(0, 0, 1));
    // GLM's rightmost factor acts first, so the reference turns 30 degrees about z, then 10 about
    // x, then 20 about y. Another order would give other components.
    ExpectQuaternion(Euler(10, 20, 30), {reference.x, reference.y, reference.z, reference.w}, 1e-6f);
}

TEST(Quaternions, SetEulerAnglesAndAngleAxis) {
    QuaternionLayout q{0, 0, 0, 1};
    Vector3Layout angles{0, 90, 0};
    // The setter writes through the target address. A 90 degree turn about y is (0, sin 45, 0, cos
    // 45), and both of those are sqrt(0.5), about 0.7071.
    CallMethod("Quaternion", "set_eulerAngles", {V3()}, &q, {&angles});
    const float half = std::sqrt(0.5f);
    ExpectQuaternion(q, {0, half, 0, half}, 1e-6f);
    // Starts at a value the call can't produce here, so an output that was left unwritten shows
    // up.
    float angle = -1;
    Vector3Layout axis{};
    CallMethod("Quaternion", "ToAngleAxis", {Single(), V3()}, &q, {&angle, &axis});
    EXPECT_NEAR(angle, 90.0f, 1e-4f);
    ExpectVector(axis, {0, 1, 0}, 1e-6f);
    // The outputs still hold 90 and (0, 1, 0) from the call before. The zero quaternion must
    // overwrite them with angle 0 and the x axis.
    QuaternionLayout zero{0, 0, 0, 0};
    CallMethod("Quaternion", "ToAngleAxis", {Single(), V3()}, &zero, {&angle, &axis});
    EXPECT_EQ(angle, 0.0f);
    ExpectVector(axis, {1, 0, 0}, 0.0f);
}

TEST(Quaternions, LookRotationCoversParallelAndZeroForward) {
    // Looking backwards is a half turn about y: sin 90 = 1 goes to y and cos 90 = 0 to w.
    ExpectQuaternion(LookRotation({0, 0, -1}), {0, 1, 0, 0}, 1e-6f);
    // This forward is parallel to the y axis, so a cross product of the two would be zero. The
    // answer is still defined: -90 degrees about x, which carries +z to +y.
    ExpectQuaternion(LookRotation({0, 1, 0}), {-std::sqrt(0.5f), 0, 0, std::sqrt(0.5f)}, 1e-6f);
    const QuaternionLayout sideways = LookRotation({1, 0, 0});
    ExpectQuaternion(sideways, {0, std::sqrt(0.5f), 0, std::sqrt(0.5f)}, 1e-6f);
    g_Logged.clear();
    SetLogEntryHook(&RecordLog);
    // A zero direction gives the identity exactly and logs one message; it raises nothing. The
    // hook is set only around this call, so the count below covers it alone.
    ExpectQuaternion(LookRotation({0, 0, 0}), {0, 0, 0, 1}, 0.0f);
    SetLogEntryHook(nullptr);
    // Stops the test here if nothing was logged, since reading entry 0 of an empty list would be
    // undefined.
    ASSERT_EQ(g_Logged.size(), 1u);
    EXPECT_EQ(g_Logged[0], "Look rotation viewing vector is zero");
}

TEST(Quaternions, InverseIsTheConjugateAndInequalityTellsSignsApart) {
    // Not a unit quaternion: its squared length is 1 + 4 + 9 + 16 = 30. A true inverse would
    // divide by 30, but Inverse only negates x, y and z.
    QuaternionLayout q{1, 2, 3, 4};
    ExpectQuaternion(CallMethod("Quaternion", "Inverse", {Q()}, nullptr, {&q}).As<QuaternionLayout>(),
                     {-1, -2, -3, 4}, 0.0f);
    QuaternionLayout unit = Euler(10, 20, 30);
    QuaternionLayout negated{-unit.x, -unit.y, -unit.z, -unit.w};
    // Both stand for the same rotation, but their dot product is -1 rather than 1, so the operator
    // calls them different.
    EXPECT_TRUE(CallMethod("Quaternion", "op_Inequality", {Q(), Q()}, nullptr, {&unit, &negated}).As<bool>());
    EXPECT_FALSE(CallMethod("Quaternion", "op_Inequality", {Q(), Q()}, nullptr, {&unit, &unit}).As<bool>());
    // NaN compares false with everything, so a quaternion holding one is unequal even to itself.
    QuaternionLayout withNaN{kNaN, 0, 0, 1};
    EXPECT_TRUE(
        CallMethod("Quaternion", "op_Inequality", {Q(), Q()}, nullptr, {&withNaN, &withNaN}).As<bool>());
    EXPECT_EQ(CallMethod("Quaternion", "ToString", {}, &q, {}).Text(), "(1.0, 2.0, 3.0, 4.0)");
}

TEST(Quaternions, ProductsAndRotationMatchAReferenceLibrary) {
    QuaternionLayout a = Euler(10, 20, 30), b = Euler(-40, 5, 60);
    // GLM's constructor takes w first, while the engine layout lists x, y, z, w.
    const glm::quat ga(a.w, a.x, a.y, a.z), gb(b.w, b.x, b.y, b.z);
    const glm::quat product = ga * gb;
    ExpectQuaternion(
        CallMethod("Quaternion", "op_Multiply", {Q(), Q()}, nullptr, {&a, &b}).As<QuaternionLayout>(),
        {product.x, product.y, product.z, product.w}, 1e-6f);
    Vector3Layout point{1, -2, 3};
    const glm::vec3 rotated = ga * glm::vec3(1, -2, 3);
    ExpectVector(
        CallMethod("Quaternion", "op_Multiply", {Q(), V3()}, nullptr, {&a, &point}).As<Vector3Layout>(),
        {rotated.x, rotated.y, rotated.z}, 1e-5f);
}

TEST(Quaternions, SlerpClampsAndTakesTheShorterArc) {
    QuaternionLayout a = Euler(0, 0, 0), b = Euler(0, 90, 0);
    // The parameters are copies, so their addresses can be handed to the call even when the caller
    // passes temporaries.
    auto slerp = [&](QuaternionLayout from, QuaternionLayout to, float t) {
        return CallMethod("Quaternion", "Slerp", {Q(), Q(), Single()}, nullptr, {&from, &to, &t})
            .As<QuaternionLayout>();
    };
    // A t of 2 is clamped to 1, so the two results must be exactly equal.
    ExpectQuaternion(slerp(a, b, 2.0f), slerp(a, b, 1.0f), 0.0f);
    ExpectQuaternion(slerp(a, b, 0.5f), Euler(0, 45, 0), 1e-6f);
    // Same rotation as b, but its dot product with a is -cos 45, about -0.707. Without a sign flip
    // the halfway point would lie on the long way round, not at 45 degrees.
    QuaternionLayout negated{-b.x, -b.y, -b.z, -b.w};
    ExpectQuaternion(slerp(a, negated, 0.5f), Euler(0, 45, 0), 1e-6f);
}

// The field of view is vertical and in degrees; the caller below compares it with GLM fed in
// radians.
Matrix4x4Layout Perspective(float fov, float aspect, float zNear, float zFar) {
    return CallMethod("Matrix4x4", "Perspective", {Single(), Single(), Single(), Single()}, nullptr,
                      {&fov, &aspect, &zNear, &zFar})
        .As<Matrix4x4Layout>();
}

Matrix4x4Layout Identity() {
    return CallMethod("Matrix4x4", "get_identity", {}, nullptr, {}).As<Matrix4x4Layout>();
}

TEST(Matrices, ProjectionsMatchTheirFormulas) {
    const Matrix4x4Layout p = Perspective(60, 1.5f, 0.3f, 1000);
    // 1 / tan(30) = 1.7320508, and dividing by the aspect of 1.5 gives 1.1547005 for element 0.
    // Depth uses near 0.3 and far 1000: -1000.3 / 999.7 = -1.0006001 and -600 / 999.7 = -0.60018.
    EXPECT_NEAR(p.m[5], 1.7320508f, 1e-6f);
    EXPECT_NEAR(p.m[0], 1.1547005f, 1e-6f);
    EXPECT_NEAR(p.m[10], -1.0006001f, 1e-6f);
    EXPECT_NEAR(p.m[14], -0.60018f, 1e-5f);
    // The -1 copies -z into w for the perspective divide, and the 0 in element 15 keeps any
    // constant out of it.
    EXPECT_EQ(p.m[11], -1.0f);
    EXPECT_EQ(p.m[15], 0.0f);
    ExpectMatrix(p, glm::perspective(glm::radians(60.0f), 1.5f, 0.3f, 1000.0f), 1e-6f);
    // The box is off centre, so the translation terms count too: for x it is -(6 - 2) / (6 + 2) =
    // -0.5.
    float l = -2, r = 6, b = -1, t = 3, n = 0.5f, f = 50;
    const Matrix4x4Layout ortho =
        CallMethod("Matrix4x4", "Ortho", {Single(), Single(), Single(), Single(), Single(), Single()},
                   nullptr, {&l, &r, &b, &t, &n, &f})
            .As<Matrix4x4Layout>();
    ExpectMatrix(ortho, glm::ortho(l, r, b, t, n, f), 1e-6f);
}

TEST(Matrices, TrsInverseAndProductsMatchAReferenceLibrary) {
    Vector3Layout position{1, 2, 3}, scale{2, 0.5f, 1.5f};
    QuaternionLayout rotation = Euler(30, -45, 10);
    const Matrix4x4Layout trs =
        CallMethod("Matrix4x4", "TRS", {V3(), Q(), V3()}, nullptr, {&position, &rotation, &scale})
            .As<Matrix4x4Layout>();
    // GLM's translate and scale multiply on the right, so this is translation * rotation * scale
    // and the scale acts on a point first.
    const glm::mat4 reference =
        glm::scale(glm::translate(glm::mat4(1.0f), glm::vec3(1, 2, 3)) *
                       glm::mat4_cast(glm::quat(rotation.w, rotation.x, rotation.y, rotation.z)),
                   glm::vec3(2, 0.5f, 1.5f));
    ExpectMatrix(trs, reference, 1e-6f);
    // Calls need a writable address for their target, and trs is const.
    Matrix4x4Layout copy = trs;
    ExpectMatrix(CallMethod("Matrix4x4", "get_inverse", {}, &copy, {}).As<Matrix4x4Layout>(),
                 glm::inverse(reference), 1e-5f);
    Matrix4x4Layout other = Perspective(60, 1.5f, 0.3f, 1000);
    ExpectMatrix(
        CallMethod("Matrix4x4", "op_Multiply", {M(), M()}, nullptr, {&copy, &other}).As<Matrix4x4Layout>(),
        reference * glm::perspective(glm::radians(60.0f), 1.5f, 0.3f, 1000.0f), 1e-4f);
    Vector3Layout point{0.5f, -1, 2};
    const Vector3Layout projective =
        CallMethod("Matrix4x4", "MultiplyPoint", {V3()}, &copy, {&point}).As<Vector3Layout>();
    const Vector3Layout affine =
        CallMethod("Matrix4x4", "MultiplyPoint3x4", {V3()}, &copy, {&point}).As<Vector3Layout>();
    const glm::vec4 expected = reference * glm::vec4(0.5f, -1, 2, 1);
    ExpectVector(projective, {expected.x, expected.y, expected.z}, 1e-5f);
    // The last row of a translation, rotation and scale matrix is (0, 0, 0, 1), so w stays 1 and
    // both ways of transforming a point must agree.
    ExpectVector(affine, projective, 1e-6f);
}

TEST(Matrices, SingularInverseIsZero) {
    Matrix4x4Layout singular{};
    // One non-zero element leaves the determinant at 0, so there is no inverse.
    singular.m[0] = 1;
    // Starts as the identity, so the zeros checked below must have been written by the failed
    // call.
    Matrix4x4Layout dest = Identity();
    EXPECT_FALSE(CallMethod("Matrix4x4", "Invert", {M(), M()}, nullptr, {&singular, &dest}).As<bool>());
    for (float element : dest.m)
        EXPECT_EQ(element, 0.0f);
    const Matrix4x4Layout inverse =
        CallMethod("Matrix4x4", "Inverse", {M()}, nullptr, {&singular}).As<Matrix4x4Layout>();
    for (float element : inverse.m)
        EXPECT_EQ(element, 0.0f);
}

TEST(Matrices, IdentityTestAndText) {
    Matrix4x4Layout identity = Identity();
    EXPECT_TRUE(CallMethod("Matrix4x4", "get_isIdentity", {}, &identity, {}).As<bool>());
    // Without a format the text has five decimals, tabs between columns and a newline after each
    // row, the last one included.
    EXPECT_EQ(CallMethod("Matrix4x4", "ToString", {}, &identity, {}).Text(),
              "1.00000\t0.00000\t0.00000\t0.00000\n0.00000\t1.00000\t0.00000\t0.00000\n"
              "0.00000\t0.00000\t1.00000\t0.00000\n0.00000\t0.00000\t0.00000\t1.00000\n");
    // Even this small change stops it being the identity. The F1 text below still shows 0.0 for
    // it.
    identity.m[12] = 0.00001f;
    EXPECT_FALSE(CallMethod("Matrix4x4", "get_isIdentity", {}, &identity, {}).As<bool>());
    // Row by row: m03 is the fourth number of the first line.
    ManagedObject* format = ManagedStringFromUTF8("F1");
    EXPECT_EQ(CallMethod("Matrix4x4", "ToString", {CoreType(kCoreString)}, &identity, {format}).Text(),
              "1.0\t0.0\t0.0\t0.0\n0.0\t1.0\t0.0\t0.0\n0.0\t0.0\t1.0\t0.0\n0.0\t0.0\t0.0\t1.0\n");
    Matrix4x4Layout translated = Identity();
    translated.m[12] = 7;
    EXPECT_EQ(CallMethod("Matrix4x4", "ToString", {CoreType(kCoreString)}, &translated, {format}).Text(),
              "1.0\t0.0\t0.0\t7.0\n0.0\t1.0\t0.0\t0.0\n0.0\t0.0\t1.0\t0.0\n0.0\t0.0\t0.0\t1.0\n");
}

TEST(Matrices, RowAccessChecksElementByElement) {
    Matrix4x4Layout m = Identity();
    Vector4Layout v{5, 6, 7, 8};
    // Row 4 touches elements 4, 8, 12 and then 16. The first three exist, so the error comes only
    // at the fourth write and the earlier ones stay.
    int32_t four = 4;
    const ScriptResult write =
        CallMethod("Matrix4x4", "SetRow", {CoreType(kCoreInt32), EngineType("Vector4")}, &m, {&four, &v});
    EXPECT_EQ(write.ExceptionClass(), "IndexOutOfRangeException");
    EXPECT_EQ(write.ExceptionMessage(), "Invalid matrix index!");
    // m01, m02 and m03 were written before the fourth element failed.
    EXPECT_EQ(m.m[4], 5.0f);
    EXPECT_EQ(m.m[8], 6.0f);
    EXPECT_EQ(m.m[12], 7.0f);
    EXPECT_EQ(CallMethod("Matrix4x4", "GetColumn", {CoreType(kCoreInt32)}, &m, {&four}).ExceptionMessage(),
              "Invalid matrix index!");
    // Row 1, column 3 is element 1 + 3 * 4 = 13.
    int32_t row = 1, column = 3;
    EXPECT_EQ(
        CallMethod("Matrix4x4", "get_Item", {CoreType(kCoreInt32), CoreType(kCoreInt32)}, &m, {&row, &column})
            .As<float>(),
        m.m[13]);
}

TEST(Matrices, EqualityAndHashFollowTheColumns) {
    Matrix4x4Layout a = Identity(), b = Identity();
    // Changes the fourth component of column 0 by a millionth: the == operator lets that pass,
    // while Equals does not.
    b.m[3] = 1e-6f;
    EXPECT_TRUE(CallMethod("Matrix4x4", "op_Equality", {M(), M()}, nullptr, {&a, &b}).As<bool>());
    // Equals takes an object, so the matrix value is boxed first.
    ManagedObject* boxed = ManagedHeap::Box(EngineClass("Matrix4x4"), &b);
    EXPECT_FALSE(CallMethod("Matrix4x4", "Equals", {CoreType(kCoreObject)}, &a, {boxed}).As<bool>());
    // Columns hash as Vector4s: (1,0,0,0) gives 0x3F800000, (0,1,0,0) 0xFE000000, (0,0,1,0) 0x0FE00000,
    // (0,0,0,1) 0x1FC00000; combined h0 ^ (h1 << 2) ^ (h2 >> 2) ^ (h3 >> 1).
    const uint32_t expected = 0x3F800000u ^ (0xFE000000u << 2) ^ (0x0FE00000u >> 2) ^ (0x1FC00000u >> 1);
    EXPECT_EQ(CallMethod("Matrix4x4", "GetHashCode", {}, &a, {}).As<int32_t>(),
              static_cast<int32_t>(expected));
}

} // namespace
} // namespace QuaternionClassesTests
} // namespace Orvex
