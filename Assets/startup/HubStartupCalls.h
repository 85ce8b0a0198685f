// Assets/startup/HubStartupCalls.h
#pragma once
// The start-up's side of the hub listener's door: the game manager's steps, its dialog and its
// shared flags, as the hub's answers reach them.
namespace Game {

void InstallHubStartupCalls();

} // namespace Game
