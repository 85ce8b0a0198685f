/*
 * Keeps the installed texture services behind one pointer, which falls back to a do-nothing object
 * and is never null.
 */
#include "Runtime/Graphics/TextureServices.h"

namespace Orvex {

namespace {

TextureServices g_NoTextures;
TextureServices* g_Services = &g_NoTextures;

} // namespace

TextureServices& GetTextureServices() {
    return *g_Services;
}

void SetTextureServices(TextureServices* services) {
    g_Services = services != nullptr ? services : &g_NoTextures;
}

} // namespace Orvex
