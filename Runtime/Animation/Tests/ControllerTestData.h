// Runtime/Animation/Tests/ControllerTestData.h
#pragma once
// Clips and controller constants made by hand for the tests of binding sets, animator bindings
// and override controllers: a clip reads a stored muscle clip and then takes the curve layout a
// test gives it; a controller constant is built in an arena of its own.
#include "Runtime/Animation/ChainedAllocator.h"
#include "Runtime/Animation/IAnimationBinding.h"
#include "Runtime/Animation/Runtime/ControllerConstant.h"
#include "Runtime/Animation/Tests/AnimationTestClasses.h"

#include <cstdint>
#include <new>
#include <vector>

namespace Orvex {

class AnimationClip;

// `count` records with their defaults, in the arena.
template <class T>
T* ArenaNew(kinvar::memory::ChainedAllocator& arena, uint32_t count = 1) {
    auto* memory = static_cast<T*>(arena.Allocate(sizeof(T) * count, 16));
    for (uint32_t i = 0; i < count; ++i)
        new (memory + i) T();
    return memory;
}

GenericBinding TransformCurve(uint32_t path, uint32_t kind);
GenericBinding FloatBinding(uint32_t path, int32_t classID, uint32_t attribute);
GenericBinding ObjectReferenceBinding(uint32_t path, int32_t classID, uint32_t attribute);
GenericBinding CustomBinding(uint32_t path, int32_t classID, uint32_t attribute, uint8_t customType);

// A clip whose first `animated` curves are sampled ones and whose constant curves hold
// `constants`, in the clip's own allocator: offset pointers reach only within one arena.
class TestClip {
public:
    TestClip(const std::vector<GenericBinding>& bindings, uint32_t animated, const std::vector<float>& constants);
    AnimationClip& Get() const;

private:
    ObjectHandle m_Clip;
};

struct MaskElement {
    uint32_t pathHash;
    float weight;
};

// Layers without state machines; parameters are floats with the given IDs, default 0.
class TestController {
public:
    explicit TestController(uint32_t layerCount, std::vector<uint32_t> parameterIDs = {});
    ~TestController();
    const ControllerConstant* Get() const { return m_Constant; }
    ControllerConstant& Edit() { return *m_Constant; }
    void SetSkeletonMask(uint32_t layer, const std::vector<MaskElement>& elements);
    kinvar::memory::ChainedAllocator& GetArena() { return m_Arena; }

private:
    kinvar::memory::ChainedAllocator m_Arena{4096};
    ControllerConstant* m_Constant = nullptr;
};

} // namespace Orvex
