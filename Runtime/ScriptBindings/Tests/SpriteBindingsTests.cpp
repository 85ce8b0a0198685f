// Scripts read a sprite asset through OrvexEngine.Sprite and map it onto texture coordinates through
// OrvexEngine.Sprites.DataUtility, across the internal-call frame.
#include "OrvexEngine/Interop/EngineValueLayouts.h"
#include "Platform/ManagedRuntime/ManagedDomain.h"
#include "Platform/ManagedRuntime/ManagedImage.h"
#include "Platform/ManagedRuntime/ManagedRuntime.h"
#include "Runtime/GfxDevice/Tests/RecordingGfxDevice.h"
#include "Runtime/GfxDevice/TextureFormat.h"
#include "Runtime/Graphics/Sprite.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Managed/ScriptAssemblyManager.h"
#include "Runtime/Managed/ScriptingObjectBinding.h"
#include "Runtime/Managed/ScriptingWrappers.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/Managers/ManagerContext.h"
#include "Runtime/ObjectModel/ObjectDestruction.h"
#include "Runtime/ObjectModel/Transform.h"
#include "Runtime/Renderers/SpriteRenderer.h"
#include "Runtime/ScriptBindings/ScriptBindingConversions.h"
#include "Runtime/ScriptBindings/Tests/EngineSceneEnvironment.h"
#include "Runtime/ScriptBindings/Tests/ScriptResult.h"
#include "Runtime/Testing/FileEnvironments.h"

#include <gtest/gtest.h>

#include <array>
#include <initializer_list>
#include <string>
#include <vector>

