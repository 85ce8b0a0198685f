// Scripts' colours, rectangles, boxes, rays and planes through the real engine assembly.
#include "OrvexEngine/Interop/BoundsCalls.h"
#include "Platform/ManagedRuntime/ManagedHeap.h"
#include "Platform/ManagedRuntime/ManagedString.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"
#include "Runtime/ScriptBindings/Tests/MathScripting.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>

namespace Orvex {
namespace ColorGeometryTests {
namespace {

// Drives the managed colour, rectangle, bounds, ray and plane types by name and compares what they
// return with expected values, many of them exactly. CallMethod takes the class, the method, the
// parameter types that pick the overload, the target and the addresses of the arguments. Static
// methods get a null target. Instance methods get the address of a local layout struct, so
// constructors and setters write straight into that local and its fields can be read after the
// call.
const ManagedType* ColorType() {
    return EngineType("Color");
}

// Each channel is clamped to 0..1, scaled by 255 and cut off, not rounded: 0.5 gives 127.5 and so
// 127, 0.999 gives 254.745 and so 254. NaN has to end as 0.
TEST(Colors, ConversionToBytesClampsAndTruncates) {
    struct Case {
        ColorLayout color;
        Color32Layout bytes;
    };
    const Case cases[] = {
        {{0.5f, 1.2f, -0.1f, 1}, {127, 255, 0, 255}},
        {{0.999f, kNaN, 1.0f, 0.0f}, {254, 0, 255, 0}},
    };
    // The loop copies each case because the table is const and the call needs a mutable address.
    for (Case c : cases) {
        const Color32Layout bytes =
            CallMethod("Color32", "op_Implicit", {ColorType()}, nullptr, {&c.color}).As<Color32Layout>();
        // Comparing the four bytes as one word checks all channels at once.
        EXPECT_EQ(std::bit_cast<uint32_t>(bytes), std::bit_cast<uint32_t>(c.bytes));
    }
    Color32Layout bytes{255, 0, 128, 255};
    // op_Implicit exists in both directions, and the parameter type alone selects bytes to floats
    // here.
    const ColorLayout color =
        CallMethod("Color32", "op_Implicit", {EngineType("Color32")}, nullptr, {&bytes}).As<ColorLayout>();
    EXPECT_EQ(color.r, 1.0f);
    EXPECT_EQ(color.b, 128.0f / 255.0f);
    EXPECT_NEAR(color.b, 0.5019608f, 1e-7f);
    EXPECT_EQ(CallMethod("Color32", "ToString", {}, &bytes, {}).Text(), "RGBA(255, 0, 128, 255)");
}

TEST(Colors, NamedColorsLerpAndTexts) {
    const ColorLayout yellow = CallMethod("Color", "get_yellow", {}, nullptr, {}).As<ColorLayout>();
    // The bit pattern pins the exact float: this yellow has a green of about 0.92, not 1.
    EXPECT_EQ(std::bit_cast<uint32_t>(yellow.g), 0x3F6BEBECu);
    EXPECT_EQ(yellow.g, 0.921568632f);
    ColorLayout black = CallMethod("Color", "get_black", {}, nullptr, {}).As<ColorLayout>();
    ColorLayout white = CallMethod("Color", "get_white", {}, nullptr, {}).As<ColorLayout>();
    // A factor past 1 must be clamped. Unclamped, 1.5 would carry the colour channels from 0 to
    // 1.5 instead of stopping at white, and the sum below would exceed 4.
    float beyond = 1.5f;
    const ColorLayout lerped = CallMethod("Color", "Lerp", {ColorType(), ColorType(), CoreType(kCoreSingle)},
                                          nullptr, {&black, &white, &beyond})
                                   .As<ColorLayout>();
    EXPECT_EQ(lerped.r + lerped.g + lerped.b + lerped.a, 4.0f);
    // Starts zeroed, so the alpha of 1 checked below can only come from the three-argument
    // constructor.
    ColorLayout opaque{};
    float r = 1, g = 0, b = 0;
    CallMethod("Color", ".ctor", {CoreType(kCoreSingle), CoreType(kCoreSingle), CoreType(kCoreSingle)},
               &opaque, {&r, &g, &b});
    EXPECT_EQ(opaque.a, 1.0f);
    EXPECT_EQ(CallMethod("Color", "ToString", {}, &opaque, {}).Text(), "RGBA(1.000, 0.000, 0.000, 1.000)");
    ColorLayout gray{0.5f, 0.5f, 0.5f, 1};
    // Equal channels give back their own value only if the grayscale weights add up to 1.
    EXPECT_NEAR(CallMethod("Color", "get_grayscale", {}, &gray, {}).As<float>(), 0.5f, 1e-7f);
    // The sRGB curve takes 0.5 to about 0.214; alpha is not a colour channel and passes through
    // unchanged.
    const ColorLayout linear = CallMethod("Color", "get_linear", {}, &gray, {}).As<ColorLayout>();
    EXPECT_NEAR(linear.r, 0.214f, 1e-3f);
    EXPECT_EQ(linear.a, 1.0f);
    // Differs from gray by about one millionth in alpha, which the operator must treat as equal.
    ColorLayout nearGray{0.5f, 0.5f, 0.5f, 1.000001f};
    EXPECT_FALSE(CallMethod("Color", "op_Inequality", {ColorType(), ColorType()}, nullptr, {&gray, &nearGray})
                     .As<bool>());
}

TEST(Rects, EdgesContainmentAndEquality) {
    float left = 1, top = 2, right = 4, bottom = 6;
    // Takes edges, not sizes: width is 4 - 1 = 3 and height is 6 - 2 = 4.
    RectLayout rect = CallMethod("Rect", "MinMaxRect",
                                 {CoreType(kCoreSingle), CoreType(kCoreSingle), CoreType(kCoreSingle),
                                  CoreType(kCoreSingle)},
                                 nullptr, {&left, &top, &right, &bottom})
                          .As<RectLayout>();
    EXPECT_EQ(rect.x, 1.0f);
    EXPECT_EQ(rect.y, 2.0f);
    EXPECT_EQ(rect.width, 3.0f);
    EXPECT_EQ(rect.height, 4.0f);
    float zero = 0;
    // Moving the left edge keeps the right edge at 4, so the width grows from 3 to 4.
    CallMethod("Rect", "set_xMin", {CoreType(kCoreSingle)}, &rect, {&zero});
    EXPECT_EQ(rect.width, 4.0f);
    EXPECT_EQ(CallMethod("Rect", "get_xMax", {}, &rect, {}).As<float>(), 4.0f);

    struct Case {
        RectLayout rect;
        Vector2Layout point;
        bool inside;
    };
    // The right edge is outside and the left and top edges are inside, so adjoining rectangles
    // never share a point. A negative width contains nothing, even a point between its two edges.
    const Case cases[] = {
        {{0, 0, 10, 10}, {10, 5}, false},
        {{0, 0, 10, 10}, {0, 0}, true},
        {{0, 0, -10, 10}, {-5, 5}, false},
    };
    for (Case c : cases)
        EXPECT_EQ(CallMethod("Rect", "Contains", {EngineType("Vector2")}, &c.rect, {&c.point}).As<bool>(),
                  c.inside);
    // NaN differs from itself under the operator, yet Equals accepts it, as Equals on floats does.
    // Code that swaps one for the other changes the result for such rectangles.
    RectLayout withNaN{kNaN, 0, 1, 1};
    EXPECT_TRUE(CallMethod("Rect", "op_Inequality", {EngineType("Rect"), EngineType("Rect")}, nullptr,
                           {&withNaN, &withNaN})
                    .As<bool>());
    // This overload takes an object reference, so the struct has to be boxed first.
    ManagedObject* boxed = ManagedHeap::Box(EngineClass("Rect"), &withNaN);
    EXPECT_TRUE(CallMethod("Rect", "Equals", {CoreType(kCoreObject)}, &withNaN, {boxed}).As<bool>());
    RectLayout text{1, 2, 3, 4.5f};
    EXPECT_EQ(CallMethod("Rect", "ToString", {}, &text, {}).Text(),
              "(x:1.00, y:2.00, width:3.00, height:4.50)");
    // h(x) ^ (h(width) << 2) ^ (h(y) >> 2) ^ (h(height) >> 1) with x = 1 and the rest 0.
    RectLayout unit{1, 0, 0, 0};
    // The three zero fields add nothing to the XOR, which leaves the hash of 1.0f, its own bit
    // pattern.
    EXPECT_EQ(CallMethod("Rect", "GetHashCode", {}, &unit, {}).As<int32_t>(), 0x3F800000);
}

// Goes through the script constructor, which takes the full size and stores half of it: a size of
// 2 becomes extents of 1.
BoundsLayout Box(Vector3Layout center, Vector3Layout size) {
    BoundsLayout bounds{};
    CallMethod("Bounds", ".ctor", {V3(), V3()}, &bounds, {&center, &size});
    return bounds;
}

TEST(Bounds, QueriesCrossToTheEngine) {
    BoundsLayout box = Box({0, 0, 0}, {2, 2, 2});
    struct Case {
        Vector3Layout point;
        bool inside;
        float sqrDistance;
    };
    // The box spans -1 to 1 on each axis. A corner counts as inside. The distance is squared and
    // measured from the surface: (3, 0, 0) is 2 away, giving 4, and (0, -2, 3) gives 1 + 4 = 5.
    const Case cases[] = {
        {{1, 1, 1}, true, 0}, {{3, 0, 0}, false, 4}, {{0, -2, 3}, false, 5}, {{0.5f, 0, 0}, true, 0}};
    for (Case c : cases) {
        EXPECT_EQ(CallMethod("Bounds", "Contains", {V3()}, &box, {&c.point}).As<bool>(), c.inside);
        EXPECT_EQ(CallMethod("Bounds", "SqrDistance", {V3()}, &box, {&c.point}).As<float>(), c.sqrDistance);
    }
    RayLayout inside{};
    Vector3Layout origin{0, 0, 0}, direction{0, 0, 5};
    CallMethod("Ray", ".ctor", {V3(), V3()}, &inside, {&origin, &direction});
    // The constructor normalises the direction, so distances along the ray are in world units.
    ExpectVector(inside.m_Direction, {0, 0, 1});
    // A value no query here returns, so that a write to the output can be told from none.
    float distance = 99;
    EXPECT_TRUE(CallMethod("Bounds", "IntersectRay", {EngineType("Ray"), CoreType(kCoreSingle)}, &box,
                           {&inside, &distance})
                    .As<bool>());
    // The ray starts at the centre, so its entry through the z = -1 face lies behind it and the
    // distance is negative although the ray hits.
    EXPECT_EQ(distance, -1.0f);
    RayLayout miss{{5, 5, 5}, {0, 0, 1}};
    distance = 99;
    EXPECT_FALSE(CallMethod("Bounds", "IntersectRay", {EngineType("Ray"), CoreType(kCoreSingle)}, &box,
                            {&miss, &distance})
                     .As<bool>());
    // A miss leaves the caller's distance as it was.
    EXPECT_EQ(distance, 99.0f);
    RayLayout ahead{{0, 0, -5}, {0, 0, 1}};
    EXPECT_TRUE(CallMethod("Bounds", "IntersectRay", {EngineType("Ray")}, &box, {&ahead}).As<bool>());
}

TEST(Bounds, ShapeEditsAndTexts) {
    BoundsLayout box = Box({0, 0, 0}, {2, 2, 2});
    Vector3Layout inside{0.5f, 0, 0};
    CallMethod("Bounds", "Encapsulate", {V3()}, &box, {&inside});
    // A point already inside changes nothing.
    ExpectVector(box.extents, {1, 1, 1});
    Vector3Layout outside{3, 0, 0};
    CallMethod("Bounds", "Encapsulate", {V3()}, &box, {&outside});
    // The x range grows from -1..1 to -1..3, so the centre moves to 1 and the x extent becomes 2.
    ExpectVector(box.center, {1, 0, 0});
    ExpectVector(box.extents, {2, 1, 1});
    // Spans x from 3 to 5 and only shares the face at 3, which counts as intersecting; the next
    // box starts at 3.5 and does not.
    BoundsLayout touching = Box({4, 0, 0}, {2, 2, 2});
    EXPECT_TRUE(CallMethod("Bounds", "Intersects", {EngineType("Bounds")}, &box, {&touching}).As<bool>());
    BoundsLayout apart = Box({4.5f, 0, 0}, {2, 2, 2});
    EXPECT_FALSE(CallMethod("Bounds", "Intersects", {EngineType("Bounds")}, &box, {&apart}).As<bool>());
    float amount = 2;
    // The amount is added to the full size, so each extent grows by half of it, here by 1.
    CallMethod("Bounds", "Expand", {CoreType(kCoreSingle)}, &box, {&amount});
    ExpectVector(box.extents, {3, 2, 2});
    EXPECT_EQ(CallMethod("Bounds", "ToString", {}, &box, {}).Text(),
              "Center: (1.0, 0.0, 0.0), Extents: (3.0, 2.0, 2.0)");
    // The default text has one decimal; the format string applies to every component of both
    // vectors.
    ManagedObject* format = ManagedStringFromUTF8("F2");
    EXPECT_EQ(CallMethod("Bounds", "ToString", {CoreType(kCoreString)}, &box, {format}).Text(),
              "Center: (1.00, 0.00, 0.00), Extents: (3.00, 2.00, 2.00)");
}

TEST(Planes, NormalDistanceAndRaycast) {
    PlaneLayout plane{};
    Vector3Layout normal{0, 2, 0}, point{0, 3, 0};
    CallMethod("Plane", ".ctor", {V3(), V3()}, &plane, {&normal, &point});
    ExpectVector(plane.m_Normal, {0, 1, 0});
    // The distance is minus the dot product of the unit normal and the point. Using the raw normal
    // of length 2 would give -6.
    EXPECT_EQ(plane.m_Distance, -3.0f);
    struct Case {
        RayLayout ray;
        float enter;
        bool hit;
    };
    // All rays start 2 above the plane at height 3. Pointing down hits after 2, running parallel
    // reports 0, and pointing away reports -2 with no hit.
    const Case cases[] = {
        {{{0, 5, 0}, {0, -1, 0}}, 2, true},
        {{{0, 5, 0}, {1, 0, 0}}, 0, false},
        {{{0, 5, 0}, {0, 1, 0}}, -2, false},
    };
    for (Case c : cases) {
        float enter = 99;
        EXPECT_EQ(CallMethod("Plane", "Raycast", {EngineType("Ray"), CoreType(kCoreSingle)}, &plane,
                             {&c.ray, &enter})
                      .As<bool>(),
                  c.hit);
        // Unlike the box query, a miss still writes the output, so callers must look at the result
        // first.
        EXPECT_EQ(enter, c.enter);
    }
    // Three points on one line span no plane; their zero cross product must stay a zero normal and
    // not turn into NaN.
    PlaneLayout collinear{};
    Vector3Layout a{0, 0, 0}, b{1, 1, 1}, c{2, 2, 2};
    CallMethod("Plane", ".ctor", {V3(), V3(), V3()}, &collinear, {&a, &b, &c});
    ExpectVector(collinear.m_Normal, {0, 0, 0});
    EXPECT_EQ(collinear.m_Distance, 0.0f);
}

} // namespace
} // namespace ColorGeometryTests
} // namespace Orvex
