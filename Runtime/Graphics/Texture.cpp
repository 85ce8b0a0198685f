/*
 * Applies sampler settings to a texture's device copy and runs the process-wide controls for mip
 * limit, anisotropy and reloading. Setters store a value and, if it changed, go through
 * ApplySettings, which hands all settings to the device and then the mip bias to each user. The
 * static controls update a global first and then walk the live textures. Each user stores its own
 * position in the texture's list, and the list and those positions have to change together.
 */
#include "Runtime/Graphics/Texture.h"

#include "Runtime/Core/Memory/DynamicArray.h"
#include "Runtime/Graphics/AnisotropyLimits.h"
#include "Runtime/Graphics/TextureUser.h"
#include "Runtime/ObjectModel/Managers/PlayerSettings.h"
#include "Runtime/ObjectModel/Managers/QualitySettings.h"

namespace Orvex {

ORVEX_IMPLEMENT_ABSTRACT_CLASS(Texture, Texture::kClassID, NamedObject::kClassID)

namespace {

// Procedural textures keep their device storage through reloads; their materials reload them.
constexpr int32_t kProceduralTextureClassID = 186;
constexpr int32_t kForcedMinimumAniso = 9;
constexpr int32_t kMaximumAniso = 16;

int32_t g_GlobalMipLimit = 0;
int32_t g_AnisotropicFilteringMode = 1;

// The ids are gathered before the first call, so work done by the function can't disturb the walk;
// an id that no longer resolves is skipped.
template <class Function>
void ForEachTexture(Function&& function) {
    DynamicArray<int32_t> ids;
    Object::FindAllObjectIDsOfType(Texture::kClassID, &ids, true);
    for (int32_t id : ids) {
        auto* texture = static_cast<Texture*>(ResolvePPtr(id));
        if (texture != nullptr)
            function(*texture);
    }
}

} // namespace

int32_t Texture::GetGlobalMipLimit() {
    return g_GlobalMipLimit;
}

void Texture::SetGlobalMipLimit(int32_t limit, bool reloadTextures) {
    if (limit == g_GlobalMipLimit)
        return;
    // The limit is stored before the reload because each upload reads it. A limit stored without a
    // reload counts as current, so passing it again with the flag set does nothing; ReloadAll
    // covers that case.
    g_GlobalMipLimit = limit;
    if (!reloadTextures)
        return;
    ForEachTexture([](Texture& texture) {
        if (texture.GetClassID() == kProceduralTextureClassID)
            return;
        texture.UnloadFromGfxDevice();
        texture.UploadToGfxDevice();
    });
}

void Texture::ReloadAll(bool unload, bool load) {
    ForEachTexture([unload, load](Texture& texture) {
        if (texture.GetClassID() == kProceduralTextureClassID)
            return;
        if (unload) {
            texture.UnloadFromGfxDevice();
            texture.DetachUsers();
        }
        if (load)
            texture.UploadToGfxDevice();
    });
}

void Texture::SetAnisotropicFiltering(int32_t mode, bool forceApply) {
    if (mode == g_AnisotropicFilteringMode && !forceApply)
        return;
    g_AnisotropicFilteringMode = mode;
    // The limits have to be in place before the walk below, since every texture works out its
    // level from them. Modes other than 0 and 2 act like 1.
    if (mode == 2)
        SetUserAnisotropyLimits(kForcedMinimumAniso, kMaximumAniso);
    else if (mode == 0)
        SetUserAnisotropyLimits(1, 1);
    else
        SetUserAnisotropyLimits(1, kMaximumAniso);
    ForEachTexture([](Texture& texture) { texture.ApplySettings(); });
}

int32_t Texture::GetAnisotropicFiltering() {
    return g_AnisotropicFilteringMode;
}

void Texture::ConnectQualitySettings() {
    QualitySettings::Targets& targets = QualitySettings::GetTargets();
    targets.setAnisotropyMode = [](int32_t mode) { SetAnisotropicFiltering(mode); };
    targets.setGlobalMipLimit = [](int32_t limit, bool reload) { SetGlobalMipLimit(limit, reload); };
}

Texture::~Texture() {
    DetachUsers();
}

void Texture::DetachUsers() {
    // Users are cut loose without a callback; only their link fields are cleared.
    for (TextureUser* user : m_Users) {
        user->m_UsedTexture = nullptr;
        user->m_UserIndex = -1;
    }
    m_Users.clear();
}

int32_t Texture::GetActiveTextureColorSpace() const {
    return GetActiveColorSpace() == 1 ? m_ColorSpace : 0;
}

void Texture::ApplySettings() {
    m_TextureSettings.Apply(static_cast<int32_t>(m_TextureID), GetDimension(), HasMipMaps(),
                            GetActiveTextureColorSpace());
    // Users are told after a change to any setting, so a callback doesn't mean that the bias
    // itself differs.
    for (TextureUser* user : m_Users)
        user->OnTextureMipBiasChanged(m_TextureSettings.m_MipBias);
}

void Texture::SetUVScale(float x, float y) {
    m_UVScaleX = x;
    m_UVScaleY = y;
    for (TextureUser* user : m_Users)
        user->OnTextureUVScaleChanged(x, y);
}

namespace {

template <class Value>
bool StoreIfChanged(Value& field, Value value) {
    if (field == value)
        return false;
    field = value;
    return true;
}

} // namespace

void Texture::SetMipBias(float bias) {
    if (StoreIfChanged(m_TextureSettings.m_MipBias, bias))
        ApplySettings();
}

void Texture::SetFilterMode(int32_t mode) {
    if (StoreIfChanged(m_TextureSettings.m_FilterMode, mode))
        ApplySettings();
}

void Texture::SetWrapMode(int32_t mode) {
    if (StoreIfChanged(m_TextureSettings.m_WrapMode, mode))
        ApplySettings();
}

void Texture::SetUsageMode(int32_t mode) {
    if (StoreIfChanged(m_UsageMode, mode))
        ApplySettings();
}

void Texture::SetStoredColorSpace(int32_t colorSpace) {
    if (StoreIfChanged(m_ColorSpace, colorSpace))
        ApplySettings();
}

// The user must not be in a list already: its old position is overwritten here and the earlier
// entry would remain.
void Texture::AddUser(TextureUser& user) {
    user.m_UsedTexture = this;
    user.m_UserIndex = static_cast<int32_t>(m_Users.size());
    m_Users.push_back(&user);
}

void Texture::RemoveUser(TextureUser& user) {
    // An unlisted user has index -1, which becomes a huge unsigned number and fails the range
    // check, so removing it twice does nothing.
    const size_t index = static_cast<size_t>(user.m_UserIndex);
    if (user.m_UsedTexture != this || index >= m_Users.size())
        return;
    // With A, B, C in the list, removing A moves C to place 0 and stores 0 in C. When the last
    // user leaves, it is moved onto itself, so its own fields are cleared only after this.
    m_Users[index] = m_Users.back();
    m_Users[index]->m_UserIndex = static_cast<int32_t>(index);
    m_Users.pop_back();
    user.m_UsedTexture = nullptr;
    user.m_UserIndex = -1;
}

} // namespace Orvex
