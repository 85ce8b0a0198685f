#include "Runtime/Physics2D/SensorOverlaps2D.h"

#include "Runtime/Physics2D/Collider2D.h"
#include "Runtime/Physics2D/CollisionListener2D.h"
#include "Runtime/Physics2D/ContactFilter2D.h"

#include <box2d/b2_body.h>
#include <box2d/b2_collision.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_world.h>

#include <algorithm>

namespace Orvex {

namespace {

bool IsDynamic(const b2Fixture& fixture) {
    return fixture.GetBody()->GetType() == b2_dynamicBody;
}

bool IsStatic(const b2Fixture& fixture) {
    return fixture.GetBody()->GetType() == b2_staticBody;
}

Collider2D* ColliderOf(b2Fixture& fixture) {
    return reinterpret_cast<Collider2D*>(fixture.GetUserData().pointer);
}

bool Overlap(b2Fixture& a, b2Fixture& b) {
    for (int32 childA = 0; childA < a.GetShape()->GetChildCount(); ++childA)
        for (int32 childB = 0; childB < b.GetShape()->GetChildCount(); ++childB)
            if (b2TestOverlap(a.GetShape(), childA, b.GetShape(), childB, a.GetBody()->GetTransform(),
                              b.GetBody()->GetTransform()))
                return true;
    return false;
}

// The fixtures whose boxes meet a sensor's, that the world leaves unpaired and the filter lets touch.
class SensorPartners : public b2QueryCallback {
public:
    SensorPartners(b2Fixture& sensor, std::vector<ColliderPair2D>& found) : m_Sensor(sensor), m_Found(found) {}

    bool ReportFixture(b2Fixture* other) override {
        if (other == &m_Sensor || other->GetBody() == m_Sensor.GetBody() || IsDynamic(*other) ||
            (IsStatic(*other) && IsStatic(m_Sensor)))
            return true;
        Collider2D* a = ColliderOf(m_Sensor);
        Collider2D* b = ColliderOf(*other);
        if (a == nullptr || b == nullptr || a == b)
            return true;
        ContactFilter2D filter;
        if (!filter.ShouldCollide(&m_Sensor, other) || !Overlap(m_Sensor, *other))
            return true;
        const ColliderPair2D pair = ColliderPair2D::Ordered(a, b);
        if (std::find(m_Found.begin(), m_Found.end(), pair) == m_Found.end())
            m_Found.push_back(pair);
        return true;
    }

private:
    b2Fixture& m_Sensor;
    std::vector<ColliderPair2D>& m_Found;
};

} // namespace

void SensorOverlaps2D::Update(b2World& world, CollisionListener2D& listener) {
    std::vector<ColliderPair2D> touching;
    for (b2Body* body = world.GetBodyList(); body != nullptr; body = body->GetNext()) {
        if (body->GetType() == b2_dynamicBody || !body->IsEnabled())
            continue;
        for (b2Fixture* fixture = body->GetFixtureList(); fixture != nullptr; fixture = fixture->GetNext()) {
            if (!fixture->IsSensor())
                continue;
            SensorPartners partners(*fixture, touching);
            for (int32 child = 0; child < fixture->GetShape()->GetChildCount(); ++child)
                world.QueryAABB(&partners, fixture->GetAABB(child));
        }
    }
    for (const ColliderPair2D& pair : m_Touching)
        if (std::find(touching.begin(), touching.end(), pair) == touching.end())
            listener.EndPair(pair.first, pair.second);
    for (const ColliderPair2D& pair : touching)
        if (std::find(m_Touching.begin(), m_Touching.end(), pair) == m_Touching.end())
            listener.BeginPair(pair.first, pair.second, true);
    m_Touching = std::move(touching);
}

void SensorOverlaps2D::Forget(const Collider2D* collider) {
    std::erase_if(m_Touching, [collider](const ColliderPair2D& pair) { return pair.Names(collider); });
}

} // namespace Orvex
