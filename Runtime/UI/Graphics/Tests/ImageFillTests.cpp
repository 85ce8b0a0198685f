// Runtime/UI/Graphics/Tests/ImageFillTests.cpp
// A filled image uncovers a band from an edge or a wedge round a corner, an edge's middle or the
// centre, cutting its texture with its positions; its hit test samples the sprite's alpha and
// answers true, logged, where the texture cannot be read.
#include "OrvexEngine/Api/Camera.h"
#include "OrvexEngine/Api/Vector3.h"
#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/Graphics/Sprite.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/UI/Graphics/Image.h"
#include "Runtime/UI/Graphics/Tests/UIGraphicsTestScene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace OrvexEngine::UI {
namespace {

using Method = Image::FillMethod;

// Each vertex as x, y, u, v, rounded to 0.01.
std::vector<std::vector<float>> Points(const std::vector<UIVertex>& vertices) {
    std::vector<std::vector<float>> points;
    // Wedge corners come from a tangent, so exact comparison needs both sides rounded to the same
    // step.
    const auto round = [](float value) { return std::round(value * 100.0F) / 100.0F; };
    for (const UIVertex& v : vertices)
        points.push_back({round(v.position.x), round(v.position.y), round(v.uv0.x), round(v.uv0.y)});
    return points;
}

// Holds the image added last; adding another replaces m_Object, and Drawn() then reads only the
// new one.
class ImageFillTest : public UIGraphicsTest {
protected:
    // A 100 x 100 filled image from its lower-left corner, its sprite over its texture's whole area.
    Image* AddFilled(Method method, int32_t origin, float amount, bool clockwise) {
        m_Object = AddRect(100.0F, 100.0F);
        Image* image = m_Object.AddComponent<Image>();
        // With the pivot in the lower-left corner positions run from 0 to 100, so each expected
        // texture coordinate is the position divided by 100.
        image->rectTransform().pivot({0.0F, 0.0F});
        image->sprite(MakeSprite(100.0F, 100.0F));
        image->type(Image::Type::Filled);
        // The method has to be set before the origin, because changing the method puts the origin
        // back to 0.
        image->fillMethod(method);
        image->fillOrigin(origin);
        image->fillAmount(amount);
        image->fillClockwise(clockwise);
        return image;
    }
    std::vector<std::vector<float>> Drawn() {
        // Setters only mark the image dirty; its vertices are up to date once a render has rebuilt
        // them.
        Render();
        return Points(VerticesOf(m_Object));
    }

