// Tools/ContentBuilder/GameContent/GarageCompoundLayout.cpp
#include "Tools/ContentBuilder/GameContent/GarageCompoundLayout.h"

#include "Assets/garage/GarageScreenScripts.h"
#include "Assets/garage/GarageUIManager.h"
#include "Assets/garage/GarageUIScreen.h"
#include "Assets/ui/EventDelegate.h"
#include "Assets/ui/TweenAlpha.h"
#include "Assets/ui/TweenPosition.h"
#include "Assets/ui/UIButton.h"
#include "Assets/ui/UIInput.h"
#include "Assets/ui/UIScripts.h"
#include "Runtime/Animation/Animation.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Managed/ScriptBehaviour.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/Particles/ParticleSystem.h"
#include "Runtime/Particles/ParticleSystemRenderer.h"
#include "Tools/ContentBuilder/EngineDemo/DemoContent.h"
#include "Tools/ContentBuilder/GameContent/EffectCamera.h"
#include "Tools/ContentBuilder/GameContent/EffectClip.h"
#include "Tools/ContentBuilder/GameContent/GarageCardsLayout.h"
#include "Tools/ContentBuilder/GameContent/LobbyLayout.h"
#include "Tools/ContentBuilder/GameContent/TitleSceneWidgets.h"

#include <string>
#include <vector>

