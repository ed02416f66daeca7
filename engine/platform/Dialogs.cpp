/*
 * Keeps message boxes in two lists: m_history records each dialog with its answer, while m_open
 * holds the callbacks of those still waiting. show() adds to both under one id and hands the
 * record to the presenter; answer() fills in the record, drops the open entry and runs the
 * callback.
 */
#include "engine/platform/Dialogs.h"

#include "engine/base/Log.h"

#include <algorithm>

namespace eng {

Dialogs& Dialogs::getInstance() {
    static Dialogs instance;
    return instance;
}

uint64_t Dialogs::show(DialogRequest request, Answer answer) {
    // Guarantees at least one button, so index 0 can always be answered.
    if (request.buttons.empty()) request.buttons.push_back("OK");
    uint64_t id = m_nextId++;
    m_history.push_back(DialogRecord{id, std::move(request), -1});
    m_open.push_back(Open{id, std::move(answer)});
    // The request was moved into the history, so its text is read from there.
    logInfo("dialog %llu: %s", static_cast<unsigned long long>(id), m_history.back().request.message.c_str());
    if (m_presenter) m_presenter->present(m_history.back());
    return id;
}

uint64_t Dialogs::messageBox(const std::string& message, const std::string& title) {
    return show(DialogRequest{title, message, {"OK"}}, nullptr);
}

void Dialogs::openURL(const std::string& url) {
    m_urls.push_back(url);
    if (m_urlOpener && m_urlOpener(url)) return;
    show(DialogRequest{"", url, {"OK"}}, nullptr);
}

bool Dialogs::answer(uint64_t id, int button) {
    auto open = std::find_if(m_open.begin(), m_open.end(), [id](const Open& o) { return o.id == id; });
    if (open == m_open.end()) return false;
    auto record =
        std::find_if(m_history.begin(), m_history.end(), [id](const DialogRecord& r) { return r.id == id; });
    // A bad index leaves the dialog open; with two buttons only 0 and 1 pass.
    if (record == m_history.end() || button < 0 ||
        button >= static_cast<int>(record->request.buttons.size())) {
        return false;
    }
    record->answer = button;
    // Moved out first, since erase destroys the entry that holds it.
    Answer callback = std::move(open->answer);
    m_open.erase(open);
    if (m_presenter) m_presenter->dismiss(id);
    // Last: the answer may open the next dialog.
    if (callback) callback(button);
    return true;
}

std::vector<DialogRecord> Dialogs::pending() const {
    std::vector<DialogRecord> out;
    for (const auto& open : m_open) {
        for (const auto& record : m_history) {
            if (record.id == open.id) out.push_back(record);
        }
    }
    return out;
}

void Dialogs::setPresenter(std::unique_ptr<DialogPresenter> presenter) {
    m_presenter = std::move(presenter);
}

void Dialogs::reset() {
    // m_nextId is kept, so ids from before the reset are not handed out again.
    m_open.clear();
    m_history.clear();
    m_urls.clear();
    m_urlOpener = nullptr;
}

}  // namespace eng
