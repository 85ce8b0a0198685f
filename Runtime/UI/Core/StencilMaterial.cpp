// Runtime/UI/Core/StencilMaterial.cpp
#include "Runtime/UI/Core/StencilMaterial.h"

#include "Assets/kit/ManagedRef.h"
#include "OrvexEngine/Api/Debug.h"
#include "OrvexEngine/Api/String.h"
#include "Runtime/UI/Core/Misc.h"

#include <algorithm>
#include <string>
#include <vector>

namespace OrvexEngine::UI {
namespace {

// Hands out one stencil copy of a material per base material and stencil value, from a list shared
// by the whole process. Add finds or makes the copy and counts the caller; Remove counts back and
// destroys the copy at zero, so each successful Add needs one Remove.
constexpr int32_t kStencilLessEqual = 3;

// Native memory the collector does not scan: the handles keep both materials reachable, and a
// destroyed one reads as absent.
struct MatEntry {
    Game::ManagedRef<Material> baseMat;
    Game::ManagedRef<Material> customMat;
    // At least 1 while the entry is listed.
    int32_t count = 0;
    int32_t stencilID = 0;
};

std::vector<MatEntry>& Entries() {
    static std::vector<MatEntry> s_List;
    return s_List;
}

std::vector<MatEntry>::iterator FindVariant(Material customMat) {
    return std::find_if(Entries().begin(), Entries().end(),
                        [customMat](const MatEntry& entry) { return entry.customMat.Get() == customMat; });
}

} // namespace

Material StencilMaterial::Add(Material baseMat, int32_t stencilID) {
    if (stencilID <= 0 || !baseMat)
        return Material();
    if (!baseMat.HasProperty(String("_Stencil"))) {
        Debug::LogWarning(String("Material " + ToUTF8(baseMat.name()) + " doesn't have stencil properties"), baseMat);
        return Material();
    }
    // Both parts must match: one material asked for twice with value 1 gives one entry with count
    // 2, while value 2 gets an entry of its own.
    for (MatEntry& entry : Entries()) {
        if (entry.baseMat.Get() == baseMat && entry.stencilID == stencilID) {
            ++entry.count;
            return entry.customMat.Get();
        }
    }
    const Material customMat = Material::New(baseMat);
    customMat.name(String("Stencil " + std::to_string(stencilID) + " (" + ToUTF8(baseMat.name()) + ")"));
    customMat.hideFlags(HideFlags::HideAndDontSave);
    // Only _Stencil is required above, so the comparison is written only where the material has
    // it.
    if (baseMat.HasProperty(String("_StencilComp")))
        customMat.SetInt(String("_StencilComp"), kStencilLessEqual);
    customMat.SetInt(String("_Stencil"), stencilID);
    MatEntry& entry = Entries().emplace_back();
    entry.baseMat.Reset(baseMat);
    entry.customMat.Reset(customMat);
    entry.count = 1;
    entry.stencilID = stencilID;
    return customMat;
}

void StencilMaterial::Remove(Material customMat) {
    if (!customMat)
        return;
    const auto entry = FindVariant(customMat);
    // The count goes down only when an entry was found. From 2, the first call leaves 1 and
    // returns; the second reaches 0 and goes on to destroy.
    if (entry == Entries().end() || --entry->count > 0)
        return;
    Misc::DestroyImmediate(customMat);
    Entries().erase(entry);
}

// Ignores the counts, so variants still held by users are destroyed too.
void StencilMaterial::Reset() {
    for (const MatEntry& entry : Entries())
        Object::DestroyImmediate(entry.customMat.Get());
    Entries().clear();
}

} // namespace OrvexEngine::UI
