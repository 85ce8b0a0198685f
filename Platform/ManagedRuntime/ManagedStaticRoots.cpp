// Platform/ManagedRuntime/ManagedStaticRoots.cpp
#include "Platform/ManagedRuntime/ManagedStaticRoots.h"

#include "Platform/ManagedRuntime/ManagedCollector.h"

#include <dlfcn.h>
#include <elf.h>
#include <fcntl.h>
#include <link.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

namespace Orvex {
namespace {

// Variables closer than this are scanned as one root with what lies between them: the collector's
// table of roots stays short (about a hundred), the bytes scanned about what the variables hold.
constexpr uintptr_t kRootJoinBytes = 4096;

using Range = std::pair<uintptr_t, uintptr_t>;

// The collector's own library, whose static data it still scans.
const char* g_CollectorLibrary = nullptr;
// Whether the program's variables were registered one by one, so its writable data need not be.
bool g_ProgramVariablesRegistered = false;

bool IsSystemLibrary(const char* path) {
    for (const char* folder : {"/lib/", "/lib64/", "/usr/lib/", "/usr/lib64/"})
        if (std::strncmp(path, folder, std::strlen(folder)) == 0)
            return true;
    return false;
}

// The collector asks before scanning each writable segment it finds, the program's (named by the
// empty string) among them. Called with its lock held: no allocation here.
int ScansStaticData(const char* library, void*, size_t) {
    if (library == nullptr || library[0] == '\0')
        return g_ProgramVariablesRegistered ? 0 : 1;
    if (!IsSystemLibrary(library))
        return 1;
    return g_CollectorLibrary != nullptr && std::strcmp(library, g_CollectorLibrary) == 0 ? 1 : 0;
}

uintptr_t ProgramLoadBias() {
    uintptr_t bias = 0;
    // The first object listed is the program itself.
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* data) {
            *static_cast<uintptr_t*>(data) = info->dlpi_addr;
            return 1;
        },
        &bias);
    return bias;
}

// The writable, not thread-local, variables of an ELF image's symbol table, as address ranges
// sorted and joined; empty when the image has none.
std::vector<Range> WritableVariables(const unsigned char* image, size_t size, uintptr_t bias) {
    std::vector<Range> ranges;
    const auto* header = reinterpret_cast<const Elf64_Ehdr*>(image);
    if (size < sizeof(Elf64_Ehdr) || std::memcmp(header->e_ident, ELFMAG, SELFMAG) != 0 ||
        header->e_ident[EI_CLASS] != ELFCLASS64 || header->e_shentsize != sizeof(Elf64_Shdr) ||
        header->e_shoff + size_t(header->e_shnum) * sizeof(Elf64_Shdr) > size)
        return ranges;
    const auto* sections = reinterpret_cast<const Elf64_Shdr*>(image + header->e_shoff);
    for (size_t index = 0; index < header->e_shnum; ++index) {
        const Elf64_Shdr& table = sections[index];
        if (table.sh_type != SHT_SYMTAB || table.sh_entsize != sizeof(Elf64_Sym) ||
            table.sh_offset + table.sh_size > size)
            continue;
        const auto* symbols = reinterpret_cast<const Elf64_Sym*>(image + table.sh_offset);
        for (size_t s = 0; s < table.sh_size / sizeof(Elf64_Sym); ++s) {
            const Elf64_Sym& symbol = symbols[s];
            if (ELF64_ST_TYPE(symbol.st_info) != STT_OBJECT || symbol.st_size == 0 ||
                symbol.st_shndx == SHN_UNDEF || symbol.st_shndx >= header->e_shnum)
                continue;
            const Elf64_Xword flags = sections[symbol.st_shndx].sh_flags;
            if ((flags & SHF_WRITE) == 0 || (flags & SHF_TLS) != 0)
                continue;
            ranges.emplace_back(bias + symbol.st_value, bias + symbol.st_value + symbol.st_size);
        }
    }
    std::sort(ranges.begin(), ranges.end());
    std::vector<Range> joined;
    for (const Range& range : ranges) {
        if (!joined.empty() && range.first <= joined.back().second + kRootJoinBytes)
            joined.back().second = std::max(joined.back().second, range.second);
        else
            joined.push_back(range);
    }
    return joined;
}

std::vector<Range> ProgramWritableVariables() {
    std::vector<Range> ranges;
    const int file = open("/proc/self/exe", O_RDONLY | O_CLOEXEC);
    if (file < 0)
        return ranges;
    struct stat status {};
    if (fstat(file, &status) == 0 && status.st_size > 0) {
        const size_t size = static_cast<size_t>(status.st_size);
        void* image = mmap(nullptr, size, PROT_READ, MAP_PRIVATE, file, 0);
        if (image != MAP_FAILED) {
            ranges = WritableVariables(static_cast<const unsigned char*>(image), size, ProgramLoadBias());
            munmap(image, size);
        }
    }
    close(file);
    return ranges;
}

} // namespace

void ManagedStaticRoots::Register() {
    Dl_info collector{};
    if (dladdr(reinterpret_cast<void*>(&GC_gcollect), &collector) != 0)
        g_CollectorLibrary = collector.dli_fname;
    const std::vector<Range> variables = ProgramWritableVariables();
    for (const Range& range : variables)
        GC_add_roots(reinterpret_cast<void*>(range.first), reinterpret_cast<void*>(range.second));
    g_ProgramVariablesRegistered = !variables.empty();
    GC_register_has_static_roots_callback(&ScansStaticData);
}

} // namespace Orvex
