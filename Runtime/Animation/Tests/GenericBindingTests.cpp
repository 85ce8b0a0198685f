// Runtime/Animation/Tests/GenericBindingTests.cpp
#include "Runtime/Animation/GenericAnimationBindingCache.h"

#include "Runtime/Animation/Tests/AnimationTestClasses.h"
#include "Runtime/Core/Utilities/GlobalCallbacks.h"
#include "Runtime/ObjectModel/ComponentRequirement.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/Transform.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

namespace Orvex {
namespace {

// Hashes the attribute name, because bindings carry CRCs instead of text, and narrows the class ID
// to the 16 bits of the binding's field. The custom type, the script and the reference-curve flag
// keep their defaults; tests that need them set them on the returned value. The path is given as a
// number since the tests hand the target transform to the bind call themselves.
GenericBinding FloatBinding(uint32_t path, int32_t classID, const char* attribute) {
    GenericBinding binding;
    binding.path = path;
    binding.attribute = ComputeAnimationCRC32(attribute);
    binding.classID = static_cast<uint16_t>(classID);
    return binding;
}

// A root with one child "Wheel" carrying the field component.
struct Hierarchy {
    // The test classes have to exist before the child is created, because its components are
    // looked up by class name. The component list ends at the nullptr entry, which must stay last.
    Hierarchy() {
        EnsureAnimationTestClasses();
        const char* const components[] = {"Transform", "TestAnimatedFields", nullptr};
        root = NewActiveGameObject("Car");
        child = CreateGameObjectWithComponents("Wheel", components);
        child->GetTransformComponent()->SetParent(root->GetTransformComponent());
        fields = static_cast<TestAnimatedFields*>(child->QueryComponentDerivedFrom(TestAnimatedFields::kClassID));
    }
    // Only the root is destroyed here, as the child is parented below it. The three raw pointers
    // are of no use after this.
    ~Hierarchy() { DestroyGameObject(root); }
    Transform& ChildTransform() const { return *child->GetTransformComponent(); }

