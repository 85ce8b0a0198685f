// Labels over a dynamic font: the glyph source asks the script Font for characters and turns its
// records into the kit's baseline metrics, and counts the font's texture rebuilds through the
// font's callback beside the callback's other subscribers. DejaVu Sans over a recording device.
#include "Assets/kit/Delegate.h"
#include "Assets/kit/Tests/KitScene.h"
#include "Assets/ui/UIFontGlyphSource.h"
#include "Assets/ui/UILabel.h"
#include "Assets/ui/UILabelLayout.h"
#include "Runtime/GfxDevice/GfxDeviceCaps.h"
#include "Runtime/GfxDevice/Tests/RecordingGfxDevice.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Graphics/TextureImageServices.h"
#include "Runtime/Managed/ScriptingObjectBinding.h"
#include "Runtime/ScriptBindings/ScriptBindingHandles.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/ObjectModel/ObjectDestruction.h"
#include "Runtime/Text/Font.h"
#include "Runtime/Text/TextLayoutEngine.h"
#include "Runtime/Text/TextVertex.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace Game::UITests {
namespace {

// Builds one native dynamic font over a fresh atlas texture for each test, wraps it as a script
// Font, and compares what the glyph source and the labels report with what the native font answers
// for the same character, size and style. Tests read expected numbers through the native handle
// and pass the script handle to the code under test. A glyph has to be requested or laid out
// before it is looked up. Rebuilds are provoked by notifying the native font directly, and the
// delegate type here gives a test its own subscriber to that callback.
struct Rebuilt : Delegate<void()> {
    using Layout = Orvex::ManagedDelegate;
    static constexpr const char* kClassName = "Font/FontTextureRebuildCallback";
};

class UIFontGlyphSourceTest : public testing::Test {
protected:
    UIFontGlyphSourceTest() {
        Orvex::Font::InitializeClass();
        Orvex::SetGfxDevice(&m_Device);
        Orvex::TextureImageServices::Install();
        // The caps are global, so the old limit is kept and put back by the destructor; otherwise
        // 4096 would carry over into tests that run later.
        m_SavedMaxTextureSize = Orvex::GetGfxDeviceCaps().maxTextureSize;
        Orvex::GetGfxDeviceCaps().maxTextureSize = 4096;
        m_Atlas = Orvex::NewTexture2DObject(Orvex::Texture2D::kAwakeFromCode, Orvex::kMemBaseObject);
        m_Native = static_cast<Orvex::Font*>(Orvex::Object::Produce(Orvex::Font::kClassID, 0, Orvex::kMemBaseObject,
                                                                    Orvex::kCreateObjectDefault));
        // Reset comes before the fields are filled, so it cannot overwrite them, and OnLoaded
        // comes after, when size, data, texture and names are all in place.
        m_Native->Reset();
        m_Native->m_ConvertCase = Orvex::Font::kDynamicConvertCase;
        m_Native->m_FontSize = 16;
        // A file that cannot be opened leaves m_FontData empty with no failure reported here, so
        // the tests need DejaVu Sans installed at this path.
        std::ifstream file("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", std::ios::binary);
        m_Native->m_FontData.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
        m_Native->m_Texture = Orvex::PPtr<Orvex::Texture>(m_Atlas->GetInstanceID());
        m_Native->m_FontNames = {"Arial"};
        // An ascent of the font's size, as the glyph source takes it.
        m_Native->m_Ascent = 16;
        m_Native->OnLoaded(Orvex::Font::kLoadedFromFile);
        m_Font = OrvexEngine::Font(Orvex::AsEngineObject(Orvex::GetOrCreateScriptingObject(m_Native)));
        OrvexEngine::ManagedClassOf<Rebuilt>();
    }
    ~UIFontGlyphSourceTest() override {
        // Sources are kept per font beyond the call that made them, so they are dropped while the
        // font still exists and before the next test makes its own.
        UIFontGlyphSource::ForgetAll();
        Orvex::DestroyObjectHighLevel(m_Native, true);
        Orvex::DestroyObjectHighLevel(m_Atlas, true);
        Orvex::GetGfxDeviceCaps().maxTextureSize = m_SavedMaxTextureSize;
        // The body runs before the members are destroyed, so the global device pointer is cleared
        // while m_Device is still alive.
        Orvex::SetGfxDevice(nullptr);
        Orvex::Font::CleanupClass();
    }

