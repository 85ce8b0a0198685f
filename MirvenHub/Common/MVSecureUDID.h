// MirvenHub/Common/MVSecureUDID.h
#pragma once
#include <functional>
#include <string>

namespace Mirven {

// A random identifier per domain and key kept outside the game's own files: in 64 persistent named
// pasteboard slots shared with the publisher's other apps, each a keyed archive of a record whose
// domain entries are sealed with a key drawn from the domain and the key string, so only a caller
// that knows both reads its identifier back. The newest record by time stamp is carried forward.
class MVSecureUDID {
public:
    static constexpr int kSlotCount = 64;
    static constexpr const char* kPasteboardType = "public.secureudid";
    static constexpr const char* kDefaultIdentifier = "00000000-0000-0000-0000-000000000000";

    // The domain's identifier, made on first use; the default one when the user opted out, a slot
    // holds a newer schema, the stored identifier cannot be opened, or no domain or key is given.
    static std::string mvUDIDForDomain(const std::string& domain, const std::string& key);
    // The same on a background queue, completing there.
    static void mvRetrieveUDIDForDomain(const std::string& domain, const std::string& key,
                                        std::function<void(const std::string&)> completion);
    static bool mvIsOptedOut();

    // Slot i's pasteboard name: the slot prefix setting followed by i.
    static std::string slotName(int slot);
};

} // namespace Mirven
