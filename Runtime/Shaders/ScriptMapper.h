// Runtime/Shaders/ScriptMapper.h
#pragma once
#include "Runtime/Core/Utilities/EngineString.h"
#include "Runtime/ObjectModel/ClassRegistration.h"
#include "Runtime/ObjectModel/GameManager.h"
#include "Runtime/ObjectModel/PPtr.h"
#include "Runtime/Shaders/ShaderDependencies.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace Orvex {

class Shader;

// The table of every shader the player knows by the name its source declares (manager-context slot
// 4), read with the global managers; nothing in the running player changes it.
class ScriptMapper : public GlobalGameManager {
public:
    static constexpr int32_t kClassID = 94;

    // One stored pair of "m_ObjectToName".
    struct ShaderEntry {
        static const char* GetTypeString() { return "pair"; }
        static const char* GetContainerTypeString() { return "map"; }

        PPtr<Shader> first;
        EngineString second;

        template <class TransferFunction>
        void Transfer(TransferFunction& transfer) {
            transfer.Transfer(first, "first");
            transfer.Transfer(second, "second");
        }
    };

    ScriptMapper(MemLabelId label, ObjectCreationMode mode) : GlobalGameManager(label, mode) {}

    // The collector of unused assets never follows the table: it would keep every shader alive.
    bool IsSpecialDependencyClass() const override { return true; }
    int32_t GetClassID() const override { return kClassID; }
    void TransferWrite(BinaryTransferWriter& transfer) override;
    // Of two pairs with one shader the first is kept; the name index is rebuilt.
    void TransferRead(BinaryTransferReader& transfer) override;
    void TransferRemap(RemapPPtrTransfer& transfer) override;
    void TransferTypeTree(TypeTreeTransfer& transfer) override;

    // The last live ordinary shader registered under exactly that name; an internal one (hide flags
    // 13) only when it is found first and no ordinary one follows. Null when none.
    Shader* FindShaderByName(const char* name) const;
    // The registered shader of the name, else of the current name of a legacy name.
    Shader* FindShader(const char* name) const;
    // Registers the shader under the name in place of its earlier one, as the tools writing the
    // global managers fill the table.
    void AddShader(const Shader& shader, const char* name);

    // The current name of a legacy shader name ("Diffuse" for " Diffuse"), null for other names.
    static const char* FindLegacyShaderName(const char* name);
    // The shader the shader language needs by name: with baked set, the first shader of the list
    // with that name (or the legacy name's current one); else the registered shader, appended to the
    // list when not yet in it. The result is parsed; the current shader name is kept.
    static Shader* FindShaderForDependency(const char* name, ShaderLang::ShaderDependencyList& dependencies,
                                           bool baked);

private:
    // "m_Shaders": the stored pairs in key order.
    struct NameToObjectMap {
        static const char* GetTypeString() { return "NameToObjectMap"; }

        std::vector<ShaderEntry> m_ObjectToName;

        template <class TransferFunction>
        void Transfer(TransferFunction& transfer) {
            transfer.Transfer(m_ObjectToName, "m_ObjectToName");
        }
    };

    NameToObjectMap CopyEntries() const;
    void AssignEntries(const NameToObjectMap& entries);

    // Instance ID to name.
    std::map<int32_t, EngineString> m_ObjectToName;
    // Bytewise by name; equal names in ascending instance IDs.
    std::multimap<std::string, int32_t> m_NameToObject;
};

// Null when the global managers hold none.
ScriptMapper* GetScriptMapper();

ORVEX_DECLARE_CLASS(ScriptMapper)

} // namespace Orvex
