/*
 * Builds the lobby's tutorial overlay: a darkened background, two guide characters with two faces
 * each, a comment box, a pointer and a next marker. PlaceLobbyTutorial places each piece through
 * the shared LobbyLayout, and ScriptAt finds a placed object's script by searching the layout's
 * component list, so an object must be placed before its script is looked up. The finished objects
 * then go into the lobby screen's tutorial arrays, and two disabled tweens are tied to lobby
 * methods.
 */
#include "Tools/ContentBuilder/GameContent/LobbyLayout.h"

#include "Assets/lobby/UIMain.h"
#include "Assets/ui/EventDelegate.h"
#include "Assets/ui/TweenAlpha.h"
#include "Assets/ui/UIScripts.h"
#include "Platform/ManagedRuntime/ManagedHeap.h"
#include "Runtime/Managed/ScriptBehaviour.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Tools/ContentBuilder/EngineDemo/DemoContent.h"
#include "Tools/ContentBuilder/GameContent/LobbyArt.h"

namespace Orvex {
namespace {

using DemoData::kSpriteButton;
using DemoData::kSpriteDialog;
using DemoData::kSpriteWhite;
using DemoData::kTextColor;

// Over every other panel of the lobby.
constexpr int32_t kTutorialDepth = 40;
// The background darkens the lobby while a comment speaks, and brightens away before the second.
constexpr float kDarkAlpha = 0.7f;
constexpr float kTweenSeconds = 0.5f;
constexpr ColorLayout kDark{0, 0, 0, kDarkAlpha};

// Returns the first match in the list's order, so an object with several scripts yields the one
// listed first; null when none sits on it.
ScriptBehaviour* ScriptAt(LobbyLayout& layout, GameObject* object) {
    for (ScriptBehaviour* script : layout.Components())
        if (script->GetGameObject() == object)
            return script;
    return nullptr;
}

// A tween of the widget's alpha that plays only when the lobby starts it, and calls the lobby's
// method by name when it has played.
bool AddAlphaTween(LobbyLayout& layout, GameObject& object, float from, float to, ScriptBehaviour& screen,
                   const char* finished) {
    ScriptBehaviour* script = layout.Prefab().AddScript(object, Game::kUIAssemblyName, "", "TweenAlpha");
    if (script == nullptr)
        return false;
    auto& tween = DemoData::LayoutOf<Game::TweenAlpha>(*script);
    tween.from = from;
    tween.to = to;
    tween.duration = kTweenSeconds;
    script->SetEnabled(false);
    // The method is stored as a name beside the screen's managed instance, so renaming it in the
    // lobby means changing the string passed here.
    Game::EventDelegate::AddStored(tween.onFinished,
                                   OrvexEngine::ScriptBehaviour(
                                       reinterpret_cast<ScriptBehaviourLayout*>(screen.GetInstance())),
                                   finished);
    return true;
}

// A face of a guide character: its picture's widget, the character drawn below it.
GameObject* PlaceFace(LobbyLayout& layout, const std::string& path, int32_t depth, const char* portrait) {
    GameObject* face = layout.Place(path.c_str());
    ScriptBehaviour* picture = ScriptAt(layout, face);
    if (picture == nullptr)
        return nullptr;
    DemoData::Place(*picture, {0, 0, 160, 220, depth});
    layout.DecorationSprite(*face, "Sprite_face", portrait, {0, 0, 160, 220, depth});
    return face;
}

GameObject* PlaceCharacter(LobbyLayout& layout, const std::string& path, float x, const char* portrait) {
    GameObject* character = layout.Place(path.c_str(), {x, -60});
    // The second face has the higher depth, 43 over 42, so it covers the first as it fades in. It
    // is not placed when the first fails.
    const bool faces = PlaceFace(layout, path + "/GuideIcon", 42, portrait) != nullptr &&
                       PlaceFace(layout, path + "/GuideIcon2", 43, portrait) != nullptr;
    return faces ? character : nullptr;
}

// The array is sized from the list, so the loop fills exactly the slots allocated, and an object's
// place in the list becomes its index.
Game::ArrayOf<OrvexEngine::GameObject>* ObjectArray(std::initializer_list<GameObject*> objects) {
    auto* array = static_cast<Game::ArrayOf<OrvexEngine::GameObject>*>(
        ManagedHeap::NewArray(Game::ManagedClassFor<OrvexEngine::GameObject>(), int32_t(objects.size())));
    OrvexEngine::GameObject* slot = array->begin();
    for (GameObject* object : objects)
        *slot++ = DemoData::HandleOf<OrvexEngine::GameObject>(*object);
    return array;
}

} // namespace

bool PlaceLobbyTutorial(LobbyLayout& layout) {
    ScriptBehaviour* screen = layout.Screen();
    GameObject* panel = layout.Place("PanelTutorial");
    ScriptBehaviour* panelScript = ScriptAt(layout, panel);
    if (screen == nullptr || panelScript == nullptr)
        return false;
    DemoData::SetPanelShown(*panelScript);
    DemoData::LayoutOf<Game::UIPanel>(*panelScript).depth = kTutorialDepth;
    // The touch box has no widget of its own, so a press leaves the background's colour alone.
    layout.Place("PanelTutorial/Touch", {0, 0, 1024, 768});
    // Depth 41 keeps the dark ground under the faces (42, 43), the comment box and text (44, 45)
    // and the markers (46, 47). The script is kept because its object carries the first tween.
    ScriptBehaviour* background = layout.Sprite("PanelTutorial/Background", kSpriteWhite, {0, 0, 1024, 768, 41, kDark});
    GameObject* guide = PlaceCharacter(layout, "PanelTutorial/Character0", -330, LobbyArt::kOperatorSprite);
    GameObject* first = PlaceCharacter(layout, "PanelTutorial/Character1", 330, LobbyArt::kGuideSprite);
    // The position is relative to Character1, which stands at (330, -60), so (-330, 150) puts the
    // box at (0, 90), centred across the panel.
    layout.Sprite("PanelTutorial/Character1/CommentBG", kSpriteDialog, {-330, 150, 520, 140, 44});
    layout.Label("PanelTutorial/Label_comment", "", 24, {-240, 200, 480, 100, 45, kTextColor});
    GameObject* pointer = layout.Place("PanelTutorial/Object0", {-300, -250});
    GameObject* next = layout.Place("PanelTutorial/Object1", {-300, -250});
    // PlaceFace has already placed this path; it is asked for again to get the object that the
    // second tween fades in.
    GameObject* secondFace = first != nullptr ? layout.Place("PanelTutorial/Character1/GuideIcon2") : nullptr;
    if (background == nullptr || guide == nullptr || first == nullptr || pointer == nullptr || next == nullptr ||
        secondFace == nullptr)
        return false;
    layout.DecorationSprite(*pointer, "Sprite_pointer", kSpriteButton, {0, 0, 60, 60, 46});
    layout.DecorationSprite(*next, "Sprite_next", kSpriteButton, {0, 0, 120, 60, 46});
    layout.DecorationLabel(*next, "Label_next", "Next", 22, {0, 12, 100, 24, 47, kTextColor});
    auto& lobby = DemoData::LayoutOf<Game::UIMain>(*screen);
    // The order fixes the indices: Character0 is at 0 and Character1 at 1, and likewise Object0
    // and Object1 below.
    lobby.tutorialCharacter = ObjectArray({guide, first});
    lobby.tutorialObject = ObjectArray({pointer, next});
    // The background goes from 0.7 to 0 in half a second and then calls BrightOpenBG; the second
    // face goes from 0 to 1 and then calls ShowFirstTutorial. If the first tween can't be added,
    // the second isn't tried.
    return AddAlphaTween(layout, *background->GetGameObject(), kDarkAlpha, 0, *screen, "BrightOpenBG") &&
           AddAlphaTween(layout, *secondFace, 0, 1, *screen, "ShowFirstTutorial");
}

} // namespace Orvex