    GameObject* root;
    GameObject* child;
    TestAnimatedFields* fields;
    // Each hierarchy has a cache of its own, so registered bindings and class tables do not carry
    // over from one test to the next.
    GenericAnimationBindingCache cache;
};

// Besides known hashes, this checks that the second argument continues an earlier hash: "m_Inner",
// then ".", then "weight" gives the hash of "m_Inner.weight". That lets a nested field's name be
// hashed piece by piece without joining strings. The empty text gives 0, the value a new hash
// starts from.
TEST(GenericBinding, HashesTextsAsZlibsCRC32AndDottedPathsAsOneText) {
    EXPECT_EQ(ComputeAnimationCRC32("123456789"), 0xCBF43926u);
    EXPECT_EQ(ComputeAnimationCRC32("hello"), 0x3610A686u);
    EXPECT_EQ(ComputeAnimationCRC32("m_IsActive"), 0x7C5A22F6u);
    EXPECT_EQ(GenericAnimationBindingCache().GetIsActiveAttributeHash(), 0x7C5A22F6u);
    const uint32_t running = ComputeAnimationCRC32("weight", ComputeAnimationCRC32(".", ComputeAnimationCRC32("m_Inner")));
    EXPECT_EQ(running, ComputeAnimationCRC32("m_Inner.weight"));
    EXPECT_EQ(ComputeAnimationCRC32(""), 0u);
}

TEST(GenericBinding, ActiveStateBindsOnlyBelowTheAnimatedObject) {
    Hierarchy h;
    BoundCurve target;
    // Path 0 stands for the animated object itself, whose own active state cannot be bound: the
    // result is -1 and the target stays unbound.
    EXPECT_EQ(BindGenericFloat(h.cache, FloatBinding(0, GameObject::kClassID, "m_IsActive"), h.ChildTransform(), target), -1);
    EXPECT_EQ(target.kind, BoundCurve::kUnbound);

    const uint32_t wheel = ComputeAnimationCRC32("Wheel");
    EXPECT_EQ(BindGenericFloat(h.cache, FloatBinding(wheel, GameObject::kClassID, "m_IsActive"), h.ChildTransform(), target),
              kBoolValueTypeCode);
    EXPECT_EQ(target.kind, BoundCurve::kGameObjectActive);
    EXPECT_EQ(target.targetObject, h.child);
    EXPECT_EQ(ReadGenericFloat(target), 1.0f);
    // The write returns false although it does switch the object off, as the next check shows. For
    // this kind the result must not be read as "nothing changed".
    EXPECT_FALSE(WriteGenericFloat(target, 0.0f));
    EXPECT_FALSE(h.child->IsSelfActive());
    EXPECT_EQ(ReadGenericFloat(target), 0.0f);
    EXPECT_EQ(BindGenericFloat(h.cache, FloatBinding(wheel, GameObject::kClassID, "m_Name"), h.ChildTransform(), target), -1);
}

// Each row gives the expected result code, kind and exact field address. Names match by the hash
// of the whole dotted path, so "m_Inner.weight" binds the nested float while "weight" alone finds
// nothing.
TEST(GenericBinding, ComponentFieldsBindByTheirTypeTreeKind) {
    Hierarchy h;
    struct Case {
        const char* attribute;
        bool pptrCurve;
        int32_t result;
        int32_t kind;
        const void* address;
    };
    const Case cases[] = {
        {"m_Speed", false, kFloatValueTypeCode, BoundCurve::kFloatField, &h.fields->speed},
        {"m_Flag", false, kBoolValueTypeCode, BoundCurve::kBoolField, &h.fields->flag},
        {"m_Lit", false, kBoolValueTypeCode, BoundCurve::kBoolField, &h.fields->lit},
        {"m_Inner.weight", false, kFloatValueTypeCode, BoundCurve::kFloatField, &h.fields->inner.weight},
        // A plain byte, a field excluded from animation, a name without a field.
        {"m_Count", false, -1, BoundCurve::kUnbound, nullptr},
        {"m_Hidden", false, -1, BoundCurve::kUnbound, nullptr},
        {"weight", false, -1, BoundCurve::kUnbound, nullptr},
        // An object-reference curve on a float field binds nothing and clears the target.
        {"m_Speed", true, -1, BoundCurve::kUnbound, nullptr},
    };
    for (const Case& c : cases) {
        GenericBinding binding = FloatBinding(1, TestAnimatedFields::kClassID, c.attribute);
        binding.isPPtrCurve = c.pptrCurve ? 1 : 0;
        BoundCurve target;
        // The target starts with a kind other than unbound, so the refused rows prove that a
        // failed field lookup resets it. The refusals in the next test behave differently and
        // leave the target as it was.
        target.kind = 3;
        EXPECT_EQ(BindGenericFloat(h.cache, binding, h.ChildTransform(), target), c.result) << c.attribute;
        EXPECT_EQ(target.kind, c.kind) << c.attribute;
        EXPECT_EQ(target.targetAddress, c.address) << c.attribute;
    }
}

TEST(GenericBinding, UnbindableClassesLeaveTheTargetUntouched) {
    Hierarchy h;
    BoundCurve target;
    // One target with this marker value goes through all four calls below, so the two checks at
    // the end show that none of them wrote to it.
    target.kind = 3;
    // The animator's parameters are answered as floats without a target.
    EXPECT_EQ(BindGenericFloat(h.cache, FloatBinding(1, 95, "Speed"), h.ChildTransform(), target), kFloatValueTypeCode);
    EXPECT_EQ(BindGenericFloat(h.cache, FloatBinding(1, 25, "m_Enabled"), h.ChildTransform(), target), -1);
    EXPECT_EQ(BindGenericFloat(h.cache, FloatBinding(1, 240, "m_Speed"), h.ChildTransform(), target), -1);
    // Asking for an object reference on a float field's attribute is refused as well, here without
    // clearing the target.
    EXPECT_EQ(BindGenericObjectReference(h.cache, FloatBinding(1, TestAnimatedFields::kClassID, "m_Speed"),
                                         h.ChildTransform(), target),
              -1);
    EXPECT_EQ(target.kind, 3);
    EXPECT_EQ(target.targetObject, nullptr);
}

TEST(GenericBinding, WritesReportChangesAndBooleansUseADeadBand) {
    Hierarchy h;
    BoundCurve flag;
    BoundCurve speed;
    BindGenericFloat(h.cache, FloatBinding(1, TestAnimatedFields::kClassID, "m_Flag"), h.ChildTransform(), flag);
    BindGenericFloat(h.cache, FloatBinding(1, TestAnimatedFields::kClassID, "m_Speed"), h.ChildTransform(), speed);
    // The rows run in order and each starts from the flag the previous one left. 0.0005 lies
    // inside the dead band around zero and counts as false, so nothing changes. -0.5 lies outside
    // it and sets the flag, as the sign does not matter; repeating it reports no change. 0 then
    // clears the flag and reports a change again.
    const struct {
        float value;
        bool stored;
        bool changed;
    } flagCases[] = {{0.0005f, false, false}, {-0.5f, true, true}, {-0.5f, true, false}, {0.0f, false, true}};
    for (const auto& c : flagCases) {
        EXPECT_EQ(WriteGenericFloat(flag, c.value), c.changed) << c.value;
        EXPECT_EQ(h.fields->flag, c.stored) << c.value;
        // Reading a boolean gives exactly 1 or 0, not the number written: after -0.5 the value
        // read is 1.
        EXPECT_EQ(ReadGenericFloat(flag), c.stored ? 1.0f : 0.0f);
    }
    EXPECT_TRUE(WriteGenericFloat(speed, 2.5f));
    // Writing the value already stored reports no change, so callers can tell a real change from a
    // repeated sample.
    EXPECT_FALSE(WriteGenericFloat(speed, 2.5f));
    EXPECT_EQ(h.fields->speed, 2.5f);
    EXPECT_EQ(ReadGenericFloat(speed), 2.5f);
}

TEST(GenericBinding, ClassTableDescribesEveryLaterObjectOfTheClass) {
    Hierarchy h;
    Hierarchy other;
    BoundCurve target;
    const GenericBinding binding = FloatBinding(1, TestAnimatedFields::kClassID, "m_Speed");
    // The first bind goes through one object of the class and the second, with the same cache,
    // through another. The address must then lie inside the second object, so whatever is kept per
    // class must describe the field's place in an object, not the address of the first one.
    BindGenericFloat(h.cache, binding, h.ChildTransform(), target);
    BindGenericFloat(h.cache, binding, other.ChildTransform(), target);
    EXPECT_EQ(target.targetAddress, &other.fields->speed);
    EXPECT_EQ(target.targetObject, other.fields);
}

// Stands for a class's own binding: the channel is the attribute's low byte.
class ChannelBinding : public IAnimationBinding {
public:
    float GetFloatValue(const BoundCurve& bind) const override { return values[bind.boundValue]; }
    void SetFloatValue(const BoundCurve& bind, float value) const override { values[bind.boundValue] = value; }
    void SetPPtrValue(const BoundCurve& bind, int32_t instanceID) const override { references[bind.boundValue] = instanceID; }
    int32_t GetPPtrValue(const BoundCurve& bind) const override { return references[bind.boundValue]; }
    bool GenerateBinding(const std::string&, bool, GenericBinding&) const override { return false; }
    // The whole attribute serves as the channel and is stored in boundValue, which the four
    // accessors use as an array index without checking it. Refusing 4 and above here is what keeps
    // them inside the arrays: attribute 2 uses values[2], attribute 9 gives -1. The return value
    // is the curve's value type, 213 for a reference curve.
    int32_t BindValue(Object&, const GenericBinding& binding, BoundCurve& outBound) const override {
        if (binding.attribute >= 4)
            return -1;
        outBound.boundValue = binding.attribute;
        return binding.isPPtrCurve != 0 ? 213 : kFloatValueTypeCode;
    }
    // The interface's setters are const, so the storage has to be mutable for them to write to it.
    mutable float values[4] = {};
    mutable int32_t references[4] = {};
};

TEST(GenericBinding, CustomTypesBindAndWriteThroughTheirRegisteredBinding) {
    Hierarchy h;
    ChannelBinding channels;
    // The class ID and the custom type together form the key, so the binding below must carry both
    // numbers to reach this object.
    h.cache.RegisterIAnimationBinding(TestAnimatedFields::kClassID, 22, &channels);
    GenericBinding binding;
    binding.classID = TestAnimatedFields::kClassID;
    binding.customType = 22;
    binding.attribute = 2;
    BoundCurve target;
    ASSERT_EQ(BindGenericFloat(h.cache, binding, h.ChildTransform(), target), kFloatValueTypeCode);
    // The kind takes over the custom type's number, and customBinding keeps the object that later
    // reads and writes are passed to.
    EXPECT_EQ(target.kind, 22);
    EXPECT_EQ(target.customBinding, &channels);
    EXPECT_EQ(target.targetObject, h.fields);
    // A write through a custom binding returns false even though the value arrives, as the next
    // line shows; SetFloatValue has no result that could report a change.
    EXPECT_FALSE(WriteGenericFloat(target, 0.75f));
    EXPECT_EQ(channels.values[2], 0.75f);
    EXPECT_EQ(ReadGenericFloat(target), 0.75f);

    binding.isPPtrCurve = 1;
    // The 213 is what BindValue returned, passed on unaltered. The channel is still 2, now in the
    // references array.
    ASSERT_EQ(BindGenericObjectReference(h.cache, binding, h.ChildTransform(), target), 213);
    EXPECT_FALSE(WriteGenericObjectReference(target, 41));
    EXPECT_EQ(ReadGenericObjectReference(target), 41);

    // A channel the binding refuses, a type nobody registered and one without a slot.
    const struct {
        uint8_t customType;
        uint32_t attribute;
    } refused[] = {{22, 9}, {21, 1}, {30, 1}};
    for (const auto& c : refused) {
        binding.customType = c.customType;
        binding.attribute = c.attribute;
        BoundCurve untouched;
        // The marker must survive: a refused custom binding leaves the caller's target as it was.
        untouched.kind = 3;
        EXPECT_EQ(BindGenericFloat(h.cache, binding, h.ChildTransform(), untouched), -1);
        EXPECT_EQ(untouched.kind, 3);
    }
}

} // namespace
} // namespace Orvex

