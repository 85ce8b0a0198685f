// Tools/ContentBuilder/BundleList/BundleListGenerator.h
#pragma once
// The development step that refreshes the bundle list of a platform's packaged bundles: each
// bundle's CRC is computed as the cached-bundle check computes it, a listed bundle whose CRC text
// changed gains one version, and every listed bundle on disk gets its file size. The whole
// "bundle.json" document is written back as "newbundle.json".
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace Orvex {

class BundleListGenerator {
public:
    // The platform folder, holding "bundle.json", the fixed bundles and the "Track" folder.
    explicit BundleListGenerator(std::string folder) : m_Folder(std::move(folder)) {}

    // False, with the reason, when "bundle.json" is missing or unreadable, a "ver" is not an
    // integer, or "newbundle.json" cannot be written.
    bool Run(std::string& error);

    // The CRC-32 of the container's files, in lower-case hexadecimal as the loader reports it;
    // nothing when the container cannot be read.
    static std::optional<std::string> BundleCrcText(const std::string& containerPath);

private:
    // The fixed bundles, then every "*.orvex3d" under "Track" in listing order.
    std::vector<std::string> BundleFiles() const;

    std::string m_Folder;
    // By file name; a name met again keeps its first CRC.
    std::map<std::string, std::string> m_GeneratedCrc;
};

} // namespace Orvex
