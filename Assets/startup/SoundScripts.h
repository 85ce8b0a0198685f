// Assets/startup/SoundScripts.h
#pragma once
// The sound components' and the test bed's classes in the start-up's assembly.
namespace Orvex {
class ManagedImage;
} // namespace Orvex

namespace Game {

void DefineSoundScripts(Orvex::ManagedImage& image);
void DefineTestBedScripts(Orvex::ManagedImage& image);

} // namespace Game
