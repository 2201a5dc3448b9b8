#pragma once
// Opening a web page in the desktop's browser. Only http:// and https:// addresses are opened (an
// address comes from settings, and a file:// or other scheme must not reach the desktop's
// launcher); a refused or empty one is logged. Headless runs and tests record instead of opening.
#include <string>
#include <string_view>
#include <vector>

namespace bx {

class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    // True when the address was handed to the browser (or recorded).
    bool Open(std::string_view url);

protected:
    virtual bool Launch(const std::string& url) = 0;
};

// Hands the address to SDL_OpenURL.
class BrowserUrlOpener : public UrlOpener {
protected:
    bool Launch(const std::string& url) override;
};

// Keeps what would have been opened.
class RecordingUrlOpener : public UrlOpener {
public:
    std::vector<std::string> opened;

protected:
    bool Launch(const std::string& url) override {
        opened.push_back(url);
        return true;
    }
};

// The opener the game uses: the browser in a window, a shared recorder when headless (no window
// open) unless one was set.
UrlOpener& Urls();
// Sets the opener (null: back to the default choice).
void SetUrlOpener(UrlOpener* opener);
// The shared recorder headless runs use.
RecordingUrlOpener& RecordedUrls();

// Whether an address is one Open accepts.
bool IsWebAddress(std::string_view url);

}  // namespace bx
