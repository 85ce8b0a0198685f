// Tools/ContentBuilder/EngineDemo/BuilderRuntime.h
#pragma once

namespace Orvex {

// The engine without graphics and the managed runtime, with every script class the builders'
// content names (the engine's, the UI library's, the demo's, the server link's, the start-up's and
// the race's) and the asset bundle class, up for as long as this object lives: content is authored
// in it, not played.
class BuilderRuntime {
public:
    BuilderRuntime();
    ~BuilderRuntime();

    BuilderRuntime(const BuilderRuntime&) = delete;
    BuilderRuntime& operator=(const BuilderRuntime&) = delete;
};

} // namespace Orvex
