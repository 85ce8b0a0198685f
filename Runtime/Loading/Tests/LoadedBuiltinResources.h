// Runtime/Loading/Tests/LoadedBuiltinResources.h
#pragma once
// For tests that load the built-in resources file: the objects it loaded go again.

namespace Orvex {

// Destroys the default material, forgets the error shader and destroys every object of the
// built-in table that loaded, which nothing else frees before a test program ends.
void DestroyLoadedBuiltinResources();

} // namespace Orvex
