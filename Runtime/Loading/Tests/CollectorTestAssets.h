// Runtime/Loading/Tests/CollectorTestAssets.h
#pragma once
#include "Runtime/ObjectModel/ClassRegistration.h"
#include "Runtime/ObjectModel/Object.h"
#include "Runtime/ObjectModel/PPtr.h"

#include <cstdint>

namespace Orvex {

// An asset without references, for the collection of unused assets.
class CollectorTestTexture : public Object {
public:
    static constexpr int32_t kClassID = 229;
    using Object::Object;
    int32_t GetClassID() const override { return kClassID; }
};

// An asset holding one reference, visited by the reference pass.
class CollectorTestMaterial : public Object {
public:
    static constexpr int32_t kClassID = 230;
    using Object::Object;
    int32_t GetClassID() const override { return kClassID; }
    void TransferRemap(RemapPPtrTransfer& transfer) override;

    PPtr<Object> m_Texture;
};

ORVEX_DECLARE_CLASS(CollectorTestTexture)
ORVEX_DECLARE_CLASS(CollectorTestMaterial)

} // namespace Orvex
