// Runtime/Procedural/SubstanceInput.h
#pragma once
// One input of a procedural material as stored with it, with its value and the outputs it alters.
#include "Runtime/Core/Utilities/EngineString.h"
#include "Runtime/ObjectModel/PPtr.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace Orvex {

class Texture2D;

struct SubstanceValue {
    static const char* GetTypeString() { return "SubstanceValue"; }
    // Integer inputs hold whole numbers as floats.
    float scalar[4] = {};
    PPtr<Texture2D> texture;

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer) {
        transfer.Transfer(scalar[0], "scalar[0]");
        transfer.Transfer(scalar[1], "scalar[1]");
        transfer.Transfer(scalar[2], "scalar[2]");
        transfer.Transfer(scalar[3], "scalar[3]");
        transfer.Transfer(texture, "texture");
    }
};

struct SubstanceEnumItem {
    static const char* GetTypeString() { return "SubstanceEnumItem"; }
    int32_t value = 0;
    EngineString text;

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer) {
        transfer.Transfer(value, "value");
        transfer.Transfer(text, "text");
        transfer.Align();
    }
};

struct SubstanceInput {
    static const char* GetTypeString() { return "SubstanceInput"; }

    enum Flags : uint32_t {
        kNeverHint = 0x1,
        kChanged = 0x2,
        kAlwaysHint = 0x4,
        kPushNextStep = 0x8,
        kClamp = 0x10,
    };
    static constexpr int32_t kEnumType = 7;
    static constexpr int32_t kTextureType = 8;
    static constexpr uint32_t kImageInternalType = 5;
    static constexpr uint32_t kNoIndex = 0xFFFFFFFFu;

    EngineString name;
    EngineString label;
    EngineString group;
    int32_t type = 0;
    SubstanceValue value;
    int32_t internalType = 0;
    uint32_t internalIndex = kNoIndex;
    uint32_t internalIdentifier = 0;
    // Not stored: the UID after linking, renumbered by the linker when UIDs of packages collide.
    uint32_t linkedIdentifier = 0;
    std::vector<EngineString> componentLabels;
    float minimum = 0.0f;
    float maximum = 1.0f;
    float step = 0.0f;
    std::vector<SubstanceEnumItem> enumValues;
    uint32_t flags = 0;
    // Package UIDs of the outputs the input alters, ascending and distinct (a set as stored).
    std::vector<uint32_t> alteredTexturesUID;

    // The two inputs a material may have linked into its binary as constants.
    bool IsSizeOrSeed() const { return name == "$outputsize" || name == "$randomseed"; }
    bool Alters(uint32_t uid) const {
        return std::binary_search(alteredTexturesUID.begin(), alteredTexturesUID.end(), uid);
    }
    void AddAltered(uint32_t uid) {
        const auto at = std::lower_bound(alteredTexturesUID.begin(), alteredTexturesUID.end(), uid);
        if (at == alteredTexturesUID.end() || *at != uid)
            alteredTexturesUID.insert(at, uid);
    }

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer) {
        transfer.Transfer(name, "name");
        transfer.Align();
        transfer.Transfer(label, "label");
        transfer.Align();
        transfer.Transfer(group, "group");
        transfer.Align();
        transfer.Transfer(type, "type");
        transfer.Transfer(value, "value");
        transfer.Transfer(internalType, "internalType");
        transfer.Transfer(internalIndex, "internalIndex");
        transfer.Transfer(internalIdentifier, "internalIdentifier");
        transfer.Transfer(componentLabels, "componentLabels");
        transfer.Align();
        transfer.Transfer(minimum, "minimum");
        transfer.Transfer(maximum, "maximum");
        transfer.Transfer(step, "step");
        transfer.Transfer(flags, "flags");
        transfer.Transfer(alteredTexturesUID, "alteredTexturesUID");
        transfer.Transfer(enumValues, "enumValues");
    }
};

} // namespace Orvex
