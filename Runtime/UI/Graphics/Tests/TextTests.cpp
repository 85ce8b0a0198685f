// Runtime/UI/Graphics/Tests/TextTests.cpp
// A text draws the generator's quads over DejaVu Sans in canvas units, marks only real changes, and
// is made again when its font's glyph texture was rebuilt; the font settings' stored sizes load
// clamped.
#include "OrvexEngine/Api/Canvas.h"
#include "OrvexEngine/Api/ISerializationCallbackReceiver.h"
#include "OrvexEngine/Api/Object.h"
#include "OrvexEngine/Api/ScriptBehaviour.h"
#include "OrvexEngine/TextGeneratorClass.h"
#include "Platform/ManagedRuntime/ManagedClass.h"
#include "Platform/ManagedRuntime/ManagedHeap.h"
#include "Platform/ManagedRuntime/ManagedMethod.h"
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"
#include "Runtime/Text/Font.h"
#include "Runtime/Text/FontEngineServices.h"
#include "Runtime/Text/TextFormatChange.h"
#include "Runtime/UI/Graphics/FontUpdateTracker.h"
#include "Runtime/UI/Graphics/Tests/TestFonts.h"
#include "Runtime/UI/Graphics/Tests/UIGraphicsTestScene.h"
#include "Runtime/UI/Graphics/Text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace OrvexEngine::UI {
namespace {

// Null stays null, so a test can hand the text a null string as well as an empty one.
Orvex::ManagedString* Managed(const char* text) {
    return text != nullptr ? Orvex::ManagedStringFromUTF8(text) : nullptr;
}

// Measures the first quad alone, between its opposite corners 0 and 2. No vertices count as width
// 0.
float Width(const std::vector<UIVertex>& v) {
    return v.empty() ? 0.0F : v[2].position.x - v[0].position.x;
}

// Fixture for texts under the base fixture's canvas. AddText leaves its rectangle in m_Object,
// Render runs the canvas update, and TextureRebuilt stands in for the font engine's notice that a
// glyph texture was remade.
class TextTest : public UIGraphicsTest {
protected:
    ~TextTest() override {
        // This body runs before m_Fonts is destroyed, so the tracker lets go of its texts while
        // their fonts still exist.
        FontUpdateTracker::Reset();
        Text::Reset();
    }

    Orvex::Font& MakeDynamicFont() { return m_Fonts.MakeDynamicFont(); }
    Orvex::Font& MakeFixedFont(int32_t size) { return m_Fonts.MakeFixedFont(size); }
    static Font FacadeOf(Orvex::Font& font) { return TestFonts::FacadeOf(font); }
    Text* AddText(Orvex::Font* font, const char* text, float width = 200.0F, float height = 50.0F) {
        m_Object = AddRect(width, height);
        Text* label = m_Object.AddComponent<Text>();
        // A null font leaves the text without one, which lets a test choose when the font is set
        // and tracked.
        if (font != nullptr)
            label->font(FacadeOf(*font));
        label->text(Managed(text));
        return label;
    }
    static void TextureRebuilt(Orvex::Font& font) {
        // Raises the rebuild notice directly, without needing the atlas to fill up.
        Orvex::GetModuleInterface<Orvex::FontEngineServices>().InvokeTextureRebuilt(font);
    }
    Canvas CanvasOf() { return m_Canvas.GetComponent<Canvas>(); }

