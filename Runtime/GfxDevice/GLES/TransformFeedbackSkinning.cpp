/*
 * Skins meshes on the GPU: it generates a vertex shader for each combination of bone count,
 * influences, channels and bone source, and captures its outputs by transform feedback.
 * GetSkinningProgram builds programs on demand and remembers both successes and failures by key.
 * Jobs are queued with Enqueue and run together by RunQueuedSkinningJobs with rasterization off.
 * The queue holds plain addresses of infos, so an info must be dequeued before it is destroyed.
 * Losing the context or releasing the programs empties the queue and advances m_Generation.
 */
#include "Runtime/GfxDevice/GLES/TransformFeedbackSkinning.h"

#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/GfxDevice/GLES/GLESCaps.h"
#include "Runtime/GfxDevice/GLES/GLESEntryPoints.h"
#include "Runtime/GfxDevice/GLES/TFMethod.h"
#include "Runtime/GfxDevice/GLES/TransformFeedbackSkinningInfo.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <vector>

namespace Orvex {

namespace {

// An ES program needs a fragment shader to link, though with rasterization discarded this one's
// output is not drawn.
constexpr const char* kFragmentSource =
    "#version 300 es\n\nprecision lowp float;\nout vec4 outcol;\nvoid main(void) { outcol = vec4(1.0, 1.0, 1.0, 1.0); }\n";

constexpr GLsizei kInfoLogBytes = 512;

// The info log of a shader or program, at most 512 bytes.
std::string InfoLog(GLuint object, bool program) {
    char log[kInfoLogBytes] = {};
    GLsizei length = 0;
    if (program)
        GL().getProgramInfoLog(object, kInfoLogBytes, &length, log);
    else
        GL().getShaderInfoLog(object, kInfoLogBytes, &length, log);
    // The driver's length is clamped to the buffer before it is used as a string size, which also
    // turns a negative value into an empty log.
    return std::string(log, static_cast<size_t>(std::clamp<GLsizei>(length, 0, kInfoLogBytes)));
}

// Answers 0 on failure, with the shader already deleted. The failure text is used as a printf
// format and must hold one %s for the log.
GLuint CompileShader(GLenum type, const char* source, const char* failure) {
    const GLuint shader = GL().createShader(type);
    GL().shaderSource(shader, 1, &source, nullptr);
    GL().compileShader(shader);
    GLint compiled = GL_FALSE;
    GL().getShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (compiled == GL_TRUE)
        return shader;
    PrintfConsole(failure, InfoLog(shader, false).c_str());
    GL().deleteShader(shader);
    return 0;
}

// A row of bone idx's matrix; indices past the array read its last bone rather than outside it.
std::string BoneRow(int32_t method, int32_t row) {
    // Centres of three texels across: 0.5 / 3, 1.5 / 3 and 2.5 / 3, one for each matrix row. Bones
    // run down the texture, so bone 2 of 4 samples v = 2 * 0.25 + 0.125 = 0.625, the middle of the
    // third line.
    static constexpr const char* kTexelU[3] = {"0.166", "0.5", "0.833"};
    const std::string r = std::to_string(row);
    switch (method) {
    case TFMethod::kUniformBuffer:
        // Three vectors per bone: row 1 of bone 5 is element 16.
        return "Matrices.bones[BONE_INDEX(idx)*3 + " + r + "]";
    case TFMethod::kTexture:
        return std::string("textureLod(bones, vec2(") + kTexelU[row] +
               ", (float(BONE_INDEX(idx)) * max_bone_count_inv) + half_texel), 0.0)";
    default:
        return "bones[BONE_INDEX(idx)*3 + " + r + "]";
    }
}

} // namespace

TransformFeedbackSkinning& TransformFeedbackSkinning::Get() {
    static TransformFeedbackSkinning skinning;
    return skinning;
}

// Builds the text from the key alone, so equal keys give equal shaders. The attribute, uniform and
// output names used here are looked up again in BuildProgram and must match there.
std::string TransformFeedbackSkinning::GenerateVertexShaderSource(const SkinningProgramKey& key) {
    const bool normal = (key.channelMask & kChannelNormal) != 0;
    const bool tangent = (key.channelMask & kChannelTangent) != 0;
    std::string s = "#version 300 es\n\nconst int max_bone_count = " + std::to_string(key.maxBoneCount) +
                    ";\nconst highp float max_bone_count_inv = 1.0 / float(max_bone_count); \n"
                    "const highp float half_texel = 0.5 * max_bone_count_inv; \nin vec3 in_vertex;\n";
    if (normal)
        s += "in vec3 in_normal;\n";
    if (tangent)
        s += "in vec4 in_tangent;\n";
    // A count other than 2 or 4 means one bone per vertex: a single index and no weight attribute.
    if (key.bonesPerVertex == 2)
        s += "in ivec2 in_boneIndices;\nin vec2  in_boneWeights;\n";
    else if (key.bonesPerVertex == 4)
        s += "in ivec4 in_boneIndices;\nin vec4  in_boneWeights;\n";
    else
        s += "in int in_boneIndices;\n";
    s += "out vec3 out_pos;\n";
    if (normal)
        s += "out vec3 out_normal;\n";
    if (tangent)
        s += "out vec4 out_tangent;\n";
    s += "\n";
    if (key.methodKind == TFMethod::kUniformBuffer)
        s += "uniform MtxBlock { vec4 bones[max_bone_count*3]; } Matrices;\n";
    else if (key.methodKind == TFMethod::kTexture)
        s += "uniform sampler2D bones;\n";
    else
        s += "uniform vec4 bones[max_bone_count*3];\n";
    s += "#define BONE_INDEX(idx) clamp(int(idx), 0, max_bone_count - 1)\n";
    // The mat4 constructor takes columns, so the bone's rows land in the columns and the result is
    // the transposed matrix. That is why vectors are multiplied from the left below.
    s += "#define GET_MATRIX(idx) mat4( " + BoneRow(key.methodKind, 0) + ", " + BoneRow(key.methodKind, 1) + ", " +
         BoneRow(key.methodKind, 2) + ", vec4(0.0, 0.0, 0.0, 1.0))\n\nvoid main(void)\n{\n"
         "\tvec4 inpos = vec4(in_vertex.xyz, 1.0);\n";
    if (key.bonesPerVertex == 2 || key.bonesPerVertex == 4) {
        // The first influence is applied without a test; the later ones are fetched just when
        // their weight is above zero.
        s += " mat4 localToWorldMatrix = GET_MATRIX(in_boneIndices.x) * in_boneWeights[0];\n"
             "\tif(in_boneWeights[1] > 0.0)\n"
             "\t\tlocalToWorldMatrix += GET_MATRIX(in_boneIndices.y) * in_boneWeights[1] ;\n ";
        if (key.bonesPerVertex == 4)
            s += "\tif(in_boneWeights[2] > 0.0)\n"
                 "\t\tlocalToWorldMatrix += GET_MATRIX(in_boneIndices.z) * in_boneWeights[2] ;\n "
                 "\tif(in_boneWeights[3] > 0.0)\n"
                 "\t\tlocalToWorldMatrix += GET_MATRIX(in_boneIndices.w) * in_boneWeights[3] ;\n ";
    } else {
        s += " mat4 localToWorldMatrix = GET_MATRIX(in_boneIndices);\n";
    }
    // With the vector on the left, each component is its dot product with one bone row. Dropping w
    // discards the sum of the weights, which the fourth column yields.
    s += "\tout_pos = (inpos * localToWorldMatrix).xyz;\n\tgl_Position = vec4(out_pos.xyz, 1.0);\n";
    // A w of 0 leaves out the translation. The product's w is then 0 as well, so normalizing the
    // vec4 equals normalizing its xyz.
    if (normal)
        s += "\tout_normal = normalize( ( vec4(in_normal.xyz, 0.0) * localToWorldMatrix)).xyz;\n";
    // The tangent's w is passed through, as skinning rotates its direction but leaves this
    // component alone.
    if (tangent)
        s += "\tout_tangent = vec4( normalize( ( vec4(in_tangent.xyz, 0.0) * localToWorldMatrix)).xyz, "
             "in_tangent.w);\n";
    s += "}\n";
    return s;
}

bool TransformFeedbackSkinning::EnsureFragmentShader() {
    // One fragment shader serves every program and is compiled at the first build; after a failure
    // it stays 0, so the next build tries again.
    if (m_FragmentShader == 0)
        m_FragmentShader = CompileShader(GL_FRAGMENT_SHADER, kFragmentSource,
                                         "ERROR: Unable to compile Transform Feedback fragment shader!\n Error log:\n%s");
    return m_FragmentShader != 0;
}

const SkinningProgram* TransformFeedbackSkinning::GetSkinningProgram(const SkinningProgramKey& key) {
    const auto found = m_Programs.find(key);
    if (found != m_Programs.end() && found->second.program != 0)
        return &found->second;
    // A failed key is not built again, which spares a compile and an error message on each
    // request. OnContextLost and ReleaseSkinningPrograms clear the set.
    if (m_FailedKeys.count(key) != 0)
        return nullptr;
    // An entry of a lost context is built again where it is, so that infos pointing at it stay valid.
    if (found != m_Programs.end()) {
        if (BuildProgram(key, found->second))
            return &found->second;
        m_FailedKeys.insert(key);
        return nullptr;
    }
    SkinningProgram entry;
    if (!BuildProgram(key, entry)) {
        m_FailedKeys.insert(key);
        return nullptr;
    }
    return &m_Programs.emplace(key, entry).first->second;
}

bool TransformFeedbackSkinning::BuildProgram(const SkinningProgramKey& key, SkinningProgram& entry) {
    entry = SkinningProgram{};
    if (!EnsureFragmentShader())
        return false;
    const std::string source = GenerateVertexShaderSource(key);
    entry.vertexShader = CompileShader(GL_VERTEX_SHADER, source.c_str(),
                                       "ERROR: Unable to compile Transform Feedback vertex shader!\n Error log:\n%s");
    if (entry.vertexShader == 0)
        return false;
    entry.program = GL().createProgram();
    GL().attachShader(entry.program, entry.vertexShader);
    GL().attachShader(entry.program, m_FragmentShader);
    std::vector<const char*> varyings;
    // The push order is the layout of each captured vertex. With the three channels a vertex takes
    // 12 + 12 + 16 = 40 bytes and the tangent starts at byte 24; without normals it starts at 12.
    if ((key.channelMask & kChannelPosition) != 0)
        varyings.push_back("out_pos");
    if ((key.channelMask & kChannelNormal) != 0)
        varyings.push_back("out_normal");
    if ((key.channelMask & kChannelTangent) != 0)
        varyings.push_back("out_tangent");
    // Must come before linking, as GL applies the list of captured outputs at the next link.
    GL().transformFeedbackVaryings(entry.program, static_cast<GLsizei>(varyings.size()), varyings.data(),
                                   GL_INTERLEAVED_ATTRIBS);
    GL().linkProgram(entry.program);
    GLint linked = GL_FALSE;
    GL().getProgramiv(entry.program, GL_LINK_STATUS, &linked);
    if (linked != GL_TRUE) {
        PrintfConsole("ERROR: Unable to link Transform Feedback shader! Error: \n%s",
                      InfoLog(entry.program, true).c_str());
        // The program and its own vertex shader are deleted, but the fragment shader stays, being
        // shared with the other programs.
        GL().deleteProgram(entry.program);
        GL().deleteShader(entry.vertexShader);
        return false;
    }
    if (key.methodKind == TFMethod::kUniformBuffer) {
        entry.bonesLocation = static_cast<int32_t>(GL().getUniformBlockIndex(entry.program, "MtxBlock"));
        // Ties the block to uniform buffer binding point 0, the one RunQueuedSkinningJobs clears
        // at the end.
        GL().uniformBlockBinding(entry.program, static_cast<GLuint>(entry.bonesLocation), 0);
    } else {
        // A sampler starts at unit 0 after linking, where the texture method binds its bones.
        entry.bonesLocation = GL().getUniformLocation(entry.program, "bones");
    }
    static constexpr const char* kAttributes[5] = {"in_vertex", "in_normal", "in_tangent", "in_boneIndices",
                                                   "in_boneWeights"};
    // Attributes the key left out of the source get location -1: without normals, attributes[1] is
    // -1.
    for (int32_t index = 0; index < 5; ++index)
        entry.attributes[index] = GL().getAttribLocation(entry.program, kAttributes[index]);
    return true;
}

int32_t TransformFeedbackSkinning::Enqueue(uint32_t program, uint32_t transformFeedback,
                                           TransformFeedbackSkinningInfo& info) {
    // Stores the address of info and not a copy, so the job runs with the info's state at that
    // later time.
    m_Queue.emplace(std::make_pair(program, transformFeedback), &info);
    return GetQueuedJobCount();
}

void TransformFeedbackSkinning::Dequeue(const TransformFeedbackSkinningInfo& info) {
    // Matches by address and removes every job of the info, whichever program it was queued under.
    std::erase_if(m_Queue, [&info](const auto& job) { return job.second == &info; });
}

int32_t TransformFeedbackSkinning::RunQueuedSkinningJobs() {
    // Has to be switched off again after the jobs, or ordinary drawing would produce no pixels.
    GL().enable(GL_RASTERIZER_DISCARD);
    for (const auto& job : m_Queue)
        job.second->RunSkinningJob();
    // Read before the queue is cleared, since it is the answer.
    const int32_t count = GetQueuedJobCount();
    m_Queue.clear();
    GL().disable(GL_RASTERIZER_DISCARD);
    GL().bindBufferBase(GL_UNIFORM_BUFFER, 0, 0);
    // Without this, later vertex attribute calls would change the vertex array that the last job
    // left bound.
    GL().bindVertexArray(0);
    GL().bindBufferBase(GL_TRANSFORM_FEEDBACK_BUFFER, 0, 0);
    GL().bindTransformFeedback(GL_TRANSFORM_FEEDBACK, 0);
    return count;
}

void TransformFeedbackSkinning::OnContextLost() {
    // The GL names died with the context, so nothing is deleted. Entries are zeroed in place
    // rather than erased, and GetSkinningProgram sees program 0 and rebuilds them.
    for (auto& [key, entry] : m_Programs)
        entry = SkinningProgram{};
    // A failure in the old context says nothing about the next one, so those keys may be tried
    // again.
    m_FailedKeys.clear();
    m_Queue.clear();
    m_FragmentShader = 0;
    ++m_Generation;
}

void TransformFeedbackSkinning::ReleaseSkinningPrograms() {
    for (const auto& [key, entry] : m_Programs) {
        // Needs a current context. An entry zeroed by OnContextLost passes 0, which GL ignores.
        // Pointers handed out by GetSkinningProgram end with the clear that follows.
        GL().deleteProgram(entry.program);
        if (entry.vertexShader != 0)
            GL().deleteShader(entry.vertexShader);
    }
    m_Programs.clear();
    m_FailedKeys.clear();
    m_Queue.clear();
    if (m_FragmentShader != 0)
        GL().deleteShader(m_FragmentShader);
    m_FragmentShader = 0;
    // An info that outlives the device points at no program any more.
    ++m_Generation;
}

} // namespace Orvex
