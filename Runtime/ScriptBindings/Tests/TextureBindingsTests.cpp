// Scripts make textures with OrvexEngine.Texture2D's constructors and paint and read them across the
// internal-call frame. The program's environment (the engine's classes over the managed runtime) is
// the one SendMouseEventsTests.cpp installs.
#include "OrvexEngine/Interop/EngineValueLayouts.h"
#include "Platform/ManagedRuntime/ManagedArray.h"
#include "Platform/ManagedRuntime/ManagedClass.h"
#include "Platform/ManagedRuntime/ManagedHeap.h"
#include "Platform/ManagedRuntime/ManagedDomain.h"
#include "Platform/ManagedRuntime/ManagedImage.h"
#include "Platform/ManagedRuntime/ManagedRuntime.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Graphics/TemporaryRenderTexturePool.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Managed/ScriptAssemblyManager.h"
#include "Runtime/Managed/ScriptingObjectBinding.h"
#include "Runtime/Managed/ScriptingWrappers.h"
#include "Runtime/Meshes/Tests/LogCounter.h"
#include "Runtime/ObjectModel/Managers/ManagerContext.h"
#include "Runtime/ObjectModel/ObjectDestruction.h"
#include "Runtime/ScriptBindings/Tests/ScriptResult.h"

#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <vector>

namespace Orvex {
namespace TextureBindingsTests {
namespace {

// Creates Texture2D and RenderTexture objects the way scripts do and checks both sides of each:
// what the script call returns or raises, and the native texture behind the wrapper. Construct
// makes a wrapper of whatever class m_Class holds and records it in m_Wrappers, Native finds the
// engine object bound to it, and CallMember runs the other script members. The second fixture
// derives from the first, points m_Class at RenderTexture and adds the temporary pool. Textures
// made through Construct are destroyed by the fixtures, while temporaries are left to the pool.
class TextureBindingsTest : public testing::Test {
protected:
    TextureBindingsTest() : m_Scripting(kMemManager, kCreateObjectDefault) {
        ScriptAssemblyManager::AssemblyNameList names;
        names.emplace_back("OrvexEngine.dll");
        m_Scripting.SetAssemblyNames(names);
        SetManagerInContext(kScriptingManagerSlot, &m_Scripting);
        m_Scripting.OnLoaded(0);
        m_Class = ManagedRuntime::GetDomain()->OpenAssembly("OrvexEngine.dll")->FindClass("OrvexEngine", "Texture2D");
    }
    // A wrapper whose constructor raised has no native texture, so the lookup can give null and is
    // tested before anything is destroyed. The manager leaves its slot last, since the lookups
    // above still work on script objects.
    ~TextureBindingsTest() override {
        for (ManagedObject* wrapper : m_Wrappers)
            if (Object* texture = ScriptingObjectToObject(reinterpret_cast<ScriptingObject*>(wrapper), 28))
                DestroyObjectHighLevel(texture, true);
        SetManagerInContext(kScriptingManagerSlot, nullptr);
    }
    // A new wrapper constructed as `new Texture2D(...)` is.
    ScriptResult Construct(ManagedObject*& wrapper, std::initializer_list<void*> arguments) {
        // The wrapper is recorded before its constructor runs, so a texture is cleaned up even
        // when the case stops early. The caller gets the wrapper through the reference even if the
        // constructor raises, which lets a case check that it stayed unbound.
        wrapper = ManagedHeap::NewObject(m_Class);
        m_Wrappers.push_back(wrapper);
        return CallMember(*m_Class, wrapper, ".ctor", arguments);
    }
    // Static and not virtual: the render texture fixture declares its own Native, which hides this
    // one in its cases.
    static Texture2D* Native(ManagedObject* wrapper) {
        return static_cast<Texture2D*>(ScriptingObjectToObject(reinterpret_cast<ScriptingObject*>(wrapper), 28));
    }

