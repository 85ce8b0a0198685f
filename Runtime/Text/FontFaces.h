// Runtime/Text/FontFaces.h
#pragma once
// The process's FreeType library on the font memory label, and the search for the face that renders
// a character: a font's own faces, its fallback fonts, the installed fonts (scanned once from the
// font folders) and a fixed list of fallback families.
#include "Runtime/ObjectModel/PPtr.h"
#include "Runtime/Text/FontFaceCache.h"

#include <string>
#include <vector>

struct FT_LibraryRec_;

namespace Orvex {

class Font;

namespace FontFaces {

// Starts the library; false, with "Could not initialize FreeType" logged, when it cannot.
bool Initialize();
void Cleanup();
// Null before start-up or after a failed one.
FT_LibraryRec_* GetLibrary();

// The engine's style bits of a face (FreeType's bold 2 is 1, its italic 1 is 2).
int32_t GetStyleBits(const FT_FaceRec_* face);

FT_FaceRec_* FindFace(FontFaceCache& cache, const FontFaceKey& key, const std::vector<PPtr<Font>>& fallbacks);
FT_FaceRec_* FindFaceWithCharacter(FontFaceCache& cache, const FontFaceKey& key,
                                   const std::vector<PPtr<Font>>& fallbacks, uint32_t character);
FT_FaceRec_* FindFaceForCharacter(FontFaceCache& cache, const std::vector<std::string>& names,
                                  const std::vector<PPtr<Font>>& fallbacks, int32_t style, uint32_t character);

const std::vector<std::string>& GetFallbackFontNames();
// Font files (ttf, ttc, otf, dfont, in any case) of the font folders, each folder in sorted order.
std::vector<std::string> CollectInstalledFontFiles();
// Found faces by (family, style bits): (file path, face index). Built once.
bool LookupInstalledFont(const FontFaceKey& key, std::string& path, int32_t& faceIndex);
// Forgets the installed-font map so the next search scans again; for tests that change folders.
void ForgetInstalledFonts();

} // namespace FontFaces
} // namespace Orvex
