// Runtime/Audio/ScriptAudioFilter.h
#pragma once

namespace Orvex {

// The audio module's filter that feeds a script's OnAudioFilterRead; made by the module (IAudio),
// owned by the component.
class ScriptAudioFilter {
public:
    virtual ~ScriptAudioFilter() = default;
};

} // namespace Orvex
