// Assets/garage/CarCollectionScripts.h
#pragma once
// The car collection's script classes, which the garage screens' image defines beside its own.

namespace Orvex {
class ManagedImage;
} // namespace Orvex

namespace Game {

void DefineCarCollectionScripts(Orvex::ManagedImage& image);

} // namespace Game
