// Platform/WebView/WebPages.h
#pragma once
#include <optional>
#include <string>

namespace Orvex {

// A page of the desktop's web engine in a borderless window of its own; only the engine's module
// sees inside it.
struct WebPage;

// What a page tells the view it was made for; each call gets the view back.
struct WebPageEvents {
    void* view = nullptr;
    // The navigation gate, asked before every navigation of the page, its frames included.
    bool (*shouldStartLoad)(void* view, const std::string& url) = nullptr;
    void (*loadStarted)(void* view) = nullptr;
    void (*loadFinished)(void* view) = nullptr;
    // Told once the failed load has ended, so that the view's owner may load a page of its own.
    void (*loadFailed)(void* view, const std::string& description) = nullptr;
};

// The desktop's web engine, in a module of its own that is loaded on first use: a program that
// shows no page (every headless one) never loads the engine and the hundred libraries it brings,
// whose loading cost each such process a tenth of a second.
struct WebPages {
    // Starts the desktop's toolkit once; false when it cannot start on the display.
    bool (*startDesktop)();
    // The events outlive the page.
    WebPage* (*create)(const WebPageEvents* events);
    void (*destroy)(WebPage* page);
    // The page's window over the desktop window `parent` (its native id; 0 for the screen itself),
    // x and y from that window's top left corner, in pixels.
    void (*setFrame)(WebPage* page, unsigned long parent, int x, int y, int width, int height);
    void (*setHidden)(WebPage* page, bool hidden);
    void (*setOpacity)(WebPage* page, double alpha);
    void (*makeTransparentBackground)(WebPage* page);
    void (*loadUri)(WebPage* page, const char* uri);
    void (*loadHtml)(WebPage* page, const char* html);
    std::string (*getUri)(const WebPage* page);
    bool (*isLoading)(const WebPage* page);
    // Turns the desktop's events until the page has answered.
    std::optional<std::string> (*evaluateJavaScript)(WebPage* page, const char* script);
    void (*clearSharedCache)();
    // Turns the desktop's pending events without waiting.
    void (*pumpEvents)();
    // Empty when the path has no file URL.
    std::string (*fileUrl)(const char* path);

    // The module's table, loaded once; null, with the reason logged, when it cannot be loaded.
    static const WebPages* Load();
    // The table where a desktop display is named and the toolkit has started on it; null
    // otherwise, and headless the module is not loaded at all.
    static const WebPages* OnDesktop();
};

} // namespace Orvex

// The one symbol the module exports: its table.
extern "C" const Orvex::WebPages* OrvexWebPagesTable();
