// Runtime/Core/Math/Gradient.h
#pragma once
#include "Runtime/Core/Math/ColorRGBA32.h"

#include <cstdint>

namespace Orvex {

struct OptimizedGradient;

// A colour gradient of up to eight colour keys and eight alpha keys on a 16-bit time axis (0 is
// 0.0, 65535 is 1.0). Colour key i is the r, g, b of key i and alpha key i its a: the two kinds
// share the colours but not the times. Evaluation assumes each time array to be increasing.
class GradientNEW {
public:
    static constexpr int kMaxKeys = 8;
    static constexpr uint16_t kEndTime = 65535;

    GradientNEW() { SetDefaults(); }

    static const char* GetTypeString() { return "GradientNEW"; }

    // Opaque white from time 0 to 1: two colour and two alpha keys.
    void SetDefaults();
    // Merges the key times into the table, at most 16 entries.
    void InitializeOptimized(OptimizedGradient& out) const;

    // Key by key at a time on the 0..65535 scale, without a compiled table.
    ColorRGBA32 Evaluate(uint32_t time) const { return ColorRGBA32(EvaluatePacked(time)); }

    ColorRGBA32& GetKey(int index) { return m_Keys[index]; }
    const ColorRGBA32& GetKey(int index) const { return m_Keys[index]; }
    uint16_t& GetColorTime(int index) { return m_ColorTimes[index]; }
    uint16_t GetColorTime(int index) const { return m_ColorTimes[index]; }
    uint16_t& GetAlphaTime(int index) { return m_AlphaTimes[index]; }
    uint16_t GetAlphaTime(int index) const { return m_AlphaTimes[index]; }
    int GetNumColorKeys() const { return m_NumColorKeys; }
    int GetNumAlphaKeys() const { return m_NumAlphaKeys; }
    // Counts above kMaxKeys are clamped to it; fewer than two keys leave the colour white and the
    // alpha to the colour keys.
    void SetNumColorKeys(int count);
    void SetNumAlphaKeys(int count);

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);

private:
    // The packed colour at a time on the 0..65535 scale.
    uint32_t EvaluatePacked(uint32_t time) const;
    // Stored counts are brought into 2..kMaxKeys; a gradient of fewer than two keys of a kind
    // becomes a constant one of key 0's colour or alpha.
    void RepairKeyCounts();

    static constexpr const char* kKeyNames[kMaxKeys] = {"key0", "key1", "key2", "key3",
                                                        "key4", "key5", "key6", "key7"};
    static constexpr const char* kColorTimeNames[kMaxKeys] = {"ctime0", "ctime1", "ctime2", "ctime3",
                                                              "ctime4", "ctime5", "ctime6", "ctime7"};
    static constexpr const char* kAlphaTimeNames[kMaxKeys] = {"atime0", "atime1", "atime2", "atime3",
                                                              "atime4", "atime5", "atime6", "atime7"};

    ColorRGBA32 m_Keys[kMaxKeys];
    uint16_t m_ColorTimes[kMaxKeys];
    uint16_t m_AlphaTimes[kMaxKeys];
    uint8_t m_NumColorKeys;
    uint8_t m_NumAlphaKeys;
};

template <class TransferFunction>
void GradientNEW::Transfer(TransferFunction& transfer) {
    for (int i = 0; i < kMaxKeys; ++i)
        transfer.Transfer(m_Keys[i], kKeyNames[i]);
    for (int i = 0; i < kMaxKeys; ++i)
        transfer.Transfer(m_ColorTimes[i], kColorTimeNames[i]);
    for (int i = 0; i < kMaxKeys; ++i)
        transfer.Transfer(m_AlphaTimes[i], kAlphaTimeNames[i]);
    transfer.Transfer(m_NumColorKeys, "m_NumColorKeys");
    transfer.Transfer(m_NumAlphaKeys, "m_NumAlphaKeys");
    transfer.Align();
    if (transfer.IsReading())
        RepairKeyCounts();
}

} // namespace Orvex
