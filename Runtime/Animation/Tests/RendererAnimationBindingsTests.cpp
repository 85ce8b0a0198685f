/*
 * Checks how animation curves reach renderer state: object curves that swap materials and sprites,
 * and float curves that set material properties and blend-shape weights. GenerateBinding first
 * turns a property path into a GenericBinding, BindValue then ties that to a live component in a
 * BoundCurve, and the get and set calls work through that BoundCurve, so the steps must run in
 * this order. The last two tests take the legacy route, where an attribute string resolves to a
 * packed CurveTarget that is written directly. The fixture supplies a renderer with three
 * blend-shape channels and destroys the materials that the tests make.
 */
#include "Runtime/Animation/BlendshapePropertyBinding.h"
#include "Runtime/Animation/CurveBinding.h"
#include "Runtime/Animation/CurveKeyLookup.h"
#include "Runtime/Animation/GenericAnimationBindingCache.h"
#include "Runtime/Animation/RendererAnimationBinding.h"
#include "Runtime/Animation/RendererAnimationBindings.h"
#include "Runtime/Animation/RendererMaterialAnimationBinding.h"
#include "Runtime/Animation/SpriteRendererAnimationBinding.h"
#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/Graphics/Sprite.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/ObjectDestruction.h"
#include "Runtime/ObjectModel/Transform.h"
#include "Runtime/Renderers/MeshRenderer.h"
#include "Runtime/Renderers/SkinnedMeshRenderer.h"
#include "Runtime/Renderers/SpriteRenderer.h"
#include "Runtime/Renderers/Tests/RendererTestEnvironment.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/PropertyBlock.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Orvex {
namespace {

class RendererAnimationBindingsTest : public RendererTest {
protected:
    // A blend-shape-only triangle with channels "a", "b", "c" and its renderer.
    SkinnedMeshRenderer& MakeBlendShapeRenderer() {
        Mesh& mesh = MakeCube();
        BlendShapeData data;
        for (const char* name : {"a", "b", "c"}) {
            MeshBlendShapeChannel channel;
            channel.name.Assign(name, kMemGeometry);
            // BindValue finds a channel by this hash, so it must come from the binding's own hash
            // function; with another hash a curve named "blendShape.c" would find no channel.
            channel.nameHash = BlendshapePropertyBinding::HashChannelName(name);
            // Read before the shape is pushed, so that channel i starts at frame i: 0 for "a", 1
            // for "b", 2 for "c". With the push moved above this line each channel would point one
            // frame too far.
            channel.frameIndex = static_cast<int32_t>(data.shapes.size());
            channel.frameCount = 1;
            data.channels.push_back(channel);
            data.shapes.push_back({0, 0, false, false});
            data.fullWeights.push_back(100);
        }
        mesh.SetBlendShapeData(data);
        std::string error;
        auto* renderer = static_cast<SkinnedMeshRenderer*>(
            MakeObject().ProduceAndAttachComponent(SkinnedMeshRenderer::kClassID, error));
        renderer->SetMesh(PPtr<Mesh>(mesh.GetInstanceID()));
        renderer->OnLoaded(kAwakeFromCode);
        return *renderer;
    }

