// Tools/ContentBuilder/EngineDemo/BuiltinResources.h
#pragma once
#include <string>

namespace Orvex {

// Writes the engine's built-in resources file, "orvex default resources", into the data folder: the
// error, clear and GUI texture shaders as shader-language text, the built-in font with its
// texture, material and shader, the GUI's default skin, the spot lights' soft cookie and the
// primitives' meshes, under the path IDs the built-in resource table gives them. False,
// with a line, on failure.
bool WriteBuiltinResources(const std::string& dataFolder);

// Writes the shader-language texts the builder stores (the built-in shaders and the cubes' lit
// shader) into the folder, one file each under the shader's name: the shader fuzzer's seeds.
bool WriteShaderTexts(const std::string& folder);

// Making shaders starts the shader system's globals, which this program ends once the last shader
// it made is gone.
void CleanupShaderSystem();

} // namespace Orvex
