// Tools/ContentBuilder/RaceTrack/SceneShaders.h
#pragma once
// The race scene's own shaders as the builder writes them: flat colours for the ground and the
// road, the sky's texture seen from inside its box, the cars' skins from the spawner's atlas, and
// the particles of the cars' effects and the rain. Unlit, so that a car or the road keeps the
// colour the builder gave it from every side.

namespace Game::RaceTrackShaders {

// "_Color" alone.
const char* PlainShaderText();
// "_MainTex" on both faces, behind everything else and writing no depth.
const char* SkyShaderText();
// "_MainTex" through the mesh's first coordinates, which the spawner moves into the atlas.
const char* CarShaderText();
// "_MainTex" times each particle's colour, blended over the scene from both faces, writing no depth.
const char* ParticleShaderText();

} // namespace Game::RaceTrackShaders