namespace Orvex {
namespace {

// Scripts on the child "Wheel" of a root, bound through the process's cache.
class ScriptFieldBinding : public testing::Test {
protected:
    // The field access is installed in the cache shared by the whole process before any script is
    // bound, since binding script fields goes through it.
    void SetUp() override {
        EnsureAnimationTestClasses();
        GetGenericAnimationBindingCache().SetScriptFieldAccess(&m_Access);
        m_Root = NewActiveGameObject("Car");
        m_Child = NewActiveGameObject("Wheel");
        m_Child->GetTransformComponent()->SetParent(m_Root->GetTransformComponent());
    }
    // The cache outlives the fixture, so both things the test put there have to go: the tables,
    // which would otherwise be found by the next test, and the pointer to m_Access, which dies
    // with the fixture.
    void TearDown() override {
        DestroyGameObject(m_Root);
        GetGenericAnimationBindingCache().ClearScriptFieldTables();
        GetGenericAnimationBindingCache().SetScriptFieldAccess(nullptr);
    }
    // Attaches a script to the child. scriptID is what a binding's script reference is matched
    // against, and managedClass decides which field table the script uses. The instance bytes stay
    // owned by the test and are only pointed to, so they must live as long as the script may be
    // read through.
    TestScript& AddScript(int32_t scriptID, int32_t managedClass, std::vector<uint8_t>* instance) {
        auto* script = static_cast<TestScript*>(NewObject(TestScript::kClassID).release());
        script->scriptID = scriptID;
        script->managedClass = managedClass;
        script->instance = instance;
        m_Child->AttachComponent(*script);
        return *script;
    }
    // Builds a binding that names both the script behaviour class and one script. With pptr set it
    // describes an object-reference curve instead of a float curve.
    static GenericBinding ScriptBinding(int32_t scriptID, const char* attribute, bool pptr = false) {
        GenericBinding binding = FloatBinding(1, Object::kScriptBehaviourClassID, attribute);
        binding.script = PPtr<Object>(scriptID);
        binding.isPPtrCurve = pptr ? 1 : 0;
        return binding;
    }
    Transform& Child() const { return *m_Child->GetTransformComponent(); }

