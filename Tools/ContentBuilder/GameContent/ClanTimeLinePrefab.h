// Tools/ContentBuilder/GameContent/ClanTimeLinePrefab.h
#pragma once

namespace Orvex {

class DemoContent;
class GameObject;

// The clan chat "ClanTimeLine" as its description lays it out, on the clan atlas: the hidden chat
// window with its clipped, time-ordered list and bar, the waiting and sending marks, the input with
// its send button, the sending row with its spinning resend, and the two row templates. Null, with a
// line, when a script is missing or the layout strays from the description.
GameObject* AddClanTimeLinePrefab(DemoContent& prefab);

} // namespace Orvex
