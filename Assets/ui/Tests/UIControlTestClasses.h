// Assets/ui/Tests/UIControlTestClasses.h
#pragma once
// The control tests' own script classes, defined in the test assembly beside the kit's.

namespace Orvex {
class ManagedImage;
}

namespace Game::UITests {

void DefineControlTestClasses(Orvex::ManagedImage& image);

} // namespace Game::UITests
