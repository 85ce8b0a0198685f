/*
 * Holds a collider's outline and gives it a starting shape: a pentagon on construction and reset,
 * or a fitted one when the component is added. The fitting tries the sprite's outline, then the
 * local bounds, then the plain pentagon. Transfer passes the paths through a separate stored form,
 * and the base class reads the result through GetPaths to build fixtures.
 */
#include "Runtime/Physics2D/PolygonCollider2D.h"

#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/LocalBoundsServices.h"
#include "Runtime/ObjectModel/Serialize/BinaryTransferReader.h"
#include "Runtime/ObjectModel/Serialize/BinaryTransferWriter.h"
#include "Runtime/ObjectModel/Serialize/TypeTreeTransfer.h"

#include <algorithm>
#include <cmath>

namespace Orvex {

namespace {

constexpr float kTwoPi = 6.2831855f;
constexpr float kSpriteOutlineDetail = 0.25f;
constexpr uint8_t kSpriteOutlineAlphaTolerance = 200;

// The stored form of the paths: "m_Poly" holding "m_Paths", a vector of point vectors.
struct StoredPolygon2D {
    std::vector<std::vector<Vector2f>> m_Paths;

    static const char* GetTypeString() { return "Polygon2D"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer) {
        transfer.Transfer(m_Paths, "m_Paths");
    }
};

} // namespace

PolygonCollider2D::PolygonCollider2D(MemLabelId label, ObjectCreationMode mode) : PolygonColliderBase2D(label, mode) {
    CreateRegularPolygon(5, 1.0f, 1.0f, 0.0f, 0.0f, m_Poly);
}

void PolygonCollider2D::Reset() {
    PolygonColliderBase2D::Reset();
    CreateRegularPolygon(5, 1.0f, 1.0f, 0.0f, 0.0f, m_Poly);
}

void PolygonCollider2D::ResetAfterAdd() {
    // A sprite's outline first, when it yields a path.
    const GameObject* gameObject = GetGameObject();
    const Sprite* sprite =
        gameObject != nullptr ? GetModuleInterface<LocalBoundsServices>().GetSpriteRendererSprite(*gameObject) : nullptr;
    if (sprite != nullptr) {
        m_Poly.GenerateFromSprite(sprite, {0.0f, 0.0f}, kSpriteOutlineDetail, kSpriteOutlineAlphaTolerance, true);
        // A sprite that gives no path falls through to the bounds below.
        if (m_Poly.GetPathCount() > 0)
            return;
    }
    AABB bounds;
    // Without bounds there is nothing to fit, so the shape is the same as after Reset.
    if (!GetLocalBounds(bounds)) {
        CreateRegularPolygon(5, 1.0f, 1.0f, 0.0f, 0.0f, m_Poly);
        return;
    }
    // The larger half-extent serves both axes, so the pentagon stays regular: extents of (2, 0.5)
    // give radius 2, which reaches past the bounds in y. Extents of zero give radius 1 rather than
    // a pentagon collapsed to a point.
    const float radius = std::max(bounds.m_Extent.x, bounds.m_Extent.y);
    const float r = radius > 0.0f ? radius : 1.0f;
    CreateRegularPolygon(5, r, r, bounds.m_Center.x, bounds.m_Center.y, m_Poly);
}

void PolygonCollider2D::CreateRegularPolygon(int sides, float radiusX, float radiusY, float offsetX, float offsetY,
                                             Polygon2D& paths) {
    Polygon2D::Path points;
    float angle = 0.0f;
    for (int i = 0; i < sides; ++i) {
        // Sine goes to x and cosine to y, which puts angle 0 at the top. With five sides, radius 1
        // and no offset, the points start (0, 1), then (0.951, 0.309), 72 degrees on.
        points.push_back({offsetX + radiusX * std::sin(angle), offsetY + radiusY * std::cos(angle)});
        angle += kTwoPi / float(sides);
    }
    // Cutting the count to one drops any further paths the polygon held before.
    paths.SetPathCount(1);
    paths.SetPath(0, points);
}

template <class TransferFunction>
void PolygonCollider2D::Transfer(TransferFunction& transfer) {
    PolygonColliderBase2D::Transfer(transfer);
    StoredPolygon2D stored;
    // A read starts with an empty stored form for the transfer to fill; any other transfer needs
    // the current paths copied in first.
    if (!transfer.IsReading())
        for (const Polygon2D::Path& path : m_Poly.GetPaths()) {
            std::vector<Vector2f>& points = stored.m_Paths.emplace_back();
            for (const Polygon2D::Point& point : path)
                points.push_back({point.x, point.y});
        }
    transfer.Transfer(stored, "m_Poly");
    if (!transfer.IsReading())
        return;
    // The count is set before the paths so that each index exists when SetPath uses it. An empty
    // stored list leaves the collider with no paths, not with the pentagon.
    m_Poly.SetPathCount(int32_t(stored.m_Paths.size()));
    for (size_t i = 0; i < stored.m_Paths.size(); ++i) {
        Polygon2D::Path path;
        for (const Vector2f& point : stored.m_Paths[i])
            path.push_back({point.x, point.y});
        m_Poly.SetPath(int32_t(i), path);
    }
}

void PolygonCollider2D::TransferWrite(BinaryTransferWriter& transfer) {
    Transfer(transfer);
}

void PolygonCollider2D::TransferRead(BinaryTransferReader& transfer) {
    Transfer(transfer);
}

void PolygonCollider2D::TransferTypeTree(TypeTreeTransfer& transfer) {
    transfer.BeginField("Base", "PolygonCollider2D", this, kMetaNone);
    Transfer(transfer);
    transfer.EndField();
}

ORVEX_IMPLEMENT_CLASS(PolygonCollider2D, PolygonCollider2D::kClassID, PolygonColliderBase2D::kClassID)

} // namespace Orvex