    KitScene m_Scene;
    Orvex::RecordingGfxDevice m_Device;
    int32_t m_SavedMaxTextureSize = 0;
    Orvex::Texture2D* m_Atlas = nullptr;
    Orvex::Font* m_Native = nullptr;
    OrvexEngine::Font m_Font;
};

TEST_F(UIFontGlyphSourceTest, RequestedGlyphsStandOnTheBaseline) {
    UIGlyphSource* source = UIFontGlyphSource::Of(m_Font);
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(UIFontGlyphSource::Of(m_Font), source) << "one source a font";
    UIGlyph glyph;
    EXPECT_FALSE(source->GetCharacterInfo(u'g', 20, 0, glyph)) << "not requested yet";
    // The lookup below repeats this size and style, since a glyph is requested for a given pair of
    // them.
    source->RequestCharactersInTexture(u"Ag", 20, 0);
    ASSERT_TRUE(source->GetCharacterInfo(u'g', 20, 0, glyph));
    Orvex::Rectf vert;
    Orvex::Rectf uv;
    bool flipped = false;
    // The native rectangle is measured from the top of the line, one ascent of 16 above the
    // baseline, and its height runs downwards as a negative number. With y = -4 and height = -15,
    // maxY is 12 and minY is -3, which puts the tail below the baseline.
    m_Native->GetCharacterRenderInfo('g', 20, 0, vert, uv, flipped);
    EXPECT_EQ(glyph.advance, m_Native->GetCharacterAdvance('g', 20, 0));
    EXPECT_EQ(glyph.maxY, vert.y + 16);
    EXPECT_EQ(glyph.minY, vert.y + vert.height + 16);
    EXPECT_LT(glyph.minY, 0) << "g descends below the baseline";
    EXPECT_EQ(glyph.minX, vert.x);
    EXPECT_EQ(glyph.uvMinY, uv.y);
    EXPECT_EQ(glyph.uvMaxY, uv.y + uv.height);
    // The glyphs were requested at 20, yet the line height stays at the 16 set in the fixture.
    EXPECT_EQ(source->GetLineHeight(0), 16.0f) << "the font's own size";
    EXPECT_EQ(source->GetTextureID(), 0) << "the font has no material";
}

// The font's earlier subscriber stays and is called first; a null callback drops both.
TEST_F(UIFontGlyphSourceTest, ARebuildReachesTheEarlierSubscriberAndThenTheSource) {
    auto order = std::make_shared<std::string>();
    // Subscribed before the source is made, so that making the source has to add to an existing
    // callback instead of replacing it. The string is shared with the delegate, which lets the
    // test read what it appended.
    m_Font.textureRebuildCallback(reinterpret_cast<OrvexEngine::FontTextureRebuildCallback*>(
        MakeDelegate<Rebuilt>(order, [](std::string& heard) { heard += "earlier "; })));
    UIGlyphSource* source = UIFontGlyphSource::Of(m_Font);
    m_Native->NotifyTextureRebuilt();
    EXPECT_EQ(*order, "earlier ");
    EXPECT_EQ(source->GetRebuildCount(), 1u);

    m_Font.textureRebuildCallback(nullptr);
    // With nothing subscribed, this second notification leaves the string with one word and the
    // count at 1, not 2.
    m_Native->NotifyTextureRebuilt();
    EXPECT_EQ(*order, "earlier ");
    EXPECT_EQ(source->GetRebuildCount(), 1u);
}

TEST_F(UIFontGlyphSourceTest, ALabelWithItsFontLaysItsTextWithNoSourceInstalled) {
    // Checked first because an installed source could supply the glyphs and hide whether the label
    // finds one through its own font.
    ASSERT_EQ(UIGlyphSource::GetInstalled(), nullptr);
    auto* label = reinterpret_cast<UILabel*>(m_Scene.AddObject("Label", {"UILabel"}));
    label->color = {1, 1, 1, 1};
    label->width = 200;
    label->height = 40;
    label->fontSize = 20;
    label->font = m_Font;
    label->text = OrvexEngine::String("Ag");
    label->Fill();
    EXPECT_GT(label->get_drawnWidth(), 20.0f);
    EXPECT_EQ(label->Geometry().QuadCount(), 2u);
    // Its panel draws it with its font's material.
    auto* material = static_cast<Orvex::Material*>(Orvex::Object::Produce(
        Orvex::Material::kClassID, 0, Orvex::kMemBaseObject, Orvex::kCreateObjectDefault));
    // Assigned only now, since the fixture's font starts without a material; the two sides are
    // then compared by instance ID.
    m_Native->m_DefaultMaterial = Orvex::PPtr<Orvex::Material>(material->GetInstanceID());
    EXPECT_EQ(label->GetDrawMaterial().GetInstanceID(), material->GetInstanceID());
    Orvex::DestroyObjectHighLevel(material, true);
}

// Each status line of the start-up, laid at the status label's size, samples every glyph's texels
// as the engine's own text layout reads the atlas, glyphs stored turned (wider than tall) included.
TEST_F(UIFontGlyphSourceTest, EachStatusTextSamplesItsGlyphsAsTheEnginesLayoutDoes) {
    constexpr int32_t kStatusSize = 22;
    const std::u16string texts[] = {u"loading...",           u"Login Complete.",       u"loading text resource...",
                                    u"Complete version check", u"loading graphic data...", u"loading resources...",
                                    u"now loading...",       u"loading user data..."};
    UIGlyphSource* source = UIFontGlyphSource::Of(m_Font);
    ASSERT_NE(source, nullptr);
    // Gathered over all the texts, so that the comparison cannot pass without having met a turned
    // glyph.
    bool turnedSeen = false;
    for (const std::u16string& text : texts) {
        Orvex::TextLayoutEngine::Settings settings;
        settings.text = reinterpret_cast<const uint16_t*>(text.data());
        settings.count = static_cast<int32_t>(text.size());
        settings.font = m_Native;
        settings.fontSize = kStatusSize;
        settings.maxHeight = 1000;
        // The engine's vertices are indexed by character, spaces included, with room for one more:
        // the 10 characters of "loading..." get 44.
        std::vector<Orvex::TextVertex> vertices(4 * (text.size() + 1));
        Orvex::TextLayoutEngine engine(settings, vertices);
        ASSERT_TRUE(engine.Generate());
        engine.BuildGeometry();
        // Laid after the engine's fill, so that no rebuild moves the glyphs between the two.
        UILabelLayout layout;
        layout.Lay(*source, text, UILabelStyle{kStatusSize});
        const std::vector<Orvex::Vector2Layout>& uvs = layout.GetQuads().GetUVs();
        // Counts the kit's quads apart from the character index, because a space takes four engine
        // vertices but no kit quad. In "now loading..." the l is character 4 but quad 3, so engine
        // vertices 16 to 19 are matched with kit UVs 12 to 15.
        size_t quad = 0;
        for (size_t at = 0; at < text.size(); ++at) {
            if (text[at] == u' ')
                continue;
            Orvex::Rectf vert;
            Orvex::Rectf uv;
            bool flipped = false;
            m_Native->GetCharacterRenderInfo(text[at], kStatusSize, 0, vert, uv, flipped);
            turnedSeen = turnedSeen || flipped;
            ASSERT_LT(4 * quad + 3, uvs.size()) << "a quad for each glyph";
            // The engine's corners from the top left clockwise; the kit's from the bottom left.
            const size_t kitCorner[4] = {1, 2, 3, 0};
            // Both orders run clockwise one step apart: engine corner 0, top left, is kit corner
            // 1, and engine corner 3, bottom left, is kit corner 0.
            for (size_t corner = 0; corner < 4; ++corner) {
                const Orvex::TextVertex& expected = vertices[4 * at + corner];
                const Orvex::Vector2Layout& laid = uvs[4 * quad + kitCorner[corner]];
                EXPECT_FLOAT_EQ(laid.x, expected.uv0[0]) << "'" << char(text[at]) << "' corner " << corner;
                EXPECT_FLOAT_EQ(laid.y, expected.uv0[1]) << "'" << char(text[at]) << "' corner " << corner;
            }
            ++quad;
        }
        // Catches surplus quads, such as one laid for a space, which the loop would never look at.
        EXPECT_EQ(4 * quad, uvs.size());
    }
    EXPECT_TRUE(turnedSeen) << "the status texts hold a glyph stored turned";
}

} // namespace
} // namespace Game::UITests
