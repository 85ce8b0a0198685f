#include "Runtime/Graphics/Texture.h"

namespace Orvex {

ORVEX_IMPLEMENT_ABSTRACT_CLASS(Texture, Texture::kClassID, NamedObject::kClassID)

} // namespace Orvex
