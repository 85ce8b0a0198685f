// The title screen's dialog on its widgets under the kit's scene, laid out as its description
// says and read through it: the buttons' places and visibility by kind, the texts on the labels,
// the closing press, the back key and the buttons' forwarders.
#include "Assets/data/DataScripts.h"
#include "Assets/kit/ScreenCheck.h"
#include "Assets/kit/Tests/KitScene.h"
#include "Assets/startup/InitialButtonEventThrower.h"
#include "Assets/startup/InitialDialogController.h"
#include "Assets/startup/InitialDialogScreen.h"
#include "Assets/startup/StartupScripts.h"
#include "Assets/ui/Tests/ScreenProbe.h"
#include "Assets/ui/UILabel.h"
#include "Assets/ui/UIScripts.h"
#include "OrvexEngine/Api/GameObject.h"
#include "OrvexEngine/Api/Transform.h"
#include "Runtime/Input/InputManager.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/Managers/ManagerContext.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace Game {
namespace {

using OrvexEngine::GameObject;
using D = InitialDialogController;

// The pointer comes in as void*, so the compiler checks nothing: callers must hand in the layout
// of a live script, such as the dialog or a label. Going through the script handle lets one
// function serve scripts of every class.
GameObject WidgetOf(void* layout) {
    return OrvexEngine::ScriptBehaviour(static_cast<Orvex::ScriptBehaviourLayout*>(layout)).gameObject();
}

class InitialDialog : public testing::Test {
protected:
    // The order matters: selfGO comes first because Below and Button hang their widgets under it,
    // and Button also stores m_Dialog as the listener of its forwarder. The input manager is in
    // its slot before the dialog is made.
    InitialDialog() {
        Orvex::SetManagerInContext(Orvex::kInputManagerSlot, &m_Input);
        m_Dialog = reinterpret_cast<D*>(m_Scene.AddObject("Dialog", {"InitialDialogController"}));
        m_Dialog->selfGO = WidgetOf(m_Dialog);
        m_Dialog->descText = Below<UILabel>("Desc", m_Dialog->selfGO, "UILabel");
        // The object is taken from the label itself, so the text and the visibility the tests read
        // belong to the same widget.
        m_Dialog->descGo = WidgetOf(m_Dialog->descText);
        m_Dialog->bgGO = WidgetOf(Below<UISprite>("Background", m_Dialog->selfGO, "UISprite"));
        m_Dialog->yesText = Button("Yes", D::Yes);
        m_Dialog->noText = Button("No", D::No);
        // Button returns the label on the object that also carries the forwarder, so yesGO and
        // noGO lead to both. Click relies on this, as does the test that removes a forwarder.
        m_Dialog->yesGO = WidgetOf(m_Dialog->yesText);
        m_Dialog->noGO = WidgetOf(m_Dialog->noText);
    }
    // A destructor's body runs before the members are destroyed, so the slot is emptied while
    // m_Input still exists and never points at a dead manager.
    ~InitialDialog() override { Orvex::SetManagerInContext(Orvex::kInputManagerSlot, nullptr); }

    // A widget of the widget kit's below the parent.
    template <typename Layout>
    Layout* Below(const char* name, const GameObject& parent, const char* className) {
        // Layout and className must name the same class, since reinterpret_cast would take a
        // mismatch without a word.
        auto* made = reinterpret_cast<Layout*>(m_Scene.AddObject(name, {className}, "", kUIAssemblyName));
        WidgetOf(made).transform().SetParent(parent.transform(), false);
        return made;
    }
    // The button's label over its sprite, and its own forwarder of the answer to the dialog.
    UILabel* Button(const char* name, D::ButtonEventType answer) {
        auto* label = Below<UILabel>(name, m_Dialog->selfGO, "UILabel");
        // AddScripts works on the runtime's object and not on the API handle, so the handle is
        // turned back into it through its instance id.
        m_Scene.AddScripts(*Orvex::PPtr<Orvex::GameObject>::Resolve(WidgetOf(label).GetInstanceID()),
                           {"InitialButtonEventThrower"});
        auto* thrower = WidgetOf(label).GetComponent<InitialButtonEventThrower>();
        thrower->type = answer;
        thrower->listener = m_Dialog;
        Below<UISprite>("Sprite", WidgetOf(label), "UISprite");
        return label;
    }
    // The answer of the button the member holds, as a click on it hands it on.
    void Click(GameObject D::*button) {
        (m_Dialog->*button).GetComponent<InitialButtonEventThrower>()->OnClick();
    }
    // An array compares with == and is printed by gtest number by number when a check fails.
    static std::array<float, 3> PlaceOf(GameObject widget) {
        const OrvexEngine::Vector3 place = widget.transform().localPosition();
        return {place.x, place.y, place.z};
    }
    ScreenProbe Probe() const { return ScreenProbe(kInitialDialogScreen, *m_Dialog); }
    // True needs both the background and the description to be shown; false says only that at
    // least one of them is hidden.
    bool Shown() const { return Probe().Shown<&D::bgGO>() && Probe().Shown<&D::descGo>(); }