    GameObject m_Object;
};

using P = std::vector<std::vector<float>>;

TEST_F(ImageFillTest, BandsAndWedgesUncoverTheSpriteAsTheirTextureIsCut) {
    struct Case {
        const char* name;
        Method method;
        int32_t origin;
        float amount;
        bool clockwise;
        P expected;
    };
    // A quarter wedge of 0.25 turns 22.5 degrees, and tan 22.5 is 0.4142, so its edge leaves the
    // quad at 41.42; the wedge is a triangle, so one corner is repeated to fill four vertices.
    // Half of the half disc is its whole left box, and a quarter of the disc is one 50 x 50 box,
    // left of the bottom when clockwise and right of it otherwise. An amount of 0.0005 draws no
    // vertices at all.
    const Case cases[] = {
        {"left band", Method::Horizontal, 0, 0.3F, true, {{0, 0, 0, 0}, {0, 100, 0, 1}, {30, 100, 0.3F, 1}, {30, 0, 0.3F, 0}}},
        {"right band", Method::Horizontal, 1, 0.3F, true,
         {{70, 0, 0.7F, 0}, {70, 100, 0.7F, 1}, {100, 100, 1, 1}, {100, 0, 1, 0}}},
        {"top band", Method::Vertical, 1, 0.5F, true, {{0, 50, 0, 0.5F}, {0, 100, 0, 1}, {100, 100, 1, 1}, {100, 50, 1, 0.5F}}},
        {"quarter wedge, counter-clockwise", Method::Radial90, 0, 0.25F, false,
         {{0, 0, 0, 0}, {100, 41.42F, 1, 0.41F}, {100, 41.42F, 1, 0.41F}, {100, 0, 1, 0}}},
        {"quarter wedge, clockwise", Method::Radial90, 0, 0.25F, true,
         {{0, 0, 0, 0}, {0, 100, 0, 1}, {41.42F, 100, 0.41F, 1}, {41.42F, 100, 0.41F, 1}}},
        {"half disc from the bottom", Method::Radial180, 0, 0.5F, true,
         {{0, 0, 0, 0}, {0, 100, 0, 1}, {50, 100, 0.5F, 1}, {50, 0, 0.5F, 0}}},
        {"disc from the bottom, clockwise", Method::Radial360, 0, 0.25F, true,
         {{0, 0, 0, 0}, {0, 50, 0, 0.5F}, {50, 50, 0.5F, 0.5F}, {50, 0, 0.5F, 0}}},
        {"disc from the bottom, counter-clockwise", Method::Radial360, 0, 0.25F, false,
         {{50, 0, 0.5F, 0}, {50, 50, 0.5F, 0.5F}, {100, 50, 1, 0.5F}, {100, 0, 1, 0}}},
        {"nearly nothing", Method::Radial360, 0, 0.0005F, true, {}},
    };
    for (const Case& c : cases) {
        AddFilled(c.method, c.origin, c.amount, c.clockwise);
        // The cases are const, so a copy is rounded, with the same formula as Points(), to make
        // equal values compare exactly.
        P expected = c.expected;
        for (auto& point : expected)
            for (float& value : point)
                value = std::round(value * 100.0F) / 100.0F;
        EXPECT_EQ(Drawn(), expected) << c.name;
    }
}

// At an amount of 1 the radial methods too must give one plain quad, not a set of wedge pieces.
TEST_F(ImageFillTest, AWholeFillDrawsTheWholeQuadForEveryMethod) {
    for (const Method method : {Method::Horizontal, Method::Vertical, Method::Radial90, Method::Radial180,
                                Method::Radial360}) {
        AddFilled(method, 0, 1.0F, true);
        // The extra parentheses keep the macro from splitting the braced list at its commas.
        EXPECT_EQ(Drawn(), (P{{0, 0, 0, 0}, {0, 100, 0, 1}, {100, 100, 1, 1}, {100, 0, 1, 0}}))
            << static_cast<int>(method);
    }
}

TEST_F(ImageFillTest, AnOriginOutsideTheCornersIsTakenRoundTheQuad) {
    for (const Method method : {Method::Radial90, Method::Radial180, Method::Radial360}) {
        // Origin 1 is the reference: taken round four corners, 5 and -3 both land on 1.
        AddFilled(method, 1, 0.4F, true);
        const P inRange = Drawn();
        Image* image = AddFilled(method, 0, 0.4F, true);
        // Set after the helper has chosen the method, so nothing resets it before the draw.
        image->fillOrigin(5);
        EXPECT_EQ(Drawn(), inRange) << static_cast<int>(method);
        image->fillOrigin(-3);
        EXPECT_EQ(Drawn(), inRange) << static_cast<int>(method);
        // The wrapping happens while drawing and leaves the field alone.
        EXPECT_EQ(image->fillOrigin(), -3) << "the stored origin is kept";
    }
}

// Global because the log hook is a plain function and carries no pointer to the fixture; the
// fixture's constructor empties it for each test.
std::vector<std::string> g_Logged;

void RecordLog(const char* message, std::string&, std::string&, int32_t, std::string&, int32_t&, uint32_t, int32_t) {
    g_Logged.emplace_back(message);
}

class ImageHitTest : public UIGraphicsTest {
protected:
    ImageHitTest() {
        g_Logged.clear();
        // Installed before the image exists, so a message logged during setup would be recorded as
        // well.
        Orvex::SetLogPreprocessHook(&RecordLog);
        const GameObject object = AddRect(100.0F, 100.0F);
        m_Image = object.AddComponent<Image>();
        // Four texels over 100 units make each texel 25 units wide.
        const Sprite sprite = MakeSprite(4.0F, 4.0F);
        // Refers to the texture behind the sprite, so a test can change its pixels or readability
        // after the image has taken the sprite.
        m_Texture = &NativeOf(sprite.texture());
        // The left half shows alpha 0.2, the right half is opaque.
        for (int32_t y = 0; y < 4; ++y)
            for (int32_t x = 0; x < 4; ++x)
                m_Texture->SetPixel(0, x, y, Orvex::ColorRGBAf(1, 1, 1, x < 2 ? 0.2F : 1.0F));
        m_Image->sprite(sprite);
    }
    // The hook outlives the fixture unless removed, and later tests would keep writing to the
    // list.
    ~ImageHitTest() override { Orvex::SetLogPreprocessHook(nullptr); }

