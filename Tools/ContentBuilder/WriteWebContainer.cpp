// Writes a downloadable container of the given files, each under its file name, for the asset
// host to serve; LZMA-compressed unless --raw asks for the stored form.
//
//   OrvexWriteWebContainer [--raw] <container> <file>...
#include "Tools/ContentBuilder/WebContainerWriter.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

int main(int argc, char** argv) {
    int next = 1;
    const bool raw = next < argc && std::strcmp(argv[next], "--raw") == 0;
    if (raw)
        ++next;
    if (argc - next < 2) {
        std::fprintf(stderr, "usage: %s [--raw] <container> <file>...\n", argv[0]);
        return 2;
    }
    Orvex::WebContainerWriter writer;
    for (int index = next + 1; index < argc; ++index) {
        std::ifstream input(argv[index], std::ios::binary);
        if (!input) {
            std::fprintf(stderr, "%s: cannot read %s\n", argv[0], argv[index]);
            return 1;
        }
        writer.AddFile(std::filesystem::path(argv[index]).filename().string(),
                       std::string(std::istreambuf_iterator<char>(input), std::istreambuf_iterator<char>()));
    }
    const std::string container = writer.Write(!raw);
    std::ofstream output(argv[next], std::ios::binary | std::ios::trunc);
    output << container;
    if (container.empty() || !output.flush()) {
        std::fprintf(stderr, "%s: cannot write %s\n", argv[0], argv[next]);
        return 1;
    }
    return 0;
}
