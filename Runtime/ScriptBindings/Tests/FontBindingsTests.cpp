// Scripts put characters into a dynamic font's texture and read back their glyph records through
// OrvexEngine.Font, across the internal-call frame to a DejaVu Sans font over a recording device.
// The program's environment (the engine's classes over the managed runtime) is the one
// SendMouseEventsTests.cpp installs.
#include "OrvexEngine/Interop/FontCalls.h"
#include "Platform/ManagedRuntime/ManagedArray.h"
#include "Platform/ManagedRuntime/ManagedClass.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"
#include "Runtime/GfxDevice/GfxDeviceCaps.h"
#include "Runtime/GfxDevice/Tests/RecordingGfxDevice.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Graphics/TextureImageServices.h"
#include "Runtime/Managed/ScriptAssemblyManager.h"
#include "Runtime/Managed/ScriptingObjectBinding.h"
#include "Runtime/ObjectModel/Managers/ManagerContext.h"
#include "Runtime/ObjectModel/ObjectDestruction.h"
#include "Runtime/ScriptBindings/Tests/ScriptResult.h"
#include "Runtime/Text/Font.h"

#include <gtest/gtest.h>

#include <fstream>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <string>

namespace Orvex {
namespace FontBindingsTests {
namespace {

// Read from the host's installed fonts, so these tests need the file at this path.
constexpr const char* kDejaVuSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// Builds a dynamic font by hand, filling in the fields that loading would normally supply, and
// calls it through its script wrapper. The gfx device, its caps and the scripting slot are
// process-wide, so the destructor puts them back.
class FontBindingsTest : public testing::Test {
protected:
    FontBindingsTest() : m_Scripting(kMemManager, kCreateObjectDefault) {
        ScriptAssemblyManager::AssemblyNameList names;
        names.emplace_back("OrvexEngine.dll");
        m_Scripting.SetAssemblyNames(names);
        SetManagerInContext(kScriptingManagerSlot, &m_Scripting);
        m_Scripting.OnLoaded(0);
        Font::InitializeClass();
        SetGfxDevice(&m_Device);
        TextureImageServices::Install();
        // Saved so that the destructor can restore it; the tests themselves run with a limit of
        // 4096.
        m_SavedMaxTextureSize = GetGfxDeviceCaps().maxTextureSize;
        GetGfxDeviceCaps().maxTextureSize = 4096;

        // The atlas comes first because the font refers to it by instance ID.
        m_Atlas = NewTexture2DObject(Texture2D::kAwakeFromCode, kMemBaseObject);
        m_Font = static_cast<Font*>(Object::Produce(Font::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        m_Font->Reset();
        // This marks the font as dynamic, which get_dynamic later reports as true.
        m_Font->m_ConvertCase = Font::kDynamicConvertCase;
        m_Font->m_FontSize = 16;
        std::ifstream file(kDejaVuSans, std::ios::binary);
        m_Font->m_FontData.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
        m_Font->m_Texture = PPtr<Texture>(m_Atlas->GetInstanceID());
        m_Font->m_FontNames = {"Arial"};
        // Called only after the data, texture, names and size are set, since loading works from
        // those fields.
        m_Font->OnLoaded(Font::kLoadedFromFile);
        m_Wrapper = reinterpret_cast<ManagedObject*>(GetOrCreateScriptingObject(m_Font));
    }
    ~FontBindingsTest() override {
        // A test that destroys the font itself sets the pointer to null, so it is not destroyed
        // twice. The font goes before the atlas it refers to, and the device is detached only
        // after both are gone.
        if (m_Font != nullptr)
            DestroyObjectHighLevel(m_Font, true);
        DestroyObjectHighLevel(m_Atlas, true);
        GetGfxDeviceCaps().maxTextureSize = m_SavedMaxTextureSize;
        SetGfxDevice(nullptr);
        Font::CleanupClass();
        SetManagerInContext(kScriptingManagerSlot, nullptr);
    }

    // The class is taken from the wrapper object, so members are looked up on the font's real
    // managed class.
    ScriptResult Call(const char* name, std::initializer_list<void*> arguments) const {
        return CallMember(*m_Wrapper->m_Class, m_Wrapper, name, arguments);
    }
    // The string is a reference and is passed as it is, while the integers are passed by address;
    // those addresses are the parameters' own and stay valid through the call.
    ScriptResult Request(const char* characters, int32_t size, int32_t style) const {
        ManagedString* text = ManagedStringFromUTF8(characters);
        return Call("RequestCharactersInTexture", {text, &size, &style});
    }
    // The record is passed by address, and the call writes its answer into the caller's struct.
    ScriptResult GetInfo(char16_t character, CharacterInfoLayout& info, int32_t size, int32_t style) const {
        return Call("GetCharacterInfo", {&character, &info, &size, &style});
    }

    ScriptAssemblyManager m_Scripting;
    RecordingGfxDevice m_Device;
    int32_t m_SavedMaxTextureSize = 0;
    Texture2D* m_Atlas = nullptr;
    Font* m_Font = nullptr;
    ManagedObject* m_Wrapper = nullptr;
};

// The record is the font's own answer for the character at the size and style asked.
TEST_F(FontBindingsTest, RequestedCharactersAreReadBackWithTheFontsRectanglesAndAdvance) {
    ASSERT_EQ(Request("Ab", 24, 1).exception, nullptr);
    CharacterInfoLayout info{};
    const ScriptResult found = GetInfo(u'b', info, 24, 1);
    ASSERT_EQ(found.exception, nullptr);
    ASSERT_TRUE(found.As<bool>());
    Rectf vert;
    Rectf uv;
    bool flipped = false;
    // The expected values come from the native font with the same character, size and style, so
    // the test does not depend on how the atlas packs its glyphs.
    m_Font->GetCharacterRenderInfo('b', 24, 1, vert, uv, flipped);
    EXPECT_EQ(info.index, 'b');
    EXPECT_EQ(info.size, 24);
    EXPECT_EQ(info.style, 1);
    EXPECT_EQ(info.flipped, flipped);
    EXPECT_EQ(info.uv.x, uv.x);
    EXPECT_EQ(info.uv.height, uv.height);
    EXPECT_EQ(info.vert.y, vert.y);
    EXPECT_EQ(info.vert.width, vert.width);
    // Checked apart from the comparison below, which two zero widths would also satisfy.
    EXPECT_GT(info.width, 0.0f);
    EXPECT_EQ(info.width, m_Font->GetCharacterAdvance('b', 24, 1));
}

// Each of another character, size or style is a glyph of its own that was never requested.
TEST_F(FontBindingsTest, ACharacterNotRequestedAtThatSizeAndStyleIsNotFound) {
    ASSERT_EQ(Request("Ab", 24, 0).exception, nullptr);
    struct Case {
        char16_t character;
        int32_t size, style;
    };
    // Only A and b exist at size 24, style 0. Each case departs from that in one respect: the
    // character c, size 20, or style 2.
    const Case cases[] = {{u'c', 24, 0}, {u'A', 20, 0}, {u'A', 24, 2}};
    for (const Case& c : cases) {
        CharacterInfoLayout info{};
        EXPECT_FALSE(GetInfo(c.character, info, c.size, c.style).As<bool>()) << static_cast<int>(c.character);
    }
}

TEST_F(FontBindingsTest, TheFontsKindSizeNamesAndMaterialAreReadAsStored) {
    EXPECT_TRUE(Call("get_dynamic", {}).As<bool>());
    EXPECT_EQ(Call("get_fontSize", {}).As<int32_t>(), 16);
    char16_t a = u'A';
    // No character has been requested in this test, so the answer does not depend on the texture's
    // contents, unlike GetCharacterInfo.
    EXPECT_TRUE(Call("HasCharacter", {&a}).As<bool>());
    auto* names = reinterpret_cast<ManagedArray*>(Call("get_fontNames", {}).value);
    ASSERT_NE(names, nullptr);
    // One name, Arial, was stored, yet two come back: loading put the font file's own family name
    // in front.
    ASSERT_EQ(ManagedArrayGetLength(names), 2);
    // The element address is that of a slot holding a string reference, so it is read through one
    // more pointer.
    const auto* first = *static_cast<ManagedString**>(ManagedArrayElementAddress(names, 0, kManagedReferenceSize));
    EXPECT_EQ(ManagedStringToUTF8(first), "DejaVu Sans");
    // The fixture sets no material, and reading it gives null without an exception.
    const ScriptResult material = Call("get_material", {});
    EXPECT_EQ(material.exception, nullptr);
    EXPECT_EQ(material.value, nullptr);

    // With no names the script gets an array of length 0, not null.
    m_Font->m_FontNames.clear();
    names = reinterpret_cast<ManagedArray*>(Call("get_fontNames", {}).value);
    ASSERT_NE(names, nullptr);
    EXPECT_EQ(ManagedArrayGetLength(names), 0);
}

TEST_F(FontBindingsTest, EveryQueryOfADestroyedFontRaisesNullReference) {
    // Only the native font is destroyed; the managed wrapper stays and is what the calls below are
    // made on.
    DestroyObjectHighLevel(m_Font, true);
    m_Font = nullptr;
    ManagedString* text = ManagedStringFromUTF8("A");
    char16_t a = u'A';
    int32_t zero = 0;
    CharacterInfoLayout info{};
    // The argument lists last as long as the array of cases, because aggregate initialization
    // extends the lifetime of their backing arrays. The pointers in them refer to the locals
    // above.
    struct Case {
        const char* member;
        std::initializer_list<void*> arguments;
    };
    const Case cases[] = {
        {"RequestCharactersInTexture", {text, &zero, &zero}},
        {"GetCharacterInfo", {&a, &info, &zero, &zero}},
        {"HasCharacter", {&a}},
        {"get_material", {}},
        {"get_fontNames", {}},
        {"get_dynamic", {}},
        {"get_fontSize", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Call(c.member, c.arguments).ExceptionClass(), "NullReferenceException") << c.member;
}

} // namespace
} // namespace FontBindingsTests
} // namespace Orvex
