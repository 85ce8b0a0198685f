// Runtime/Procedural/ProceduralMaterialCache.h
#pragma once
// The files of the generated-texture cache: one folder per material, named by the decimal bytes
// of its hash, and per texture a "%u.cache" file of a 16-byte header and the pixel chain.
#include "Runtime/Procedural/ProceduralMaterial.h"

#include <string>

namespace Orvex {

// Empty when there is no cache or the folder cannot be made.
std::string GetProceduralCacheFolder(ProceduralMaterial& material);
// 1 when the texture's file was whole and matched its record; the output then holds its pixels.
int32_t ReadProceduralCacheFile(std::string& path, SubstanceOutputs& loaded, const std::string& folder,
                                ProceduralTexture& texture);
int32_t WriteProceduralCacheFile(std::string& path, const std::string& folder, ProceduralTexture& texture,
                                 const SubstanceImage& image);

} // namespace Orvex
