// Scripts lay text out with OrvexEngine.TextGenerator and read its vertices, characters and lines
// into lists and arrays, across the internal-call frame to a native generator over DejaVu Sans on a
// recording device. The program's environment is the one SendMouseEventsTests.cpp installs.
#include "OrvexEngine/TextGeneratorClass.h"
#include "Platform/ManagedRuntime/ManagedArray.h"
#include "Platform/ManagedRuntime/ManagedClass.h"
#include "Platform/ManagedRuntime/ManagedCoreLibrary.h"
#include "Platform/ManagedRuntime/ManagedDomain.h"
#include "Platform/ManagedRuntime/ManagedHeap.h"
#include "Platform/ManagedRuntime/ManagedImage.h"
#include "Platform/ManagedRuntime/ManagedList.h"
#include "Platform/ManagedRuntime/ManagedRuntime.h"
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
#include "Runtime/Testing/ConsoleCapture.h"
#include "Runtime/Text/Font.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <string>

namespace Orvex {
namespace TextGeneratorBindingsTests {
namespace {

// Lays text out from a script's TextGenerator with a real font and checks the records, lists,
// cached layouts and warnings that come back. The fixture brings up the script assemblies, a
// recording device, an atlas and a dynamic font, then one managed generator, all made anew for
// each case. A case lays text out through one of the two Populate helpers, which reach script
// members by name through Call, and reads the outcome through further calls or straight from the
// object's fields through Layout. The generator keeps its last layout, so the order of calls
// within a case decides what a getter answers.
class TextGeneratorBindingsTest : public testing::Test {
protected:
    // Each step leans on earlier ones: the assembly names are in place before OnLoaded, the device
    // and its limits before the atlas, the font class's set-up before a Font is produced, and the
    // atlas before the font that refers to it.
    TextGeneratorBindingsTest() : m_Scripting(kMemManager, kCreateObjectDefault) {
        ScriptAssemblyManager::AssemblyNameList names;
        names.emplace_back("OrvexEngine.dll");
        m_Scripting.SetAssemblyNames(names);
        SetManagerInContext(kScriptingManagerSlot, &m_Scripting);
        m_Scripting.OnLoaded(0);
        Font::InitializeClass();
        SetGfxDevice(&m_Device);
        TextureImageServices::Install();
        m_SavedMaxTextureSize = GetGfxDeviceCaps().maxTextureSize;
        // The caps are reached by reference and outlive the fixture, so this write would carry
        // over into later cases; the value saved just above lets the destructor put it back.
        GetGfxDeviceCaps().maxTextureSize = 4096;
        m_Atlas = NewTexture2DObject(Texture2D::kAwakeFromCode, kMemBaseObject);
        m_Font = static_cast<Font*>(Object::Produce(Font::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        // The fields are filled by hand where a loaded asset would bring them, so OnLoaded comes
        // last and finds the size, the font bytes and the atlas already set.
        m_Font->Reset();
        m_Font->m_ConvertCase = Font::kDynamicConvertCase;
        m_Font->m_FontSize = 16;
        // The cases need this font on the machine. A stream that did not open yields an empty
        // range, so the font would get no bytes and the failure would show up later, in the vertex
        // counts.
        std::ifstream file("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", std::ios::binary);
        m_Font->m_FontData.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
        m_Font->m_Texture = PPtr<Texture>(m_Atlas->GetInstanceID());
        m_Font->m_FontNames = {"Arial"};
        m_Font->OnLoaded(Font::kLoadedFromFile);

        ManagedImage* engine = ManagedRuntime::GetDomain()->OpenAssembly("OrvexEngine.dll");
        m_Class = engine->FindClass("OrvexEngine", "TextGenerator");
        m_VertexClass = engine->FindClass("OrvexEngine", "UIVertex");
        m_Generator = ManagedHeap::NewObject(m_Class);
        // EXPECT, not ASSERT: a fatal assertion returns from the enclosing function, which gtest
        // does not allow in a constructor.
        EXPECT_EQ(Call(".ctor", {}).exception, nullptr);
    }
    // Undoes the set-up from the far end: the generator goes while its font and the script runtime
    // still exist, and the font before the atlas it refers to. The device and the manager slot
    // hold addresses of members, which are destroyed after this body, so both are cleared here.
    ~TextGeneratorBindingsTest() override {
        Call("Dispose", {});
        DestroyObjectHighLevel(m_Font, true);
        DestroyObjectHighLevel(m_Atlas, true);
        GetGfxDeviceCaps().maxTextureSize = m_SavedMaxTextureSize;
        SetGfxDevice(nullptr);
        Font::CleanupClass();
        SetManagerInContext(kScriptingManagerSlot, nullptr);
    }

    // Arguments follow the runtime's calling form: a value type is passed as the address of a
    // local, a reference type as the object pointer itself. An empty list means no arguments,
    // while a list holding nullptr passes one null reference.
    ScriptResult Call(const char* name, std::initializer_list<void*> arguments) const {
        return CallMember(*m_Class, m_Generator, name, arguments);
    }
    // "ab" in a 200 by 50 rectangle at the upper left, with or without a font.
    ScriptResult Populate(bool withFont) const {
        ManagedString* text = ManagedStringFromUTF8("ab");
        ManagedObject* font = withFont ? reinterpret_cast<ManagedObject*>(GetOrCreateScriptingObject(m_Font)) : nullptr;
        ColorLayout color{1, 1, 1, 1};
        // One variable can stand for several parameters because only addresses are passed:
        // overflow serves both directions and no serves four flags. The locals have to live until
        // Call returns.
        int32_t fontSize = 20, style = 0, minSize = 10, maxSize = 40, overflow = 0, anchor = 0;
        float scale = 1, spacing = 1;
        bool no = false;
        Vector2Layout extents{200, 50};
        Vector2Layout pivot{0, 1};
        return Call("Populate_Internal", {text, font, &color, &fontSize, &scale, &spacing, &style, &no, &no,
                                          &minSize, &maxSize, &overflow, &overflow, &no, &anchor, &extents, &pivot,
                                          &no});
    }
    ManagedList* NewVertexList() const {
        // Builds the script's List of UIVertex by closing the generic list class over the vertex
        // class. NewObject does not run a constructor, so Construct has to follow before the list
        // is handed on.
        auto* list = static_cast<ManagedList*>(
            ManagedHeap::NewObject(GetCoreClass(kCoreList)->MakeGenericInstance(m_VertexClass)));
        list->Construct();
        return list;
    }

    // The font at its own size, half-grey text in a 200 by 50 rectangle at the upper left.
    TextGenerationSettingsLayout Settings(Font* font) const {
        // The empty braces zero every field not set below, so fontSize is 0, both overflows are 0
        // and the flags are false. Cases change single fields from this base.
        TextGenerationSettingsLayout settings{};
        settings.font = font != nullptr ? reinterpret_cast<EngineObjectLayout*>(GetOrCreateScriptingObject(font))
                                        : nullptr;
        settings.color = {0.5f, 0.5f, 0.5f, 1.0f};
        settings.lineSpacing = 1.0f;
        settings.scaleFactor = 1.0f;
        settings.generationExtents = {200.0f, 50.0f};
        settings.pivot = {0.0f, 1.0f};
        return settings;
    }
    // The settings come by value, so the address handed to the script is that of a copy, and a
    // case can pass the same settings again knowing they are what it set.
    ScriptResult Populate(const char* member, const char* text, TextGenerationSettingsLayout settings) const {
        return Call(member, {ManagedStringFromUTF8(text), &settings});
    }
    // Reads the managed object's fields in place, without calling a getter. This matters for the
    // cached flags, since a getter such as get_verts may itself fill a list and change them.
    TextGeneratorLayout& Layout() const { return *static_cast<TextGeneratorLayout*>(m_Generator); }

    ScriptAssemblyManager m_Scripting;
    RecordingGfxDevice m_Device;
    int32_t m_SavedMaxTextureSize = 0;
    Texture2D* m_Atlas = nullptr;
    Font* m_Font = nullptr;
    ManagedClass* m_Class = nullptr;
    ManagedClass* m_VertexClass = nullptr;
    ManagedObject* m_Generator = nullptr;
};

// Two glyphs and the end's empty quad; the characters and the end's cursor; one line.
TEST_F(TextGeneratorBindingsTest, APopulatedGeneratorAnswersItsRecordsAndRectangle) {
    ASSERT_EQ(Populate(true).exception, nullptr);
    // Four vertices to a quad: two glyphs and the closing quad make 3 * 4 = 12. The character
    // count has the same extra one, 2 + 1 = 3.
    EXPECT_EQ(Call("get_vertexCount", {}).As<int32_t>(), 12);
    EXPECT_EQ(Call("get_characterCount", {}).As<int32_t>(), 3);
    EXPECT_EQ(Call("get_lineCount", {}).As<int32_t>(), 1);
    EXPECT_EQ(Call("get_fontSizeUsedForBestFit", {}).As<int32_t>(), 20);
    const auto extents = Call("get_rectExtents", {}).As<RectLayout>();
    EXPECT_EQ(extents.x, 0.0f);
    // The rectangle comes back a ten-thousandth larger than the 200 by 50 passed in. EXPECT_EQ
    // compares floats exactly, so the expected values have to carry that margin.
    EXPECT_EQ(extents.width, 200.0001f);
    EXPECT_EQ(extents.height, 50.0001f);
    auto* vertices = reinterpret_cast<ManagedArray*>(Call("GetVerticesArray", {}).value);
    ASSERT_NE(vertices, nullptr);
    EXPECT_EQ(ManagedArrayGetLength(vertices), 12);
    auto* lines = reinterpret_cast<ManagedArray*>(Call("GetLinesArray", {}).value);
    ASSERT_EQ(ManagedArrayGetLength(lines), 1);
    EXPECT_EQ(static_cast<UILineInfoLayout*>(ManagedArrayElementAddress(lines, 0, sizeof(UILineInfoLayout)))->startCharIdx,
              0);
}

// The list takes the records, its item array grown to hold them, and counts one more change.
TEST_F(TextGeneratorBindingsTest, AListIsFilledWithTheVerticesAndItsVersionMovesOn) {
    ASSERT_EQ(Populate(true).exception, nullptr);
    ManagedList* list = NewVertexList();
    // Taken after the list's constructor has run and before the fill, so the check is on the step
    // of one and not on a particular starting number.
    const int32_t version = list->m_Version;
    ASSERT_EQ(Call("GetVertices", {list}).exception, nullptr);
    EXPECT_EQ(list->m_Size, 12);
    // The item array may be longer than the list, since its length is the capacity; only m_Size
    // tells how many entries count.
    EXPECT_GE(ManagedArrayGetLength(list->m_Items), 12);
    EXPECT_EQ(list->m_Version, version + 1);
    auto* array = reinterpret_cast<ManagedArray*>(Call("GetVerticesArray", {}).value);
    const auto* first = static_cast<UIVertexLayout*>(ManagedArrayElementAddress(list->m_Items, 0, 60));
    const auto* expected = static_cast<UIVertexLayout*>(ManagedArrayElementAddress(array, 0, 60));
    // Index 5 is in the second quad (vertices 4 to 7), so the comparison also catches a wrong
    // stride between records, which vertex 0 alone would not show.
    EXPECT_EQ(first[5].position.x, expected[5].position.x);
    EXPECT_EQ(first[5].uv0.y, expected[5].uv0.y);
}

// Without a font nothing is valid: the counts read 0 and the arrays are empty.
TEST_F(TextGeneratorBindingsTest, WithoutAFontTheCountsReadZero) {
    ASSERT_EQ(Populate(false).exception, nullptr);
    // A missing font is no error to the script: the call above raises nothing, and the getters
    // still answer.
    EXPECT_EQ(Call("get_vertexCount", {}).As<int32_t>(), 0);
    EXPECT_EQ(Call("get_lineCount", {}).As<int32_t>(), 0);
    EXPECT_EQ(ManagedArrayGetLength(reinterpret_cast<ManagedArray*>(Call("GetCharactersArray", {}).value)), 0);
}

TEST_F(TextGeneratorBindingsTest, ANullListAndADisposedGeneratorRaise) {
    const ScriptResult noList = Call("GetLines", {nullptr});
    EXPECT_EQ(noList.ExceptionClass(), "ArgumentException");
    EXPECT_EQ(noList.ExceptionMessage(), "The results list cannot be null");
    // Disposing twice is part of the contract the fixture relies on: its destructor calls Dispose
    // once more, even after this case.
    ASSERT_EQ(Call("Dispose", {}).exception, nullptr);
    ASSERT_EQ(Call("Dispose", {}).exception, nullptr) << "a second dispose does nothing";
    const ScriptResult disposed = Call("get_vertexCount", {});
    EXPECT_EQ(disposed.ExceptionClass(), "NullReferenceException");
    EXPECT_EQ(disposed.ExceptionMessage(), "GetRef");
    // Laying out again does not revive a disposed generator; it raises just as the getters do.
    EXPECT_EQ(Populate(true).ExceptionClass(), "NullReferenceException");
}

// A layout read through the generator's list stays current until a generation replaces it, so the
// list's cached flag tells whether Populate laid the text out again.
TEST_F(TextGeneratorBindingsTest, PopulateLaysOutAgainOnlyWhenTheTextOrTheComparedSettingsChange) {
    using Change = std::function<void(TextGenerationSettingsLayout&)>;
    // One change made to a layout already in the generator. The field reused says whether Populate
    // is expected to keep that layout in spite of the change.
    struct Case {
        const char* what;
        const char* text;
        Change change;
        bool reused;
    };
    // Colours count as equal when their bytes are: 0.5 and 0.501 give 127.5 and 127.755 out of
    // 255, the same byte whether rounded or cut off, while 0.6 gives 153. Scales are compared with
    // a tolerance, but a pivot moved by 0.01 is already a difference.
    const Case cases[] = {
        {"nothing", "ab", [](TextGenerationSettingsLayout&) {}, true},
        {"out-of-bounds generation", "ab", [](TextGenerationSettingsLayout& s) { s.generateOutOfBounds = true; },
         true},
        {"a colour of the same byte", "ab", [](TextGenerationSettingsLayout& s) { s.color.r = 0.501f; }, true},
        {"a scale within a millionth", "ab", [](TextGenerationSettingsLayout& s) { s.scaleFactor = 1.0000001f; },
         true},
        {"another colour", "ab", [](TextGenerationSettingsLayout& s) { s.color.r = 0.6f; }, false},
        {"the size", "ab", [](TextGenerationSettingsLayout& s) { s.fontSize = 21; }, false},
        {"the pivot", "ab", [](TextGenerationSettingsLayout& s) { s.pivot.x = 0.01f; }, false},
        {"the overflow", "ab", [](TextGenerationSettingsLayout& s) { s.horizontalOverflow = 1; }, false},
        {"no font", "ab", [](TextGenerationSettingsLayout& s) { s.font = nullptr; }, false},
        {"the text", "ac", [](TextGenerationSettingsLayout&) {}, false},
    };
    for (const Case& c : cases) {
        // PopulateAlways gives each case a fresh layout whatever the one before left behind, and
        // get_verts then fills the list and so sets the cached flag. Without that read the flag
        // would be false in every case and prove nothing.
        ASSERT_TRUE(Populate("PopulateAlways", "ab", Settings(m_Font)).As<bool>()) << c.what;
        ASSERT_NE(Call("get_verts", {}).value, nullptr);
        TextGenerationSettingsLayout changed = Settings(m_Font);
        c.change(changed);
        const ScriptResult result = Populate("Populate", c.text, changed);
        ASSERT_EQ(result.exception, nullptr) << c.what;
        // The flag is read from the field because asking for the list here would fill it again and
        // hide the answer.
        EXPECT_EQ(Layout().m_CachedVerts, c.reused) << c.what;
        // Populate's own result is a separate matter from reuse: it tells whether the layout is
        // valid, so it is false only in the case without a font.
        EXPECT_EQ(result.As<bool>(), changed.font != nullptr) << c.what;
    }
    ASSERT_EQ(Call("Invalidate", {}).exception, nullptr);
    Populate("Populate", "ac", Settings(m_Font));
    EXPECT_FALSE(Layout().m_CachedVerts) << "after Invalidate";
}

// The list is the generator's own, filled once per layout; the visible count leaves out the end's
// quad and cannot pass the text's length.
TEST_F(TextGeneratorBindingsTest, TheVertexListAndTheVisibleCountFollowTheLastLayout) {
    EXPECT_EQ(Call("get_characterCountVisible", {}).As<int32_t>(), 0) << "before any text";
    Populate("Populate", "ab", Settings(m_Font));
    auto* list = reinterpret_cast<ManagedList*>(Call("get_verts", {}).value);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->m_Size, 12);
    // Room is counted with the closing quad: (50 + 1) * 4 = 204 vertices, though only 12 are in
    // use.
    EXPECT_GE(ManagedArrayGetLength(list->m_Items), 51 * 4) << "room for the default 50 characters";
    EXPECT_EQ(reinterpret_cast<ManagedList*>(Call("get_verts", {}).value), list);
    // 12 vertices are 3 quads, and without the closing one 2 characters remain, which is also the
    // length of the text.
    EXPECT_EQ(Call("get_characterCountVisible", {}).As<int32_t>(), 2);
    Populate("Populate", "ab", Settings(nullptr));
    EXPECT_EQ(reinterpret_cast<ManagedList*>(Call("get_verts", {}).value)->m_Size, 0);
    // With no quads at all, taking one away for the end must not give -1; the count stays at 0.
    EXPECT_EQ(Call("get_characterCountVisible", {}).As<int32_t>(), 0) << "no vertices";
}

// The preferred width lays the words out on one line; the preferred height keeps wrapping them.
// Either replaces the cached layout, which the lists then show.
TEST_F(TextGeneratorBindingsTest, PreferredSizesOverflowTheRectangleTheWayTheyMeasure) {
    TextGenerationSettingsLayout narrow = Settings(m_Font);
    // Too narrow for the four words and too low for several lines, so a width above 30 can only
    // come from text that was allowed past the edge.
    narrow.generationExtents = {30.0f, 10.0f};
    const char* words = "ab ab ab ab";
    EXPECT_GT(Populate("GetPreferredWidth", words, narrow).As<float>(), 30.0f);
    EXPECT_EQ(reinterpret_cast<ManagedList*>(Call("get_lines", {}).value)->m_Size, 1);
    // Same words and same extents as the width call, yet the line count changes, so the height
    // call cannot have answered from the layout the width call left.
    ASSERT_EQ(Populate("GetPreferredHeight", words, narrow).exception, nullptr);
    EXPECT_GT(reinterpret_cast<ManagedList*>(Call("get_lines", {}).value)->m_Size, 1);
    EXPECT_EQ(Layout().m_LastSettings.horizontalOverflow, 0) << "wrapping kept";
    EXPECT_EQ(Layout().m_LastSettings.verticalOverflow, 1);
}

// A static font lays out at its own size: each uncached generation with overrides says so.
TEST_F(TextGeneratorBindingsTest, OverridesOnAStaticFontAreDroppedWithTheirWarnings) {
    auto* fixed = static_cast<Font*>(Object::Produce(Font::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    fixed->Reset();
    // The zero here, against kDynamicConvertCase in the fixture, makes this font a static one.
    fixed->m_ConvertCase = 0;
    fixed->m_FontSize = 16;
    // Both messages are matched letter for letter against the console, so they have to stay
    // exactly as they are logged.
    const std::string sizeWarning = "Font size and style overrides are only supported for dynamic fonts.";
    const std::string bestFitWarning = "BestFit is only suppoerted for dynamic fonts.";
    const auto count = [](const std::string& text, const std::string& what) {
        size_t found = 0;
        // Each search starts one past the last hit, so repeated messages in the same text are
        // counted one by one until find gives npos.
        for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
            ++found;
        return found;
    };
    ConsoleCapture console;
    TextGenerationSettingsLayout settings = Settings(fixed);
    settings.fontSize = 14;
    Populate("Populate", "ab", settings);
    // Same text and settings as the line before, so this call is answered from the cache and adds
    // no second warning.
    Populate("Populate", "ab", settings);
    EXPECT_EQ(count(console.GetText(), sizeWarning), 1u) << "the cached layout says nothing";
    Populate("PopulateAlways", "ab", settings);
    EXPECT_EQ(count(console.GetText(), sizeWarning), 2u);
    // The override is dropped for the layout only; the remembered settings still hold the caller's
    // 14, which is what a repeated call brings again.
    EXPECT_EQ(Layout().m_LastSettings.fontSize, 14) << "kept as passed in";
    // Back to 0, no size override, so that best fit alone is at issue: its warning appears once
    // and the size warning stays at 2.
    settings.fontSize = 0;
    settings.resizeTextForBestFit = true;
    Populate("Populate", "ab", settings);
    EXPECT_EQ(count(console.GetText(), bestFitWarning), 1u);
    EXPECT_EQ(count(console.GetText(), sizeWarning), 2u);
    console.Clear();
    settings = Settings(m_Font);
    settings.fontSize = 14;
    settings.resizeTextForBestFit = true;
    Populate("Populate", "ab", settings);
    // Both warnings end in "fonts.", so one search rules out either. The console was cleared
    // first, or the static font's messages would match.
    EXPECT_EQ(console.GetText().find("fonts."), std::string::npos) << "a dynamic font takes them";
    // The fixture does not know this font, so the case destroys it. It uses no ASSERT, which would
    // return early and skip this line.
    DestroyObjectHighLevel(fixed, true);
}

} // namespace
} // namespace TextGeneratorBindingsTests
} // namespace Orvex
