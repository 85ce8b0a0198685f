// Runtime/Graphics/TextureUser.h
#pragma once
#include <cstdint>

namespace Orvex {

class Texture;

// Something that binds a texture and must follow changes of its UV scale and mip bias (the
// shaders' texture environments); the texture keeps its users in a list and tells each one.
class TextureUser {
public:
    virtual void OnTextureUVScaleChanged(float x, float y) = 0;
    virtual void OnTextureMipBiasChanged(float bias) = 0;

    // The texture whose list holds this user, and the user's place in it; null and -1 when none.
    Texture* GetUsedTexture() const { return m_UsedTexture; }
    int32_t GetUserIndex() const { return m_UserIndex; }

protected:
    TextureUser() = default;
    TextureUser(const TextureUser&) = delete;
    TextureUser& operator=(const TextureUser&) = delete;
    ~TextureUser() = default;

private:
    friend class Texture;
    Texture* m_UsedTexture = nullptr;
    int32_t m_UserIndex = -1;
};

} // namespace Orvex
