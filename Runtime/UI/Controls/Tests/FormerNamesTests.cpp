// Runtime/UI/Controls/Tests/FormerNamesTests.cpp
// Stored data written under a field's earlier name reaches the renamed field, in components, their
// base classes and the value types they hold.
#include "Platform/ManagedRuntime/ManagedClass.h"
#include "Platform/ManagedRuntime/ManagedDomain.h"
#include "Platform/ManagedRuntime/ManagedField.h"
#include "Platform/ManagedRuntime/ManagedImage.h"
#include "Platform/ManagedRuntime/ManagedRuntime.h"
#include "Runtime/Managed/ScriptFieldStoredName.h"
#include "Runtime/UI/Core/UIAssembly.h"
#include "Runtime/UI/EventSystems/EventSystemsClasses.h"

#include <gtest/gtest.h>

namespace OrvexEngine::UI {
namespace {

// Walks a table of class, stored name and current field name, and asks the stored-name lookup
// which field of that class in the UI assembly the data would fill. No component is created and no
// data is read: only the lookup's answer is checked, so a row fails when a rename is not known or
// leads to another field. A class may have several rows, as Image and InputField do, because each
// stored name is resolved by itself.
TEST(FormerNames, StoredDataUnderAnEarlierNameFillsTheRenamedField) {
    const struct {
        const char* nameSpace;
        const char* className;
        // Names alone can mislead here: "text" of InputField belongs to m_TextComponent, while
        // m_Text is filled from "mValue".
        const char* stored;
        const char* field;
    } cases[] = {
        {EventSystems::kEventSystemsNamespace, "EventSystem", "m_Selected", "m_FirstSelected"},
        {kUINamespace, "GraphicRaycaster", "blockingObjects", "m_BlockingObjects"},
        {kUINamespace, "Image", "m_Frame", "m_Sprite"},
        {kUINamespace, "Image", "m_Mat", "m_Material"},
        {kUINamespace, "RawImage", "m_Tex", "m_Texture"},
        {kUINamespace, "FontData", "richText", "m_RichText"},
        {kUINamespace, "ColorBlock", "m_SelectedColor", "m_HighlightedColor"},
        {kUINamespace, "SpriteState", "highlightedSprite", "m_HighlightedSprite"},
        {kUINamespace, "Navigation", "selectOnLeft", "m_SelectOnLeft"},
        {kUINamespace, "AnimationTriggers", "m_SelectedTrigger", "m_HighlightedTrigger"},
        {kUINamespace, "Button", "highlightGraphic", "m_TargetGraphic"},
        {kUINamespace, "Button", "onClick", "m_OnClick"},
        {kUINamespace, "Toggle", "m_IsActive", "m_IsOn"},
        {kUINamespace, "InputField", "mValue", "m_Text"},
        {kUINamespace, "InputField", "m_OnSubmit", "m_EndEdit"},
        {kUINamespace, "InputField", "text", "m_TextComponent"},
    };
    Orvex::ManagedImage* image = Orvex::ManagedRuntime::GetDomain()->OpenAssembly(kUIAssemblyName);
    ASSERT_NE(image, nullptr);
    for (const auto& c : cases) {
        const Orvex::ManagedClass* klass = image->FindClass(c.nameSpace, c.className);
        // A class that is not found ends the whole test, since the lookup below dereferences it; a
        // wrong field only fails its own row.
        ASSERT_NE(klass, nullptr) << c.className;
        const Orvex::ManagedField* field = Orvex::FindFieldForStoredName(*klass, c.stored);
        // A null result is compared as "(none)", so an unknown stored name prints as a readable
        // mismatch instead of calling GetName through null.
        EXPECT_STREQ(field != nullptr ? field->GetName() : "(none)", c.field)
            << c.className << "." << c.stored;
    }
}

} // namespace
} // namespace OrvexEngine::UI
