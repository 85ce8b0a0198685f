// Assets/ui/UIMessages.h
#pragma once
// The messages the event camera sends to the object under a touch, by name, as the screens'
// prefabs receive them: a press and its release, a drag by a screen delta, a click.
#include "Assets/kit/ScriptMessages.h"
#include "OrvexEngine/Interop/EngineValueLayouts.h"

namespace Game::UIMessages {

inline constexpr MessageName<bool> OnPress{"OnPress"};
inline constexpr MessageName<> OnClick{"OnClick"};
inline constexpr MessageName<Orvex::Vector2Layout> OnDrag{"OnDrag"};

} // namespace Game::UIMessages
