/*
 * Checks how collider settings turn into Box2D shapes, and how a newly added collider picks its
 * first size. The first tests set points, paths, scales or parents, call Load to have the fixtures
 * built, and then look inside the Box2D shapes. The later ones call ResetAfterAdd without loading
 * and read the collider's own values. For those, FixedBounds and SpriteOutlines register
 * themselves as the module interfaces that the colliders ask for bounds and sprite outlines, and
 * they answer only while they are in scope.
 */
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"
#include "Runtime/GfxDevice/GfxDeviceUpcalls.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/LocalBoundsServices.h"
#include "Runtime/ObjectModel/Transform.h"
#include "Runtime/Physics2D/BoxCollider2D.h"
#include "Runtime/Physics2D/CircleCollider2D.h"
#include "Runtime/Physics2D/EdgeCollider2D.h"
#include "Runtime/Physics2D/PolygonCollider2D.h"
#include "Runtime/Physics2D/Rigidbody2D.h"
#include "Runtime/Physics2D/Tests/Physics2DTestScene.h"

#include <box2d/b2_edge_shape.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_polygon_shape.h>

#include <cmath>

namespace Orvex {
namespace {

using Physics2DShapes = Physics2DTestScene;
using Path = Polygon2D::Path;

// The corners run anticlockwise from the lower left: side 2 round the origin gives (-1, -1), (1,
// -1), (1, 1), (-1, 1).
Path Square(float centreX, float centreY, float side) {
    const float h = side / 2;
    return {{centreX - h, centreY - h}, {centreX + h, centreY - h}, {centreX + h, centreY + h}, {centreX - h, centreY + h}};
}

TEST_F(Physics2DShapes, EdgesWeldNearPointsAndRefuseTooFew) {
    GameObject& object = Make("edge", 0.0f, 0.0f);
    auto& edge = Add<EdgeCollider2D>(object);
    Load(object);
    // The first two points are only 0.001 apart and weld into one, so these three points make a
    // single segment from x = 0 to x = 1.
    const Vector2f points[] = {{0, 0}, {0.001f, 0}, {1, 0}};
    ASSERT_TRUE(edge.SetPoints(points, 3));
    ASSERT_EQ(edge.GetFixtures().size(), 1u);
    const auto* segment = static_cast<const b2EdgeShape*>(edge.GetFixtures().front()->GetShape());
    EXPECT_EQ(segment->m_vertex1.x, 0.0f);
    EXPECT_EQ(segment->m_vertex2.x, 1.0f);
    // A refused call changes nothing: the three points and the fixture from before are still
    // there.
    EXPECT_FALSE(edge.SetPoints(points, 1));
    EXPECT_EQ(edge.GetPoints().size(), 3u);
    EXPECT_EQ(edge.GetFixtures().size(), 1u);
    // Two points are enough to be accepted, but these two weld into one. No segment is left, and
    // the earlier fixture is gone too.
    ASSERT_TRUE(edge.SetPoints(points, 2));
    EXPECT_TRUE(edge.GetFixtures().empty());
}

TEST_F(Physics2DShapes, PolygonOutlinesBecomeConvexPiecesOfAtMostEightCorners) {
    // The fixture count is exact for 0 and 1. Above that it is a lower bound, so the tests do not
    // depend on how an outline is cut up.
    struct Case {
        const char* what;
        std::vector<Path> paths;
        size_t fixtures; // 0: none
        bool centreInside;
    };
    Path twelveGon;
    // Twelve corners on the unit circle, 30 degrees (0.5235988 radians) apart. With at most eight
    // corners to a piece, one piece cannot hold them.
    for (int i = 0; i < 12; ++i)
        twelveGon.push_back({std::cos(0.5235988f * float(i)), std::sin(0.5235988f * float(i))});
    Path far = Square(0, 0, 2);
    // One corner ten million units away is enough to lose the whole path, not just that corner.
    far[1].x = 1e7f;
    const Case cases[] = {
        {"a square is one piece", {Square(0, 0, 2)}, 1, true},
        {"a nested square cuts a hole", {Square(0, 0, 4), Square(0, 0, 2)}, 2, false},
        {"a twelve-gon splits", {twelveGon}, 2, true},
        {"a short first path gives nothing", {{{0, 0}, {1, 0}}, Square(0, 0, 2)}, 0, false},
        {"a point far away drops its path", {far}, 0, false},
    };
    for (const Case& c : cases) {
        GameObject& object = Make(c.what, 0.0f, 0.0f);
        auto& polygon = Add<PolygonCollider2D>(object);
        // The paths are in place before Load, so the fixtures are built from them and not from the
        // pentagon a new collider starts with.
        polygon.GetPolygon().SetPathCount(int32_t(c.paths.size()));
        for (size_t i = 0; i < c.paths.size(); ++i)
            polygon.GetPolygon().SetPath(int32_t(i), c.paths[i]);
        Load(object);
        if (c.fixtures == 0) {
            EXPECT_TRUE(polygon.GetFixtures().empty()) << c.what;
            continue;
        }
        EXPECT_GE(polygon.GetFixtures().size(), c.fixtures) << c.what;
        if (c.fixtures == 1) {
            EXPECT_EQ(polygon.GetFixtures().size(), 1u) << c.what;
        }
        // Eight is Box2D's default limit on the corners of one polygon.
        for (const b2Fixture* fixture : polygon.GetFixtures())
            EXPECT_LE(static_cast<const b2PolygonShape*>(fixture->GetShape())->m_count, 8) << c.what;
        // The nested square is the case that has fixtures and yet misses the origin: the inner
        // path takes away the area around it.
        EXPECT_EQ(polygon.ContainsPoint(Vector2f{0, 0}), c.centreInside) << c.what;
    }
}

TEST_F(Physics2DShapes, ANewPolygonIsTheUnitPentagonFromStraightUp) {
    GameObject& object = Make("pentagon", 0.0f, 0.0f);
    const Path& path = Add<PolygonCollider2D>(object).GetPaths().GetPath(0);
    ASSERT_EQ(path.size(), 5u);
    EXPECT_EQ(path[0].x, 0.0f);
    EXPECT_EQ(path[0].y, 1.0f);
    // The corners are 72 degrees (1.2566371 radians) apart. Taking x from the sine and y from the
    // cosine starts at (0, 1) and goes round clockwise.
    EXPECT_NEAR(path[1].x, std::sin(1.2566371f), 1e-6f);
    EXPECT_NEAR(path[1].y, std::cos(1.2566371f), 1e-6f);
}

TEST_F(Physics2DShapes, ShapesAreBuiltInTheirBodysSpace) {
    GameObject& scaled = Make("scaled", 10.0f, 5.0f);
    scaled.GetTransformComponent()->SetLocalScale(Vector3f(3.0f, 2.0f, 1.0f));
    Add<Rigidbody2D>(scaled);
    auto& box = Add<BoxCollider2D>(scaled);
    box.SetCenter(Vector2f{1.0f, 1.0f});
    Load(scaled);
    ASSERT_EQ(box.GetFixtures().size(), 1u);
    const auto* shape = static_cast<const b2PolygonShape*>(box.GetFixtures().front()->GetShape());
    // The centre (1, 1) times the scale (3, 2) gives (3, 2). The object's position (10, 5) must
    // not show up here, since the body already carries it.
    EXPECT_NEAR(shape->m_centroid.x, 3.0f, 1e-5f);
    EXPECT_NEAR(shape->m_centroid.y, 2.0f, 1e-5f);
    float minX = 1e9f, maxX = -1e9f;
    for (int i = 0; i < shape->m_count; ++i) {
        minX = std::min(minX, shape->m_vertices[i].x);
        maxX = std::max(maxX, shape->m_vertices[i].x);
    }
    // The width is the default size of 1 times the x scale of 3.
    EXPECT_NEAR(maxX - minX, 3.0f, 1e-5f);

    GameObject& parent = Make("parent", 0.0f, 0.0f);
    // A quarter turn about z; a quaternion holds the sine and cosine of half the angle, here 45
    // degrees.
    parent.GetTransformComponent()->SetRotation(Quaternionf(0.0f, 0.0f, std::sin(0.7853982f), std::cos(0.7853982f)));
    Add<Rigidbody2D>(parent);
    // The parent is loaded before the child, so its body is there for the child's collider to
    // attach to.
    Load(parent);
    GameObject& child = Make("child", 0.0f, 0.0f);
    child.GetTransformComponent()->SetParent(parent.GetTransformComponent());
    child.GetTransformComponent()->SetLocalPosition(Vector3f(1.0f, 0.0f, 0.0f));
    auto& childBox = Add<BoxCollider2D>(child);
    Load(child);
    ASSERT_EQ(childBox.GetFixtures().size(), 1u);
    EXPECT_EQ(childBox.GetAttachedRigidbody()->GetGameObject(), &parent);
    const auto* childShape = static_cast<const b2PolygonShape*>(childBox.GetFixtures().front()->GetShape());
    // The child is at (0, 1) in the world because of the parent's turn, but in the space of the
    // parent's body it stays at (1, 0).
    EXPECT_NEAR(childShape->m_centroid.x, 1.0f, 1e-5f);
    EXPECT_NEAR(childShape->m_centroid.y, 0.0f, 1e-5f);
}

// Every object's renderer bounds: centred at (0.5, 0) with extents (2, 1).
class FixedBounds : public LocalBoundsServices {
public:
    // Registers itself for as long as it lives, so a test has to create one before it calls
    // ResetAfterAdd.
    FixedBounds() { InstallModuleInterface<LocalBoundsServices>(this); }
    // Takes the registration back, so that no pointer to a destroyed object stays behind for later
    // tests.
    ~FixedBounds() override { InstallModuleInterface<LocalBoundsServices>(nullptr); }
    bool GetLocalBoundsFromRendererOrMesh(const GameObject&, AABB& bounds) override {
        bounds = AABB(Vector3f(0.5f, 0.0f, 0.0f), Vector3f(2.0f, 1.0f, 0.5f));
        return true;
    }
};

TEST_F(Physics2DShapes, ShapesAddedAtRunTimeFitTheObjectsBounds) {
    FixedBounds bounds;
    GameObject& object = Make("fitted", 0.0f, 0.0f);
    auto& box = Add<BoxCollider2D>(object);
    // The extents are half sizes, so (2, 1) becomes a box of 4 by 2.
    box.ResetAfterAdd();
    EXPECT_EQ(box.GetSize().x, 4.0f);
    EXPECT_EQ(box.GetSize().y, 2.0f);
    EXPECT_EQ(box.GetCenter().x, 0.5f);
    auto& circle = Add<CircleCollider2D>(object);
    circle.ResetAfterAdd();
    // The radius equals the larger extent, 2, so the circle reaches the sides of the bounds and
    // goes past their top and bottom.
    EXPECT_EQ(circle.GetRadius(), 2.0f);
    auto& edge = Add<EdgeCollider2D>(object);
    edge.ResetAfterAdd();
    ASSERT_EQ(edge.GetPoints().size(), 2u);
    // The edge runs level through the centre of the bounds, from 0.5 - 2 = -1.5 to 0.5 + 2 = 2.5.
    EXPECT_EQ(edge.GetPoints()[0].x, -1.5f);
    EXPECT_EQ(edge.GetPoints()[1].x, 2.5f);
    EXPECT_EQ(edge.GetPoints()[1].y, 0.0f);
    auto& polygon = Add<PolygonCollider2D>(object);
    polygon.ResetAfterAdd();
    const Path& pentagon = polygon.GetPaths().GetPath(0);
    // The top corner (0, 1) is scaled by 2, not by the vertical extent of 1, and then moved to the
    // centre of the bounds, giving (0.5, 2).
    EXPECT_EQ(pentagon[0].x, 0.5f);
    EXPECT_EQ(pentagon[0].y, 2.0f);
}

// Every object has a sprite renderer whose sprite the sprite code outlines as a triangle, or as
// nothing; renderer bounds as FixedBounds has them.
class SpriteOutlines : public FixedBounds, public GfxDeviceUpcalls {
public:
    // The FixedBounds base registers first, so both interfaces answer while this object lives.
    // Passing false leaves the outline empty, which sends the collider to the bounds.
    explicit SpriteOutlines(bool outlined) : m_Outlined(outlined) { InstallModuleInterface<GfxDeviceUpcalls>(this); }
    ~SpriteOutlines() override { InstallModuleInterface<GfxDeviceUpcalls>(nullptr); }
    const Sprite* GetSpriteRendererSprite(const GameObject&) override {
        // Never read: the sprite code here is this stand-in.
        return reinterpret_cast<const Sprite*>(this);
    }
    void GenerateSpriteOutline(const Sprite* sprite, float detail, uint8_t alphaTolerance, bool holeDetection,
                               Polygon2D& outline) override {
        // The checks sit inside the call, so they test what the collider passes on: the same
        // sprite it was given, and its fixed detail, tolerance and hole settings.
        EXPECT_EQ(sprite, reinterpret_cast<const Sprite*>(this));
        EXPECT_EQ(detail, 0.25f);
        EXPECT_EQ(alphaTolerance, 200);
        EXPECT_TRUE(holeDetection);
        if (m_Outlined)
            outline.GetPaths().push_back({{0.0f, 0.0f}, {1.0f, 0.0f}, {0.0f, 1.0f}});
    }

private:
    bool m_Outlined;
};

TEST_F(Physics2DShapes, APolygonAddedToASpritesObjectTakesTheSpritesOutlineElseTheBounds) {
    GameObject& object = Make("sprite", 0.0f, 0.0f);
    {
        // The block ends this object before the next one registers. If the two overlapped, this
        // destructor would clear the registration of the second.
        SpriteOutlines outlines(true);
        auto& polygon = Add<PolygonCollider2D>(object);
        polygon.ResetAfterAdd();
        ASSERT_EQ(polygon.GetPaths().GetPathCount(), 1);
        EXPECT_EQ(polygon.GetPaths().GetPath(0), (Path{{0.0f, 0.0f}, {1.0f, 0.0f}, {0.0f, 1.0f}}));
    }
    SpriteOutlines outlines(false);
    auto& polygon = Add<PolygonCollider2D>(object);
    polygon.ResetAfterAdd();
    ASSERT_EQ(polygon.GetPaths().GetPathCount(), 1);
    EXPECT_EQ(polygon.GetPaths().GetPath(0).size(), 5u) << "no outline: the pentagon round the bounds";
    EXPECT_EQ(polygon.GetPaths().GetPath(0)[0].y, 2.0f);
}

} // namespace
} // namespace Orvex
