// OrvexEngine/Api/ExecuteInEditMode.h
#pragma once
// OrvexEngine.ExecuteInEditMode for compiled game code: a game class whose messages also run while
// the scene is edited.
#include "OrvexEngine/Api/ApiMembers.h"
#include "OrvexEngine/Api/PlainObject.h"

namespace OrvexEngine {

using ExecuteInEditMode = MarkerAttribute<"ExecuteInEditMode">;

} // namespace OrvexEngine

ORVEX_API_MEMBERS(ExecuteInEditMode, DeclaredInstance<".ctor", void() const, ExecuteInEditMode>())
