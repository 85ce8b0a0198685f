// Runtime/UI/Controls/SpriteState.cpp
#include "Runtime/UI/Controls/SpriteState.h"

#include "Assets/kit/ManagedTypeOf.h"
#include "Assets/kit/ScriptClass.h"
#include "Platform/ManagedRuntime/ManagedImage.h"
#include "Runtime/UI/Core/ColorBlock.h"
#include "Runtime/UI/Core/UIAssembly.h"

#include <initializer_list>

namespace OrvexEngine::UI {
namespace {

// Describes two value types, the sprite set and the colour block, to the managed side, and
// compares sprite sets. DefineSelectableValueTypes creates each class, stores it in the slot for
// its C++ type and adds the fields through AddField, which also attaches the names a field went by
// before. The flags here make both types public and serializable.
constexpr uint32_t kValueType = Orvex::kManagedTypePublic | Orvex::kManagedTypeSerializable;

// Takes the managed field type from the C++ member's own type, so the two cannot drift apart when
// a member changes. An empty list of former names is allowed.
template <typename Value, typename Member>
void AddField(Orvex::ManagedClass* klass, const char* name, Member Value::*member,
              std::initializer_list<const char*> formerNames) {
    Game::AddFormerNames(
        *klass->AddField(name, member, Game::ManagedTypeFor<Member>(), Orvex::kManagedFieldPublic),
        formerNames);
}

} // namespace

// Compares the managed objects behind the handles, so two distinct sprite objects showing the same
// picture count as different. All three must match.
bool SpriteState::operator==(const SpriteState& other) const {
    return m_HighlightedSprite.ToManagedObject() == other.m_HighlightedSprite.ToManagedObject() &&
           m_PressedSprite.ToManagedObject() == other.m_PressedSprite.ToManagedObject() &&
           m_DisabledSprite.ToManagedObject() == other.m_DisabledSprite.ToManagedObject();
}

void DefineSelectableValueTypes(Orvex::ManagedImage& image) {
    Orvex::ManagedClass* sprites =
        image.DefineValueType<SpriteState>(kUINamespace, "SpriteState", kValueType);
    Orvex::ManagedValueClass<SpriteState>::s_Class = sprites;
    // The highlighted sprite answers to two former names, one of them from a selected sprite; the
    // highlighted colour below is treated alike.
    AddField(sprites, "m_HighlightedSprite", &SpriteState::m_HighlightedSprite,
             {"m_SelectedSprite", "highlightedSprite"});
    AddField(sprites, "m_PressedSprite", &SpriteState::m_PressedSprite, {"pressedSprite"});
    AddField(sprites, "m_DisabledSprite", &SpriteState::m_DisabledSprite, {"disabledSprite"});
    Orvex::ManagedClass* colors = image.DefineValueType<ColorBlock>(kUINamespace, "ColorBlock", kValueType);
    Orvex::ManagedValueClass<ColorBlock>::s_Class = colors;
    AddField(colors, "m_NormalColor", &ColorBlock::m_NormalColor, {"normalColor"});
    AddField(colors, "m_HighlightedColor", &ColorBlock::m_HighlightedColor,
             {"highlightedColor", "m_SelectedColor"});
    AddField(colors, "m_PressedColor", &ColorBlock::m_PressedColor, {"pressedColor"});
    AddField(colors, "m_DisabledColor", &ColorBlock::m_DisabledColor, {"disabledColor"});
    // The multiplier is the one field here registered without a former name.
    AddField(colors, "m_ColorMultiplier", &ColorBlock::m_ColorMultiplier, {});
    AddField(colors, "m_FadeDuration", &ColorBlock::m_FadeDuration, {"fadeDuration"});
}

} // namespace OrvexEngine::UI
