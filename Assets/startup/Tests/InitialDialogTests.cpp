// The title screen's dialog on its widgets under the kit's scene: the buttons' places and
// visibility by kind, the texts on the labels, the closing press, the back key and the buttons'
// forwarders.
#include "Assets/kit/Tests/KitScene.h"
#include "Assets/startup/InitialButtonEventThrower.h"
#include "Assets/startup/InitialDialogController.h"
#include "Assets/ui/UILabel.h"
#include "OrvexEngine/Api/GameObject.h"
#include "OrvexEngine/Api/Transform.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"
#include "Runtime/Input/InputManager.h"
#include "Runtime/ObjectModel/Managers/ManagerContext.h"

#include <gtest/gtest.h>

#include <array>

namespace Game {
namespace {

using OrvexEngine::GameObject;

GameObject WidgetOf(void* layout) {
    return OrvexEngine::ScriptBehaviour(static_cast<Orvex::ScriptBehaviourLayout*>(layout)).gameObject();
}

class InitialDialog : public testing::Test {
protected:
    InitialDialog() {
        Orvex::SetManagerInContext(Orvex::kInputManagerSlot, &m_Input);
        m_Dialog = reinterpret_cast<InitialDialogController*>(m_Scene.AddObject("Dialog", {"InitialDialogController"}));
        m_Dialog->yesText = Label("Yes");
        m_Dialog->noText = Label("No");
        m_Dialog->descText = Label("Desc");
        m_Dialog->yesGO = WidgetOf(m_Dialog->yesText);
        m_Dialog->noGO = WidgetOf(m_Dialog->noText);
        m_Dialog->descGo = WidgetOf(m_Dialog->descText);
        m_Dialog->bgGO = WidgetOf(m_Scene.AddObject("Background", {"UILabel"}));
    }
    ~InitialDialog() override { Orvex::SetManagerInContext(Orvex::kInputManagerSlot, nullptr); }

    UILabel* Label(const char* name) { return reinterpret_cast<UILabel*>(m_Scene.AddObject(name, {"UILabel"})); }
    static std::array<float, 3> PlaceOf(GameObject widget) {
        const OrvexEngine::Vector3 place = widget.transform().localPosition();
        return {place.x, place.y, place.z};
    }
    bool Shown() const { return m_Dialog->bgGO.activeSelf() && m_Dialog->descGo.activeSelf(); }

    // The program's test assembly holds the widget and dialog classes.
    KitScene m_Scene;
    Orvex::InputManager m_Input{Orvex::kMemManager, Orvex::kCreateObjectDefault};
    InitialDialogController* m_Dialog = nullptr;
};

TEST_F(InitialDialog, EachKindPlacesAndShowsItsButtons) {
    m_Dialog->ShowMessage(OrvexEngine::String("Quit?"), OrvexEngine::String("Yes"), OrvexEngine::String("No"));
    EXPECT_TRUE(Shown());
    EXPECT_TRUE(m_Dialog->yesGO.activeSelf());
    EXPECT_TRUE(m_Dialog->noGO.activeSelf());
    EXPECT_EQ(PlaceOf(m_Dialog->yesGO), (std::array<float, 3>{140, -90, 0}));
    EXPECT_EQ(PlaceOf(m_Dialog->noGO), (std::array<float, 3>{-140, -90, 0}));
    EXPECT_EQ(Orvex::ManagedStringToUTF8(m_Dialog->descText->text), "Quit?");
    EXPECT_EQ(Orvex::ManagedStringToUTF8(m_Dialog->noText->text), "No");

    m_Dialog->ShowMessage(OrvexEngine::String("Retry?"), OrvexEngine::String("Retry"));
    EXPECT_TRUE(m_Dialog->yesGO.activeSelf());
    EXPECT_FALSE(m_Dialog->noGO.activeSelf());
    EXPECT_EQ(PlaceOf(m_Dialog->yesGO), (std::array<float, 3>{0, -90, 0}));
    EXPECT_EQ(Orvex::ManagedStringToUTF8(m_Dialog->yesText->text), "Retry");

    m_Dialog->ShowMessage(OrvexEngine::String("Wait"));
    EXPECT_TRUE(Shown());
    EXPECT_FALSE(m_Dialog->yesGO.activeSelf());
    EXPECT_FALSE(m_Dialog->noGO.activeSelf());
    EXPECT_EQ(Orvex::ManagedStringToUTF8(m_Dialog->descText->text), "Wait");
}

TEST_F(InitialDialog, APressClosesTheDialogOnceAndTheButtonsForwardTheirAnswer) {
    auto* no = reinterpret_cast<InitialButtonEventThrower*>(
        m_Scene.AddObject("NoButton", {"InitialButtonEventThrower"}));
    no->type = InitialDialogController::No;
    no->OnClick();
    EXPECT_FALSE(m_Dialog->m_Visible) << "a thrower without its dialog does nothing";

    no->listener = m_Dialog;
    m_Dialog->ShowMessage(OrvexEngine::String("Quit?"), OrvexEngine::String("Yes"), OrvexEngine::String("No"));
    no->OnClick();
    EXPECT_FALSE(Shown());
    EXPECT_FALSE(m_Dialog->yesGO.activeSelf());
    EXPECT_FALSE(m_Dialog->noGO.activeSelf());
    EXPECT_TRUE(WidgetOf(m_Dialog).activeSelf()) << "the dialog's root stays";
    // A closing dialog ignores a second press: it does not open its widgets again.
    m_Dialog->bgGO.SetActive(true);
    m_Dialog->OnClick(InitialDialogController::Yes);
    EXPECT_TRUE(m_Dialog->bgGO.activeSelf());
}

TEST_F(InitialDialog, TheBackKeyConfirmsAnOpenDialog) {
    m_Dialog->ShowMessage(OrvexEngine::String("Quit?"), OrvexEngine::String("Yes"), OrvexEngine::String("No"));
    m_Scene.RunFrame();
    EXPECT_TRUE(Shown());
    m_Input.SetKeyState(27, true);
    m_Scene.RunFrame();
    EXPECT_FALSE(Shown());
    EXPECT_FALSE(m_Dialog->m_Visible);
}

} // namespace
} // namespace Game
