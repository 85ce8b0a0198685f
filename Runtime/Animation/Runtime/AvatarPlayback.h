// Runtime/Animation/Runtime/AvatarPlayback.h
#pragma once
// The buffer an animator records its evaluated frames into and plays them back from; it holds
// no frame until recording starts.
#include "Runtime/Core/Memory/MemoryLabels.h"

namespace Orvex {

class AvatarPlayback {
public:
    explicit AvatarPlayback(MemLabelId label) : m_Label(label) {}
    AvatarPlayback(const AvatarPlayback&) = delete;
    AvatarPlayback& operator=(const AvatarPlayback&) = delete;

    MemLabelId GetLabel() const { return m_Label; }

private:
    MemLabelId m_Label;
};

} // namespace Orvex
