#include "Runtime/Graphics/BuiltinTextures.h"

namespace Orvex {

BuiltinTextures& GetBuiltinTextures() {
    static BuiltinTextures textures;
    return textures;
}

} // namespace Orvex