    TestScriptFieldAccess m_Access;
    GameObject* m_Root = nullptr;
    GameObject* m_Child = nullptr;
};

// Copies the bytes out instead of casting the pointer, because a byte buffer promises neither a
// float's alignment nor its type.
float StoredFloatAt(const std::vector<uint8_t>& bytes, size_t offset) {
    float value;
    std::memcpy(&value, bytes.data() + offset, sizeof value);
    return value;
}

TEST_F(ScriptFieldBinding, FieldsFollowTheScriptsCurrentInstance) {
    // The 16 zero bytes stand for a script object's memory. The checks below expect "speed" as a
    // float in the first four bytes and "lit" as the byte at offset 4.
    auto first = std::make_unique<std::vector<uint8_t>>(16, 0);
    TestScript& script = AddScript(7, 0, first.get());
    GenericAnimationBindingCache& cache = GetGenericAnimationBindingCache();
    BoundCurve speed;
    BoundCurve lit;
    ASSERT_EQ(BindGenericFloat(cache, ScriptBinding(7, "speed"), Child(), speed), kFloatValueTypeCode);
    ASSERT_EQ(BindGenericFloat(cache, ScriptBinding(7, "lit"), Child(), lit), kBoolValueTypeCode);
    EXPECT_EQ(speed.targetObject, &script);
    EXPECT_TRUE(WriteGenericFloat(speed, 2.5f));
    EXPECT_EQ(StoredFloatAt(*first, 0), 2.5f);

    // The instance is replaced and the old one freed: the bindings reach the new one.
    auto second = std::make_unique<std::vector<uint8_t>>(16, 0);
    // The script is pointed at the new instance before the old one is freed, so at no moment does
    // it refer to released memory.
    script.instance = second.get();
    first.reset();
    // The new buffer is all zeros while the old one held 2.5, so reading 0 shows that the address
    // is worked out from the current instance on each access, not kept from the bind.
    EXPECT_EQ(ReadGenericFloat(speed), 0.0f);
    EXPECT_TRUE(WriteGenericFloat(lit, 1.0f));
    EXPECT_EQ((*second)[4], 1);
    // Without an instance nothing is read or written.
    script.instance = nullptr;
    EXPECT_FALSE(WriteGenericFloat(speed, 1.0f));
    EXPECT_EQ(ReadGenericFloat(speed), 0.0f);
    BoundCurve none;
    // Binding also needs a live instance, so the same binding that worked above now gives -1.
    EXPECT_EQ(BindGenericFloat(cache, ScriptBinding(7, "speed"), Child(), none), -1);
    EXPECT_EQ(BindGenericFloat(cache, ScriptBinding(8, "speed"), Child(), none), -1);
}

TEST_F(ScriptFieldBinding, ReferencesAreStoredOnlyWhenTheObjectsClassFits) {
    std::vector<uint8_t> instance(16, 0);
    AddScript(7, 0, &instance);
    BoundCurve target;
    // For a reference field the result is the class ID of the type the field holds, here
    // Transform.
    ASSERT_EQ(BindGenericObjectReference(GetGenericAnimationBindingCache(), ScriptBinding(7, "target", true), Child(), target),
              Transform::kClassID);
    EXPECT_EQ(target.kind, BoundCurve::kObjectReferenceField);
    const int32_t transformID = m_Root->GetTransformComponent()->GetInstanceID();
    EXPECT_TRUE(WriteGenericObjectReference(target, transformID));
    EXPECT_EQ(ReadGenericObjectReference(target), transformID);
    // An object of another class is turned down: the write returns false and the earlier transform
    // stays in place, as the next read shows.
    EXPECT_FALSE(WriteGenericObjectReference(target, m_Root->GetInstanceID())) << "a game object is no transform";
    EXPECT_EQ(ReadGenericObjectReference(target), transformID);
    // Instance ID 0 means no object and passes the class check, so a curve can clear the field. It
    // reports a change because a transform was stored before.
    EXPECT_TRUE(WriteGenericObjectReference(target, 0));
    // A field holding a script reference is not animatable; a float curve cannot bind a reference.
    BoundCurve other;
    EXPECT_EQ(BindGenericObjectReference(GetGenericAnimationBindingCache(), ScriptBinding(7, "other", true), Child(), other), -1);
    EXPECT_EQ(BindGenericFloat(GetGenericAnimationBindingCache(), ScriptBinding(7, "target"), Child(), other), -1);
}

TEST_F(ScriptFieldBinding, EachScriptClassGetsOneTable) {
    // The first and third scripts share managed class 0 under different script IDs, and the second
    // has class 1. Equal table pointers for the first pair and a different one for the second show
    // that tables belong to the managed class, not to the script or its object.
    std::vector<uint8_t> a(16, 0), b(16, 0), c(16, 0);
    TestScript& first = AddScript(7, 0, &a);
    TestScript& second = AddScript(8, 1, &b);
    TestScript& third = AddScript(9, 0, &c);
    GenericAnimationBindingCache& cache = GetGenericAnimationBindingCache();
    // Table pointers hold only until the tables are dropped, so none of them is used after the
    // reset below.
    const auto* firstTable = cache.GetScriptFieldTable(first);
    EXPECT_NE(cache.GetScriptFieldTable(second), firstTable);
    EXPECT_EQ(cache.GetScriptFieldTable(third), firstTable);
    // Resetting the animation bindings drops the tables; the next binding builds them again.
    GetGlobalCallbacks().animationBindingsReset.Invoke();
    BoundCurve speed;
    EXPECT_EQ(BindGenericFloat(cache, ScriptBinding(7, "speed"), Child(), speed), kFloatValueTypeCode);
}

} // namespace
} // namespace Orvex
