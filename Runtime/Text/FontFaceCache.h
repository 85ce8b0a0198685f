// Runtime/Text/FontFaceCache.h
#pragma once
// The FreeType faces one font has opened, by (family name, style bits); a key holding null records
// an open that failed, which is final for that font. The faces close with the cache.
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <utility>

struct FT_FaceRec_;

namespace Orvex {

using FontFaceKey = std::pair<std::string, int32_t>;

class FontFaceCache {
public:
    FontFaceCache() = default;
    FontFaceCache(const FontFaceCache&) = delete;
    FontFaceCache& operator=(const FontFaceCache&) = delete;
    ~FontFaceCache() { Clear(); }

    // Whether the key was tried; face is what it holds.
    bool Find(const FontFaceKey& key, FT_FaceRec_*& face) const;
    // A face already under the key is closed first.
    void Store(const FontFaceKey& key, FT_FaceRec_* face);
    // Closes every face.
    void Clear();
    size_t GetCount() const { return m_Faces.size(); }

private:
    std::map<FontFaceKey, FT_FaceRec_*> m_Faces;
};

} // namespace Orvex
