/*
 * Owns FreeType faces by key: Store takes over the pointer it is given and closes a different face
 * it replaces, and Clear closes whatever is left.
 */
#include "Runtime/Text/FontFaceCache.h"

#include <ft2build.h>
#include FT_FREETYPE_H

namespace Orvex {

bool FontFaceCache::Find(const FontFaceKey& key, FT_FaceRec_*& face) const {
    const auto found = m_Faces.find(key);
    if (found == m_Faces.end())
        return false;
    face = found->second;
    return true;
}

void FontFaceCache::Store(const FontFaceKey& key, FT_FaceRec_* face) {
    auto [slot, added] = m_Faces.try_emplace(key, face);
    if (!added) {
        // Storing the same pointer again must not close it, since the slot keeps it.
        if (slot->second != nullptr && slot->second != face)
            FT_Done_Face(slot->second);
        slot->second = face;
    }
}

void FontFaceCache::Clear() {
    for (auto& [key, face] : m_Faces)
        if (face != nullptr)
            FT_Done_Face(face);
    m_Faces.clear();
}

} // namespace Orvex
