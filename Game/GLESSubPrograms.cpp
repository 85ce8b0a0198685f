#include "Game/GLESSubPrograms.h"

namespace Orvex {

std::string GLESSubPrograms(std::string_view program) {
    std::string text;
    for (const char* prefix : {"!!GLES\n", "!!GLES3\n"})
        text.append("SubProgram { \"").append(prefix).append(program).append("\" } ");
    return text;
}

} // namespace Orvex
