#include "Runtime/Camera/GLESShaderSubPrograms.h"

namespace Orvex {

std::string GLESKeywordSubPrograms(std::initializer_list<const char*> keywords, std::string_view body) {
    std::string text;
    for (const char* keyword : keywords)
        for (const char* prefix : {"!!GLES\n", "!!GLES3\n"}) {
            text.append("SubProgram { ");
            if (*keyword != '\0')
                text.append("Keywords { \"").append(keyword).append("\" } ");
            text.append("\"").append(prefix);
            if (*keyword != '\0')
                text.append("#define ").append(keyword).append("\n");
            text.append(body).append("\" } ");
        }
    return text;
}

} // namespace Orvex
