// Runtime/Audio/AudioFilter.h
#pragma once
#include "Platform/SoundKit/KitTypes.h"
#include "Runtime/ObjectModel/Behaviour.h"
#include "Runtime/ObjectModel/ClassRegistration.h"

#include <vector>

namespace Orvex {

namespace SoundKit {
class ChannelGroup;
class DSP;
} // namespace SoundKit

class GameObject;

// The base of the built-in filters: one kit effect unit of a fixed type, made on first use,
// bypassed while the component is disabled and released with it. The source or listener beside it
// places the unit in its chain; the filter only writes its fields into the unit's parameters.
class AudioFilter : public Behaviour {
public:
    static constexpr int32_t kClassID = 181;

    AudioFilter(MemLabelId label, ObjectCreationMode mode, SoundKit::DSPType type)
        : Behaviour(label, mode), m_DSPType(type) {}
    ~AudioFilter() override;

    int32_t GetClassID() const override { return kClassID; }
    void OnLoaded(int32_t awakeMode) override;
    void AddToManager() override;
    void RemoveFromManager() override;
    // Writes the fields into the unit's parameters; nothing while there is no unit. Filters are in
    // no per-frame list: the enabling, the after-load step and the low-pass drive call it.
    void Update() override;

    SoundKit::DSP* GetOrCreateDSP();
    void ReleaseDSP();
    SoundKit::DSP* GetDSP() const { return m_DSP; }

protected:
    virtual void WriteParameters(SoundKit::DSP& dsp) = 0;

private:
    void CreateDSP();

    SoundKit::DSPType m_DSPType;
    SoundKit::DSP* m_DSP = nullptr;
};

ORVEX_DECLARE_CLASS(AudioFilter)

// The units of the object's filters, built-in and script ones, in component order, made where
// missing when asked; filters without a unit are left out.
std::vector<SoundKit::DSP*> GetFilterDSPs(const GameObject& object, bool create);
// Moves each unit of the object's filters to the head of the group's chain, in component order,
// so that the sound passes the first component first; failures are logged and the rest go on.
void PlaceFilterDSPs(const GameObject& object, SoundKit::ChannelGroup& group, const SoundKit::DSP* except = nullptr);
// Every filter on the object releases its unit: the kit is stopping.
void ReleaseFilterDSPs(const GameObject& object);

} // namespace Orvex

// The four transfer passes of a filter class, over its Transfer template; the type tree's root
// is "Base" with the class name.
#define ORVEX_AUDIO_FILTER_TRANSFERS(Class)                                                                 \
    void Class::TransferWrite(BinaryTransferWriter& transfer) { Transfer(transfer); }                         \
    void Class::TransferRead(BinaryTransferReader& transfer) { Transfer(transfer); }                          \
    void Class::TransferRemap(RemapPPtrTransfer& transfer) { Transfer(transfer); }                            \
    void Class::TransferTypeTree(TypeTreeTransfer& transfer) {                                                \
        transfer.BeginField("Base", #Class, this, kMetaNone);                                                 \
        Transfer(transfer);                                                                                   \
        transfer.EndField();                                                                                  \
    }

#define ORVEX_AUDIO_FILTER_TRANSFER_DECLARATIONS                                                            \
    void TransferWrite(BinaryTransferWriter& transfer) override;                                             \
    void TransferRead(BinaryTransferReader& transfer) override;                                              \
    void TransferRemap(RemapPPtrTransfer& transfer) override;                                                \
    void TransferTypeTree(TypeTreeTransfer& transfer) override;                                              \
    template <class TransferFunction>                                                                        \
    void Transfer(TransferFunction& transfer)
