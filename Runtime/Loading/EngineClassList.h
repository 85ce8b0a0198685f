// Runtime/Loading/EngineClassList.h
#pragma once

namespace Orvex {

// The engine's classes as engine start-up registers them: the wrappers of the core classes built
// above the object model (textures, shaders, the graphics settings and script mapper, the network
// managers, the script host's classes, the input manager and the resource manager), then the object
// model's core class list, which ends by walking the engine module table. The seven built-in modules
// join that table here; each registers its classes in its own order, the built ones through their
// wrappers.
void RegisterEngineClasses();

} // namespace Orvex
