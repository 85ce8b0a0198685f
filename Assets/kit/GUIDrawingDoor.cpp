/*
 * Routes the typed API's drawing calls into the immediate-mode GUI through one object that lives
 * as long as the program. A colour that is set stays in the shared GUI state and tints the texture
 * draws after it. Labels and buttons pass that same state to the GUI's controls, with a style
 * looked up in the current skin at each call. Their text goes through one content object that each
 * call overwrites, so these calls must not overlap.
 */
#include "Assets/kit/GUIDrawingDoor.h"

#include "OrvexEngine/Api/GUI.h"
#include "OrvexEngine/GUISkinClass.h"
#include "Platform/ManagedRuntime/ManagedString.h"
#include "Runtime/Core/Math/ColorRGBA32.h"
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"
#include "Runtime/Graphics/Texture.h"
#include "Runtime/IMGUI/DrawGUITexture.h"
#include "Runtime/IMGUI/GUIContent.h"
#include "Runtime/IMGUI/GUIControls.h"
#include "Runtime/IMGUI/GUIDrawingResources.h"
#include "Runtime/IMGUI/GUIState.h"
#include "Runtime/IMGUI/GUIStyle.h"
#include "Runtime/ObjectModel/PPtr.h"

namespace Game {

namespace {

constexpr int32_t kMiddleCenter = 4;

// White text centred in the default font, without a background: buttons before any skin is current.
const Orvex::GUIStyle& PlainButtonStyle() {
    // Built on the first call and kept, since callers receive a reference to it.
    static const Orvex::GUIStyle style = [] {
        Orvex::GUIStyle made;
        made.m_Alignment = kMiddleCenter;
        // All four states get the colour, so the text stays white while the button is hovered,
        // pressed or focused.
        for (Orvex::GUIStyleState* state : {&made.m_Normal, &made.m_Hover, &made.m_Active, &made.m_Focused})
            state->m_TextColor = Orvex::ColorRGBAf{1.0f, 1.0f, 1.0f, 1.0f};
        return made;
    }();
    return style;
}

// The current skin's style, or the fallback while no skin is current.
const Orvex::GUIStyle& SkinStyle(int32_t slot, const Orvex::GUIStyle& fallback) {
    const Orvex::GUISkinLayout* skin = Orvex::GUISkinMembers::GetCurrent();
    if (skin == nullptr || skin->m_Styles[slot] == nullptr)
        return fallback;
    return *static_cast<const Orvex::GUIStyle*>(skin->m_Styles[slot]->m_Ptr);
}

Orvex::Rectf ToRect(const OrvexEngine::Rect& rect) {
    return Orvex::Rectf{rect.x, rect.y, rect.width, rect.height};
}

class GUIDrawingDoor : public OrvexEngine::GUIDrawing {
public:
    void SetColor(OrvexEngine::Color value) override {
        Orvex::GetGUIState().m_Color = Orvex::ColorRGBAf{value.r, value.g, value.b, value.a};
    }

    void DrawTexture(OrvexEngine::Rect position, OrvexEngine::Texture image) override {
        Orvex::GUIState& gui = Orvex::GetGUIState();
        // The same GUI code runs for several kinds of event; drawing belongs to the repaint alone.
        if (gui.GetCurrentEvent().type != Orvex::InputEvent::kRepaint)
            return;
        // An image that tests false becomes a null texture, and the draw call is still made with
        // it.
        Orvex::Texture* texture = image ? Orvex::PPtr<Orvex::Texture>::Resolve(image.GetInstanceID())
                                        : static_cast<Orvex::Texture*>(nullptr);
        Orvex::ColorRGBA32 color;
        Orvex::ConvertColorRGBAToColorRGBA32(color, gui.m_Color);
        Orvex::DrawGUITexture(ToRect(position), texture, color, Orvex::GetGUIBlendMaterial());
    }

    void Label(OrvexEngine::Rect position, OrvexEngine::String text) override {
        static const Orvex::GUIStyle plain;
        Orvex::DoLabel(Orvex::GetGUIState(), ToRect(position), ContentOf(text),
                       SkinStyle(Orvex::GUISkinMembers::kLabel, plain));
    }

    bool Button(OrvexEngine::Rect position, OrvexEngine::String text) override {
        // No event is filtered out here, unlike for textures: the control sees each one, and its
        // result is the answer.
        return Orvex::DoButton(Orvex::GetGUIState(), ToRect(position), ContentOf(text),
                               SkinStyle(Orvex::GUISkinMembers::kButton, PlainButtonStyle()));
    }

private:
    // The reference returned is to the shared member, so it holds this text only until the next
    // call.
    const Orvex::GUIContent& ContentOf(OrvexEngine::String text) {
        // Cleared first, so that a null string gives empty text and not the previous control's.
        m_Content.text.clear();
        if (Orvex::ManagedString* managed = text) {
            const uint16_t* chars = Orvex::ManagedStringGetChars(managed);
            m_Content.text.assign(chars, chars + managed->m_Length);
        }
        return m_Content;
    }

    Orvex::GUIContent m_Content;
};

} // namespace

void InstallGUIDrawingDoor() {
    // Static because the registry is given its address.
    static GUIDrawingDoor door;
    Orvex::InstallModuleInterface<OrvexEngine::GUIDrawing>(&door);
}

} // namespace Game
