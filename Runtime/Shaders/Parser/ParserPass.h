// Runtime/Shaders/Parser/ParserPass.h
#pragma once
// The three kinds of pass a sub-shader lists: a pass written out, a UsePass borrowing another
// shader's pass by "Shader/PASS" name, and a GrabPass copying the screen into a texture.
#include "Runtime/Shaders/Parser/ParserProgram.h"
#include "Runtime/Shaders/Parser/ParserRenderState.h"
#include "Runtime/Shaders/Parser/ParserTextureStage.h"
#include "Runtime/Shaders/ShaderTags.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace ShaderLang {

struct ParserBasePass {
    enum PassType : int32_t { kNormal = 0, kUse = 1, kGrab = 2 };

    explicit ParserBasePass(PassType type) : passType(type) {}
    virtual ~ParserBasePass() = default;

    int32_t passType;
    std::string name;
};

struct ParserPass final : ParserBasePass {
    // Program slots by type: 1 "vp", 2 "fp", 3 "gp", 4 "hp", 5 "dp"; slot 0 stays empty.
    static constexpr int32_t kProgramSlotCount = 6;

    ParserPass() : ParserBasePass(kNormal) {}

    ParserRenderState state;
    ShaderTagMap tags;
    int32_t lod = 0;
    std::vector<ParserTextureStage> textureStages;
    std::unique_ptr<ParserProgram> programs[kProgramSlotCount];
};

// The name holds the argument as written.
struct ParserUsePass final : ParserBasePass {
    ParserUsePass() : ParserBasePass(kUse) {}
};

struct ParserGrabPass final : ParserBasePass {
    ParserGrabPass() : ParserBasePass(kGrab) {}

    std::string textureName;
    // Only the tags written inside the block.
    ShaderTagMap tags;
};

} // namespace ShaderLang
