// Runtime/Audio/AudioCustomFilter.h
#pragma once

namespace Orvex {

// The audio module's filter that feeds a script's OnAudioFilterRead; made by the module (IAudio),
// owned by the component.
class AudioCustomFilter {
public:
    virtual ~AudioCustomFilter() = default;
};

} // namespace Orvex