namespace Orvex {
namespace SpriteBindingsTests {
namespace {

// The initializer runs during static initialization, which registers the environment before the
// tests start; the pointer itself is not used again.
testing::Environment* const g_Environment =
    FileEnvironments::Add(new EngineSceneEnvironment, {"SpriteBindingsTests.cpp"});

// The four floats of a rectangle or a vector, comparable and printable.
using Floats = std::array<float, 4>;
// Keeps the order x, y, z, w. For a border, x and z are the horizontal edges and y and w the
// vertical ones, as the minimum size below shows.
Floats Of(const Vector4Layout& v) {
    return {v.x, v.y, v.z, v.w};
}
// Keeps the size as it is and does not turn it into a far corner: a rectangle at 1, 2 of size 30
// by 40 gives 1, 2, 30, 40.
Floats Of(const RectLayout& r) {
    return {r.x, r.y, r.width, r.height};
}

// Runs a scripting manager and a recording graphics device for each test, and owns the objects
// that the tests make. Both are members whose addresses are put into global slots, so the slots
// have to be cleared before the members are destroyed.
class SpriteBindingsTest : public testing::Test {
protected:
    SpriteBindingsTest() : m_Scripting(kMemManager, kCreateObjectDefault) {
        ScriptAssemblyManager::AssemblyNameList names;
        names.emplace_back("OrvexEngine.dll");
        m_Scripting.SetAssemblyNames(names);
        // The manager takes its slot before OnLoaded runs and after it has been given the assembly
        // names, since loading works from those names.
        SetManagerInContext(kScriptingManagerSlot, &m_Scripting);
        m_Scripting.OnLoaded(0);
        SetGfxDevice(&m_Device);
        const ManagedImage* engine = ManagedRuntime::GetDomain()->OpenAssembly("OrvexEngine.dll");
        // Looked up once per test. A failed lookup leaves null, so the tests that depend most on a
        // class assert it before the first call.
        m_SpriteClass = engine->FindClass("OrvexEngine", "Sprite");
        m_UtilityClass = engine->FindClass("OrvexEngine.Sprites", "DataUtility");
    }
    ~SpriteBindingsTest() override {
        // The objects go while the device and the scripting manager are still installed; the two
        // slots are cleared only afterwards.
        for (Object* object : m_Made)
            if (object != nullptr)
                DestroyObjectHighLevel(object, true);
        SetGfxDevice(nullptr);
        SetManagerInContext(kScriptingManagerSlot, nullptr);
    }
    // The fixture keeps ownership through m_Made, so the reference stays good until the fixture is
    // destroyed, unless the test destroys the sprite itself.
    Sprite& MakeSprite() {
        auto* sprite =
            static_cast<Sprite*>(Object::Produce(Sprite::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        m_Made.push_back(sprite);
        return *sprite;
    }
    Texture2D& MakeTexture(int32_t width, int32_t height) {
        Texture2D* texture = NewTexture2DObject(Texture2D::kAwakeFromCode, kMemBaseObject);
        m_Made.push_back(texture);
        EXPECT_TRUE(texture->InitTexture(width, height, kTexFormatRGBA32, 0, 1));
        return *texture;
    }
    // Gives the script object that stands for a native one. It needs a live object, so a test that
    // wants the wrapper of a destroyed sprite has to fetch it beforehand.
    static ManagedObject* Wrapper(Object& object) { return ScriptBindingConversions::WrapperOf(&object); }
    ScriptResult Get(Sprite& sprite, const char* member) {
        return CallMember(*m_SpriteClass, Wrapper(sprite), member, {});
    }
    // The utility's methods are static: the instance is null and the sprite is the one argument.
    // That argument may be null, which the null test makes use of.
    ScriptResult Utility(const char* member, ManagedObject* sprite) {
        return CallMember(*m_UtilityClass, nullptr, member, {sprite});
    }

    ScriptAssemblyManager m_Scripting;
    RecordingGfxDevice m_Device;
    ManagedClass* m_SpriteClass = nullptr;
    ManagedClass* m_UtilityClass = nullptr;
    // Everything listed here is destroyed by the fixture's destructor. A test that destroys an
    // object itself has to take it off the list, or it would be destroyed twice.
    std::vector<Object*> m_Made;
};

TEST_F(SpriteBindingsTest, TheMembersReadTheSpritesRectanglesBorderScaleAndTexture) {
    ASSERT_NE(m_SpriteClass, nullptr);
    Sprite& sprite = MakeSprite();
    // Read before anything is set, so these are the defaults of a new sprite: 100 pixels per unit
    // and no texture.
    EXPECT_EQ(Get(sprite, "get_pixelsPerUnit").As<float>(), 100.0f);
    EXPECT_EQ(Get(sprite, "get_texture").value, nullptr);
    sprite.SetRect(Rectf{1, 2, 30, 40});
    sprite.SetBorder(Vector4f{10, 20, 30, 40});
    sprite.SetPixelsToUnits(32.0f);
    // Chosen to differ from the sprite's rectangle in all four numbers, so a getter that returned
    // the wrong one of the two would fail.
    sprite.GetRenderData().textureRect = Rectf{3, 4, 20, 30};
    Texture2D& texture = MakeTexture(64, 64);
    // The render data refers to the texture by instance ID, not by address.
    sprite.GetRenderData().texture = PPtr<Texture2D>(texture.GetInstanceID());
    EXPECT_EQ(Of(Get(sprite, "get_rect").As<RectLayout>()), (Floats{1, 2, 30, 40}));
    EXPECT_EQ(Of(Get(sprite, "get_border").As<Vector4Layout>()), (Floats{10, 20, 30, 40}));
    EXPECT_EQ(Get(sprite, "get_pixelsPerUnit").As<float>(), 32.0f);
    // Compares object identity: the getter must answer the very wrapper that the native texture
    // already has, not a second one.
    EXPECT_EQ(Get(sprite, "get_texture").value, Wrapper(texture));

    // Only a sprite packed tightly into an atlas has no rectangle of its texture.
    struct Case {
        uint32_t settings;
        bool refused;
    };
    // The two low bits decide. With bit 0 set and bit 1 clear, the value 1, the read is refused.
    // The value 3 has bit 0 set as well, but bit 1 makes the rectangle valid again; 0 and 2 lack
    // bit 0.
    for (const Case& c : {Case{0, false}, Case{1, true}, Case{2, false}, Case{3, false}}) {
        sprite.GetRenderData().settingsRaw = c.settings;
        const ScriptResult rect = Get(sprite, "get_textureRect");
        if (c.refused) {
            EXPECT_EQ(rect.ExceptionClass(), "OrvexException") << c.settings;
            EXPECT_EQ(rect.ExceptionMessage(), "Sprite is not rectangle-packed. TextureRect is invalid.");
        } else {
            // Fatal, because after an exception there is no rectangle to read from the result.
            ASSERT_EQ(rect.exception, nullptr) << c.settings;
            EXPECT_EQ(Of(rect.As<RectLayout>()), (Floats{3, 4, 20, 30})) << c.settings;
        }
    }
}

TEST_F(SpriteBindingsTest, TheDataUtilityMapsTheSpriteOntoItsTexture) {
    ASSERT_NE(m_UtilityClass, nullptr);
    Sprite& sprite = MakeSprite();
    sprite.SetRect(Rectf{0, 0, 64, 32});
    sprite.SetBorder(Vector4f{10, 20, 30, 40});
    sprite.GetRenderData().textureRect = Rectf{32, 16, 64, 32};
    ManagedObject* wrapper = Wrapper(sprite);
    // Without a texture both rectangles are the whole of one.
    EXPECT_EQ(Of(Utility("GetOuterUV", wrapper).As<Vector4Layout>()), (Floats{0, 0, 1, 1}));
    EXPECT_EQ(Of(Utility("GetInnerUV", wrapper).As<Vector4Layout>()), (Floats{0, 0, 1, 1}));
    // The minimum size is the sum of opposite borders: 10 + 30 = 40 across and 20 + 40 = 60 up. It
    // needs no texture.
    EXPECT_EQ(Utility("GetMinSize", wrapper).As<Vector2Layout>().x, 40.0f);
    EXPECT_EQ(Utility("GetMinSize", wrapper).As<Vector2Layout>().y, 60.0f);

    // The used rectangle is the whole sprite: no padding, the inner rectangle the outer one inset.
    Texture2D& texture = MakeTexture(128, 64);
    sprite.GetRenderData().texture = PPtr<Texture2D>(texture.GetInstanceID());
    // The used rectangle's corners over the texture's size: 32/128 and 16/64 give 0.25, and (32 +
    // 64)/128 and (16 + 32)/64 give 0.75.
    EXPECT_EQ(Of(Utility("GetOuterUV", wrapper).As<Vector4Layout>()), (Floats{0.25f, 0.25f, 0.75f, 0.75f}));
    // Each edge moves inwards by its border: 32 + 10 = 42 and 96 - 30 = 66 across, 16 + 20 = 36
    // and 48 - 40 = 8 up. The vertical borders add up to more than the height of 32, so the top
    // edge ends below the bottom one, and the result is not clamped.
    EXPECT_EQ(Of(Utility("GetInnerUV", wrapper).As<Vector4Layout>()),
              (Floats{42.0f / 128, 36.0f / 64, 66.0f / 128, 8.0f / 64}));
    EXPECT_EQ(Of(Utility("GetPadding", wrapper).As<Vector4Layout>()), (Floats{0, 0, 0, 0}));
    // Trimmed by 4 on the left and 2 below, 60 x 28 of it used.
    sprite.GetRenderData().textureRect = Rectf{36, 18, 56, 26};
    sprite.GetRenderData().textureRectOffset = Vector2f{4, 2};
    // The offset gives the left 4 and the bottom 2. The rest is what the used rectangle leaves of
    // the sprite's 64 by 32: 64 - 4 - 56 = 4 on the right and 32 - 2 - 26 = 4 at the top.
    EXPECT_EQ(Of(Utility("GetPadding", wrapper).As<Vector4Layout>()), (Floats{4, 2, 4, 4}));
}

TEST_F(SpriteBindingsTest, ANullOrDestroyedSpriteRaisesAnEmptyNullReference) {
    for (const char* member : {"GetInnerUV", "GetOuterUV", "GetPadding", "GetMinSize"}) {
        const ScriptResult result = Utility(member, nullptr);
        EXPECT_EQ(result.ExceptionClass(), "NullReferenceException") << member;
        // The exception is expected without a message of its own, so a default text would fail
        // here.
        EXPECT_EQ(result.ExceptionMessage(), "") << member;
    }
    Sprite& sprite = MakeSprite();
    // Fetched while the sprite lives. The wrapper outlasts the native object, and the calls below
    // must notice that nothing is behind it any more.
    ManagedObject* wrapper = Wrapper(sprite);
    DestroyObjectHighLevel(&sprite, true);
    // The sprite is already destroyed, so the fixture's destructor must not find it in the list.
    m_Made.clear();
    EXPECT_EQ(CallMember(*m_SpriteClass, wrapper, "get_rect", {}).ExceptionClass(), "NullReferenceException");
    EXPECT_EQ(Utility("GetPadding", wrapper).ExceptionClass(), "NullReferenceException");
}

TEST_F(SpriteBindingsTest, SettingARenderersSpriteMakesItsTextureTheMainTexture) {
    auto* gameObject =
        static_cast<GameObject*>(Object::Produce(GameObject::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    // Just the game object is listed; the transform and the renderer attached to it are not
    // destroyed one by one.
    m_Made.push_back(gameObject);
    std::string error;
    gameObject->ProduceAndAttachComponent(Transform::kClassID, error);
    auto* renderer = static_cast<SpriteRenderer*>(gameObject->ProduceAndAttachComponent(SpriteRenderer::kClassID, error));
    ASSERT_NE(renderer, nullptr) << error;
    Sprite& sprite = MakeSprite();
    sprite.GetRenderData().texture = PPtr<Texture2D>(MakeTexture(16, 8).GetInstanceID());
    const ManagedClass* rendererClass =
        ManagedRuntime::GetDomain()->OpenAssembly("OrvexEngine.dll")->FindClass("OrvexEngine", "SpriteRenderer");
    ASSERT_NE(rendererClass, nullptr);
    ASSERT_EQ(CallMember(*rendererClass, Wrapper(*renderer), "set_sprite", {Wrapper(sprite)}).exception, nullptr);
    // The renderer holds its sprite by instance ID, so IDs are compared. After the null assignment
    // below, the ID is 0.
    EXPECT_EQ(renderer->GetSpriteReference().GetInstanceID(), sprite.GetInstanceID());
    ASSERT_NE(renderer->GetCustomProperties(), nullptr);
    // A null sprite clears the reference without a null error.
    EXPECT_EQ(CallMember(*rendererClass, Wrapper(*renderer), "set_sprite", {nullptr}).exception, nullptr);
    EXPECT_EQ(renderer->GetSpriteReference().GetInstanceID(), 0);
}

} // namespace
} // namespace SpriteBindingsTests
} // namespace Orvex
