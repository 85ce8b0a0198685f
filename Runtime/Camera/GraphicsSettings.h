// Runtime/Camera/GraphicsSettings.h
#pragma once
#include "Runtime/Core/Memory/STLAllocator.h"
#include "Runtime/ObjectModel/ClassRegistration.h"
#include "Runtime/ObjectModel/GameManager.h"
#include "Runtime/ObjectModel/PPtr.h"
#include "Runtime/Shaders/Shader.h"

#include <cstdint>
#include <vector>

namespace Orvex {

// The project's graphics settings (manager-context slot 6): the shaders every build includes.
// Nothing reads the list once it is loaded. The class's start-up and clean-up make and destroy the
// render manager.
class GraphicsSettings : public GlobalGameManager {
public:
    static constexpr int32_t kClassID = 30;
    static constexpr int32_t kTypeVersion = 2;

    using ShaderList = std::vector<PPtr<Shader>, STLAllocator<PPtr<Shader>, kMemRenderer>>;

    GraphicsSettings(MemLabelId label, ObjectCreationMode mode) : GlobalGameManager(label, mode) {}

    int32_t GetClassID() const override { return kClassID; }
    void Reset() override {}
    void TransferWrite(BinaryTransferWriter& transfer) override;
    void TransferRead(BinaryTransferReader& transfer) override;
    void TransferRemap(RemapPPtrTransfer& transfer) override;
    void TransferTypeTree(TypeTreeTransfer& transfer) override;

    ShaderList& GetAlwaysIncludedShaders() { return m_AlwaysIncludedShaders; }

private:
    template <class TransferFunction>
    void TransferFields(TransferFunction& transfer);

    ShaderList m_AlwaysIncludedShaders;
};

ORVEX_DECLARE_CLASS(GraphicsSettings)

} // namespace Orvex
