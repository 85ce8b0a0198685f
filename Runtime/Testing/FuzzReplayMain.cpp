// Fuzz targets outside the fuzz build: runs the target once over every file directly inside the
// folders named on the command line (its seeds and every input that ever failed), under the
// sanitizers of the build, so each test run replays them without the fuzzing engine. An input that
// faults ends the program as it would under the fuzzer; the name of the input goes out first.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <system_error>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);
// Defined by the targets that set up a runtime once before their first input.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) __attribute__((weak));

namespace {

// The regular files directly inside the folder, in name order; false when it cannot be listed.
bool ListInputs(const std::filesystem::path& folder, std::vector<std::filesystem::path>& inputs) {
    std::error_code error;
    std::filesystem::directory_iterator entries(folder, error);
    if (error) {
        std::fprintf(stderr, "Cannot list %s: %s\n", folder.c_str(), error.message().c_str());
        return false;
    }
    for (const std::filesystem::directory_entry& entry : entries)
        if (entry.is_regular_file(error))
            inputs.push_back(entry.path());
    std::sort(inputs.begin(), inputs.end());
    return true;
}

bool ReadInput(const std::filesystem::path& path, std::vector<uint8_t>& bytes) {
    std::error_code error;
    const uintmax_t size = std::filesystem::file_size(path, error);
    std::ifstream file(path, std::ios::binary);
    if (!error && file) {
        bytes.resize(size);
        file.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size));
    }
    if (error || !file) {
        std::fprintf(stderr, "Cannot read %s\n", path.c_str());
        return false;
    }
    return true;
}

// A copy of exactly the input's size on the heap, as the fuzzer hands it over, so that a read one
// byte past the end is caught.
void Run(const std::vector<uint8_t>& bytes) {
    const std::unique_ptr<uint8_t[]> copy(new uint8_t[bytes.size()]);
    std::copy(bytes.begin(), bytes.end(), copy.get());
    LLVMFuzzerTestOneInput(copy.get(), bytes.size());
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <corpus folder>...\n", argv[0]);
        return 2;
    }
    if (LLVMFuzzerInitialize != nullptr)
        LLVMFuzzerInitialize(&argc, &argv);
    size_t replayed = 0;
    for (int i = 1; i < argc; ++i) {
        std::vector<std::filesystem::path> inputs;
        if (!ListInputs(argv[i], inputs))
            return 1;
        for (const std::filesystem::path& input : inputs) {
            std::vector<uint8_t> bytes;
            if (!ReadInput(input, bytes))
                return 1;
            std::fprintf(stderr, "Replaying %s (%zu bytes)\n", input.c_str(), bytes.size());
            Run(bytes);
            ++replayed;
        }
    }
    // A corpus that went missing must not pass as a replay of nothing.
    if (replayed == 0) {
        std::fprintf(stderr, "No inputs in the folders named\n");
        return 1;
    }
    std::fprintf(stderr, "Replayed %zu inputs\n", replayed);
    return 0;
}
