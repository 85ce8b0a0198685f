/*
 * Writes the text to a temporary file, runs clang++ on it through a shell and collects what the
 * compiler prints.
 */
#include "Runtime/GfxDevice/Metal/Tests/MetalSyntaxCheck.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace Orvex {

bool PassesMetalSyntaxCheck(const std::string& text, std::string& diagnostics) {
    char path[] = "/tmp/orvex-metal-XXXXXX";
    const int file = mkstemp(path);
    if (file < 0) {
        diagnostics = "no temporary file";
        return false;
    }
    const bool written = write(file, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    close(file);
    // The file name has no extension, so -x names the language; 2>&1 is needed because popen reads
    // only standard output.
    const std::string command = std::string("clang++ -x c++ -std=c++14 -fsyntax-only -Werror -Wno-unknown-attributes -I '") +
                                ORVEX_METAL_SHADING_LANGUAGE_DIR + "' '" + path + "' 2>&1";
    diagnostics.clear();
    FILE* compiler = written ? popen(command.c_str(), "r") : nullptr;
    // Stays -1, a failure, when the write falls short or popen fails.
    int status = -1;
    if (compiler != nullptr) {
        char chunk[512];
        while (fgets(chunk, sizeof(chunk), compiler) != nullptr)
            diagnostics += chunk;
        status = pclose(compiler);
    }
    // Comes after pclose, which waits until the compiler has finished with the file.
    unlink(path);
    return status == 0;
}

} // namespace Orvex
