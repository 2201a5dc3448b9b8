/*
 * Filters page addresses and passes the accepted ones to a replaceable launcher. Open makes its
 * checks before the virtual Launch, so the browser and the recorder are held to the same rule, and
 * Urls chooses between them anew on each call.
 */
#include "platform/remote/UrlOpener.h"

#include <SDL.h>

#include <cctype>

#include "platform/app/Application.h"
#include "platform/log/Log.h"

namespace bx {
namespace {

auto& netLog = log::Get("net");
UrlOpener* current = nullptr;

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() <= prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    return true;
}

}  // namespace

bool IsWebAddress(std::string_view url) {
    if (!StartsWithNoCase(url, "http://") && !StartsWithNoCase(url, "https://")) return false;
    // The unsigned cast lets bytes from 0x80 up pass; as negative chars they would count as
    // controls.
    for (char c : url)
        if (static_cast<unsigned char>(c) <= ' ' || c == 0x7f) return false;  // no spaces or controls
    return true;
}

bool UrlOpener::Open(std::string_view url) {
    if (url.empty()) {
        netLog.error("open page: no address is set");
        return false;
    }
    if (!IsWebAddress(url)) {
        netLog.error("open page: \"{}\" is not an http(s) address; not opened", url);
        return false;
    }
    netLog.info("open page: {}", url);
    return Launch(std::string(url));
}

bool BrowserUrlOpener::Launch(const std::string& url) {
    if (SDL_OpenURL(url.c_str()) != 0) {
        netLog.error("open page {}: {}", url, SDL_GetError());
        return false;
    }
    return true;
}

RecordingUrlOpener& RecordedUrls() {
    static RecordingUrlOpener recorder;
    return recorder;
}

UrlOpener& Urls() {
    if (current) return *current;
    static BrowserUrlOpener browser;
    // Without an Application the recorder is used as well.
    const Application* app = Application::Current();
    if (app && !app->headless()) return browser;
    return RecordedUrls();
}

// The opener is not owned: it must stay alive until another one or null is set.
void SetUrlOpener(UrlOpener* opener) {
    current = opener;
}

}  // namespace bx
