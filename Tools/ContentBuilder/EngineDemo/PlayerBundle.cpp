/*
 * Lays out the application bundle on disk: the nested folders first, then an XML property list in
 * the bundle's root. The property list is built as a libplist tree, turned into text and written
 * in one go. The caller gets the path of the data folder to fill, or an empty string if a step
 * failed.
 */
#include "Tools/ContentBuilder/EngineDemo/PlayerBundle.h"

#include "Runtime/Core/Utilities/BundleIdentifier.h"
#include "Runtime/Core/Utilities/FileUtilities.h"
#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/Core/Utilities/PathNameUtility.h"

#include <plist/plist.h>

#include <cstdint>

namespace Orvex {
namespace {

// The bundle's information: its identifier and version.
// The social clients' application ids, public values the clients send with every call.
constexpr const char* kFacebookAppID = "100000000000001";
// Used twice below, as an entry of its own and unchanged as a URL scheme, so a new value reaches
// both.
constexpr const char* kWeChatAppKey = "wx10000000000001";
// The hub's referrer links come back under this scheme.
constexpr const char* kHubURLScheme = "mhpipkar";

// Setting an item in a dictionary or appending it to an array hands it over to that container. The
// schemes, the type and the types array thus all end up under the root, and one free of the root
// releases the whole tree.
bool WriteInfoPlist(const std::string& path) {
    plist_t info = plist_new_dict();
    plist_dict_set_item(info, "CFBundleIdentifier", plist_new_string(kBundleIdentifier));
    plist_dict_set_item(info, "CFBundleVersion", plist_new_string("1.0"));
    plist_dict_set_item(info, "UIStatusBarHidden", plist_new_bool(1));
    plist_dict_set_item(info, "FacebookAppID", plist_new_string(kFacebookAppID));
    plist_dict_set_item(info, "WECHAT_APP_KEY", plist_new_string(kWeChatAppKey));
    // Opened URLs reach the application only under these: Facebook's, WeChat's and the hub's.
    plist_t schemes = plist_new_array();
    // This scheme is the application id with "fb" in front, built from the constant so that the
    // two cannot drift apart.
    plist_array_append_item(schemes, plist_new_string((std::string("fb") + kFacebookAppID).c_str()));
    plist_array_append_item(schemes, plist_new_string(kWeChatAppKey));
    plist_array_append_item(schemes, plist_new_string(kHubURLScheme));
    plist_t type = plist_new_dict();
    plist_dict_set_item(type, "CFBundleURLName", plist_new_string(kBundleIdentifier));
    plist_dict_set_item(type, "CFBundleURLSchemes", schemes);
    plist_t types = plist_new_array();
    plist_array_append_item(types, type);
    plist_dict_set_item(info, "CFBundleURLTypes", types);
    // Stays null if the conversion yields no text, which the check before the write turns into a
    // failure.
    char* xml = nullptr;
    uint32_t length = 0;
    plist_to_xml(info, &xml, &length);
    // The text is a buffer of its own, so the tree can go before the file is written.
    plist_free(info);
    const bool written = xml != nullptr && WriteBytesToFile(xml, length, path);
    plist_to_xml_free(xml);
    return written;
}

} // namespace

std::string MakeBundle(const std::string& bundleFolder) {
    const std::string dataFolder = AppendPathName(bundleFolder, "Data");
    // Parents come before children, and the first failure skips the rest. The message names the
    // data folder whichever of the three failed.
    if (!CreateDirectoryIfMissing(bundleFolder) || !CreateDirectoryIfMissing(dataFolder) ||
        !CreateDirectoryIfMissing(AppendPathName(dataFolder, "Managed"))) {
        PrintfConsole("The data folder %s cannot be made\n", dataFolder.c_str());
        return std::string();
    }
    if (!WriteInfoPlist(AppendPathName(bundleFolder, "Info.plist"))) {
        PrintfConsole("The bundle's Info.plist cannot be written\n");
        return std::string();
    }
    return dataFolder;
}

} // namespace Orvex
