/*
 * Checks the plain description structs and the parameter table by value, with no SDK or scene.
 * Most tests start from a description that is valid by default, spoil one field and ask isValid,
 * so a failure points at the rule for that field. The rest pin default values that other code may
 * depend on.
 */
#include "Platform/PhysicsKit/KitDescriptors.h"
#include "Platform/PhysicsKit/KitParameterTable.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

namespace Orvex::Kit {
namespace {

// NaN compares false with everything, so a range check that only asks "is it too small" or "is it
// too large" would accept it.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInfinity = std::numeric_limits<float>::infinity();

TEST(KitShapeDesc, AcceptsAndRefusesByTheKindsRules) {
    struct Case {
        const char* what;
        ShapeDesc desc;
        bool valid;
    };
    // Left at its default size of zero, which a box may have, while a sphere of radius 0 and a
    // capsule of height 0 are refused.
    ShapeDesc zeroBox = ShapeDesc::box();
    ShapeDesc nanBox = ShapeDesc::box();
    nanBox.dimensions = {1, kNaN, 1};
    ShapeDesc negativeBox = ShapeDesc::box();
    negativeBox.dimensions = {-1, 1, 1};
    ShapeDesc zeroSphere = ShapeDesc::sphere();
    zeroSphere.radius = 0;
    ShapeDesc flatCapsule = ShapeDesc::capsule();
    flatCapsule.height = 0;
    ShapeDesc infinitePose = ShapeDesc::sphere();
    infinitePose.localPose.t.x = kInfinity;
    ShapeDesc highGroup = ShapeDesc::sphere();
    highGroup.group = 32;
    ShapeDesc reservedMaterial = ShapeDesc::sphere();
    reservedMaterial.materialIndex = 0xFFFF;
    ShapeDesc defaultSkin = ShapeDesc::sphere();
    // -1 is the default and is accepted as a value of its own; it does not open the negative
    // range, as -0.5 below shows.
    defaultSkin.skinWidth = -1;
    ShapeDesc negativeSkin = ShapeDesc::sphere();
    negativeSkin.skinWidth = -0.5f;
    const Case cases[] = {
        {"box of zero size", zeroBox, true},
        {"box with NaN", nanBox, false},
        {"negative box", negativeBox, false},
        {"sphere of radius 0", zeroSphere, false},
        {"default sphere", ShapeDesc::sphere(), true},
        {"capsule of height 0", flatCapsule, false},
        {"default capsule", ShapeDesc::capsule(), true},
        {"infinite pose", infinitePose, false},
        {"group 32", highGroup, false},
        {"material 0xFFFF", reservedMaterial, false},
        {"skin width -1", defaultSkin, true},
        {"skin width -0.5", negativeSkin, false},
    };
    // Each case prints its name, since the line number would be the same for all of them.
    for (const Case& c : cases)
        EXPECT_EQ(c.desc.isValid(), c.valid) << c.what;
}

TEST(KitShapeDesc, StartsAtTheKitDefaults) {
    const ShapeDesc box = ShapeDesc::box();
    // Compared exactly, which is sound because the defaults are small whole numbers that a float
    // holds without rounding.
    EXPECT_EQ(box.shapeFlags, 0x120008u);
    EXPECT_EQ(box.dimensions.x, 0.0f);
    EXPECT_EQ(box.density, 1.0f);
    EXPECT_EQ(box.mass, -1.0f);
    EXPECT_EQ(box.skinWidth, -1.0f);
    const ShapeDesc capsule = ShapeDesc::capsule();
    EXPECT_EQ(capsule.radius, 1.0f);
    EXPECT_EQ(capsule.height, 1.0f);
    EXPECT_EQ(capsule.capsuleFlags, 0u);
}

TEST(KitMaterialDesc, RefusesOutOfRangeValuesAndCombineModes) {
    MaterialDesc good;
    EXPECT_TRUE(good.isValid());
    MaterialDesc bouncy;
    bouncy.restitution = 1.5f;
    EXPECT_FALSE(bouncy.isValid());
    MaterialDesc negative;
    negative.staticFriction = -0.1f;
    EXPECT_FALSE(negative.isValid());
    MaterialDesc nan;
    nan.dynamicFriction = kNaN;
    EXPECT_FALSE(nan.isValid());
    MaterialDesc mode;
    // The combine mode is an integer choice rather than a range of floats, and 4 is not one of the
    // choices.
    mode.frictionCombineMode = 4;
    EXPECT_FALSE(mode.isValid());
}

TEST(KitActorDesc, NeedsShapesOrABodyWithMass) {
    ActorDesc empty;
    EXPECT_FALSE(empty.isValid());
    BodyDesc body;
    body.mass = 1;
    // The description holds only a pointer, so the body must still exist when isValid reads it.
    empty.body = &body;
    EXPECT_TRUE(empty.isValid());
    BodyDesc negative;
    negative.mass = -1;
    ActorDesc withShape;
    withShape.shapes.push_back(ShapeDesc::sphere());
    // A shape alone would be enough, but a body that is given is checked as well, and its bad mass
    // refuses the whole actor.
    withShape.body = &negative;
    EXPECT_FALSE(withShape.isValid());
}

TEST(KitBodyDesc, WakeCounterIsTwentyStepsInSinglePrecision) {
    const float counter = BodyDesc{}.wakeUpCounter;
    uint32_t bits;
    std::memcpy(&bits, &counter, sizeof(bits));
    // Twenty times 0.02f falls exactly halfway between two floats and rounds to the even one,
    // 0x3ECCCCCC. The literal 0.4f is 0x3ECCCCCD, one step higher, so the bits are compared rather
    // than a rounded value.
    EXPECT_EQ(bits, 0x3ECCCCCCu);
}

TEST(KitParameterTable, KeepsDefaultsAndRefusesValuesOutsideTheirRange) {
    ParameterTable table;
    EXPECT_FLOAT_EQ(table.get(1), 0.025f);
    EXPECT_FLOAT_EQ(table.get(4), -2.0f);
    EXPECT_FLOAT_EQ(table.get(98), 1.0f);
    // The end of the range itself is accepted: 0 is stored, while 2 is refused just below.
    EXPECT_TRUE(table.set(98, 0.0f));
    EXPECT_FLOAT_EQ(table.get(98), 0.0f);
    EXPECT_FALSE(table.set(98, 2.0f));
    EXPECT_FALSE(table.set(4, 1.0f));
    EXPECT_FALSE(table.set(1, kNaN));
    // An index outside the table is refused by the return value, like a bad number.
    EXPECT_FALSE(table.set(5000, 1.0f));
    // Still the default, so the refused 1 did not overwrite it.
    EXPECT_FLOAT_EQ(table.get(4), -2.0f);
}

} // namespace
} // namespace Orvex::Kit
