// Assets/race/localmatch/Tests/DeviceLockstep.h
#pragma once
// The two device processes' steps and phases on one shared board, a file that both map: a device
// runs its next frame only once the other has run as many, so their stepped game clocks keep pace
// however fast either process runs.
#include <cstdint>
#include <string>

namespace Game {

class DeviceLockstep {
public:
    enum Phase : int64_t { kConnecting, kDriving, kSawOtherCar, kEnded };

    // A board of zeros for two devices at the path, made before either device starts.
    static bool MakeBoard(const std::string& path);
    // The device of that index, 0 or 1, on the board at the path; ends its phase when destroyed.
    DeviceLockstep(const std::string& path, int index);
    ~DeviceLockstep();
    DeviceLockstep(const DeviceLockstep&) = delete;
    DeviceLockstep& operator=(const DeviceLockstep&) = delete;

    bool IsMapped() const { return m_Board != nullptr; }
    // Until the other device has run as many frames as this one, or has ended.
    void AwaitOther() const;
    void CountFrame();
    void SetPhase(Phase phase);
    Phase OtherPhase() const;

private:
    // Each device's frames run, then its phase.
    static constexpr int kSlotsPerDevice = 2;
    static constexpr int kBoardSlots = 2 * kSlotsPerDevice;
    int64_t Load(int device, int slot) const;
    void Store(int slot, int64_t value);

    int64_t* m_Board = nullptr;
    int m_Index;
};

} // namespace Game
