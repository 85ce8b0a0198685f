// Scripts move, turn, parent and search transforms through OrvexEngine.Transform: each member
// crosses the real internal-call frame of the engine assembly to engine transforms in a scene.
#include "Runtime/ScriptBindings/TransformBindings.h"

#include "OrvexEngine/EngineAssembly.h"
#include "Platform/ManagedRuntime/ManagedClass.h"
#include "Platform/ManagedRuntime/ManagedCoreLibrary.h"
#include "Platform/ManagedRuntime/ManagedDomain.h"
#include "Platform/ManagedRuntime/ManagedImage.h"
#include "Platform/ManagedRuntime/ManagedMethod.h"
#include "Platform/ManagedRuntime/ManagedRuntime.h"
#include "Platform/ManagedRuntime/ManagedString.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"
#include "Runtime/Core/Math/Quaternion.h"
#include "Runtime/Managed/ScriptAssemblyManager.h"
#include "Runtime/Managed/ScriptingObjectBinding.h"
#include "Runtime/ObjectModel/ComponentRequirement.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/Managers/ManagerContext.h"
#include "Runtime/ObjectModel/ObjectDestruction.h"
#include "Runtime/ObjectModel/Transform.h"
#include "Runtime/ScriptBindings/Tests/EngineSceneEnvironment.h"
#include "Runtime/ScriptBindings/Tests/ScriptResult.h"
#include "Runtime/Testing/FileEnvironments.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <vector>

namespace Orvex {
namespace TransformBindingsTests {
namespace {

// Invokes Transform members through the managed runtime and compares the outcome with values
// worked out by hand. The fixture loads the engine assembly, keeps the class and type handles that
// pick overloads, and records the objects it makes by instance ID. A test builds a small hierarchy
// with Make or MakePlaced, calls a member through Call, CallOverload or CallOn, and reads the
// effect back through a getter or straight from the engine transform. Reading the engine side
// directly keeps a setter's check independent of the matching getter. The scene environment is
// registered during static initialisation, before the tests run.
testing::Environment* const g_Environment =
    FileEnvironments::Add(new EngineSceneEnvironment, {"TransformBindingsTests.cpp"});

constexpr float kTolerance = 1e-5f;
// Passed by address as the Space argument, so the width must stay that of the int32_t the managed
// call reads.
constexpr int32_t kWorld = 0;
constexpr int32_t kSelf = 1;

// The label is printed on failure, since one test often compares several vectors with the same
// helper.
void ExpectNear(const Vector3Layout& actual, const Vector3f& expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, kTolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, kTolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, kTolerance) << what;
}

// Stricter than ==: +0 and -0 differ, and a NaN matches a NaN with the same bits. Used where a
// tolerance would hide a change in the last bit or where nothing may have been written at all.
bool SameBits(const Quaternionf& a, const Quaternionf& b) {
    return std::bit_cast<uint32_t>(a.x) == std::bit_cast<uint32_t>(b.x) &&
           std::bit_cast<uint32_t>(a.y) == std::bit_cast<uint32_t>(b.y) &&
           std::bit_cast<uint32_t>(a.z) == std::bit_cast<uint32_t>(b.z) &&
           std::bit_cast<uint32_t>(a.w) == std::bit_cast<uint32_t>(b.w);
}

// Each component divided by the length, as rotations are stored.
Quaternionf DividedByLength(const Quaternionf& q) {
    // Divides each component instead of multiplying by a reciprocal, because the two round
    // differently and the result is compared bit for bit. The input must not have zero length.
    const float length = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
    return {q.x / length, q.y / length, q.z / length, q.w / length};
}

// About one axis, by the half-angle formula.
Quaternionf AboutAxis(const Vector3f& axis, float degrees) {
    // Degrees * pi / 360 is half the angle in radians: 90 degrees gives about 0.785, so sine and
    // cosine are both about 0.7071. The axis must have unit length, or the quaternion does not.
    const float half = degrees * 3.14159265f / 360.0f;
    return {axis.x * std::sin(half), axis.y * std::sin(half), axis.z * std::sin(half), std::cos(half)};
}

// Repeated calls for a living object are expected to give the same wrapper; the tests for parents,
// children and Find compare wrapper pointers and depend on that.
ManagedObject* WrapperOf(Object* object) {
    return reinterpret_cast<ManagedObject*>(GetOrCreateScriptingObject(object));
}

// Game objects with a transform each, made in the scene and destroyed with the test; scripts reach
// their transforms by the wrappers.
class TransformBindingsTest : public testing::Test {
protected:
    // The assembly names are set and the manager is placed in its context slot before OnLoaded
    // runs. The class lookups follow, once the assembly has been loaded.
    TransformBindingsTest() : m_Manager(kMemManager, kCreateObjectDefault) {
        ScriptAssemblyManager::AssemblyNameList names;
        names.emplace_back("OrvexEngine.dll");
        m_Manager.SetAssemblyNames(names);
        SetManagerInContext(kScriptingManagerSlot, &m_Manager);
        m_Manager.OnLoaded(0);
        ManagedImage* image = ManagedRuntime::GetDomain()->OpenAssembly("OrvexEngine.dll");
        m_TransformClass = image->FindClass("OrvexEngine", "Transform");
        // Kept as type pointers because CallOverload recognises a parameter type by pointer
        // identity.
        m_Vector3 = image->FindClass("OrvexEngine", "Vector3")->GetType();
        m_Space = image->FindClass("OrvexEngine", "Space")->GetType();
    }
    // IDs are resolved afresh for each object, so one that a test destroyed itself, or that went
    // with its parent earlier in this loop, resolves to null and is skipped.
    ~TransformBindingsTest() override {
        // Children go with their parents.
        for (int32_t id : m_GameObjectIDs)
            if (Object* gameObject = ResolvePPtr(id))
                DestroyObjectHighLevel(gameObject, true);
        // The slot must be emptied here: m_Manager is a member and is destroyed right after this
        // body, which would leave the context pointing at a dead manager.
        SetManagerInContext(kScriptingManagerSlot, nullptr);
    }

