#include "Platform/PhysicsKit/KitActor.h"
#include "Platform/PhysicsKit/KitBullet.h"
#include "Platform/PhysicsKit/KitCallbacks.h"
#include "Platform/PhysicsKit/KitMaterial.h"
#include "Platform/PhysicsKit/KitScene.h"
#include "Platform/PhysicsKit/KitShape.h"

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btManifoldResult.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <mutex>

namespace Orvex::Kit {

namespace {

// The back end allocates from any thread that casts rays or steps; each block remembers the
// allocator it came from, so it goes back there even after a later SDK brought another.
std::atomic<UserAllocator*> g_Allocator{nullptr};

struct BlockHeader {
    UserAllocator* allocator;
    void* raw;
};

void* AllocateAligned(size_t size, int alignment) {
    const size_t align = alignment > 16 ? size_t(alignment) : 16;
    UserAllocator* allocator = g_Allocator.load(std::memory_order_acquire);
    const size_t total = size + align + sizeof(BlockHeader);
    void* raw = allocator != nullptr ? allocator->malloc(total) : std::malloc(total);
    if (raw == nullptr)
        return nullptr;
    const uintptr_t start = reinterpret_cast<uintptr_t>(raw) + sizeof(BlockHeader);
    const uintptr_t aligned = (start + align - 1) & ~uintptr_t(align - 1);
    BlockHeader* header = reinterpret_cast<BlockHeader*>(aligned) - 1;
    header->allocator = allocator;
    header->raw = raw;
    return reinterpret_cast<void*>(aligned);
}

void FreeAligned(void* memory) {
    if (memory == nullptr)
        return;
    const BlockHeader* header = static_cast<BlockHeader*>(memory) - 1;
    if (header->allocator != nullptr)
        header->allocator->free(header->raw);
    else
        std::free(header->raw);
}

Material& MaterialOf(const Shape& shape) {
    const Scene& scene = shape.getActor().getScene();
    Material* material = scene.getMaterialFromIndex(shape.getMaterial());
    return material != nullptr ? *material : *scene.getMaterialFromIndex(0);
}

// The back end scales each friction direction by a factor per axis of the body's own frame. The
// material's direction (in the shape's frame) is turned into that frame, and its friction and the
// friction across it each take their share of the grip: diag(across + (along - across) d d^T),
// exact when the direction lies along one of the body's axes.
btVector3 AnisotropicScale(const Shape& shape, const Material& material, const btCollisionObject& object) {
    const MaterialDesc& desc = material.getDesc();
    const float grip = material.getGrip();
    if (!material.isAnisotropic() || !(grip > 0))
        return btVector3(1, 1, 1);
    const btVector3 world = ToBullet(shape.getGlobalPose().m) * ToBullet(desc.dirOfAnisotropy);
    const btVector3 local = (object.getWorldTransform().getBasis().transpose() * world).normalized();
    const float across = desc.dynamicFriction / grip;
    const float along = desc.dynamicFrictionV / grip;
    return btVector3(1, 1, 1) * across + local * local * (along - across);
}

// A body takes the anisotropy of the shape that last touched; the shapes of one body share it.
void ApplyAnisotropy(const btCollisionObjectWrapper& wrapper, const Shape& shape, const Material& material) {
    btCollisionObject& object = const_cast<btCollisionObject&>(*wrapper.getCollisionObject());
    if (!material.isAnisotropic() && !object.hasAnisotropicFriction())
        return;
    const btVector3 scale = AnisotropicScale(shape, material, object);
    if (scale != object.getAnisotropicFriction())
        object.setAnisotropicFriction(scale);
}

// Materials combine per contact, when the contact is first made.
bool CombineMaterials(btManifoldPoint& point, const btCollisionObjectWrapper* object0, int, int,
                      const btCollisionObjectWrapper* object1, int, int) {
    const Shape* shape0 = ShapeOfBulletShape(object0->getCollisionShape());
    const Shape* shape1 = ShapeOfBulletShape(object1->getCollisionShape());
    if (shape0 == nullptr || shape1 == nullptr)
        return false;
    const Material& material0 = MaterialOf(*shape0);
    const Material& material1 = MaterialOf(*shape1);
    point.m_combinedFriction = Material::CombineFriction(material0, material1);
    point.m_combinedRestitution = Material::CombineRestitution(material0, material1);
    ApplyAnisotropy(*object0, *shape0, material0);
    ApplyAnisotropy(*object1, *shape1, material1);
    return true;
}

// Groups are per shape, so pairs of shapes inside compounds are filtered here. A cloth's pairs
// were filtered when they were made; its collision shape is no kit shape.
bool ShapesMayCollide(const btCollisionShape* first, const btCollisionShape* second) {
    if (first->isSoftBody() || second->isSoftBody())
        return true;
    const Shape* shape0 = ShapeOfBulletShape(first);
    const Shape* shape1 = ShapeOfBulletShape(second);
    if (shape0 == nullptr || shape1 == nullptr)
        return false;
    return shape0->getActor().getScene().groupsCollide(shape0->getGroup(), shape1->getGroup());
}

} // namespace

void FilteredNearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                          const btDispatcherInfo& info) {
    const btCollisionShape* first =
        static_cast<btCollisionObject*>(pair.m_pProxy0->m_clientObject)->getCollisionShape();
    const btCollisionShape* second =
        static_cast<btCollisionObject*>(pair.m_pProxy1->m_clientObject)->getCollisionShape();
    if (first->isCompound() || second->isCompound() || ShapesMayCollide(first, second)) {
        btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
        return;
    }
    // A pair whose groups stopped colliding keeps no contacts from before.
    if (pair.m_algorithm != nullptr) {
        pair.m_algorithm->~btCollisionAlgorithm();
        dispatcher.freeCollisionAlgorithm(pair.m_algorithm);
        pair.m_algorithm = nullptr;
    }
}

void SetBackEndAllocator(UserAllocator* allocator) {
    if (allocator != nullptr)
        g_Allocator.store(allocator, std::memory_order_release);
}

Actor* ActorOfObject(const btCollisionObject* object) {
    if (object->getUserIndex() == kRoleCloth)
        return nullptr;
    if (object->getUserIndex() == kRoleTrigger)
        return &static_cast<Shape*>(object->getUserPointer())->getActor();
    return static_cast<Actor*>(object->getUserPointer());
}

void InstallBackEndSettings() {
    static std::once_flag once;
    std::call_once(once, [] {
        btAlignedAllocSetCustomAligned(&AllocateAligned, &FreeAligned);
        gContactAddedCallback = &CombineMaterials;
        gCompoundChildShapePairCallback = &ShapesMayCollide;
        gCompoundCompoundChildShapePairCallback = &ShapesMayCollide;
    });
}

} // namespace Orvex::Kit