    TestFonts m_Fonts;
    GameObject m_Object;
};

TEST_F(TextTest, DefaultFontDataAndStoredSizesLoadClampedWhileCodeSetsAsGiven) {
    FontData data = FontData::defaultFontData();
    EXPECT_EQ((std::vector<int32_t>{data.fontSize(), data.fontStyle(), data.bestFit(), data.minSize(), data.maxSize(),
                                    data.alignment(), data.richText(), data.horizontalOverflow(),
                                    data.verticalOverflow()}),
              (std::vector<int32_t>{14, 0, 0, 10, 40, 0, 1, 0, 0}));
    EXPECT_EQ(data.lineSpacing(), 1.0F);
    // The setter stores 500 untouched. Clamping to 0 through 300 happens in OnAfterDeserialize,
    // which turns 500, -3 and 301 into 300, 0 and 300.
    data.fontSize(500);
    EXPECT_EQ(data.fontSize(), 500);
    data.minSize(-3);
    data.maxSize(301);
    data.OnAfterDeserialize();
    EXPECT_EQ((std::vector<int32_t>{data.fontSize(), data.minSize(), data.maxSize()}),
              (std::vector<int32_t>{300, 0, 300}));

    // The loader calls the block's callback through the engine's interface, on the value as a box
    // holds it.
    data.fontSize(500);
    Orvex::ManagedObject* box = Orvex::ManagedHeap::Box(Orvex::ManagedValueClass<FontData>::s_Class, &data);
    // The method is looked up on the interface and then resolved against the box's class, so the
    // test also fails if FontData does not implement the interface slot.
    const Orvex::ManagedMethod* declared =
        FindEngineClass(ISerializationCallbackReceiver::kClassName)->FindMethod("OnAfterDeserialize", 0, 0);
    ASSERT_NE(declared, nullptr);
    const Orvex::ManagedMethod* callback = box->m_Class->GetVirtualMethod(declared);
    ASSERT_NE(callback, nullptr);
    Orvex::ManagedObject* exception = nullptr;
    callback->Invoke(box, nullptr, &exception);
    // The result is read from inside the box, the value the callback was invoked on.
    EXPECT_EQ(static_cast<FontData*>(Orvex::ManagedObjectGetData(box))->fontSize(), 300);
}

TEST_F(TextTest, DrawsAQuadPerVisibleCharacterInCanvasUnits) {
    Orvex::Font& f = MakeDynamicFont();
    Text* label = AddText(&f, "ab");
    Render();
    const std::vector<UIVertex> at1 = VerticesOf(m_Object);
    // Two characters and the closing quad make 3 * 4 = 12 vertices.
    ASSERT_EQ(at1.size(), 12u) << "a quad per character and the end one";
    EXPECT_GT(Width(at1), 0.0F);
    // At scale 2 the generator lays out twice the pixels, and the text divides them back.
    CanvasOf().scaleFactor(2.0F);
    // Marked by hand, so the next render fills the quads at the new scale whatever the scale
    // setter itself marks.
    label->SetVerticesDirty();
    Render();
    const std::vector<UIVertex> at2 = VerticesOf(m_Object);
    ASSERT_EQ(at2.size(), 12u);
    // One unit of slack, since glyphs laid out at twice the size need not be exactly twice as wide
    // in pixels.
    EXPECT_NEAR(Width(at2), Width(at1), 1.0F);
    EXPECT_EQ(label->pixelsPerUnit(), 2.0F);
}

TEST_F(TextTest, ANonDynamicFontsSizeAgainstTheTextsScalesItsPixels) {
    // A font that is not dynamic ignores the canvas scale: its pixels per unit are its own size
    // over the text's. At 32 / 32 the 8-pixel quad stays 8 wide, and at 32 / 16 = 2 it shrinks to
    // 4.
    Orvex::Font& font = MakeFixedFont(32);
    Text* label = AddText(&font, "A");
    label->fontSize(32);
    EXPECT_EQ(label->pixelsPerUnit(), 1.0F);
    Render();
    const float full = Width(VerticesOf(m_Object));
    EXPECT_EQ(full, 8.0F);
    label->fontSize(16);
    EXPECT_EQ(label->pixelsPerUnit(), 2.0F);
    Render();
    EXPECT_EQ(Width(VerticesOf(m_Object)), 4.0F);
    // Size 0 cannot divide the font's size, so the ratio falls back to 1.
    label->fontSize(0);
    EXPECT_EQ(label->pixelsPerUnit(), 1.0F);
}

TEST_F(TextTest, AZeroCanvasScaleDrawsFiniteVertices) {
    AddText(&MakeDynamicFont(), "ab");
    // Taken as it stands, a scale of 0 would make the vertex factor 1 / 0, and a coordinate of 0
    // times infinity is NaN.
    CanvasOf().scaleFactor(0.0F);
    Render();
    const std::vector<UIVertex> v = VerticesOf(m_Object);
    ASSERT_FALSE(v.empty());
    for (const UIVertex& vertex : v)
        EXPECT_TRUE(std::isfinite(vertex.position.x) && std::isfinite(vertex.position.y));
}

TEST_F(TextTest, SettersMarkOnlyRealChangesAndAnEmptiedTextOnlyItsVertices) {
    Text* label = AddText(&MakeDynamicFont(), "");
    int32_t layoutMarks = 0;
    // Layout marks are counted through the callback, while vertex marks are read from the text's
    // own flag.
    label->RegisterDirtyLayoutCallback(
        Game::MakeDelegate<Graphic::DirtyCallback>([marks = &layoutMarks] { ++*marks; }));
    Render();
    // Reads the marks made since the last call, then renders and zeroes the count, so each group
    // of setters starts from a clean state.
    const auto marked = [&] {
        const std::vector<bool> flags{label->m_VertsDirty, layoutMarks != 0};
        Render();
        layoutMarks = 0;
        return flags;
    };
    // Null and empty both count as no text, so neither marks a text that is already empty.
    label->text(nullptr);
    label->text(Managed(""));
    EXPECT_EQ(marked(), (std::vector<bool>{false, false}));
    label->text(Managed("ab"));
    EXPECT_EQ(marked(), (std::vector<bool>{true, true}));
    // An equal string in a new object and the default settings are not changes.
    label->text(Managed("ab"));
    label->fontSize(14);
    label->lineSpacing(1.0F);
    label->alignment(TextAnchor::UpperLeft);
    label->supportRichText(true);
    EXPECT_EQ(marked(), (std::vector<bool>{false, false}));
    label->alignment(TextAnchor::LowerRight);
    EXPECT_EQ(marked(), (std::vector<bool>{true, true}));
    label->text(nullptr);
    // Emptying removes the quads but does not ask for a new layout, unlike the change to "ab"
    // above.
    EXPECT_EQ(marked(), (std::vector<bool>{true, false}));
    // The null just set reads back as an empty string.
    EXPECT_EQ(ToUTF8(label->text()), "");
    EXPECT_EQ((std::vector<float>{label->minWidth(), label->minHeight(), label->flexibleWidth(),
                                  label->flexibleHeight()}),
              (std::vector<float>{0.0F, 0.0F, -1.0F, -1.0F}));
}

TEST_F(TextTest, ARebuiltFontTellsItsTextsOnceEachAndNoOthers) {
    Orvex::Font& shared = MakeDynamicFont();
    Orvex::Font& other = MakeDynamicFont();
    Text* first = AddText(&shared, "ab");
    Text* second = AddText(&shared, "cd");
    Text* elsewhere = AddText(&other, "ef");
    // Tracking again, or after untracking, adds neither an entry nor a callback.
    FontUpdateTracker::TrackText(first);
    FontUpdateTracker::UntrackText(second);
    FontUpdateTracker::TrackText(second);
    // Two texts share the font, yet it holds one callback: the tracker subscribes once per font
    // and passes the notice on to its texts.
    EXPECT_EQ(FacadeOf(shared).textureRebuildCallback()->GetInvocationCount(), 1);
    // Clears the marks left by setup, so a dirty flag after the rebuild can come just from the
    // notice.
    Render();
    TextureRebuilt(shared);
    EXPECT_TRUE(first->m_VertsDirty);
    EXPECT_TRUE(second->m_VertsDirty);
    EXPECT_FALSE(elsewhere->m_VertsDirty);
    Render();
    FontUpdateTracker::UntrackText(first);
    TextureRebuilt(shared);
    EXPECT_FALSE(first->m_VertsDirty);
    EXPECT_TRUE(second->m_VertsDirty);
}

TEST_F(TextTest, ATextureRebuiltOutsideTheUpdateRegeneratesTheVerticesInTheNext) {
    Orvex::Font& font = MakeDynamicFont();
    Text* label = AddText(&font, "ab");
    Render();
    const std::vector<UIVertex> before = VerticesOf(m_Object);
    ASSERT_EQ(before.size(), 12u);
    // The atlas is remade with other glyphs first, so "ab" lands elsewhere in it.
    ASSERT_TRUE(font.ResetCachedTexture());
    const std::vector<uint16_t> others{'x', 'y', 'z', 'W', 'M'};
    // Caching these five first, at size 16, gives them the places "ab" would otherwise take.
    ASSERT_TRUE(font.CacheFontForText(others.data(), static_cast<int32_t>(others.size()), 16, 0, {}));
    TextureRebuilt(font);
    EXPECT_TRUE(label->m_VertsDirty);
    Render();
    const std::vector<UIVertex> after = VerticesOf(m_Object);
    ASSERT_EQ(after.size(), 12u);
    // The text and its settings did not change, so a generator that was not invalidated would hand
    // back its old quads with stale uvs.
    EXPECT_NE(std::vector<float>({before[0].uv0.x, before[0].uv0.y}), std::vector<float>({after[0].uv0.x, after[0].uv0.y}));
}

TEST_F(TextTest, ADestroyedTextOnlyUntracksItselfAndTheNextStillHearsTheRebuild) {
    Orvex::Font& font = MakeDynamicFont();
    // A font given while disabled is tracked, and destroying a disabled text does not untrack it.
    Text* gone = AddText(nullptr, "ab");
    const GameObject goneObject = m_Object;
    Text* kept = AddText(nullptr, "cd");
    // Both are disabled before they get a font, so the tracking comes from the font setter alone
    // and not from OnEnable.
    ScriptBehaviour(gone).enabled(false);
    ScriptBehaviour(kept).enabled(false);
    gone->font(FacadeOf(font));
    kept->font(FacadeOf(font));
    ScriptBehaviour(kept).enabled(true);
    Render();
    Object::DestroyImmediate(goneObject);
    // The destroyed text is still listed at this point and takes itself off while the notice is
    // being passed on. The kept text must not be skipped because of it.
    TextureRebuilt(font);
    EXPECT_TRUE(kept->m_VertsDirty);
    Render();
    // Gone from the list: after the kept text leaves too, a rebuild reaches nobody.
    FontUpdateTracker::UntrackText(kept);
    TextureRebuilt(font);
    EXPECT_FALSE(kept->m_VertsDirty);
}

TEST_F(TextTest, ADestroyedTextReleasesBothItsGeneratorsWithIt) {
    Text* label = AddText(&MakeDynamicFont(), "ab");
    Render();
    // Measuring is what creates the second generator. Rendering made just the first, and the check
    // below needs both.
    EXPECT_GT(label->preferredWidth(), 0.0F);
    // Taken before the destruction, because OnDestroy clears the text's two fields.
    const std::vector<Orvex::TextGeneratorLayout*> generators{
        static_cast<Orvex::TextGeneratorLayout*>(label->m_TextCache),
        static_cast<Orvex::TextGeneratorLayout*>(label->m_TextCacheForLayout)};
    for (const Orvex::TextGeneratorLayout* generator : generators)
        ASSERT_TRUE(generator != nullptr && generator->m_Ptr != nullptr);
    Object::DestroyImmediate(m_Object);
    for (const Orvex::TextGeneratorLayout* generator : generators)
        EXPECT_EQ(generator->m_Ptr, nullptr) << "a native layout left for the collector, which may never come";
}

} // namespace
} // namespace OrvexEngine::UI
