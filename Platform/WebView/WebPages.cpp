#include "Platform/WebView/WebPages.h"

#include "Runtime/Core/Utilities/Log.h"

#include <dlfcn.h>

#include <cstdlib>

namespace Orvex {

const WebPages* WebPages::Load() {
    static const WebPages* const pages = []() -> const WebPages* {
        // Local: the engine's symbols stay out of the lookups of every library loaded after it.
        void* module = dlopen(ORVEX_WEB_PAGES_MODULE, RTLD_NOW | RTLD_LOCAL);
        if (module == nullptr) {
            ReportErrorFormat(0, "Web view: the web engine's module could not be loaded: %s", dlerror());
            return nullptr;
        }
        auto* table = reinterpret_cast<const WebPages* (*)()>(dlsym(module, "OrvexWebPagesTable"));
        if (table == nullptr) {
            ReportError(0, "Web view: the web engine's module has no table");
            return nullptr;
        }
        return table();
    }();
    return pages;
}

// Headless (no display named) there is no desktop, whether or not one was started before.
const WebPages* WebPages::OnDesktop() {
    if (std::getenv("DISPLAY") == nullptr)
        return nullptr;
    const WebPages* pages = Load();
    static const bool started = pages != nullptr && pages->startDesktop();
    return started ? pages : nullptr;
}

} // namespace Orvex