    Transform& Make(const char* name, Transform* parent = nullptr) {
        // The component list ends at the null entry, which has to stay last.
        const char* const components[] = {"Transform", nullptr};
        GameObject* gameObject = CreateGameObjectWithComponents(name, components);
        // The ID is recorded at once, before parenting, so that cleanup covers the object whatever
        // the test does next. The returned reference is valid only until the object is destroyed.
        m_GameObjectIDs.push_back(gameObject->GetInstanceID());
        Transform& transform = *gameObject->GetTransformComponent();
        if (parent != nullptr)
            transform.SetParent(parent, 0x2);
        return transform;
    }
    // Placed and turned by the engine, as the scene had it before the script ran.
    Transform& MakePlaced(const char* name, const Vector3f& position, const Quaternionf& rotation,
                          const Vector3f& scale, Transform* parent = nullptr) {
        // Parenting comes first, so the position, rotation and scale set next are local to the
        // parent and are not altered by the attachment.
        Transform& transform = Make(name, parent);
        transform.SetLocalTRS(position, rotation, scale);
        return transform;
    }

    // The member of OrvexEngine.Transform with that name whose parameter count matches, called as a
    // script calls it.
    ScriptResult Call(Transform& transform, const char* name, std::initializer_list<void*> arguments) const {
        return CallOn(WrapperOf(&transform), name, arguments);
    }
    // The member is looked up on the target's own class, not on Transform, which lets the same
    // helper drive the enumerator object. The target must not be null, as its class is read from
    // it.
    ScriptResult CallOn(ManagedObject* target, const char* name,
                        std::initializer_list<void*> arguments) const {
        return CallMember(*target->m_Class, target, name, arguments);
    }
    // The overload whose parameters are exactly these types.
    ScriptResult CallOverload(Transform& transform, const char* name,
                              std::initializer_list<const ManagedType*> types,
                              std::initializer_list<void*> arguments) const {
        // Needed where name and parameter count do not settle the overload: LookAt, for instance,
        // takes one argument that may be a Transform or a Vector3.
        const ManagedMethod* found = nullptr;
        for (const ManagedMethod* method : m_TransformClass->GetMethods()) {
            if (std::string(method->GetName()) != name || method->GetParamCount() != int32_t(types.size()))
                continue;
            int32_t index = 0;
            bool matches = true;
            // After the first mismatch the && skips the comparison and the increment of index;
            // that does no harm, because matches can no longer become true.
            for (const ManagedType* type : types)
                matches = matches && method->GetParamType(index++) == type;
            if (matches)
                found = method;
        }
        // A missing overload records a failure without leaving the function, so the invocation
        // below is guarded and the caller gets a result with no value and no exception set.
        EXPECT_NE(found, nullptr) << name;
        ScriptResult result;
        // The elements of an initializer list are const, while Invoke is given a plain array of
        // pointers, hence the copy.
        std::vector<void*> pointers(arguments);
        if (found != nullptr)
            result.value = found->Invoke(WrapperOf(&transform), pointers.data(), &result.exception);
        return result;
    }
    // Only for getters that return a Vector3, since the returned value is read with that layout.
    Vector3Layout Vector(Transform& transform, const char* property) const {
        return Call(transform, property, {}).As<Vector3Layout>();
    }

