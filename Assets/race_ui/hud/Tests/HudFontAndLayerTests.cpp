// The display's settings-driven looks: the place-warning modes' time label in the game's default
// font, layers set by name down a hierarchy, and the tutorial's layer opened on the event camera.
#include "Assets/data/RaceData.h"
#include "Assets/race_ui/hud/Tests/HudTestScene.h"
#include "Assets/ui/UICamera.h"
#include "OrvexEngine/Api/Camera.h"
#include "OrvexEngine/Api/Transform.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"
#include "Runtime/Managed/ScriptingObjectBinding.h"
#include "Runtime/ObjectModel/Managers/TagManager.h"
#include "Runtime/ObjectModel/ObjectDestruction.h"
#include "Runtime/ScriptBindings/ScriptBindingHandles.h"
#include "Runtime/Text/Font.h"

#include <gtest/gtest.h>

namespace Game {
namespace {

constexpr int32_t kTutorialLayer = 12;

// Registers the name only when the tag manager doesn't know it, as the table is reached through
// static calls and may already hold it. The checks below count on the name standing for layer 12.
void NameTutorialLayer() {
    if (Orvex::TagManager::StringToLayer("TUTORIAL") < 0)
        Orvex::TagManager::RegisterDefaultLayer(kTutorialLayer, "TUTORIAL");
}

TEST(HudLooks, ThePlaceWarningModesShowTheTimeInTheGamesDefaultFont) {
    HudTestScene scene;
    GameUIHandler& hud = scene.Display();
    // The font is made natively and then wrapped in a script object, so that the settings and the
    // label can hold it and be compared with it. The test owns the native object and destroys it
    // at the end.
    auto* native = static_cast<Orvex::Font*>(
        Orvex::Object::Produce(Orvex::Font::kClassID, 0, Orvex::kMemBaseObject, Orvex::kCreateObjectDefault));
    native->Reset();
    const OrvexEngine::Font font(Orvex::AsEngineObject(Orvex::GetOrCreateScriptingObject(native)));
    scene.Settings().defaultFont = font;
    struct Case {
        RaceMode mode;
        bool takesFont;
    };
    for (const Case c : {Case{RaceMode::Normal, true}, Case{RaceMode::Elimination, true}, Case{RaceMode::Boss, true},
                         Case{RaceMode::Practice, false}}) {
        // Clearing the font first makes each result the work of this ApplyGameMode call. Without
        // it, Practice would still show the font left by Boss and its expected false would fail.
        hud.remainTimeText->font = OrvexEngine::Font();
        hud.raceMode = static_cast<int32_t>(c.mode);
        hud.ApplyGameMode();
        EXPECT_EQ(hud.remainTimeText->font == font, c.takesFont) << static_cast<int32_t>(c.mode);
    }
    // The label and the settings both let go of the font before it is destroyed, because they
    // outlive it until the scene is torn down.
    hud.remainTimeText->font = OrvexEngine::Font();
    scene.Settings().defaultFont = OrvexEngine::Font();
    Orvex::DestroyObjectHighLevel(native, true);
}

TEST(HudLooks, LayersGoByNameDownTheHierarchyAndTheTutorialOpensItsLayerToTheEventCamera) {
    NameTutorialLayer();
    HudTestScene scene;
    GameUIHandler& hud = scene.Display();
    const OrvexEngine::GameObject root = scene.Add("Popup");
    const OrvexEngine::GameObject child = scene.Add("Panel", root);
    const OrvexEngine::GameObject grandchild = scene.Add("Button", child);
    // Three levels are used so that a change reaching only the direct children would be caught at
    // the grandchild.
    hud.ChangeLayersRecursively(root.transform(), Orvex::ManagedStringFromUTF8("TUTORIAL"));
    for (const OrvexEngine::GameObject& object : {root, child, grandchild})
        EXPECT_EQ(object.layer(), kTutorialLayer);
    hud.ChangeLayersRecursively(root.transform(), Orvex::ManagedStringFromUTF8("NoSuchLayer"));
    EXPECT_EQ(grandchild.layer(), kTutorialLayer) << "an unknown name changes nothing";

    const OrvexEngine::GameObject eye = scene.Add("HudCamera");
    // The display is handed only the camera, while the mask that has to change belongs to the
    // UICamera on the same object.
    hud.hudCamera = eye.AddComponent<OrvexEngine::Camera>();
    UICamera* events = eye.AddComponent<UICamera>();
    // A bit is set beforehand to show that opening the tutorial adds to the mask: 256 becomes 256
    // | 4096 = 4352.
    events->eventReceiverMask = 1 << 8;
    hud.OpenTutorial1();
    EXPECT_EQ(events->eventReceiverMask, (1 << 8) | (1 << kTutorialLayer));
}

} // namespace
} // namespace Game
