// Runtime/Animation/Tests/GenericAnimationBindingCacheTests.cpp
#include "Runtime/Animation/GenericAnimationBindingCache.h"

#include "Runtime/Animation/IAnimationBinding.h"

#include <gtest/gtest.h>

namespace Orvex {
namespace {

// Binds nothing: the cache only stores and answers the objects.
class TestBinding : public IAnimationBinding {
public:
    float GetFloatValue(const BoundCurve&) const override { return 0.0f; }
    void SetFloatValue(const BoundCurve&, float) const override {}
    void SetPPtrValue(const BoundCurve&, int32_t) const override {}
    int32_t GetPPtrValue(const BoundCurve&) const override { return 0; }
    bool GenerateBinding(const std::string&, bool, GenericBinding&) const override { return false; }
    int32_t BindValue(Object&, const GenericBinding&, BoundCurve&) const override { return 0; }
};

TEST(GenericAnimationBindingCache, AnswersEachBindingByClassAndIndexOnly) {
    GenericAnimationBindingCache cache;
    TestBinding script;
    TestBinding other;
    cache.RegisterIAnimationBinding(114, 24, &script);
    cache.RegisterIAnimationBinding(114, 3, &other);
    struct Case {
        int32_t classID;
        int32_t bindingIndex;
        IAnimationBinding* expected;
    };
    // The rows vary one part of the key at a time: {24, 114} swaps the two registered numbers, so
    // a key that mixes them without order would fail, while {115, 24} and {114, 25} are each off
    // by one in a single part. A miss answers nullptr.
    const Case cases[] = {
        {114, 24, &script}, {114, 3, &other}, {24, 114, nullptr}, {115, 24, nullptr}, {114, 25, nullptr},
    };
    for (const Case& c : cases)
        EXPECT_EQ(cache.GetIAnimationBinding(c.classID, c.bindingIndex), c.expected)
            << c.classID << " " << c.bindingIndex;
}

// One key goes through three registrations in a row, and each step relies on the entry the step
// before it left behind. The bindings are compared by address, which is why two separate objects
// are needed.
TEST(GenericAnimationBindingCache, SecondRegistrationReplacesAndNullForgets) {
    GenericAnimationBindingCache cache;
    TestBinding first;
    TestBinding second;
    cache.RegisterIAnimationBinding(114, 24, &first);
    cache.RegisterIAnimationBinding(114, 24, &second);
    EXPECT_EQ(cache.GetIAnimationBinding(114, 24), &second);
    // Registering null is how an entry is removed; a later lookup answers the same as for a key
    // that never had a binding.
    cache.RegisterIAnimationBinding(114, 24, nullptr);
    EXPECT_EQ(cache.GetIAnimationBinding(114, 24), nullptr);
    // Forgetting what was never registered changes nothing.
    cache.RegisterIAnimationBinding(20, 1, nullptr);
    EXPECT_EQ(cache.GetIAnimationBinding(20, 1), nullptr);
}

} // namespace
} // namespace Orvex
