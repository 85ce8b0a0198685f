// Classes/Tests/PopupLabelCheck.h
#pragma once
// Whether a shown pop-up holds its texts: every shown label below it draws its text inside the
// pop-up's ground ("Sprite_bg", the panel every pop-up draws under its contents), as a player sees
// them; the session's "fits" step reads it.
#include "OrvexEngine/Api/GameObject.h"

#include <optional>
#include <string>

namespace Game {

// The first label whose drawn text runs out of the pop-up's ground, as "<label>: <why>", or why
// the pop-up cannot be read; none when every label holds.
std::optional<std::string> LabelOutsideItsPopup(const OrvexEngine::GameObject& popup);

} // namespace Game
