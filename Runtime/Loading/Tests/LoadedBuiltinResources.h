// Runtime/Loading/Tests/LoadedBuiltinResources.h
#pragma once
// For tests that load the built-in resources file: the objects it loaded go again.

namespace Orvex {

// Destroys the default material, forgets the error shader and destroys every object of the
// built-in table that loaded, which nothing else frees before a test program ends; then the
// table is made anew, so that the next test's initialization takes the instance IDs of its own
// persistent manager rather than those of this test's, which no longer resolve.
void DestroyLoadedBuiltinResources();

} // namespace Orvex
