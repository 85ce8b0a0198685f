#include "Runtime/Graphics/Texture.h"

#include "Runtime/Graphics/TextureUser.h"

namespace Orvex {

ORVEX_IMPLEMENT_ABSTRACT_CLASS(Texture, Texture::kClassID, NamedObject::kClassID)

namespace {

int32_t g_GlobalMipLimit = 0;

} // namespace

int32_t Texture::GetGlobalMipLimit() {
    return g_GlobalMipLimit;
}

void Texture::SetGlobalMipLimit(int32_t limit) {
    g_GlobalMipLimit = limit;
}

Texture::~Texture() {
    for (TextureUser* user : m_Users) {
        user->m_UsedTexture = nullptr;
        user->m_UserIndex = -1;
    }
}

void Texture::SetUVScale(float x, float y) {
    m_UVScaleX = x;
    m_UVScaleY = y;
    for (TextureUser* user : m_Users)
        user->OnTextureUVScaleChanged(x, y);
}

void Texture::SetMipBias(float bias) {
    m_MipBias = bias;
    for (TextureUser* user : m_Users)
        user->OnTextureMipBiasChanged(bias);
}

void Texture::AddUser(TextureUser& user) {
    user.m_UsedTexture = this;
    user.m_UserIndex = static_cast<int32_t>(m_Users.size());
    m_Users.push_back(&user);
}

void Texture::RemoveUser(TextureUser& user) {
    const size_t index = static_cast<size_t>(user.m_UserIndex);
    if (user.m_UsedTexture != this || index >= m_Users.size())
        return;
    m_Users[index] = m_Users.back();
    m_Users[index]->m_UserIndex = static_cast<int32_t>(index);
    m_Users.pop_back();
    user.m_UsedTexture = nullptr;
    user.m_UserIndex = -1;
}

} // namespace Orvex