    // The fixture keeps the pointer and destroys the material in TearDown, so a test must not
    // destroy it as well.
    Material& MakeMaterial() {
        auto* material = static_cast<Material*>(Object::Produce(Material::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        m_Materials.push_back(material);
        return *material;
    }

    void TearDown() override {
        for (Material* material : m_Materials)
            DestroySingleObject(material);
        RendererTest::TearDown();
    }

    // Each entry must be a live material and stand here once, because TearDown destroys them one
    // by one. A test that makes the engine copy a material adds the copy here too.
    std::vector<Material*> m_Materials;
};

TEST_F(RendererAnimationBindingsTest, StartUpRegistersEachBindingUnderItsClassAndIndex) {
    RegisterRendererAnimationBindings();
    const GenericAnimationBindingCache& cache = GetGenericAnimationBindingCache();
    // dynamic_cast gives null both for an empty slot and for a binding of another type, so one
    // check covers presence and type. The class and index are plain numbers here, so a change on
    // the registering side makes the lookup fail.
    EXPECT_NE(dynamic_cast<RendererAnimationBinding*>(cache.GetIAnimationBinding(25, 21)), nullptr);
    EXPECT_NE(dynamic_cast<RendererMaterialAnimationBinding*>(cache.GetIAnimationBinding(25, 22)), nullptr);
    EXPECT_NE(dynamic_cast<BlendshapePropertyBinding*>(cache.GetIAnimationBinding(137, 20)), nullptr);
    EXPECT_NE(dynamic_cast<SpriteRendererAnimationBinding*>(cache.GetIAnimationBinding(212, 23)), nullptr);
    // The cache is shared by the whole process, so the bindings are taken out again before the
    // test ends.
    UnregisterRendererAnimationBindings();
    EXPECT_EQ(cache.GetIAnimationBinding(137, 20), nullptr);
}

TEST_F(RendererAnimationBindingsTest, BlendShapeCurvesDriveTheirChannelsWeight) {
    SkinnedMeshRenderer& renderer = MakeBlendShapeRenderer();
    const BlendshapePropertyBinding binding;
    GenericBinding generic;
    ASSERT_TRUE(binding.GenerateBinding("blendShape.c", false, generic));
    BoundCurve bound;
    bound.targetObject = &renderer;
    ASSERT_EQ(binding.BindValue(renderer, generic, bound), kFloatTypeCode);
    // The bound value is the channel's index, not its hash: "c" is the third channel, so 2. The
    // later reads, writes and the property path all use this index.
    EXPECT_EQ(bound.boundValue, 2u);
    binding.SetFloatValue(bound, 50);
    EXPECT_EQ(renderer.GetBlendShapeWeight(2), 50);
    EXPECT_EQ(binding.GetFloatValue(bound), 50);
    std::string path;
    binding.BoundCurveToPropertyPath(bound, path);
    EXPECT_EQ(path, "m_BlendShapeWeights.Array.data[2]");

    // The prefix is matched with its case, and an object curve is refused even when the path is
    // right.
    EXPECT_FALSE(binding.GenerateBinding("BlendShape.c", false, generic));
    EXPECT_FALSE(binding.GenerateBinding("blendShape.c", true, generic));
    // A bare prefix still parses, so it is BindValue that has to turn the empty name down.
    ASSERT_TRUE(binding.GenerateBinding("blendShape.", false, generic));
    EXPECT_EQ(generic.attribute, 0u) << "the CRC-32 of no bytes";
    EXPECT_EQ(binding.BindValue(renderer, generic, bound), -1) << "no channel has an empty name";

    std::string attribute;
    binding.SerializedPropertyPathToCurveAttribute(renderer, "m_BlendShapeWeights.Array.data[1]", attribute);
    EXPECT_EQ(attribute, "blendShape.b");
    // Index 7 is past the three channels. The string still holds "blendShape.b" from the call
    // before, so the empty result shows that the output is cleared and not just left alone.
    binding.SerializedPropertyPathToCurveAttribute(renderer, "m_BlendShapeWeights.Array.data[7]", attribute);
    EXPECT_EQ(attribute, "");
}

TEST_F(RendererAnimationBindingsTest, MaterialSlotCurvesSwapOnlySlotsTheRendererHas) {
    const RendererAnimationBinding binding;
    struct Case {
        const char* path;
        bool pptr;
        bool parsed;
        uint32_t slot;
    };
    // The slot comes from the digits between the brackets. The same path is refused for a float
    // curve, a minus sign or a missing closing bracket fails the parse, and empty brackets read as
    // slot 0.
    for (const Case& c : {Case{"m_Materials.Array.data[2]", true, true, 2}, Case{"m_Materials.Array.data[2]", false, false, 0},
                          Case{"m_Materials.Array.data[-1]", true, false, 0}, Case{"m_Materials.Array.data[]", true, true, 0},
                          Case{"m_Materials.Array.data[2", true, false, 0}}) {
        GenericBinding generic;
        EXPECT_EQ(binding.GenerateBinding(c.path, c.pptr, generic), c.parsed) << c.path;
        if (c.parsed) {
            EXPECT_EQ(generic.attribute, c.slot) << c.path;
        }
    }
    GenericBinding generic;
    ASSERT_TRUE(binding.GenerateBinding("m_Materials.Array.data[2]", true, generic));
    Material& replacement = MakeMaterial();
    // The curve aims at slot 2. With three slots that is the last one and the swap takes effect;
    // with two slots the write is dropped and reading gives 0.
    for (int32_t slots : {3, 2}) {
        MeshRenderer& renderer = MakeMeshRenderer(&MakeCube());
        renderer.SetMaterialCount(slots);
        BoundCurve bound;
        bound.targetObject = &renderer;
        // Binding succeeds for both slot counts, so the range check has to happen in each read and
        // write. That matters because a renderer's slot count can change after binding.
        ASSERT_EQ(binding.BindValue(renderer, generic, bound), RendererAnimationBinding::kMaterialClassID);
        binding.SetPPtrValue(bound, replacement.GetInstanceID());
        EXPECT_EQ(binding.GetPPtrValue(bound), slots == 3 ? replacement.GetInstanceID() : 0) << slots;
    }
}

TEST_F(RendererAnimationBindingsTest, MaterialPropertyPathsNameAComponentAndKind) {
    const RendererMaterialAnimationBinding binding;
    struct Case {
        const char* path;
        bool parsed;
        uint32_t componentAndKind;
    };
    // The top four bits of the attribute hold the component in bits 28 and 29 and the kind in bits
    // 30 and 31. "_Color.a" is component 3 of kind 1, 0x70000000; "_Offset.z" is component 2 of
    // kind 0, 0x20000000; a name without a suffix is kind 2, 0x80000000. A suffix of more than one
    // letter, an unknown letter or a second dot is refused.
    for (const Case& c : {Case{"material._Color.a", true, 3u << 28 | 1u << 30}, Case{"material._Offset.z", true, 2u << 28},
                          Case{"material._Glossiness", true, 2u << 30}, Case{"material.", true, 2u << 30},
                          Case{"material._Color.rgb", false, 0}, Case{"material._Color.q", false, 0},
                          Case{"material._A.b.x", false, 0}}) {
        GenericBinding generic;
        EXPECT_EQ(binding.GenerateBinding(c.path, false, generic), c.parsed) << c.path;
        if (c.parsed) {
            // The mask leaves out the low 28 bits, so this test says nothing about them.
            EXPECT_EQ(generic.attribute & 0xF0000000u, c.componentAndKind) << c.path;
        }
    }
    GenericBinding generic;
    EXPECT_FALSE(binding.GenerateBinding("material._Color", true, generic));
}

TEST_F(RendererAnimationBindingsTest, WritesGoToTheRenderersBlockEachUnderItsOwnName) {
    MeshRenderer& renderer = MakeMeshRenderer(&MakeCube());
    const RendererMaterialAnimationBinding binding;
    // Names no shader or material has interned.
    BoundCurve first, second;
    first.targetObject = second.targetObject = &renderer;
    for (auto [path, bound] : {std::pair{"material._SkinTestFirst", &first}, std::pair{"material._SkinTestSecond", &second}}) {
        GenericBinding generic;
        ASSERT_TRUE(binding.GenerateBinding(path, false, generic));
        EXPECT_EQ(binding.BindValue(renderer, generic, *bound), kFloatTypeCode);
    }
    // Were both names given the same bound value, the second write would land on the first
    // property.
    EXPECT_NE(first.boundValue, second.boundValue);
    // Binding alone creates no property block; the first write does.
    EXPECT_EQ(renderer.GetCustomProperties(), nullptr);
    const uint32_t hashBefore = renderer.UpdateCustomPropertiesHash();
    binding.SetFloatValue(first, 1.5f);
    binding.SetFloatValue(second, 4);
    ASSERT_NE(renderer.GetCustomProperties(), nullptr);
    // No hash update is called after the writes, so the writes themselves have to refresh the
    // hash.
    EXPECT_NE(renderer.GetCustomPropertiesHash(), hashBefore);
    // Read only after the second write, so a shared entry would show 4 here instead of 1.5.
    EXPECT_EQ(binding.GetFloatValue(first), 1.5f);
    EXPECT_EQ(binding.GetFloatValue(second), 4);
}

TEST_F(RendererAnimationBindingsTest, SpriteCurvesSwapTheSpriteAndItsTexture) {
    const SpriteRendererAnimationBinding binding;
    GenericBinding generic;
    EXPECT_FALSE(binding.GenerateBinding("m_Sprite", false, generic)) << "a float curve";
    // The path must match as a whole; starting with "m_Sprite" is not enough.
    EXPECT_FALSE(binding.GenerateBinding("m_Sprites", true, generic));
    ASSERT_TRUE(binding.GenerateBinding("m_Sprite", true, generic));
    std::string error;
    auto& renderer = *static_cast<SpriteRenderer*>(MakeObject().ProduceAndAttachComponent(SpriteRenderer::kClassID, error));
    BoundCurve bound;
    bound.targetObject = &renderer;
    EXPECT_EQ(binding.BindValue(renderer, generic, bound), SpriteRendererAnimationBinding::kSpriteClassID);
    auto* sprite = static_cast<Sprite*>(Object::Produce(Sprite::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    binding.SetPPtrValue(bound, sprite->GetInstanceID());
    EXPECT_EQ(binding.GetPPtrValue(bound), sprite->GetInstanceID());
    EXPECT_NE(renderer.GetCustomProperties(), nullptr) << "the sprite's texture is bound with it";
    // The fixture tracks only materials, so the test destroys its sprite itself.
    DestroySingleObject(sprite);
}

TEST_F(RendererAnimationBindingsTest, LegacyMaterialAttributesNameSlotPropertyAndComponent) {
    struct Case {
        const char* attribute;
        bool binds;
        uint32_t kind;
        uint32_t component;
        uintptr_t slot;
        const char* property;
    };
    // An attribute is an optional "[slot]." prefix, a property name and an optional suffix.
    // "[1]._Tint.a" gives slot 1, "_Tint" and component 3. One letter picks a colour or vector
    // component, with r and x both 0; sx, sy, ox and oy pick scale and offset components 0 to 3.
    // Without a prefix the slot is 0.
    const Case cases[] = {
        {"_Glow", true, CurveTarget::kMaterialFloat, 0, 0, "_Glow"},
        {"[1]._Tint.a", true, CurveTarget::kMaterialColor, 3, 1, "_Tint"},
        {"_Tint.r", true, CurveTarget::kMaterialColor, 0, 0, "_Tint"},
        {"_Tint.y", true, CurveTarget::kMaterialColor, 1, 0, "_Tint"},
        {"_Glow.sx", true, CurveTarget::kMaterialScaleOffset, 0, 0, "_Glow"},
        {"_Glow.sy", true, CurveTarget::kMaterialScaleOffset, 1, 0, "_Glow"},
        {"_Glow.ox", true, CurveTarget::kMaterialScaleOffset, 2, 0, "_Glow"},
        {"[2]._Glow.oy", true, CurveTarget::kMaterialScaleOffset, 3, 2, "_Glow"},
        // A slot beyond int32 stops at its largest value, which no renderer has, instead of wrapping.
        {"[99999999999]._Glow", true, CurveTarget::kMaterialFloat, 0, 2147483647, "_Glow"},
        {"_Tint.rx", false, 0, 0, 0, nullptr},
        {"_Tint.q", false, 0, 0, 0, nullptr},
        {"[1", false, 0, 0, 0, nullptr},
        // Built-in names have ids beyond the 24 bits the target keeps.
        {"_Time.x", false, 0, 0, 0, nullptr},
    };
    MeshRenderer& renderer = MakeMeshRenderer(&MakeCube());
    GenericAnimationBindingCache cache;
    for (const Case& c : cases) {
        CurveTarget target;
        ASSERT_EQ(ResolveCurveTarget(cache, Material::kClassID, renderer, c.attribute, target), c.binds) << c.attribute;
        if (!c.binds)
            continue;
        // Interning the expected name yields the same id that resolving the attribute got, so the
        // two can be compared without fixing a number.
        int32_t id = FastPropertyName::kNotInitialised;
        FastPropertyName::Init(id, c.property);
        EXPECT_EQ(target.GetKind(), c.kind) << c.attribute;
        EXPECT_EQ(target.GetComponent(), c.component) << c.attribute;
        EXPECT_EQ(target.GetPropertyId(), static_cast<uint32_t>(id)) << c.attribute;
        // For material targets the address field carries the slot number itself and must not be
        // followed as a pointer.
        EXPECT_EQ(reinterpret_cast<uintptr_t>(target.targetAddress), c.slot) << c.attribute;
    }
}

TEST_F(RendererAnimationBindingsTest, LegacyCurvesWriteTheRenderersOwnMaterialAndBlendShapes) {
    SkinnedMeshRenderer& renderer = MakeBlendShapeRenderer();
    Material& shared = MakeMaterial();
    int32_t tint = FastPropertyName::kNotInitialised;
    FastPropertyName::Init(tint, "_Tint");
    // The shared material starts with an alpha of 0, so a write that leaked into it would show at
    // the end of the test.
    shared.SetSavedColor(tint, ColorRGBAf(0, 0, 0, 0));
    renderer.SetMaterialCount(1);
    renderer.SetMaterial(PPtr<Material>(shared.GetInstanceID()), 0);
    CurveKeyLookup lookup;
    // The empty path names the root that is bound below, which is the renderer's own transform.
    // Targets come out in the order of insertion, and the checks index them by it.
    lookup.Insert(CurveKey("", Material::kClassID, "_Tint.a"));
    lookup.Insert(CurveKey("", Material::kClassID, "[1]._Tint.a"));
    lookup.Insert(CurveKey("", SkinnedMeshRenderer::kClassID, "blendShape.c"));
    lookup.Insert(CurveKey("", SkinnedMeshRenderer::kClassID, "blendShape.d"));
    DynamicArray<CurveTarget> targets;
    std::vector<Transform*> animated;
    uint32_t channels = 0;
    ASSERT_TRUE(BindCurveTargets(GetGenericAnimationBindingCache(), lookup, *renderer.GetGameObject()->GetTransformComponent(),
                                 targets, animated, channels));
    ASSERT_EQ(targets.size(), 4u);
    EXPECT_TRUE(WriteCurveTargetFloat(targets[0], 0.75f));
    // The renderer has one material, so slot 1 does not exist and the write reports failure.
    EXPECT_FALSE(WriteCurveTargetFloat(targets[1], 0.75f));
    EXPECT_EQ(targets[2].GetKind(), CurveTarget::kBlendShape);
    EXPECT_EQ(targets[2].GetIndex(), 2u);
    EXPECT_TRUE(WriteCurveTargetFloat(targets[2], 50.0f));
    EXPECT_EQ(renderer.GetBlendShapeWeight(2), 50.0f);
    // No channel is called "d". The curve keeps its place as an unbound target and the bind as a
    // whole still succeeds, so the indices of the other targets do not move.
    EXPECT_EQ(targets[3].GetKind(), CurveTarget::kUnbound);

    // The write went to a copy of the material that the renderer now holds alone.
    auto* own = PPtr<Material>::Resolve(renderer.GetMaterial(0).GetInstanceID());
    ASSERT_NE(own, nullptr);
    EXPECT_NE(own, &shared);
    // The copy is handed to the fixture, which destroys it together with the shared material.
    m_Materials.push_back(own);
    EXPECT_EQ(own->GetSavedProperties().colors.at(tint).a, 0.75f);
    EXPECT_EQ(shared.GetSavedProperties().colors.at(tint).a, 0.0f);
}

} // namespace
} // namespace Orvex
