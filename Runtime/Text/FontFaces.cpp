/*
 * Runs one FreeType library on the engine's allocator and picks a face for a character in widening
 * steps. Initialize has to come first, because without a library FindFace opens nothing new.
 * FindFaceForCharacter tries the requested names, then the fixed families; each try goes through
 * FindFaceWithCharacter to FindFace, which asks the caches before the installed-font map. That map
 * is built on the first lookup and dropped by Cleanup or ForgetInstalledFonts.
 */
#include "Runtime/Text/FontFaces.h"

#include "Runtime/Core/Memory/Allocation.h"
#include "Runtime/Core/Utilities/FileUtilities.h"
#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"
#include "Runtime/Core/Utilities/PathNameUtility.h"
#include "Runtime/Text/Font.h"
#include "Runtime/Text/FontDirectoryServices.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_MODULE_H

#include <map>
#include <memory>
#include <set>

namespace Orvex::FontFaces {
namespace {

constexpr size_t kFreeTypeAlignment = 16;

FT_Library g_Library = nullptr;
FT_Memory g_Memory = nullptr;
bool g_LibraryStarted = false;

struct InstalledFace {
    std::string path;
    int32_t faceIndex;
};
// Null means not scanned yet; an empty map is a scan that found nothing, and is not repeated.
std::unique_ptr<std::map<FontFaceKey, InstalledFace>> g_InstalledFonts;

void* FreeTypeAlloc(FT_Memory, long size) {
    return ORVEX_MALLOC_ALIGNED(kMemFont, static_cast<size_t>(size), kFreeTypeAlignment);
}

void FreeTypeFree(FT_Memory, void* block) {
    ORVEX_FREE(kMemFont, block);
}

void* FreeTypeRealloc(FT_Memory, long, long newSize, void* block) {
    return ::Orvex::ReallocateWithLabel(block, static_cast<size_t>(newSize), kFreeTypeAlignment, kMemFont,
                                        kAllocateOptionNone, __FILE__, __LINE__);
}

int InitFreeType(FT_Library* library, const FT_MemoryRec_& record) {
    void* block = ORVEX_MALLOC_ALIGNED(kMemFont, sizeof(FT_MemoryRec_), kFreeTypeAlignment);
    if (block == nullptr) {
        ReportError(__LINE__, "FT_Init_FreeType: cannot allocate memory manager");
        return FT_Err_Out_Of_Memory;
    }
    // The library keeps this pointer and allocates through it for its whole life, so the caller's
    // stack record is copied to the heap.
    g_Memory = new (block) FT_MemoryRec_(record);
    const FT_Error error = FT_New_Library(g_Memory, library);
    if (error != 0) {
        ORVEX_FREE(kMemFont, g_Memory);
        g_Memory = nullptr;
        return error;
    }
    FT_Add_Default_Modules(*library);
    return 0;
}

const char* CanonicalStyleName(int32_t style) {
    static const char* const kNames[] = {"Regular", "Bold", "Italic", "Bold Italic"};
    return kNames[style & 3];
}

bool HasFontExtension(const std::string& path) {
    std::string extension = GetPathNameExtension(path);
    for (char& c : extension)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return extension == "ttf" || extension == "ttc" || extension == "otf" || extension == "dfont";
}

struct FaceInfo {
    std::string family;
    std::string styleName;
    int32_t style = 0;
    bool scalable = false;
};

// False when FreeType cannot open it or the face has no family name; count is updated either way
// when the file opens.
bool GetFontFaceInfo(const std::string& path, int32_t faceIndex, FaceInfo& info, int32_t& count) {
    FT_Face face = nullptr;
    if (g_Library == nullptr || FT_New_Face(g_Library, path.c_str(), faceIndex, &face) != 0)
        return false;
    // Set before the result is known, so that a face without a family name does not keep the
    // caller from the file's later faces.
    count = static_cast<int32_t>(face->num_faces);
    const bool found = face->family_name != nullptr;
    if (found) {
        info.family = face->family_name;
        info.styleName = face->style_name != nullptr ? face->style_name : "";
        info.style = GetStyleBits(face);
        info.scalable = (face->face_flags & FT_FACE_FLAG_SCALABLE) != 0;
    }
    FT_Done_Face(face);
    return found;
}

void BuildInstalledFontMap() {
    g_InstalledFonts = std::make_unique<std::map<FontFaceKey, InstalledFace>>();
    for (const std::string& path : CollectInstalledFontFiles()) {
        // One is enough to try face 0; opening it replaces the count, so a collection of four
        // faces goes on to indices 1 to 3. A file that does not open ends after that one try.
        int32_t count = 1;
        for (int32_t j = 0; j < count; ++j) {
            FaceInfo info;
            if (!GetFontFaceInfo(path, j, info, count) || !info.scalable)
                continue;
            const FontFaceKey key(info.family, info.style);
            auto [slot, added] = g_InstalledFonts->try_emplace(key, InstalledFace{path, j});
            // Several faces can share a key, since a weight such as Light has no style bit. The
            // first one holds the key until a face with the plain style name comes: after "Light"
            // at style 0, "Regular" takes over.
            if (!added && info.styleName == CanonicalStyleName(info.style))
                slot->second = InstalledFace{path, j};
        }
    }
}

// The key with " Bold" and " Italic" taken out of its name and added to its style.
FontFaceKey DeriveStyleFromName(const std::string& name, int32_t style) {
    // Both searches run on the same string, so "Arial Bold Italic" with style 0 becomes "Arial
    // Italic", then "Arial" with style 3. The match is case-sensitive.
    std::string derived = name;
    if (const size_t bold = derived.find(" Bold"); bold != std::string::npos) {
        derived.erase(bold, 5);
        style |= kFontStyleBold;
    }
    if (const size_t italic = derived.find(" Italic"); italic != std::string::npos) {
        derived.erase(italic, 7);
        style |= kFontStyleItalic;
    }
    return {derived, style};
}

} // namespace

bool Initialize() {
    FT_MemoryRec_ record{};
    record.user = nullptr;
    record.alloc = &FreeTypeAlloc;
    record.free = &FreeTypeFree;
    record.realloc = &FreeTypeRealloc;
    const bool ok = InitFreeType(&g_Library, record) == 0;
    if (!ok) {
        g_Library = nullptr;
        ReportError(__LINE__, "Could not initialize FreeType");
    }
    g_LibraryStarted = true;
    return ok;
}

void Cleanup() {
    if (g_LibraryStarted && g_Library != nullptr) {
        // FreeType frees the library through g_Memory, so the record has to outlive this call. The
        // call also destroys faces still open, so font caches must be cleared earlier or they
        // would close dead faces.
        FT_Done_Library(g_Library);
        ORVEX_FREE(kMemFont, g_Memory);
    }
    g_Library = nullptr;
    g_Memory = nullptr;
    g_LibraryStarted = false;
    g_InstalledFonts.reset();
}

FT_LibraryRec_* GetLibrary() {
    return g_Library;
}

int32_t GetStyleBits(const FT_FaceRec_* face) {
    int32_t style = 0;
    if ((face->style_flags & FT_STYLE_FLAG_BOLD) != 0)
        style |= kFontStyleBold;
    if ((face->style_flags & FT_STYLE_FLAG_ITALIC) != 0)
        style |= kFontStyleItalic;
    return style;
}

FT_FaceRec_* FindFace(FontFaceCache& cache, const FontFaceKey& key, const std::vector<PPtr<Font>>& fallbacks) {
    FT_Face face = nullptr;
    // A key held with null ends the search here too, as that open has already failed.
    if (cache.Find(key, face))
        return face;
    // Only faces the fallbacks have already opened are used. Such a face is not stored in this
    // cache: the fallback's cache remains its owner, and two caches would close it twice.
    for (const PPtr<Font>& fallback : fallbacks)
        if (Font* font = PPtr<Font>::Resolve(fallback.GetInstanceID()))
            if (font->GetFaceCache().Find(key, face))
                return face;
    std::string path;
    int32_t faceIndex = 0;
    if (g_Library == nullptr || !LookupInstalledFont(key, path, faceIndex))
        return nullptr;
    if (FT_New_Face(g_Library, path.c_str(), faceIndex, &face) != 0)
        face = nullptr;
    // Stored even when null, which makes a failed open final. A key with no installed file
    // returned earlier and left no entry, so it can still succeed after a new scan.
    cache.Store(key, face);
    return face;
}

FT_FaceRec_* FindFaceWithCharacter(FontFaceCache& cache, const FontFaceKey& key,
                                   const std::vector<PPtr<Font>>& fallbacks, uint32_t character) {
    // FreeType answers glyph index 0 for a character the face lacks, so such a face is passed
    // over.
    if (FT_Face face = FindFace(cache, key, fallbacks); face != nullptr && FT_Get_Char_Index(face, character) != 0)
        return face;
    if (key.second != 0)
        if (FT_Face face = FindFace(cache, {key.first, 0}, fallbacks);
            face != nullptr && FT_Get_Char_Index(face, character) != 0)
            return face;
    return nullptr;
}

FT_FaceRec_* FindFaceForCharacter(FontFaceCache& cache, const std::vector<std::string>& names,
                                  const std::vector<PPtr<Font>>& fallbacks, int32_t style, uint32_t character) {
    for (const std::string& name : names) {
        FT_Face face = FindFaceWithCharacter(cache, {name, style}, fallbacks, character);
        // The literal name goes first because a family's own name may contain "Bold". Then "Arial
        // Bold" with style 0 is searched as "Arial" with style 1, and after that as "Arial" with
        // style 0.
        if (face == nullptr)
            face = FindFaceWithCharacter(cache, DeriveStyleFromName(name, style), fallbacks, character);
        if (face != nullptr)
            return face;
    }
    for (const std::string& name : GetFallbackFontNames())
        if (FT_Face face = FindFaceWithCharacter(cache, {name, style}, fallbacks, character))
            return face;
    return nullptr;
}

const std::vector<std::string>& GetFallbackFontNames() {
    static const std::vector<std::string> names = {
        "Arial", "Arial Unicode MS",          "Microsoft Sans Serif", "Microsoft YaHei",
        "Gulim", "MS Gothic",                 "Hiragino Kaku Gothic ProN", "Heiti TC",
        "AppleGothic", ".LastResort",         "LastResort"};
    return names;
}

std::vector<std::string> CollectInstalledFontFiles() {
    std::vector<std::string> paths;
    for (const std::string& directory : GetModuleInterface<FontDirectoryServices>().GetFontDirectories()) {
        // The set sorts the entries, so which of two files with the same key is met first does not
        // depend on the order the folder lists them.
        std::set<std::string> entries;
        CollectDirectoryEntries(directory, entries);
        for (const std::string& entry : entries)
            if (HasFontExtension(entry))
                paths.push_back(entry);
    }
    return paths;
}

bool LookupInstalledFont(const FontFaceKey& key, std::string& path, int32_t& faceIndex) {
    if (g_InstalledFonts == nullptr)
        BuildInstalledFontMap();
    const auto found = g_InstalledFonts->find(key);
    if (found == g_InstalledFonts->end())
        return false;
    path = found->second.path;
    faceIndex = found->second.faceIndex;
    return true;
}

void ForgetInstalledFonts() {
    g_InstalledFonts.reset();
}

} // namespace Orvex::FontFaces