namespace Orvex {
// Named apart from its neighbours' helpers, which share its unity source.
namespace garage_compound_layout {

using DemoData::kSpriteButton;
using DemoData::kSpriteDialog;
using DemoData::kSpriteWhite;
using DemoData::kTextColor;

// Builds the result panel of the compound screen and ties its effects, and the card list's
// compound button and sale field, to the garage controller. PlaceCompoundTopic does the result
// panel first and the card list second, and skips the second when the first fails. Widgets are
// reached by path through the layout, while callbacks are stored as a target script and a method
// name, a plain string that the compiler cannot check against the controller. The card faces go in
// before their flights, and the card list step relies on a count field and a label that the
// controller must already hold.
constexpr float kFlightSeconds = 0.6f;
constexpr float kFlashSeconds = 0.3f;
constexpr float kGradeUpSeconds = 2.0f;

// Wraps the screen's script instance in the handle type that stored callbacks take, so that each
// event wired here has this same screen as its receiver.
OrvexEngine::ScriptBehaviour Target(ScriptBehaviour& screen) {
    return OrvexEngine::ScriptBehaviour(reinterpret_cast<ScriptBehaviourLayout*>(screen.GetInstance()));
}

// Returns nothing: a button whose object cannot be placed is left out with its background and
// caption, and the caller's result does not change.
void PlaceButton(LobbyLayout& layout, const char* path, const char* caption, float x, float y) {
    if (GameObject* button = layout.Place(path, {x, y, 120, 48})) {
        layout.DecorationSprite(*button, "Sprite_bg", kSpriteButton, {0, 0, 120, 48, 62});
        layout.DecorationLabel(*button, "Label_caption", caption, 18, {0, 0, 110, 22, 63, kTextColor});
    }
}

// A card face of the result: icon, frame and grade.
bool PlaceFace(LobbyLayout& layout, const std::string& card, float x, float y) {
    if (layout.Place(card.c_str(), {x, y}) == nullptr)
        return false;
    // The icon is a bare widget with no picture given here, so its size is set in a separate step.
    // When it is missing, the frame and the grade are not tried either.
    ScriptBehaviour* icon = layout.Widget((card + "/Texture_Icon").c_str(), {0, 0});
    if (icon != nullptr)
        DemoData::Place(*icon, {0, 0, 100, 64, 62});
    return icon != nullptr &&
           layout.Sprite((card + "/CardType").c_str(), kSpriteDialog, {0, 0, 110, 150, 61}) != nullptr &&
           layout.Sprite((card + "/Grade").c_str(), kSpriteButton, {0, 60, 40, 20, 62}) != nullptr;
}

// A tween of the card from where it starts onto the base card; its end calls the method when one
// is named.
bool AddFlight(LobbyLayout& layout, ScriptBehaviour& screen, const char* card, float fromX, const char* finished) {
    // No position is passed, since PlaceFace has already placed the card; the starting offset
    // belongs to the tween alone.
    GameObject* object = layout.Place(card);
    ScriptBehaviour* script =
        object != nullptr ? layout.Prefab().AddScript(*object, Game::kUIAssemblyName, "", "TweenPosition") : nullptr;
    if (script == nullptr)
        return false;
    // The script's data is viewed as a TweenPosition, which holds because AddScript was given that
    // class name; the two have to change together.
    auto& tween = DemoData::LayoutOf<Game::TweenPosition>(*script);
    // Only x differs between the two ends: a card with fromX 250 slides level from 250 to 0 in 0.6
    // seconds, and one with fromX 0 stays where it is.
    tween.from = {fromX, 0, 0};
    tween.to = {0, 0, 0};
    tween.duration = kFlightSeconds;
    // Left disabled so that the tween waits to be enabled, instead of running as soon as its panel
    // becomes active.
    script->SetEnabled(false);
    if (finished != nullptr)
        Game::EventDelegate::AddStored(tween.onFinished, Target(screen), finished);
    return true;
}

// The white flash over the base card, fading in and back out, each end calling the garage.
bool PlaceFlash(LobbyLayout& layout, ScriptBehaviour& screen) {
    ScriptBehaviour* white = layout.Sprite("Panel-CompoundResult/Base-CardItem/White-Effect", kSpriteWhite,
                                           {0, 0, 120, 160, 64, {1, 1, 1, 0}});
    ScriptBehaviour* script =
        white != nullptr ? layout.Prefab().AddScript(*white->GetGameObject(), Game::kUIAssemblyName, "", "TweenAlpha")
                         : nullptr;
    if (script == nullptr)
        return false;
    // The sprite's own colour has alpha 0, which matches the tween's start, so the card is not
    // covered before the flash runs. Only the way from 0 to 1 is described here, over 0.3 seconds.
    auto& tween = DemoData::LayoutOf<Game::TweenAlpha>(*script);
    tween.from = 0;
    tween.to = 1;
    tween.duration = kFlashSeconds;
    script->SetEnabled(false);
    Game::EventDelegate::AddStored(tween.onFinished, Target(screen), "ShowCompoundAlphaEffectComplete");
    return true;
}

// The grade-up clip on its object, played as the object shows: its end tells the clip's handler,
// which tells the garage. Its camera draws nothing of its own until a show gives it its depth.
bool AddGradeUp(LobbyLayout& layout, Game::GarageUIManager& garage, GameObject& gradeUp) {
    DemoContent& prefab = layout.Prefab();
    Animation* animation = AddEffectClip(prefab, gradeUp, "CompoundGradeUp", kGradeUpSeconds);
    Camera* camera = animation != nullptr ? AddEffectCamera(prefab, gradeUp, "compound's grade-up") : nullptr;
    // A missing clip leaves the camera null too, so this one test covers both and makes the two
    // dereferences below valid.
    if (camera == nullptr)
        return false;
    garage.compoundAnimation = DemoData::HandleOf<OrvexEngine::Animation>(*animation);
    garage.compoundEffectCamera = DemoData::HandleOf<OrvexEngine::Camera>(*camera);
    return true;
}

// Attaches the particle system straight to its holder and gives the controller a handle to it. The
// cast to ParticleSystem rests on the class ID asked for. A system without a renderer is still
// accepted.
bool AddParticles(LobbyLayout& layout, Game::GarageUIManager& garage) {
    GameObject* holder = layout.Place("Panel-CompoundResult/Particle", {0, 0});
    std::string error;
    auto* system = holder != nullptr
                       ? static_cast<ParticleSystem*>(holder->ProduceAndAttachComponent(ParticleSystem::kClassID, error))
                       : nullptr;
    // With no holder nothing was attached, so the error text is still empty and the printed line
    // ends without a reason.
    if (system == nullptr) {
        PrintfConsole("The compound's particles cannot be made: %s\n", error.c_str());
        return false;
    }
    layout.Prefab().AddObject(*system);
    // The system brings its renderer, which the content frees as it does every object it holds.
    if (Component* renderer = holder->QueryComponentDerivedFrom(ParticleSystemRenderer::kClassID))
        layout.Prefab().AddObject(*renderer);
    garage.compoundParticleObj = DemoData::HandleOf<OrvexEngine::ParticleSystem>(*system);
    return true;
}

// Places the type objects, then the faces, flights, flash, texts and effects. The controller's
// type array is set only when all of the checked steps succeed, though the clip, camera and
// particle handles may have been stored before a later step fails.
bool PlaceResult(LobbyLayout& layout, ScriptBehaviour& screen, Game::GarageUIManager& garage) {
    std::vector<GameObject*> types;
    // A null is pushed as well, so each index here stays that of its path in kCompoundTypes; the
    // loop below then rejects the whole set if one is missing.
    for (const char* path : Game::GarageUIScreen::kCompoundTypes)
        types.push_back(layout.Place(path, {0, 0}));
    for (GameObject* type : types)
        if (type == nullptr)
            return false;
    const std::string info = Game::GarageUIScreen::kCompoundTypes[2];
    // The chain runs left to right and stops at the first failure, so the four faces exist before
    // AddFlight looks for them. Faces 1 and 2 come in from 250 and -250 and each reports its own
    // end; faces 0 and 3 report nothing.
    bool placed = PlaceFace(layout, Game::GarageUIScreen::kCompoundFaces[0], 0, 0) &&
                  PlaceFace(layout, Game::GarageUIScreen::kCompoundFaces[1], 0, 0) &&
                  PlaceFace(layout, Game::GarageUIScreen::kCompoundFaces[2], 0, 0) &&
                  PlaceFace(layout, Game::GarageUIScreen::kCompoundFaces[3], 0, 0) &&
                  AddFlight(layout, screen, Game::GarageUIScreen::kCompoundFaces[0], 0, nullptr) &&
                  AddFlight(layout, screen, Game::GarageUIScreen::kCompoundFaces[1], 250, "ShowCompoundMoveEffectComplete") &&
                  AddFlight(layout, screen, Game::GarageUIScreen::kCompoundFaces[2], -250, "ShowCompoundMoveEffectComplete") &&
                  AddFlight(layout, screen, Game::GarageUIScreen::kCompoundFaces[3], 250, nullptr) && PlaceFlash(layout, screen) &&
                  layout.Sprite((info + "/Icon1").c_str(), kSpriteWhite, {-20, -120, 30, 30, 62}) != nullptr &&
                  layout.Sprite((info + "/Icon2").c_str(), kSpriteWhite, {20, -120, 30, 30, 62}) != nullptr &&
                  layout.Label((info + "/Label-Name").c_str(), "", 20, {0, -150, 220, 24, 63, kTextColor}) != nullptr &&
                  layout.Label((info + "/Label-AccelType").c_str(), "", 18, {0, -176, 220, 22, 63, kTextColor}) != nullptr &&
                  AddGradeUp(layout, garage, *types[4]) && AddParticles(layout, garage);
    // These decorations and buttons are placed even when the chain above failed, and their own
    // results are not looked at. The indexing is valid because null types have already returned.
    layout.DecorationSprite(*types[3], "Sprite_dust", kSpriteButton, {0, 0, 160, 200, 60});
    layout.DecorationSprite(*types[4], "Sprite_rays", kSpriteWhite, {0, 0, 200, 240, 60, {1, 0.85f, 0.3f, 0.6f}});
    PlaceButton(layout, "Panel-CompoundResult/Button-Skip", "Skip", 380, -300);
    PlaceButton(layout, "Panel-CompoundResult/Button-Close", "OK", 0, -300);
    if (!placed)
        return false;
    // The array keeps the order of kCompoundTypes, so an index in the controller means the same
    // entry as in that table.
    garage.objCompoundType = GarageObjectArray(types);
    return true;
}

// The card list's compound button, the sale pop-up's field calling the garage with each change.
bool WireCardList(LobbyLayout& layout, ScriptBehaviour& screen, Game::GarageUIManager& garage) {
    // Placed by the card grid's topic; a second placing finds it as made.
    ScriptBehaviour* compound = layout.Widget("UI-GarageCarInfo/UI-HaveCard/Button-CompoundCard", {});
    // The class name is checked before the script's data is viewed as a UIButton, since a widget
    // of another class at that path would have a different layout. The field and its label must
    // have been set on the controller before this topic runs.
    if (compound == nullptr || compound->GetScriptClassName() != "UIButton" || garage.inputObj == nullptr ||
        garage.labelSellCount == nullptr)
        return false;
    Game::EventDelegate::AddStored(DemoData::LayoutOf<Game::UIButton>(*compound).onClick, Target(screen), "OpenCompoundCard");
    // The input shows its text through this label, so the typed count appears in the pop-up's own
    // count text.
    garage.inputObj->label = garage.labelSellCount;
    Game::EventDelegate::AddStored(garage.inputObj->onChange, Target(screen), "SetSellPartsCount");
    PlaceButton(layout, "Panel-CardList/Button-Sell", "Sell", 60, 350);
    PlaceButton(layout, "Panel-SellPopup/Button-OK", "Sell", 0, -160);
    return true;
}

} // namespace garage_compound_layout

bool PlaceCompoundTopic(LobbyLayout& layout, ScriptBehaviour& screen) {
    using namespace garage_compound_layout;
    // The screen has to be the garage controller's own script, as its data is viewed as a
    // GarageUIManager and written to directly.
    auto& garage = DemoData::LayoutOf<Game::GarageUIManager>(screen);
    layout.Label("Panel-Compound/UI-Default/UI-Gold/Label-Gold", "", 22, {400, 362, 160, 26, 11, kTextColor});
    layout.Label("Panel-Compound/Percent/Label-Adventage", "", 18, {0, -48, 300, 22, 12, kTextColor});
    PlaceButton(layout, "Panel-Compound/View0/Button-Start", "Compound", 200, 330);
    PlaceButton(layout, "Panel-Compound/View0/Button-Close", "Back", -440, 330);
    PlaceButton(layout, "Panel-Compound/View1/Button-OK", "OK", 400, -200);
    // These two steps alone decide the result; the labels and buttons above do not. Widgets placed
    // before a failure stay in the layout.
    return PlaceResult(layout, screen, garage) && WireCardList(layout, screen, garage);
}

} // namespace Orvex
