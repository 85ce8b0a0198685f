/*
 * Registers the two test asset classes directly under Object and passes the material's one
 * reference to the remap transfer under its field name.
 */
#include "Runtime/Loading/Tests/CollectorTestAssets.h"

#include "Runtime/ObjectModel/Serialize/RemapPPtrTransfer.h"

namespace Orvex {

void CollectorTestMaterial::TransferRemap(RemapPPtrTransfer& transfer) {
    transfer.Transfer(m_Texture, "m_Texture");
}

ORVEX_IMPLEMENT_CLASS(CollectorTestTexture, CollectorTestTexture::kClassID, Object::kObjectClassID)
ORVEX_IMPLEMENT_CLASS(CollectorTestMaterial, CollectorTestMaterial::kClassID, Object::kObjectClassID)

} // namespace Orvex
