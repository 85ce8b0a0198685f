// Tools/ContentBuilder/EngineDemo/BuiltinSkin.h
#pragma once
#include <vector>

namespace Orvex {

class Object;
class SerializedFileWriter;

// The GUI's default skin, "GameSkin/GameSkin.guiskin", with the GUISkin script it is made of, its
// controls' art and the authorization dialog's warning icon, added under the built-in resource
// table's path IDs; what it makes goes into made. False, with a line,
// when the engine assembly lacks the skin class.
bool AddBuiltinSkin(SerializedFileWriter& writer, std::vector<Object*>& made);

} // namespace Orvex
