#include "Tools/ContentBuilder/WebContainerWriter.h"

#include <lzma.h>

#include <algorithm>

namespace Orvex {
namespace {

void AppendWord(std::string& out, uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<char>((value >> shift) & 0xFF));
}

void AppendText(std::string& out, const std::string& text) {
    out += text;
    out.push_back('\0');
}

// The literal context and the match finder for each kind of content, on preset 6's dictionary,
// which the engine's reader takes as it is; each measured on the game's own bundles.
bool ContentOptions(lzma_options_lzma& options, WebContainerWriter::Content content) {
    using Content = WebContainerWriter::Content;
    if (lzma_lzma_preset(&options, content == Content::kTexels ? 6 | LZMA_PRESET_EXTREME : 6) != 0)
        return false;
    switch (content) {
    case Content::kBytes:
        // A serialized file's literals follow its words' places better than the byte before.
        options.lc = 0;
        options.lp = 1;
        options.pb = 2;
        options.mf = LZMA_MF_BT3;
        options.nice_len = 64;
        break;
    case Content::kText:
        // Letters hang on the letters before them, at any place; four-byte hashes find words.
        options.lc = 3;
        options.lp = 0;
        options.pb = 0;
        options.mf = LZMA_MF_BT4;
        options.nice_len = 64;
        break;
    case Content::kTexels:
        // A literal is told mostly by its byte's place in the texel; the binary-tree match finder
        // over pairs finds the short runs of an antialiased edge that longer hashes pass over.
        options.lc = 1;
        options.lp = 2;
        options.pb = 2;
        options.mf = LZMA_MF_BT2;
        break;
    }
    return true;
}

} // namespace

void WebContainerWriter::AddFile(const std::string& name, const std::string& bytes) {
    m_Files.push_back(File{name, bytes});
}

uint32_t WebContainerWriter::GetDirectorySize() const {
    uint32_t size = 4;
    for (const File& file : m_Files)
        size += static_cast<uint32_t>(file.name.size()) + 1 + 8;
    return size;
}

std::string WebContainerWriter::BuildBodyData() const {
    std::string body;
    AppendWord(body, static_cast<uint32_t>(m_Files.size()));
    uint32_t offset = GetDirectorySize();
    for (const File& file : m_Files) {
        AppendText(body, file.name);
        AppendWord(body, offset);
        AppendWord(body, static_cast<uint32_t>(file.bytes.size()));
        offset += static_cast<uint32_t>(file.bytes.size());
    }
    for (const File& file : m_Files)
        body += file.bytes;
    return body;
}

std::vector<uint32_t> WebContainerWriter::GetLevelEnds() const {
    if (!m_LevelEnds.empty())
        return m_LevelEnds;
    std::vector<uint32_t> ends;
    uint32_t end = GetDirectorySize();
    for (const File& file : m_Files) {
        end += static_cast<uint32_t>(file.bytes.size());
        ends.push_back(end);
    }
    return ends;
}

std::string WebContainerWriter::BuildHeader(bool compressed, uint32_t bodyLength) const {
    const std::vector<uint32_t> levels = GetLevelEnds();
    const auto write = [&](uint32_t headerSize) {
        const uint32_t complete = headerSize + bodyLength;
        std::string header;
        AppendText(header, compressed ? "OrvexWeb" : "OrvexRaw");
        AppendWord(header, m_StreamVersion);
        AppendText(header, "3.x.x");
        AppendText(header, "4.6.5f1");
        AppendWord(header, complete);
        AppendWord(header, headerSize);
        AppendWord(header, std::min<uint32_t>(m_LevelsBeforeReady, static_cast<uint32_t>(levels.size())));
        AppendWord(header, static_cast<uint32_t>(levels.size()));
        for (uint32_t end : levels) {
            AppendWord(header, end);
            AppendWord(header, end);
        }
        if (m_StreamVersion >= 2)
            AppendWord(header, complete);
        if (m_StreamVersion >= 3)
            AppendWord(header, 0);
        return header;
    };
    // The header's length does not depend on the sizes written into it.
    return write(static_cast<uint32_t>(write(0).size()));
}

std::string WebContainerWriter::Write(bool compressed) const {
    const std::string data = BuildBodyData();
    const std::string body = compressed ? CompressLzma(data, m_Content) : data;
    if (body.empty())
        return std::string();
    return BuildHeader(compressed, static_cast<uint32_t>(body.size())) + body;
}

std::string WebContainerWriter::CompressLzma(const std::string& data, Content content) {
    lzma_options_lzma options;
    if (!ContentOptions(options, content))
        return std::string();
    lzma_filter filters[2] = {{LZMA_FILTER_LZMA1, &options}, {LZMA_VLI_UNKNOWN, nullptr}};
    uint8_t properties[5];
    if (lzma_properties_encode(&filters[0], properties) != LZMA_OK)
        return std::string();
    std::string out(reinterpret_cast<const char*>(properties), sizeof(properties));
    for (int byte = 0; byte < 8; ++byte)
        out.push_back(static_cast<char>((uint64_t(data.size()) >> (8 * byte)) & 0xFF));

    lzma_stream stream = LZMA_STREAM_INIT;
    if (lzma_raw_encoder(&stream, filters) != LZMA_OK)
        return std::string();
    stream.next_in = reinterpret_cast<const uint8_t*>(data.data());
    stream.avail_in = data.size();
    uint8_t buffer[65536];
    lzma_ret result = LZMA_OK;
    while (result == LZMA_OK) {
        stream.next_out = buffer;
        stream.avail_out = sizeof(buffer);
        result = lzma_code(&stream, LZMA_FINISH);
        out.append(reinterpret_cast<const char*>(buffer), sizeof(buffer) - stream.avail_out);
    }
    lzma_end(&stream);
    return result == LZMA_STREAM_END ? out : std::string();
}

} // namespace Orvex
