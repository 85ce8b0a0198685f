// Classes/Tests/PlantedFrameWatch.h
#pragma once
// For sources planted into test builds of the main program: watches called every frame, after the
// scripts' updates, from the first level on.

namespace Game {

// From a planted source's static initialiser, once per program.
void WatchEveryFrameFromTheFirstLevel(void (*watch)());

} // namespace Game