    // Over the middle of the leftmost or rightmost column of texels.
    bool Hit(bool left) {
        // The pivot is in the middle of the rectangle, so the leftmost texel column spans -50 to
        // -25 and its middle lies at -37.5.
        const Vector3 centre = m_Image->rectTransform().position();
        return m_Image->IsRaycastLocationValid({centre.x + (left ? -37.5F : 37.5F), centre.y}, Camera());
    }

    Image* m_Image;
    Orvex::Texture2D* m_Texture;
};

TEST_F(ImageHitTest, ThePointMustFallOnAPixelAtLeastAsOpaqueAsTheThreshold) {
    // The left column has an alpha of 0.2, so this hit comes from the starting threshold and not
    // from the pixel.
    EXPECT_TRUE(Hit(true)) << "a threshold of 1 never reads the texture";
    m_Image->eventAlphaThreshold(0.5F);
    EXPECT_FALSE(Hit(true));
    EXPECT_TRUE(Hit(false));
    // An alpha equal to the threshold still hits.
    m_Image->eventAlphaThreshold(0.2F);
    EXPECT_TRUE(Hit(true));
    // An unreadable texture also answers true, so the empty log is what proves that the pixels
    // were read.
    EXPECT_TRUE(g_Logged.empty());
    // The graphic's own raycast asks the image as a filter on its object.
    m_Image->eventAlphaThreshold(0.5F);
    const Vector3 centre = m_Image->rectTransform().position();
    EXPECT_FALSE(m_Image->Raycast({centre.x - 37.5F, centre.y}, Camera()));
    EXPECT_TRUE(m_Image->Raycast({centre.x + 37.5F, centre.y}, Camera()));
}

TEST_F(ImageHitTest, AnUnreadableTextureIsLoggedOncePerTestAndCountsAsAHit) {
    m_Texture->SetIsReadable(false);
    m_Image->eventAlphaThreshold(0.5F);
    // The pixel's alpha of 0.2 would miss a threshold of 0.5, so a hit here can only come from the
    // fallback.
    EXPECT_TRUE(Hit(true));
    // Stops the test on failure, since the next line reads the first entry.
    ASSERT_EQ(g_Logged.size(), 1u);
    const std::string& text = g_Logged[0];
    // The message is a fixed head, then the reason the read failed, then fixed advice; the middle
    // is matched only by a phrase.
    const std::string head = "Using clickAlphaThreshold lower than 1 on Image whose sprite texture cannot be read. ";
    const std::string tail = " Also make sure to disable sprite packing for this sprite.";
    EXPECT_EQ(text.substr(0, head.size()), head);
    EXPECT_NE(text.find("is not readable"), std::string::npos) << text;
    EXPECT_NE(text.find(tail), std::string::npos) << text;
}

TEST_F(ImageHitTest, WithoutATextureOrAPackedRectangleThePointCountsAsAHit) {
    m_Image->eventAlphaThreshold(0.5F);
    m_Image->sprite(MakeSprite(4.0F, 4.0F));
    // Relies on MakeSprite leaving the sprite second from the end of m_Made; the cast is
    // unchecked, so a change in that order would break it.
    Orvex::Sprite* sprite = static_cast<Orvex::Sprite*>(m_Made[m_Made.size() - 2]);
    sprite->GetRenderData().texture = Orvex::PPtr<Orvex::Texture2D>();
    EXPECT_TRUE(Hit(true));
    // The readable texture from the fixture is put in, whose left column would miss at 0.5; only
    // the packed setting can now make this a hit.
    sprite->GetRenderData().texture = Orvex::PPtr<Orvex::Texture2D>(m_Texture->GetInstanceID());
    sprite->GetRenderData().settingsRaw = Orvex::SpriteRenderData::kPacked;
    EXPECT_TRUE(Hit(true)) << "a tightly packed sprite has no texture rectangle";
    // Neither case tries to read a pixel, so neither logs.
    EXPECT_TRUE(g_Logged.empty());
}

} // namespace
} // namespace OrvexEngine::UI
