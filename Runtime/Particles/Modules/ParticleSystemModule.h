// Runtime/Particles/Modules/ParticleSystemModule.h
#pragma once

namespace Orvex {

// The base of the particle system's modules: the switch every module stores first.
class ParticleSystemModule {
public:
    explicit ParticleSystemModule(bool enabled) : m_Enabled(enabled) {}
    virtual ~ParticleSystemModule() = default;

    bool GetEnabled() const { return m_Enabled; }
    void SetEnabled(bool enabled) { m_Enabled = enabled; }

protected:
    template <class TransferFunction>
    void TransferBase(TransferFunction& transfer) {
        transfer.Transfer(m_Enabled, "enabled");
        transfer.Align();
    }

    bool m_Enabled;
};

} // namespace Orvex
