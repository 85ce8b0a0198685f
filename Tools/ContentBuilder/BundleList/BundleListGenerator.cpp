// Tools/ContentBuilder/BundleList/BundleListGenerator.cpp
#include "Tools/ContentBuilder/BundleList/BundleListGenerator.h"

#include "Runtime/AssetBundles/AsyncCachedOrvexWebStream.h"
#include "Runtime/Web/FileStream.h"
#include "Runtime/Web/OrvexWebStream.h"
#include "Runtime/Web/WebBlockTable.h"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <system_error>

#include <unistd.h>

namespace Orvex {
namespace {

namespace fs = std::filesystem;

// Brings a bundle list up to date with the bundles lying in its folder. Run reads bundle.json, has
// BundleFiles list the bundle paths and BundleCrcText compute a checksum for each, then compares
// these with the entries by file name. For each bundle it unpacks the container into a temporary
// folder and takes the checksum over the unpacked files, not over the container. The result goes
// to newbundle.json, and bundle.json stays as it was.
const char* const kFixedBundles[] = {"StringTable.orvex3d", "Music.orvex3d", "UIAtlasTexture.orvex3d",
                                     "TrackThumbnail.orvex3d", "CrewIcon.orvex3d"};

bool ReadWhole(const std::string& path, std::string& bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    // Reaching the end of the file is normal here, so only a real read error counts as failure.
    return !in.bad();
}

// The container's files written out into the folder, as the disk cache holds them; their names in
// the container's order.
bool ExtractFiles(const std::string& container, const fs::path& folder, std::vector<std::string>& names) {
    auto* stream = new OrvexWebStream(nullptr, 0, 0);
    stream->Retain();
    stream->Feed(reinterpret_cast<const uint8_t*>(container.data()), container.size(), true);
    stream->WaitAndUpdate();
    // The file table belongs to the stream, so it must be used up before the Release below.
    const FileStream* files = stream->HasFailed() ? nullptr : stream->GetFileStream();
    bool written = files != nullptr && !files->HasError();
    for (const WebFileEntry& file : written ? files->GetFiles() : std::vector<WebFileEntry>()) {
        // Files are named by their position, "0", "1" and so on, so a name from the container
        // never becomes a path.
        std::ofstream out(folder / std::to_string(names.size()), std::ios::binary);
        file.blocks->ForEachPiece(file.start, file.end, [&out](const uint8_t* bytes, size_t length) {
            out.write(reinterpret_cast<const char*>(bytes), std::streamsize(length));
        });
        written = written && bool(out);
        names.push_back(std::to_string(names.size()));
    }
    stream->Release();
    // A container without files counts as a failure, so no checksum is taken over nothing.
    return written && !names.empty();
}

} // namespace

std::optional<std::string> BundleListGenerator::BundleCrcText(const std::string& containerPath) {
    std::string container;
    if (!ReadWhole(containerPath, container))
        return std::nullopt;
    std::error_code ignored;
    // The process id keeps two running processes apart. Calls within one process share the folder,
    // so they must not overlap.
    const fs::path folder = fs::temp_directory_path(ignored) / ("bundle-crc-" + std::to_string(::getpid()));
    fs::remove_all(folder, ignored);
    fs::create_directories(folder, ignored);
    std::vector<std::string> names;
    std::optional<std::string> text;
    if (ExtractFiles(container, folder, names)) {
        // Room for eight hex digits and the terminator. Leading zeros are not printed: 0x00ab12cd
        // becomes "ab12cd".
        char hex[9];
        std::snprintf(hex, sizeof(hex), "%x", AsyncCachedOrvexWebStream::ComputeFilesCrc(folder.string(), names));
        text = hex;
    }
    fs::remove_all(folder, ignored);
    return text;
}

std::vector<std::string> BundleListGenerator::BundleFiles() const {
    std::vector<std::string> tracks;
    std::error_code failed;
    // A missing Track folder sets the error and the loop does not run; the fixed bundles are still
    // listed.
    for (fs::recursive_directory_iterator it(fs::path(m_Folder) / "Track", failed), end; !failed && it != end;
         it.increment(failed))
        if (it->is_regular_file() && it->path().extension() == ".orvex3d")
            tracks.push_back(it->path().string());
    std::vector<std::string> files;
    // Listed without a look at the disk; one that is absent yields no checksum and Run passes over
    // it.
    for (const char* fixed : kFixedBundles)
        files.push_back((fs::path(m_Folder) / fixed).string());
    files.insert(files.end(), tracks.begin(), tracks.end());
    return files;
}

bool BundleListGenerator::Run(std::string& error) {
    std::string text;
    if (!ReadWhole((fs::path(m_Folder) / "bundle.json").string(), text)) {
        error = "no bundle.json in " + m_Folder;
        return false;
    }
    // With exceptions off, bad JSON comes back as a discarded value. The ordered type keeps the
    // entries in the order they were read.
    nlohmann::ordered_json document = nlohmann::ordered_json::parse(text, nullptr, false);
    if (document.is_discarded() || !document.is_object() || !document["bundle_list"].is_object()) {
        error = "bundle.json holds no bundle list";
        return false;
    }
    const std::vector<std::string> files = BundleFiles();
    for (const std::string& file : files)
        if (std::optional<std::string> crc = BundleCrcText(file))
            m_GeneratedCrc.emplace(fs::path(file).filename().string(), *crc);
    for (auto& [name, entry] : document["bundle_list"].items()) {
        const auto found = m_GeneratedCrc.find(name);
        // An entry without a checksum from the folder is carried over unchanged.
        if (found == m_GeneratedCrc.end() || !entry.is_object())
            continue;
        // A missing "crc" reads as null and so counts as changed. An entry at "ver" 7 goes to 8
        // when its checksum differs and stays at 7 when it matches.
        if (!entry["crc"].is_string() || entry["crc"].get<std::string>() != found->second) {
            if (!entry["ver"].is_number_integer()) {
                error = "\"ver\" of " + name + " is not an integer";
                // Returns before the output is opened, so no partly updated list is written.
                return false;
            }
            entry["ver"] = entry["ver"].get<int64_t>() + 1;
            entry["crc"] = found->second;
        }
        // Refreshed even when the checksum matches, because the container's size can change while
        // the files inside stay the same.
        for (const std::string& file : files)
            if (fs::path(file).filename() == name)
                entry["length"] = int64_t(fs::file_size(file));
    }
    std::ofstream out(fs::path(m_Folder) / "newbundle.json", std::ios::binary | std::ios::trunc);
    out << document.dump();
    if (!out) {
        error = "newbundle.json cannot be written";
        return false;
    }
    return true;
}

} // namespace Orvex
