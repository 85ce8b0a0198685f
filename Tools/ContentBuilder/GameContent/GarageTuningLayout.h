// Tools/ContentBuilder/GameContent/GarageTuningLayout.h
#pragma once

namespace Orvex {

class LobbyLayout;

// The garage prefab's tuning widgets: the tuning view's car card with its wing and grade, its
// experience bar over its track, its start and card-list buttons, and the slide's skip button
// over the whole window. False, with a line, when one cannot be placed.
bool PlaceGarageTuning(LobbyLayout& layout);
// The slider at the path dressed as the tuning view's bar: its fill over its track.
bool DressGarageBar(LobbyLayout& layout, const char* path);

} // namespace Orvex
