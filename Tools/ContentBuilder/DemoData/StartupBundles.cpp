// Tools/ContentBuilder/DemoData/StartupBundles.cpp
#include "Tools/ContentBuilder/DemoData/StartupBundles.h"

#include "Runtime/AssetBundles/AssetBundle.h"
#include "Runtime/Core/Utilities/FileUtilities.h"
#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/Core/Utilities/PathNameUtility.h"
#include "Runtime/ObjectModel/Object.h"
#include "Runtime/ObjectModel/TextAsset.h"
#include "Tools/ContentBuilder/BundleList/BundleListGenerator.h"
#include "Tools/ContentBuilder/SerializedFileWriter.h"
#include "Tools/ContentBuilder/WebContainerWriter.h"

#include <nlohmann/json.hpp>

#include <optional>

namespace Orvex {
namespace {

// Builds the string table bundle in memory, writes it to the folder, then writes bundle_list.json,
// which describes that bundle and the given track bundles by checksum and length. The text bundle
// has to be on disk before the list is made, since its checksum is taken from the written file.
// Track bundles are only read, so they must exist beforehand. A failure stops the work with a
// printed line and false, and files already written stay in place.
constexpr const char* kTextBundle = "StringTable.orvex3d";
constexpr const char* kLanguage = "English";
// The texts of the start-up's pop-ups, in the line format the localization reads.
constexpr const char* kEnglishText =
    "// The game's English texts\n"
    "ERROR_NETWORK_UNSTABLE = The network is unstable.\\nPlease try again.\n"
    "ERROR_NETWORK_DISABLED = The network is not available.\\nPlease check your connection.\n"
    "ERROR_DESERIALIZE_FAIL = The server's answer could not be read.\n"
    "ERROR_UNDER_MAINTENANCE = The game is under maintenance.\n"
    "ERROR_CLIENT_VERSION_MISMATCH = Please update the game.\n";

// The bundle object at path ID 1 lists the text, at 2, under its lower-case name, as the content
// tools list every asset.
std::string TextBundleContainer() {
    auto* bundle = static_cast<AssetBundle*>(
        Object::Produce(AssetBundle::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    auto* text = static_cast<TextAsset*>(Object::Produce(TextAsset::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    if (bundle == nullptr || text == nullptr) {
        PrintfConsole("The asset bundle or text asset class is not registered\n");
        return std::string();
    }
    text->SetName(kLanguage);
    text->SetScript(kEnglishText);
    AssetBundleRecord::AssetInfo info;
    // The text's range in the preload table: one entry from index 0, which is the text itself,
    // appended below.
    info.preloadIndex = 0;
    info.preloadSize = 1;
    info.assetInstanceID = text->GetInstanceID();
    bundle->m_PreloadTable.emplace_back(text->GetInstanceID());
    bundle->AddAsset("english", info);
    SerializedFileWriter writer;
    DynamicArray<uint8_t> bytes;
    const bool written = writer.AddObject(*bundle, 1) && writer.AddObject(*text, 2) && writer.WriteToMemory(bytes);
    // The serialized bytes no longer need the objects, so both go whether or not the write
    // succeeded.
    DestroySingleObject(bundle);
    DestroySingleObject(text);
    // An empty string is the failure signal that WriteStartupBundles checks for.
    if (!written)
        return std::string();
    WebContainerWriter container;
    // The size is passed explicitly because the serialized bytes can contain zeros, which would
    // end a plain C string early.
    container.AddFile("CAB-StringTable", std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    return container.Write(true);
}

} // namespace

bool WriteStartupBundles(const std::string& folder, const std::vector<std::string>& trackBundles) {
    const std::string path = AppendPathName(folder, kTextBundle);
    const std::string container = TextBundleContainer();
    // The container is tested first, so a failed build neither creates the folder nor touches an
    // existing bundle.
    if (container.empty() || !CreateDirectoryIfMissing(folder) ||
        !WriteBytesToFile(container.data(), container.size(), path)) {
        PrintfConsole("%s cannot be written\n", path.c_str());
        return false;
    }
    const std::optional<std::string> crc = BundleListGenerator::BundleCrcText(path);
    if (!crc) {
        PrintfConsole("%s cannot be read back\n", path.c_str());
        return false;
    }
    // The ordered variant keeps insertion order: the text bundle first, then the tracks as the
    // caller gave them.
    nlohmann::ordered_json list;
    list[kTextBundle] = {{"ver", 1}, {"crc", *crc}, {"cache", true}, {"InitDownload", true}, {"length", container.size()}};
    for (const std::string& track : trackBundles) {
        const std::optional<std::string> trackCrc = BundleListGenerator::BundleCrcText(track);
        const int64_t length = GetFileLength(track);
        // An empty track file fails here just as an unreadable one does.
        if (!trackCrc || length <= 0) {
            PrintfConsole("%s cannot be read\n", track.c_str());
            return false;
        }
        // The key is the file name without its folder, so two tracks of the same name in different
        // folders share one entry and the later one wins.
        list[GetLastPathNameComponent(track)] = {
            {"ver", 1}, {"crc", *trackCrc}, {"cache", false}, {"InitDownload", false}, {"length", length}};
    }
    // The list is written last, so a track that fails above leaves any earlier list unchanged.
    const std::string text = list.dump();
    const std::string listPath = AppendPathName(folder, "bundle_list.json");
    if (!WriteBytesToFile(text.data(), text.size(), listPath)) {
        PrintfConsole("%s cannot be written\n", listPath.c_str());
        return false;
    }
    return true;
}

} // namespace Orvex
