#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace eng {

// A modal box over the game: a title, a message and one or more buttons.
struct DialogRequest {
    std::string title;
    std::string message;
    std::vector<std::string> buttons;
};

struct DialogRecord {
    uint64_t id = 0;
    DialogRequest request;
    int answer = -1;  // the button index, -1 while open
};

// Draws open dialogs and turns clicks into answers (the window's); without one, dialogs
// stay pending until the host answers them.
class DialogPresenter {
public:
    virtual ~DialogPresenter() = default;
    virtual void present(const DialogRecord& dialog) = 0;
    virtual void dismiss(uint64_t id) = 0;
};

// The engine's message boxes and "open a URL". Every dialog is recorded with its answer,
// so tests and the built-in player can see and answer them. Main thread only.
class Dialogs {
public:
    using Answer = std::function<void(int button)>;

    static Dialogs& getInstance();

    // The answer runs once, with the index of the button chosen.
    uint64_t show(DialogRequest request, Answer answer);
    // Message, title and a single OK button.
    uint64_t messageBox(const std::string& message, const std::string& title);
    // Asks to open a page in the browser: through the host's opener when it has one and it
    // takes the address, else shown as a box naming the address.
    void openURL(const std::string& url);
    // The host's browser: true when it took the address.
    using UrlOpener = std::function<bool(const std::string& url)>;
    void setUrlOpener(UrlOpener opener) { m_urlOpener = std::move(opener); }

    // False when the dialog is not open or the button does not exist.
    bool answer(uint64_t id, int button);
    [[nodiscard]] std::vector<DialogRecord> pending() const;
    [[nodiscard]] const std::vector<DialogRecord>& history() const { return m_history; }
    [[nodiscard]] const std::vector<std::string>& openedUrls() const { return m_urls; }

    void setPresenter(std::unique_ptr<DialogPresenter> presenter);
    // Drops open dialogs (their answers never run), the records and the URL opener; for tests.
    void reset();

private:
    Dialogs() = default;

    struct Open {
        uint64_t id;
        Answer answer;
    };

    std::unique_ptr<DialogPresenter> m_presenter;
    UrlOpener m_urlOpener;
    std::vector<Open> m_open;
    std::vector<DialogRecord> m_history;
    std::vector<std::string> m_urls;
    uint64_t m_nextId = 1;
};

}  // namespace eng
