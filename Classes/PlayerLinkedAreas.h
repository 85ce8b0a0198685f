// Classes/PlayerLinkedAreas.h
#pragma once
// The libraries the player links, written by the build, handed to the door check before any area
// is declared: an area counts as built exactly when its library is among them.
namespace Orvex {

void DeclareLinkedAreas();

} // namespace Orvex