    // Members are destroyed in reverse order, so the scene, declared first, outlives the input
    // manager. m_Dialog points into the scene and owns nothing.
    KitScene m_Scene{kStartupAssemblyName, "", {kUIAssemblyName, kDataAssemblyName}};
    Orvex::InputManager m_Input{Orvex::kMemManager, Orvex::kCreateObjectDefault};
    D* m_Dialog = nullptr;
};

TEST_F(InitialDialog, TheLaidOutDialogHoldsItsDescriptionAndAMissingButtonIsNamed) {
    EXPECT_EQ(CheckScreen(kInitialDialogScreen, *m_Dialog), std::vector<std::string>{});
    // Only the forwarder goes; the label and its object stay, so the check must report exactly one
    // line, for the answer No. The removal is immediate and needs no frame before the next check.
    OrvexEngine::Object::DestroyImmediate(OrvexEngine::ScriptBehaviour(m_Dialog->noGO.GetComponent<InitialButtonEventThrower>()));
    EXPECT_EQ(CheckScreen(kInitialDialogScreen, *m_Dialog),
              std::vector<std::string>{"Initial/UI/Camera/Panel/Dialog: no button answering the screen at No"});
}

TEST_F(InitialDialog, EachKindPlacesAndShowsItsButtons) {
    // The number of texts picks the kind: two texts give two buttons, 140 to either side of the
    // middle, Yes at x 140 and No at x -140.
    m_Dialog->ShowMessage(OrvexEngine::String("Quit?"), OrvexEngine::String("Yes"), OrvexEngine::String("No"));
    EXPECT_TRUE(Shown());
    EXPECT_TRUE(Probe().Shown<&D::yesGO>());
    EXPECT_TRUE(Probe().Shown<&D::noGO>());
    EXPECT_EQ(PlaceOf(m_Dialog->yesGO), (std::array<float, 3>{140, -90, 0}));
    EXPECT_EQ(PlaceOf(m_Dialog->noGO), (std::array<float, 3>{-140, -90, 0}));
    EXPECT_EQ(Probe().Text<&D::descText>(), "Quit?");
    EXPECT_EQ(Probe().Text<&D::noText>(), "No");

    // The dialog is still open from the two-button message, so this call has to undo it: No is
    // hidden and Yes moves from x 140 to x 0. A stale place or a leftover button would show here.
    m_Dialog->ShowMessage(OrvexEngine::String("Retry?"), OrvexEngine::String("Retry"));
    EXPECT_TRUE(Probe().Shown<&D::yesGO>());
    EXPECT_FALSE(Probe().Shown<&D::noGO>());
    EXPECT_EQ(PlaceOf(m_Dialog->yesGO), (std::array<float, 3>{0, -90, 0}));
    EXPECT_EQ(Probe().Text<&D::yesText>(), "Retry");

    // With the message alone both buttons go, including the Yes that the call before had left
    // visible.
    m_Dialog->ShowMessage(OrvexEngine::String("Wait"));
    EXPECT_TRUE(Shown());
    EXPECT_FALSE(Probe().Shown<&D::yesGO>());
    EXPECT_FALSE(Probe().Shown<&D::noGO>());
    EXPECT_EQ(Probe().Text<&D::descText>(), "Wait");
}

TEST_F(InitialDialog, APressClosesTheDialogOnceAndTheButtonsForwardTheirAnswer) {
    // This forwarder is made outside Button, so its listener is never set. It runs before any
    // message is shown, while m_Visible is still false, so a press that reached the dialog would
    // have to leave it closed too.
    auto* no = reinterpret_cast<InitialButtonEventThrower*>(
        m_Scene.AddObject("NoButton", {"InitialButtonEventThrower"}));
    no->type = InitialDialogController::No;
    no->OnClick();
    EXPECT_FALSE(m_Dialog->m_Visible) << "a thrower without its dialog does nothing";

    m_Dialog->ShowMessage(OrvexEngine::String("Quit?"), OrvexEngine::String("Yes"), OrvexEngine::String("No"));
    // The press goes the whole way, from the forwarder's OnClick with its type No to the dialog,
    // rather than calling the dialog directly.
    Click(&D::noGO);
    EXPECT_FALSE(Shown());
    EXPECT_FALSE(Probe().Shown<&D::yesGO>());
    EXPECT_FALSE(Probe().Shown<&D::noGO>());
    EXPECT_TRUE(WidgetOf(m_Dialog).activeSelf()) << "the dialog's root stays";
    // A closing dialog ignores a second press: it does not open its widgets again.
    m_Dialog->bgGO.SetActive(true);
    // The background was switched on by hand as a marker. Closing again would hide it, so finding
    // it still shown proves that the second press was ignored.
    m_Dialog->OnClick(InitialDialogController::Yes);
    EXPECT_TRUE(Probe().Shown<&D::bgGO>());
}

TEST_F(InitialDialog, TheBackKeyConfirmsAnOpenDialog) {
    m_Dialog->ShowMessage(OrvexEngine::String("Quit?"), OrvexEngine::String("Yes"), OrvexEngine::String("No"));
    // A frame without the key is the control: it shows that running a frame does not close the
    // dialog by itself, so the close below is due to the key.
    m_Scene.RunFrame();
    EXPECT_TRUE(Shown());
    m_Input.SetKeyState(27, true);
    m_Scene.RunFrame();
    EXPECT_FALSE(Shown());
    EXPECT_FALSE(m_Dialog->m_Visible);
}

} // namespace
} // namespace Game