    ScriptAssemblyManager m_Manager;
    ManagedClass* m_TransformClass = nullptr;
    const ManagedType* m_Vector3 = nullptr;
    const ManagedType* m_Space = nullptr;
    // IDs and not pointers, because a test may destroy an object before the fixture does.
    std::vector<int32_t> m_GameObjectIDs;
};

// A parent at (1, 2, 3), turned 90 degrees about y and scaled 2, holds a child at (1, 0, 0): the
// child's world position is (1, 2, 3) + 2 * (0, 0, -1).
TEST_F(TransformBindingsTest, WorldAndLocalPositionsFollowTheParentChain) {
    Transform& parent = MakePlaced("Parent", {1, 2, 3}, AboutAxis({0, 1, 0}, 90), {2, 2, 2});
    Transform& child = MakePlaced("Child", {1, 0, 0}, Quaternionf(), {1, 1, 1}, &parent);
    ExpectNear(Vector(child, "get_position"), {1, 2, 1}, "position");
    ExpectNear(Vector(child, "get_localPosition"), {1, 0, 0}, "localPosition");
    // The parent's scale of 2 times the child's own 1.
    ExpectNear(Vector(child, "get_lossyScale"), {2, 2, 2}, "lossyScale");

    // A world position: relative to the parent's origin it is (1, 2, 7) - (1, 2, 3) = (0, 0, 4).
    Vector3Layout world{1, 2, 7};
    ASSERT_EQ(Call(child, "set_position", {&world}).exception, nullptr);
    // (0, 0, 4) in the parent's frame is 2 * (-2, 0, 0).
    EXPECT_NEAR(child.GetLocalPosition().x, -2.0f, kTolerance);
    EXPECT_NEAR(child.GetLocalPosition().z, 0.0f, kTolerance);

    Vector3Layout local{0, 5, 0};
    Call(child, "set_localPosition", {&local});
    // Compared exactly, since a local position is stored as given and passes through no parent
    // arithmetic.
    EXPECT_EQ(child.GetLocalPosition(), Vector3f(0, 5, 0));
    Vector3Layout scale{1, 3, 1};
    Call(child, "set_localScale", {&scale});
    ExpectNear(Vector(child, "get_localScale"), {1, 3, 1}, "localScale");
    // The new local scale (1, 3, 1) times the parent's 2 on each axis. The turn about y does not
    // mix axes here because the parent's scale is uniform.
    ExpectNear(Vector(child, "get_lossyScale"), {2, 6, 2}, "lossyScale after scaling");
}

TEST_F(TransformBindingsTest, PointsAndDirectionsConvertBetweenSpaces) {
    Transform& root = MakePlaced("Root", {1, 2, 3}, AboutAxis({0, 1, 0}, 90), {2, 2, 2});
    // These three values are one point and one direction seen from both sides: local (1, 0, 0)
    // maps to the world point (1, 2, 1), and as a direction to (0, 0, -1).
    Vector3Layout localPoint{1, 0, 0};
    Vector3Layout worldPoint{1, 2, 1};
    Vector3Layout worldDirection{0, 0, -1};
    ExpectNear(Call(root, "TransformPoint", {&localPoint}).As<Vector3Layout>(), {1, 2, 1}, "TransformPoint");
    // Three arguments select the overload with separate floats by parameter count, and it must
    // agree with the vector form.
    float x = 1, y = 0, z = 0;
    ExpectNear(Call(root, "TransformPoint", {&x, &y, &z}).As<Vector3Layout>(), {1, 2, 1},
               "TransformPoint xyz");
    // Undoes the steps in reverse: (1, 2, 1) - (1, 2, 3) = (0, 0, -2), halved to (0, 0, -1), then
    // turned back by 90 degrees to (1, 0, 0).
    ExpectNear(Call(root, "InverseTransformPoint", {&worldPoint}).As<Vector3Layout>(), {1, 0, 0},
               "InverseTransformPoint");
    // Directions are turned, never scaled or moved.
    ExpectNear(Call(root, "TransformDirection", {&localPoint}).As<Vector3Layout>(), {0, 0, -1},
               "TransformDirection");
    ExpectNear(Call(root, "InverseTransformDirection", {&worldDirection}).As<Vector3Layout>(), {1, 0, 0},
               "InverseTransformDirection");

    const Matrix4x4Layout toWorld = Call(root, "get_localToWorldMatrix", {}).As<Matrix4x4Layout>();
    const Matrix4x4Layout toLocal = Call(root, "get_worldToLocalMatrix", {}).As<Matrix4x4Layout>();
    // Column by column: the x axis turned onto -z and doubled, the translation last.
    EXPECT_NEAR(toWorld.m[2], -2.0f, kTolerance);
    EXPECT_NEAR(toWorld.m[12], 1.0f, kTolerance);
    EXPECT_NEAR(toWorld.m[14], 3.0f, kTolerance);
    // Element (row, column) sits at m[column * 4 + row]. Multiplying the two matrices must give
    // the identity, which checks all sixteen elements of the inverse without writing them out.
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column) {
            float product = 0;
            for (int k = 0; k < 4; ++k)
                product += toLocal.m[k * 4 + row] * toWorld.m[column * 4 + k];
            EXPECT_NEAR(product, row == column ? 1.0f : 0.0f, kTolerance) << row << "," << column;
        }
}

// Two turns of 45 degrees about y add up to 90 in the world, so a getter that used the local
// rotation by mistake would give a visibly different vector. World angles read 90 and local ones
// 45.
TEST_F(TransformBindingsTest, DirectionPropertiesAndEulerAnglesComeFromTheWorldRotation) {
    Transform& parent = MakePlaced("Parent", {0, 0, 0}, AboutAxis({0, 1, 0}, 45), {1, 1, 1});
    Transform& child = MakePlaced("Child", {0, 0, 0}, AboutAxis({0, 1, 0}, 45), {1, 1, 1}, &parent);
    ExpectNear(Vector(child, "get_forward"), {1, 0, 0}, "forward");
    ExpectNear(Vector(child, "get_right"), {0, 0, -1}, "right");
    ExpectNear(Vector(child, "get_up"), {0, 1, 0}, "up");
    ExpectNear(Vector(child, "get_eulerAngles"), {0, 90, 0}, "eulerAngles");
    ExpectNear(Vector(child, "get_localEulerAngles"), {0, 45, 0}, "localEulerAngles");
    const QuaternionLayout world = Call(child, "get_rotation", {}).As<QuaternionLayout>();
    // For a turn about y the y component is the sine of half the angle, here 45 degrees.
    EXPECT_NEAR(world.y, std::sin(3.14159265f / 4), kTolerance);

    // A world rotation of identity under a parent turned by 45 degrees needs a local turn of -45,
    // so the stored y is -sin(22.5 degrees), about -0.383.
    QuaternionLayout turned{0, 0, 0, 1};
    Call(child, "set_rotation", {&turned});
    EXPECT_NEAR(child.GetLocalRotation().y, -std::sin(3.14159265f / 8), kTolerance);
}

// The zero quaternion and one of length 0.000001 come back as identity. Others are divided by
// their length: (0, 0, 3, 4) has length 5 and is stored as (0, 0, 0.6, 0.8).
TEST_F(TransformBindingsTest, LocalRotationIsStoredNormalisedAndTooShortAsIdentity) {
    struct Case {
        QuaternionLayout set;
        Quaternionf stored;
    };
    const Case cases[] = {
        {{0, 0, 0, 0}, {0, 0, 0, 1}},
        {{0, 0, 0, 0.000001f}, {0, 0, 0, 1}},
        {{0, 2, 0, 0}, {0, 1, 0, 0}},
        {{0, 0, 3, 4}, {0, 0, 0.6f, 0.8f}},
    };
    Transform& transform = Make("Turned");
    for (const Case& c : cases) {
        // A copy, because the argument is passed as a pointer to non-const and the cases are
        // const.
        QuaternionLayout value = c.set;
        Call(transform, "set_localRotation", {&value});
        const QuaternionLayout read = Call(transform, "get_localRotation", {}).As<QuaternionLayout>();
        EXPECT_NEAR(read.x, c.stored.x, kTolerance) << c.set.w;
        EXPECT_NEAR(read.y, c.stored.y, kTolerance) << c.set.w;
        EXPECT_NEAR(read.z, c.stored.z, kTolerance) << c.set.w;
        EXPECT_NEAR(read.w, c.stored.w, kTolerance) << c.set.w;
    }
}

// The engine's degree factor is one unit above the float nearest pi/180; at 90 degrees the two
// factors give different rotations, so the setter is tested bit for bit.
TEST_F(TransformBindingsTest, LocalEulerAnglesSetterKeepsTheEngineDegreeFactor) {
    const float engineFactor = std::bit_cast<float>(0x3C8EFA36u);
    const float nearestFactor = std::bit_cast<float>(0x3C8EFA35u);
    // Three different non-zero angles, so that each axis takes part in the conversion.
    const Vector3f degrees(30, 90, 10);
    // Takes the setter's expected steps in order: scale to radians, convert to a quaternion,
    // divide by the length. Another order of rounding could change the last bit.
    const Quaternionf expected = DividedByLength(EulerToQuaternion(degrees * engineFactor));
    // Guards the test itself: if both factors gave the same bits for these angles, the comparison
    // below could not tell them apart.
    ASSERT_FALSE(SameBits(expected, DividedByLength(EulerToQuaternion(degrees * nearestFactor))));

    Transform& transform = Make("Turned");
    Vector3Layout value{degrees.x, degrees.y, degrees.z};
    Call(transform, "set_localEulerAngles", {&value});
    EXPECT_TRUE(SameBits(transform.GetLocalRotation(), expected));
    const Vector3Layout read = Vector(transform, "get_localEulerAngles");
    // The tolerance is in degrees and wider than kTolerance, because neighbouring floats near 90
    // are already about 0.000008 apart and the angles have been through a quaternion and back.
    EXPECT_NEAR(read.x, 30, 1e-3f);
    EXPECT_NEAR(read.y, 90, 1e-3f);
    EXPECT_NEAR(read.z, 10, 1e-3f);
}

// A transform tilted 90 degrees about z has its own up along world -x: turning about world up
// swings its forward onto +x, turning about its own up lifts its forward onto +y.
TEST_F(TransformBindingsTest, RotateTurnsAboutWorldOrOwnAxes) {
    struct Case {
        const char* form;
        int32_t space;
        Vector3f forward;
    };
    // The three forms describe the same 90 degree turn about y, as Euler angles, as axis and
    // angle, and as separate floats. They must therefore agree for the same space.
    const Case cases[] = {
        {"euler", kWorld, {1, 0, 0}}, {"euler", kSelf, {0, 1, 0}},   {"axis", kWorld, {1, 0, 0}},
        {"axis", kSelf, {0, 1, 0}},   {"angles", kWorld, {1, 0, 0}},
    };
    const ManagedType* single = GetCoreType(kCoreSingle);
    for (const Case& c : cases) {
        // A fresh transform for each case, so that the turns do not add up.
        Transform& tilted = MakePlaced("Tilted", {0, 0, 0}, AboutAxis({0, 0, 1}, 90), {1, 1, 1});
        Vector3Layout turn{0, 90, 0};
        Vector3Layout up{0, 1, 0};
        float angle = 90, zero = 0;
        int32_t space = c.space;
        // Held as a std::string so that == compares the text and not the addresses of the
        // literals.
        const std::string form = c.form;
        ScriptResult result;
        if (form == "euler")
            result = CallOverload(tilted, "Rotate", {m_Vector3, m_Space}, {&turn, &space});
        else if (form == "axis")
            result = CallOverload(tilted, "Rotate", {m_Vector3, single, m_Space}, {&up, &angle, &space});
        else
            result = CallOverload(tilted, "Rotate", {single, single, single, m_Space},
                                  {&zero, &angle, &zero, &space});
        // Stops at an exception, because the forward vector would then show only the starting
        // tilt.
        ASSERT_EQ(result.exception, nullptr) << result.ExceptionClass();
        ExpectNear(Vector(tilted, "get_forward"), c.forward, c.form);
    }
}

// Without a space argument the turn must match the kSelf case: forward ends on +y, whereas world
// axes would put it on +x.
TEST_F(TransformBindingsTest, RotateDefaultsToOwnAxesAndAZeroAxisChangesNothing) {
    Transform& tilted = MakePlaced("Tilted", {0, 0, 0}, AboutAxis({0, 0, 1}, 90), {1, 1, 1});
    Vector3Layout turn{0, 90, 0};
    CallOverload(tilted, "Rotate", {m_Vector3}, {&turn});
    ExpectNear(Vector(tilted, "get_forward"), {0, 1, 0}, "Rotate(euler)");

    const Quaternionf before = tilted.GetLocalRotation();
    // An axis of length zero gives no direction to turn about. The rotation must keep its exact
    // bits, so not even a renormalisation may touch it.
    Vector3Layout none{0, 0, 0};
    float angle = 90;
    CallOverload(tilted, "Rotate", {m_Vector3, GetCoreType(kCoreSingle)}, {&none, &angle});
    EXPECT_TRUE(SameBits(tilted.GetLocalRotation(), before));
}

TEST_F(TransformBindingsTest, TranslateMovesAlongOwnAxesOrTheWorldAxes) {
    // The scale of 3 is there to show that it is ignored: a scaled step would end at (3, 0, 0)
    // instead of (1, 0, 0).
    Transform& turned = MakePlaced("Turned", {0, 0, 0}, AboutAxis({0, 1, 0}, 90), {3, 3, 3});
    Vector3Layout step{0, 0, 1};
    int32_t world = kWorld;
    CallOverload(turned, "Translate", {m_Vector3}, {&step});
    // Along its forward, unscaled.
    ExpectNear(Vector(turned, "get_position"), {1, 0, 0}, "Self");
    // The second step starts from (1, 0, 0) and adds (0, 0, 1) unturned, giving (1, 0, 1).
    CallOverload(turned, "Translate", {m_Vector3, m_Space}, {&step, &world});
    ExpectNear(Vector(turned, "get_position"), {1, 0, 1}, "World");
}

TEST_F(TransformBindingsTest, LookAtTurnsForwardOntoThePointUnlessThereIsNoDirection) {
    Transform& looker = Make("Looker");
    // Directly behind the looker, which stands at the origin, so the turn is a half circle and not
    // a small correction.
    Transform& target = MakePlaced("Target", {0, 0, -5}, Quaternionf(), {1, 1, 1});
    Vector3Layout up{0, 1, 0};
    const ManagedType* transformType = m_TransformClass->GetType();
    CallOverload(looker, "LookAt", {transformType}, {WrapperOf(&target)});
    ExpectNear(Vector(looker, "get_forward"), {0, 0, -1}, "at the target");

    // Straight up, parallel to the up vector: forward is turned onto the direction.
    Vector3Layout above{0, 7, 0};
    CallOverload(looker, "LookAt", {m_Vector3, m_Vector3}, {&above, &up});
    ExpectNear(Vector(looker, "get_forward"), {0, 1, 0}, "parallel to up");

    // The three calls that follow offer no direction: the looker's own position, a null target and
    // a destroyed target. The bits are compared once after all of them, so each must leave the
    // rotation alone.
    const Quaternionf before = looker.GetLocalRotation();
    Vector3Layout own{0, 0, 0};
    CallOverload(looker, "LookAt", {m_Vector3, m_Vector3}, {&own, &up});
    CallOverload(looker, "LookAt", {transformType, m_Vector3}, {nullptr, &up});
    // The wrapper has to be fetched before the destruction, as the target reference cannot be used
    // afterwards. It then outlives the engine object and is accepted as an argument without an
    // exception.
    ManagedObject* gone = WrapperOf(&target);
    DestroyObjectHighLevel(target.GetGameObject(), true);
    const ScriptResult destroyed = CallOverload(looker, "LookAt", {transformType}, {gone});
    EXPECT_EQ(destroyed.exception, nullptr) << destroyed.ExceptionClass();
    EXPECT_TRUE(SameBits(looker.GetLocalRotation(), before));
}

TEST_F(TransformBindingsTest, SetParentKeepsLocalValuesOrTheWorldPose) {
    // Moved, turned and scaled, so that keeping local values and keeping the world pose lead to
    // different results.
    Transform& parent = MakePlaced("Parent", {5, 0, 0}, AboutAxis({0, 1, 0}, 90), {2, 2, 2});
    const ManagedType* transformType = m_TransformClass->GetType();
    const ManagedType* boolean = GetCoreType(kCoreBoolean);
    struct Case {
        const char* form;
        bool keepsWorld;
    };
    // The one-argument SetParent and the parent property both keep the world pose; only an
    // explicit false keeps the local values.
    const Case cases[] = {{"SetParent(p, false)", false}, {"SetParent(p)", true}, {"parent", true}};
    for (const Case& c : cases) {
        Transform& child = MakePlaced("Child", {1, 2, 3}, AboutAxis({1, 0, 0}, 30), {1, 1, 1});
        // Read before parenting. The child is still a root here, so its world and local values are
        // the same, and these serve as the reference for the forms that keep the pose.
        const Vector3f worldBefore = child.GetPosition();
        const Quaternionf rotationBefore = child.GetRotation();
        bool stays = false;
        const std::string form = c.form;
        if (form == "SetParent(p, false)")
            CallOverload(child, "SetParent", {transformType, boolean}, {WrapperOf(&parent), &stays});
        else if (form == "SetParent(p)")
            CallOverload(child, "SetParent", {transformType}, {WrapperOf(&parent)});
        else
            Call(child, "set_parent", {WrapperOf(&parent)});
        // The remaining checks have meaning only under the new parent, so a failed attachment ends
        // the test.
        ASSERT_EQ(child.GetParent(), &parent) << c.form;
        EXPECT_EQ(Call(child, "get_parent", {}).value, WrapperOf(&parent)) << c.form;
        const Vector3f reference = c.keepsWorld ? worldBefore : Vector3f(1, 2, 3);
        ExpectNear(Vector(child, c.keepsWorld ? "get_position" : "get_localPosition"), reference, c.form);
        const Quaternionf rotation = c.keepsWorld ? child.GetRotation() : child.GetLocalRotation();
        const Quaternionf rotationReference = c.keepsWorld ? rotationBefore : AboutAxis({1, 0, 0}, 30);
        // A quaternion and its negation are the same rotation, so the absolute value of the dot
        // product is compared with 1.
        EXPECT_NEAR(std::fabs(Dot(rotation, rotationReference)), 1.0f, kTolerance) << c.form;
        // Checked only where local values are kept: holding the world pose under a parent scaled
        // by 2 need not leave the local scale at 1.
        if (!c.keepsWorld)
            ExpectNear(Vector(child, "get_localScale"), {1, 1, 1}, c.form);
    }
}

TEST_F(TransformBindingsTest, ParentUnderOwnChildIsIgnoredAndNullMakesARoot) {
    Transform& root = Make("Root");
    Transform& child = Make("Child", &root);
    // Would close a loop in the hierarchy. The call is ignored, and both directions are checked:
    // the root gains no parent and the child keeps its own.
    Call(root, "set_parent", {WrapperOf(&child)});
    EXPECT_EQ(root.GetParent(), nullptr);
    EXPECT_EQ(child.GetParent(), &root);
    EXPECT_EQ(Call(root, "get_parent", {}).value, nullptr);

    // The braces hold one null argument, which picks the setter with one parameter; empty braces
    // would mean no arguments.
    Call(child, "set_parent", {nullptr});
    EXPECT_EQ(child.GetParent(), nullptr);
    EXPECT_EQ(root.GetChildrenCount(), 0u);
}

TEST_F(TransformBindingsTest, ChildrenAreReadByIndexAndOutOfBoundsRaises) {
    Transform& root = Make("Root");
    Transform& first = Make("First", &root);
    Transform& second = Make("Second", &root);
    EXPECT_EQ(Call(root, "get_childCount", {}).As<int32_t>(), 2);
    // Children are indexed in the order they were attached, so Second is at 1.
    int32_t index = 1;
    EXPECT_EQ(Call(root, "GetChild", {&index}).value, WrapperOf(&second));
    // One past the last index and one below the first, the nearest values outside 0 to 1 on either
    // side.
    for (int32_t outside : {2, -1}) {
        const ScriptResult result = Call(root, "GetChild", {&outside});
        EXPECT_EQ(result.ExceptionClass(), "OrvexException") << outside;
        EXPECT_EQ(result.ExceptionMessage(), "Transform child out of bounds") << outside;
    }

    // Moves Second from index 1 to 0 and shifts First up by one; the count stays the same.
    Call(second, "SetAsFirstSibling", {});
    EXPECT_EQ(root.GetChild(0), &second);
    EXPECT_EQ(root.GetChild(1), &first);
}

// The enumerator works on the live child list, not on a snapshot: a child added during the loop is
// visited, and one removed under the current position makes get_Current raise.
TEST_F(TransformBindingsTest, EnumeratorSeesChildrenChangeDuringTheLoop) {
    Transform& root = Make("Root");
    Transform& first = Make("First", &root);
    Transform& second = Make("Second", &root);
    ManagedObject* enumerator = Call(root, "GetEnumerator", {}).value;
    ASSERT_NE(enumerator, nullptr);
    EXPECT_TRUE(enumerator->m_Class->IsSubclassOf(GetCoreClass(kCoreEnumerator)));

    ASSERT_TRUE(CallOn(enumerator, "MoveNext", {}).As<bool>());
    EXPECT_EQ(CallOn(enumerator, "get_Current", {}).value, WrapperOf(&first));
    // Attached at index 2 while the enumerator stands at 0, so two more steps reach it.
    Transform& added = Make("Added", &root);
    ASSERT_TRUE(CallOn(enumerator, "MoveNext", {}).As<bool>());
    EXPECT_EQ(CallOn(enumerator, "get_Current", {}).value, WrapperOf(&second));
    ASSERT_TRUE(CallOn(enumerator, "MoveNext", {}).As<bool>());
    EXPECT_EQ(CallOn(enumerator, "get_Current", {}).value, WrapperOf(&added));

    // The enumerator stands at index 2 while only two children remain. Reading the current child
    // fails as GetChild does for a bad index, yet MoveNext just reports the end.
    DestroyObjectHighLevel(added.GetGameObject(), true);
    const ScriptResult shrunk = CallOn(enumerator, "get_Current", {});
    EXPECT_EQ(shrunk.ExceptionMessage(), "Transform child out of bounds");
    EXPECT_FALSE(CallOn(enumerator, "MoveNext", {}).As<bool>());

    // Reset puts the position before the first child, so MoveNext is needed again before reading.
    CallOn(enumerator, "Reset", {});
    ASSERT_TRUE(CallOn(enumerator, "MoveNext", {}).As<bool>());
    EXPECT_EQ(CallOn(enumerator, "get_Current", {}).value, WrapperOf(&first));
}

TEST_F(TransformBindingsTest, FindFollowsPathsFromTheTransform) {
    Transform& root = Make("FindRoot");
    Transform& middle = Make("Middle", &root);
    // A child whose name is a single dot, which shows that \".\" in a path is taken as a name and
    // not as the current transform.
    Transform& dot = Make(".", &middle);
    Transform& leaf = Make("Leaf", &middle);
    Transform& elsewhere = Make("Elsewhere");
    struct Case {
        Transform* from;
        const char* path; // null stands for a null string
        Transform* found;
    };
    // An empty or null path gives the transform itself, and \"..\" its parent. From Leaf,
    // \"../Leaf\" goes up to Middle and down again. A leading slash starts at the scene's roots
    // wherever the search begins, so \"/Middle\" finds nothing, as Middle has a parent.
    const Case cases[] = {
        {&middle, "", &middle},      {&middle, nullptr, &middle},      {&middle, "..", &root},
        {&middle, ".", &dot},        {&root, "Middle/Leaf", &leaf},    {&leaf, "../Leaf", &leaf},
        {&root, "Missing", nullptr}, {&elsewhere, "/FindRoot", &root}, {&elsewhere, "/Middle", nullptr},
    };
    for (const Case& c : cases) {
        ManagedObject* path = c.path != nullptr ? ManagedStringFromUTF8(c.path) : nullptr;
        ManagedObject* expected = c.found != nullptr ? WrapperOf(c.found) : nullptr;
        EXPECT_EQ(Call(*c.from, "Find", {path}).value, expected) << (c.path ? c.path : "(null)");
        // FindChild must give the same answer as Find for every path.
        EXPECT_EQ(Call(*c.from, "FindChild", {path}).value, expected) << (c.path ? c.path : "(null)");
    }
}

TEST_F(TransformBindingsTest, ChangeToAParentMarksEveryDescendantUntilAScriptClearsIt) {
    Transform& root = Make("Root");
    Transform& child = Make("Child", &root);
    Transform& grandchild = Make("Grandchild", &child);
    bool clear = false;
    // Creating and parenting may already have marked the transforms, so the flags are cleared
    // first to give a known start.
    for (Transform* transform : {&root, &child, &grandchild})
        Call(*transform, "set_hasChanged", {&clear});
    EXPECT_FALSE(Call(grandchild, "get_hasChanged", {}).As<bool>());

    Vector3Layout moved{0, 1, 0};
    // Only the root is written to, but the world positions of the two below it change too, and
    // both must be marked.
    Call(root, "set_position", {&moved});
    for (Transform* transform : {&root, &child, &grandchild})
        EXPECT_TRUE(Call(*transform, "get_hasChanged", {}).As<bool>())
            << transform->GetGameObject()->GetName();
    // Clearing works on one transform alone: the grandchild's flag drops while its parent's stays
    // set.
    Call(grandchild, "set_hasChanged", {&clear});
    EXPECT_FALSE(grandchild.HasChanged());
    EXPECT_TRUE(child.HasChanged());
}

// As the target of a call, a destroyed transform raises, unlike the destroyed argument that LookAt
// ignores. The exception carries an empty message.
TEST_F(TransformBindingsTest, DestroyedTransformRaisesAnEmptyNullReference) {
    Transform& transform = Make("Gone");
    // Taken while the transform still exists; afterwards only the wrapper may be used.
    ManagedObject* wrapper = WrapperOf(&transform);
    DestroyObjectHighLevel(transform.GetGameObject(), true);
    for (const char* member : {"get_position", "get_childCount", "get_localRotation"}) {
        const ScriptResult result = CallOn(wrapper, member, {});
        EXPECT_EQ(result.ExceptionClass(), "NullReferenceException") << member;
        EXPECT_EQ(result.ExceptionMessage(), "") << member;
    }
}

} // namespace
} // namespace TransformBindingsTests
} // namespace Orvex
