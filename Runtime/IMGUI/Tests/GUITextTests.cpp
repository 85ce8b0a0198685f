// The text element's font choice and screen rectangle through the text mesh cache, on the fixed
// font of the text tests (glyphs 10 wide, lines 12 high) in a window of 200 by 100 pixels.
#include "Runtime/IMGUI/GUIText.h"

#include "Runtime/Camera/RenderLoopServices.h"
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"
#include "Runtime/ObjectModel/ComponentRequirement.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/Transform.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Testing/ConsoleCapture.h"
#include "Runtime/Text/Tests/FontTestEnvironment.h"

#include <gtest/gtest.h>

#include <mutex>

namespace Orvex {
namespace {

// Once a program, whichever of its cases registered the font tests' classes first.
void RegisterGUITextClasses() {
    static std::once_flag once;
    std::call_once(once, [] {
        // Both callbacks are registered before InitializeAllClasses, so that the initialisation
        // covers these classes as well.
        RegisterGUIElementClassCallbacks();
        RegisterGUITextClassCallbacks();
        Object::InitializeAllClasses();
    });
}

class GUITextTest : public FontTest {
protected:
    void SetUp() override {
        FontTest::SetUp();
        RegisterGUITextClasses();
        // The registry gets a plain pointer to the fixture's member, so TearDown has to clear it
        // before the fixture is destroyed.
        InstallModuleInterface<RenderLoopServices>(&m_RenderLoop);
        m_RenderLoop.SetWindowRect(Rectf{0.0f, 0.0f, 200.0f, 100.0f});
    }
    void TearDown() override {
        InstallModuleInterface<RenderLoopServices>(nullptr);
        // The class-wide cleanup comes before the font environment is taken down.
        GUIText::CleanupClass();
        FontTest::TearDown();
    }
    GUIText& MakeText(const char* text, int16_t anchor) {
        // The list of component names ends with a null pointer, which marks its end.
        static const char* const kComponents[] = {"Transform", "GUIText", nullptr};
        GameObject* gameObject = CreateGameObjectWithComponents("text", kComponents);
        Own(*gameObject);
        // Half of the 200 by 100 window, so the text is anchored at pixel (100, 50).
        gameObject->GetTransformComponent()->SetLocalPosition(Vector3f(0.5f, 0.5f, 0.0f));
        auto* element = static_cast<GUIText*>(gameObject->QueryComponentExactType(GUIText::kClassID));
        element->m_Text = text;
        element->m_Anchor = anchor;
        element->m_Font = PPtr<Font>(MakeFixedFont().GetInstanceID());
        auto* material = static_cast<Material*>(Object::Produce(Material::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        Own(*material);
        // The element refers to the material by instance ID and doesn't own it; Own gives both
        // objects to the fixture.
        element->m_Material = PPtr<Material>(material->GetInstanceID());
        return *element;
    }

    RenderLoopServices m_RenderLoop;
};

TEST_F(GUITextTest, PixelCorrectTextHangsFromItsPositionByItsAnchor) {
    struct Case {
        int16_t anchor;
        Rectf rect;
    };
    // "AB" measures 20 by 12. Anchor 0 has the point (100, 50) at its left and upper edge, so y
    // runs from 38 to 50. Anchor 8 has it at the right and lower edge, so x runs from 80 to 100.
    // Anchor 4 centres on it: 100 - 10 and 50 - 6.
    const Case cases[] = {{0, {100, 38, 20, 12}}, {8, {80, 50, 20, 12}}, {4, {90, 44, 20, 12}}};
    for (const Case& c : cases) {
        GUIText& text = MakeText("AB", c.anchor);
        EXPECT_EQ(text.GetScreenRect(Rectf{}), c.rect) << c.anchor;
    }
}

TEST_F(GUITextTest, EmptyTextOrNoFontHasAnEmptyRectangle) {
    GUIText& text = MakeText("", 0);
    EXPECT_EQ(text.GetScreenRect(Rectf{}), Rectf{});
    GUIText& unfonted = MakeText("AB", 0);
    unfonted.m_Font = PPtr<Font>();
    // The capture has to exist before the call whose message it checks. A text without a font
    // falls back to the default one, which can't be loaded here, so the rectangle is empty and the
    // failure is logged.
    ConsoleCapture console;
    EXPECT_EQ(unfonted.GetScreenRect(Rectf{}), Rectf{});
    EXPECT_NE(console.GetText().find("Couldn't load default font!"), std::string::npos);
}

} // namespace
} // namespace Orvex
