// Assets/clan/ClanScripts.h
#pragma once
// The clan screens' assembly, "Assembly-Clan.dll": the timeline lists' table and the clan info pop-up.

namespace Game {

constexpr const char* kClanAssemblyName = "Assembly-Clan.dll";

// Registers the kit's and the widget kit's assemblies and this one with the domain, once.
void RegisterClanScripts();

} // namespace Game