    ScriptAssemblyManager m_Scripting;
    ManagedClass* m_Class = nullptr;
    std::vector<ManagedObject*> m_Wrappers;
};

TEST_F(TextureBindingsTest, ANewTextureIsAReadableMipMappedARGB32SRGBTexture) {
    ManagedObject* wrapper = nullptr;
    // Width and height differ so that a swap of the two would show in the getters below.
    int32_t width = 64, height = 32;
    ASSERT_EQ(Construct(wrapper, {&width, &height}).exception, nullptr);
    Texture2D* texture = Native(wrapper);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->GetTextureFormat(), 5);
    EXPECT_TRUE(texture->HasMipMaps());
    EXPECT_TRUE(texture->IsReadable());
    EXPECT_EQ(texture->GetStoredColorSpace(), 1);
    EXPECT_EQ(CallMember(*m_Class, wrapper, "get_width", {}).As<int32_t>(), 64);
    EXPECT_EQ(CallMember(*m_Class, wrapper, "get_height", {}).As<int32_t>(), 32);
    // The property has a setter that scripts can call, but on this class it only raises.
    const ScriptResult set = CallMember(*m_Class, wrapper, "set_width", {&width});
    EXPECT_EQ(set.ExceptionMessage(), "not implemented");
}

TEST_F(TextureBindingsTest, AnOutOfRangeSizeLogsAndRaisesLeavingTheWrapperUnbound) {
    ManagedObject* wrapper = nullptr;
    // Only the width is out of range; 4 is a size that other cases construct textures with.
    int32_t width = 10001, height = 4;
    ConsoleCapture console;
    const ScriptResult result = Construct(wrapper, {&width, &height});
    EXPECT_EQ(result.ExceptionClass(), "OrvexException");
    EXPECT_EQ(result.ExceptionMessage(), "Failed to create texture because of invalid parameters.");
    // The failure is reported twice, by a native log line and by the script exception, and the log
    // must hold the line exactly once.
    EXPECT_EQ(CountOf(console, "Texture has out of range width / height"), 1);
    EXPECT_EQ(Native(wrapper), nullptr);
}

TEST_F(TextureBindingsTest, PixelsWrittenReadBackUntilTheTextureIsMadeUnreadable) {
    ManagedObject* wrapper = nullptr;
    int32_t width = 4, height = 4, format = 4;
    // The linear flag is what makes the stored colour space 0 here, against the 1 a texture gets
    // from the constructor that takes only a size.
    bool mipmap = false, linear = true;
    ASSERT_EQ(Construct(wrapper, {&width, &height, &format, &mipmap, &linear}).exception, nullptr);
    EXPECT_EQ(Native(wrapper)->GetStoredColorSpace(), 0);
    int32_t clamp = 1;
    ASSERT_EQ(CallMember(*m_Class, wrapper, "set_wrapMode", {&clamp}).exception, nullptr);
    // Every pixel gets the same red, so the bilinear read at the centre blends equal values and
    // comes out at exactly 1 and 0, whichever neighbours it weighs. The read comes before Apply,
    // so written pixels can be read back without it.
    for (int32_t y = 0; y < 4; ++y)
        for (int32_t x = 0; x < 4; ++x) {
            ColorLayout red{1, 0, 0, 1};
            ASSERT_EQ(CallMember(*m_Class, wrapper, "SetPixel", {&x, &y, &red}).exception, nullptr);
        }
    float u = 0.5f, v = 0.5f;
    const ColorLayout read = CallMember(*m_Class, wrapper, "GetPixelBilinear", {&u, &v}).As<ColorLayout>();
    EXPECT_EQ(read.r, 1.0f);
    EXPECT_EQ(read.g, 0.0f);
    // Apply is called here only for its second argument, which gives up the readable copy; from
    // then on writes are refused.
    bool update = false, unreadable = true;
    ASSERT_EQ(CallMember(*m_Class, wrapper, "Apply", {&update, &unreadable}).exception, nullptr);
    int32_t x = 0;
    ColorLayout red{1, 0, 0, 1};
    // The address of x is passed for both coordinates, so the refused write is aimed at pixel (0,
    // 0), one that was written without trouble before.
    const ScriptResult refused = CallMember(*m_Class, wrapper, "SetPixel", {&x, &x, &red});
    EXPECT_EQ(refused.ExceptionClass(), "OrvexException");
    // A search from the end limited to position 0 is a test for how the message begins; whatever
    // follows that part is left open.
    EXPECT_EQ(refused.ExceptionMessage().rfind("Texture '' is not readable", 0), 0u) << refused.ExceptionMessage();
}

TEST_F(TextureBindingsTest, PackTexturesGivesEachElementItsAtlasRectangle) {
    ManagedObject* atlas = nullptr;
    ManagedObject* first = nullptr;
    ManagedObject* second = nullptr;
    ManagedObject* unreadable = nullptr;
    int32_t size = 64, small = 4;
    ASSERT_EQ(Construct(atlas, {&small, &small}).exception, nullptr);
    ASSERT_EQ(Construct(first, {&size, &size}).exception, nullptr);
    ASSERT_EQ(Construct(second, {&size, &size}).exception, nullptr);
    ASSERT_EQ(Construct(unreadable, {&small, &small}).exception, nullptr);
    // New textures are readable, so this one has to be made unreadable before packing for the
    // atlas to turn it down.
    bool update = false, makeUnreadable = true;
    ASSERT_EQ(CallMember(*m_Class, unreadable, "Apply", {&update, &makeUnreadable}).exception, nullptr);

    // One array holds every kind of element: two plain textures, a repeat, a null and an
    // unreadable one. The result has a rectangle for each slot, so the indexes used below are the
    // positions here.
    ManagedObject* const elements[] = {first, second, first, nullptr, unreadable};
    ManagedArray* textures = ManagedHeap::NewArray(m_Class, 5);
    // The references are written straight into the array's slots, one reference size apart,
    // without a script call.
    for (int32_t index = 0; index < 5; ++index)
        *static_cast<ManagedObject**>(ManagedArrayElementAddress(textures, index, kManagedReferenceSize)) =
            elements[index];
    int32_t padding = 0, maximum = 2048;
    bool keepReadable = false;
    ConsoleCapture console;
    const ScriptResult packed = CallMember(*m_Class, atlas, "PackTextures", {textures, &padding, &maximum, &keepReadable});
    ASSERT_EQ(packed.exception, nullptr);
    EXPECT_EQ(CountOf(console, "Texture atlas needs textures to have Readable flag set!"), 1);
    auto* rects = reinterpret_cast<ManagedArray*>(packed.value);
    ASSERT_NE(rects, nullptr);
    ASSERT_EQ(ManagedArrayGetLength(rects), 5);
    auto rect = [&](int32_t index) {
        return *static_cast<RectLayout*>(ManagedArrayElementAddress(rects, index, sizeof(RectLayout)));
    };
    // Two 64 by 64 textures with no padding lie side by side, so the atlas grows from 4 by 4 to
    // 128 by 64. The rectangles are fractions of it: 64 / 128 = 0.5 wide and 64 / 64 = 1 high.
    EXPECT_EQ(Native(atlas)->GetDataWidth(), 128);
    EXPECT_EQ(Native(atlas)->GetDataHeight(), 64);
    EXPECT_EQ(rect(0).width, 0.5f);
    EXPECT_EQ(rect(0).height, 1.0f);
    // Which of the two lies on the left is not fixed; they only have to differ in x.
    EXPECT_NE(rect(0).x, rect(1).x);
    // Copied into named variables because memcmp needs addresses and the lambda returns its
    // rectangle by value.
    const RectLayout once = rect(0), twice = rect(2);
    EXPECT_EQ(std::memcmp(&once, &twice, sizeof(RectLayout)), 0) << "the same texture twice, packed once";
    // The null and the unreadable texture do not stop the packing: they keep their places in the
    // result with an empty rectangle.
    for (int32_t empty : {3, 4}) {
        EXPECT_EQ(rect(empty).width, 0.0f) << empty;
        EXPECT_EQ(rect(empty).height, 0.0f) << empty;
    }
}

// Script-made and pooled render textures, over the process's pool.
class RenderTextureBindingsTest : public TextureBindingsTest {
protected:
    // The base constructor has already loaded the assemblies, so only the class is exchanged;
    // Construct reads m_Class at each call and makes render textures from here on.
    RenderTextureBindingsTest() {
        m_Class = ManagedRuntime::GetDomain()->OpenAssembly("OrvexEngine.dll")->FindClass("OrvexEngine", "RenderTexture");
        CreateTemporaryRenderTexturePool();
    }
    // Runs before the base destructor, while the scripting manager is still in its slot. The pool
    // takes its temporaries with it, and the loop then destroys the textures that cases
    // constructed themselves.
    ~RenderTextureBindingsTest() override {
        DestroyTemporaryRenderTexturePool();
        for (ManagedObject* wrapper : m_Wrappers)
            if (RenderTexture* texture = Native(wrapper))
                DestroyObjectHighLevel(texture, true);
    }
    static RenderTexture* Native(ManagedObject* wrapper) {
        return static_cast<RenderTexture*>(
            ScriptingObjectToObject(reinterpret_cast<ScriptingObject*>(wrapper), RenderTexture::kClassID));
    }
    // Borrows from the pool through the static script method, hence the null instance. The result
    // is not added to m_Wrappers, because the pool owns the texture. Only the value is returned,
    // so a refused request shows as null.
    ManagedObject* Temporary(int32_t width, int32_t height, int32_t antiAliasing = 1) {
        int32_t depth = 0, format = 7, readWrite = 0;
        return CallMember(*m_Class, nullptr, "GetTemporary", {&width, &height, &depth, &format, &readWrite,
                                                              &antiAliasing})
            .value;
    }
};

TEST_F(RenderTextureBindingsTest, NewTexturesTakeTheSizeAndTheDepthBufferOfTheirBits) {
    struct Case {
        int32_t bits;
        int32_t depthFormat;
    };
    // 32 bits give the same depth format as 24, and 8 the same as 16; only 0 leaves the texture
    // without one.
    for (const Case& c : {Case{24, 2}, Case{16, 1}, Case{0, 0}, Case{32, 2}, Case{8, 1}}) {
        ManagedObject* wrapper = nullptr;
        int32_t width = 128, height = 64, bits = c.bits;
        ASSERT_EQ(Construct(wrapper, {&width, &height, &bits}).exception, nullptr);
        RenderTexture* texture = Native(wrapper);
        ASSERT_NE(texture, nullptr);
        EXPECT_EQ(texture->GetDepthFormat(), c.depthFormat) << c.bits;
        // The constructor only records the description. The size getters answer from it although
        // the texture has not been created yet.
        EXPECT_FALSE(texture->IsCreated());
        EXPECT_EQ(CallMember(*m_Class, wrapper, "get_width", {}).As<int32_t>(), 128);
        EXPECT_EQ(CallMember(*m_Class, wrapper, "get_height", {}).As<int32_t>(), 64);
    }
}

TEST_F(RenderTextureBindingsTest, TemporariesAreReusedOnlyOnceReleased) {
    ManagedObject* first = Temporary(256, 256);
    ManagedObject* second = Temporary(256, 256);
    ASSERT_NE(Native(first), nullptr);
    ASSERT_NE(Native(second), nullptr);
    // Two requests with equal arguments get two textures, because the first is still borrowed when
    // the second is made.
    EXPECT_NE(Native(first), Native(second));
    EXPECT_STREQ(Native(first)->GetName(), "TempBuffer 1");
    EXPECT_STREQ(Native(second)->GetName(), "TempBuffer 2");
    ASSERT_EQ(CallMember(*m_Class, nullptr, "ReleaseTemporary", {first}).exception, nullptr);
    // The second texture is still out, so the released one is the only match for the same request.
    // Its wrapper remained bound to it while it lay in the pool, which is why Native(first) can
    // still be asked.
    EXPECT_EQ(Native(Temporary(256, 256)), Native(first));
    // A sample count of 3 gives no texture at all, not one with a nearby count.
    EXPECT_EQ(Temporary(256, 256, 3), nullptr);
}

TEST_F(RenderTextureBindingsTest, ReleasingATextureNotBorrowedLogsAndNullDoesNothing) {
    ManagedObject* wrapper = nullptr;
    int32_t width = 32, height = 32, bits = 0;
    ASSERT_EQ(Construct(wrapper, {&width, &height, &bits}).exception, nullptr);
    ConsoleCapture console;
    EXPECT_EQ(CallMember(*m_Class, nullptr, "ReleaseTemporary", {wrapper}).exception, nullptr);
    EXPECT_EQ(CountOf(console, "Attempting to release RenderTexture that were not gotten as a temp buffer"), 1);
    EXPECT_EQ(CallMember(*m_Class, nullptr, "ReleaseTemporary", {nullptr}).exception, nullptr);
    // The shorter text would match any form of the message, and the console still holds the first
    // one, so a count of 1 means the null release logged nothing.
    EXPECT_EQ(CountOf(console, "Attempting to release RenderTexture"), 1);
    // The refused release leaves the texture alone: it belongs to the script that constructed it,
    // not to the pool.
    EXPECT_NE(Native(wrapper), nullptr);
}

TEST_F(RenderTextureBindingsTest, AReleasedActiveTextureLeavesTheBackBufferActive) {
    ManagedObject* wrapper = nullptr;
    int32_t width = 32, height = 32, bits = 0, format = 0;
    ASSERT_EQ(Construct(wrapper, {&width, &height, &bits}).exception, nullptr);
    // The colour format is set on a texture that has only been constructed, and the native object
    // shows the new value at once.
    EXPECT_EQ(CallMember(*m_Class, wrapper, "set_format", {&format}).exception, nullptr);
    EXPECT_EQ(Native(wrapper)->GetColorFormat(), 0);
    EXPECT_EQ(CallMember(*m_Class, wrapper, "MarkRestoreExpected", {}).exception, nullptr);
    // A static property, so there is no instance; the list holds one null reference, the texture
    // to make active.
    EXPECT_EQ(CallMember(*m_Class, nullptr, "set_active", {nullptr}).exception, nullptr);
    EXPECT_EQ(RenderTexture::GetActive(), nullptr);
}

} // namespace
} // namespace TextureBindingsTests
} // namespace Orvex
