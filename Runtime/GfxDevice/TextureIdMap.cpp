/*
 * Keeps one hash table for the whole process, built at first use, and turns the two marker ids
 * away before update, erase or lookup reaches it.
 */
#include "Runtime/GfxDevice/TextureIdMap.h"

#include "Runtime/Core/Utilities/Log.h"

#include <sparsehash/dense_hash_map>

namespace Orvex {

namespace {

constexpr TextureID kEmptyKey = -1;
constexpr TextureID kDeletedKey = -2;

using Map = google::dense_hash_map<TextureID, intptr_t>;

Map& GetMap() {
    static Map* map = [] {
        // Never destroyed: textures may be released during static destruction.
        auto* made = new Map();
        // dense_hash_map needs its empty key before the first insert and its deleted key before
        // the first erase, so both are set before anyone gets the map.
        made->set_empty_key(kEmptyKey);
        made->set_deleted_key(kDeletedKey);
        return made;
    }();
    return *map;
}

bool IsReservedKey(TextureID id) {
    return id == kEmptyKey || id == kDeletedKey;
}

} // namespace

void TextureIdMap::Update(TextureID id, intptr_t nativeTexture) {
    if (IsReservedKey(id)) {
        ReportError(0, "Texture ids -1 and -2 cannot name a native texture");
        return;
    }
    GetMap()[id] = nativeTexture;
}

void TextureIdMap::Erase(TextureID id) {
    if (!IsReservedKey(id))
        GetMap().erase(id);
}

intptr_t TextureIdMap::Find(TextureID id) {
    if (IsReservedKey(id))
        return 0;
    const Map& map = GetMap();
    const auto found = map.find(id);
    // A stored handle of 0 reads the same as an absent id.
    return found != map.end() ? found->second : 0;
}

} // namespace Orvex
