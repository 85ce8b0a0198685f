#include "Assets/race/localmatch/Tests/DeviceLockstep.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace Game {

bool DeviceLockstep::MakeBoard(const std::string& path) {
    const int file = ::open(path.c_str(), O_RDWR | O_CREAT | O_TRUNC, 0600);
    if (file < 0)
        return false;
    const bool sized = ::ftruncate(file, kBoardSlots * sizeof(int64_t)) == 0;
    ::close(file);
    return sized;
}

DeviceLockstep::DeviceLockstep(const std::string& path, int index) : m_Index(index) {
    const int file = ::open(path.c_str(), O_RDWR);
    if (file < 0)
        return;
    void* board = ::mmap(nullptr, kBoardSlots * sizeof(int64_t), PROT_READ | PROT_WRITE, MAP_SHARED, file, 0);
    ::close(file);
    if (board != MAP_FAILED)
        m_Board = static_cast<int64_t*>(board);
}

DeviceLockstep::~DeviceLockstep() {
    if (m_Board == nullptr)
        return;
    SetPhase(kEnded);
    ::munmap(m_Board, kBoardSlots * sizeof(int64_t));
}

int64_t DeviceLockstep::Load(int device, int slot) const {
    return std::atomic_ref<int64_t>(m_Board[device * kSlotsPerDevice + slot]).load();
}

void DeviceLockstep::Store(int slot, int64_t value) {
    std::atomic_ref<int64_t>(m_Board[m_Index * kSlotsPerDevice + slot]).store(value);
}

void DeviceLockstep::AwaitOther() const {
    const int other = 1 - m_Index;
    while (Load(other, 0) < Load(m_Index, 0) && OtherPhase() != kEnded)
        std::this_thread::sleep_for(std::chrono::microseconds(200));
}

void DeviceLockstep::CountFrame() {
    Store(0, Load(m_Index, 0) + 1);
}

void DeviceLockstep::SetPhase(Phase phase) {
    Store(1, phase);
}

DeviceLockstep::Phase DeviceLockstep::OtherPhase() const {
    return static_cast<Phase>(Load(1 - m_Index, 1));
}

} // namespace Game
