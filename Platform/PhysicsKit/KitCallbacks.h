// Platform/PhysicsKit/KitCallbacks.h
#pragma once
#include "Platform/PhysicsKit/KitTypes.h"

#include <cstddef>
#include <vector>

namespace Orvex::Kit {

class Actor;
class Shape;

// The interfaces the engine implements for the kit: memory, messages and the step's reports.

class UserAllocator {
public:
    virtual ~UserAllocator() = default;
    virtual void* malloc(size_t size) = 0;
    virtual void* realloc(void* memory, size_t size) = 0;
    virtual void free(void* memory) = 0;
};

// Error code of the kit's warnings.
constexpr int32_t kErrorDebugWarning = 206;
constexpr int32_t kErrorInvalidParameter = 1;
constexpr int32_t kErrorInvalidOperation = 2;

class UserOutputStream {
public:
    virtual ~UserOutputStream() = default;
    virtual void reportError(int32_t code, const char* message, const char* file, int line) = 0;
    // Answers whether the kit should go on.
    virtual bool reportAssertViolation(const char* message, const char* file, int line) = 0;
    virtual void print(const char* message) = 0;
};

class UserTriggerReport {
public:
    virtual ~UserTriggerReport() = default;
    virtual void onTrigger(Shape& triggerShape, Shape& otherShape, uint32_t status) = 0;
};

// One touching point of a contact pair. A shape released since it touched is null.
struct ContactPoint {
    Shape* shapes[2] = {nullptr, nullptr};
    Vec3 position;
    // Points from actor 1 towards actor 0.
    Vec3 normal;
    float separation = 0;
};

struct ContactPair {
    Actor* actors[2] = {nullptr, nullptr};
    std::vector<ContactPoint> points;
    Vec3 sumNormalForce;
    Vec3 sumFrictionForce;
};

class UserContactReport {
public:
    virtual ~UserContactReport() = default;
    virtual void onContactNotify(ContactPair& pair, uint32_t events) = 0;
};

class Joint;

// Joint breaks and sleep changes.
class UserNotify {
public:
    virtual ~UserNotify() = default;
    // The joint broke with this force; answering true lets the kit release it.
    virtual bool onJointBreak(float, Joint&) { return false; }
    virtual void onSleep(Actor**, size_t) {}
    virtual void onWake(Actor**, size_t) {}
};

struct RaycastHit {
    Shape* shape = nullptr;
    Vec3 worldImpact;
    Vec3 worldNormal;
    uint32_t faceID = 0;
    float distance = 0;
    float u = 0, v = 0;
};

class UserRaycastReport {
public:
    virtual ~UserRaycastReport() = default;
    // False stops the cast.
    virtual bool onHit(const RaycastHit& hit) = 0;
};

} // namespace Orvex::Kit
