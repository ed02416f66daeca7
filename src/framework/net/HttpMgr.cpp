/*
 * Runs one HTTP request at a time and holds its outcome for callers that poll. Request fills the
 * manager's state and sends, then the callback leads to OnComplete, which puts the body in memory
 * or on disk and sets the status. A non-empty m_Tag is the sign that a request is pending: Request
 * sets it, while CancelResponse and OnComplete clear it. Init must come first; without an instance
 * the setters do nothing and the getters return fixed defaults.
 */
#include "framework/net/HttpMgr.h"

#include "framework/sys/IOMgr.h"

#include "engine/base/Log.h"
#include "engine/net/HttpClient.h"

namespace ruk::net {

namespace {

// Gives the getters that return a reference something lasting to refer to when there is no
// manager.
const std::string kEmpty;

}  // namespace

HttpMgr* HttpMgr::m_Instance = nullptr;

HttpMgr::HttpMgr() {
    // A default request supplies the engine's own timeouts, converted to whole seconds, until a
    // setter replaces them.
    const eng::HttpRequest defaults;
    m_ConnectTimeout = static_cast<int32_t>(defaults.connectTimeoutSeconds);
    m_ReadTimeout = static_cast<int32_t>(defaults.readTimeoutSeconds);
}

bool HttpMgr::Init() {
    if (m_Instance != nullptr) return false;
    m_Instance = eng::createWith<HttpMgr>(eng::noInit);
    if (m_Instance == nullptr) return false;
    m_Instance->retain();  // the service's own reference, dropped by Terminate
    return true;
}

void HttpMgr::Terminate() {
    HttpMgr* self = m_Instance;
    if (self == nullptr) return;
    // Cleared before the cancel and the release, so a callback arriving during either finds no
    // manager and does nothing.
    m_Instance = nullptr;
    if (!self->m_Tag.empty()) eng::HttpClient::getInstance().cancel(self->m_EngineId);
    self->release();
}

void HttpMgr::SetTimeoutForConnect(int32_t seconds) {
    if (m_Instance != nullptr) m_Instance->m_ConnectTimeout = seconds;
}

void HttpMgr::SetTimeoutForRead(int32_t seconds) {
    if (m_Instance != nullptr) m_Instance->m_ReadTimeout = seconds;
}

int32_t HttpMgr::GetTimeoutForConnect() {
    return m_Instance != nullptr ? m_Instance->m_ConnectTimeout : 0;
}
int32_t HttpMgr::GetTimeoutForRead() {
    return m_Instance != nullptr ? m_Instance->m_ReadTimeout : 0;
}

void HttpMgr::Request(REQUEST_TYPE type, const std::string& address, const std::string& body,
                      const std::string& filePath, RESPONSE_ACTION action, const std::string& tag) {
    HttpMgr* self = m_Instance;
    if (self == nullptr) {
        eng::logWarning("http request \"%s\" before the http manager started", tag.c_str());
        return;
    }
    // An empty tag is refused because it would read as no request pending, and the answer could
    // never be matched.
    if (!self->m_Tag.empty() || tag.empty()) return;

    self->m_Url = address;
    self->m_Type = type;

    eng::HttpRequest request;
    request.method =
        type == REQUEST_TYPE::POST ? eng::HttpRequest::Method::Post : eng::HttpRequest::Method::Get;
    request.url = address;
    request.tag = tag;
    request.connectTimeoutSeconds = self->m_ConnectTimeout;
    request.readTimeoutSeconds = self->m_ReadTimeout;
    if (type == REQUEST_TYPE::POST) request.body = body;
    // A cancelled request never calls back, so the answer belongs to the manager alive now.
    request.callback = [](const eng::HttpResponse& response) {
        if (m_Instance != nullptr) m_Instance->OnComplete(response);
    };

    self->m_Status = STATUS::RUNNING;
    self->m_FilePath = filePath;
    self->m_Body = body;
    self->m_Action = action;
    self->m_Tag = tag;
    // The previous answer goes now, so GetResponse is empty while this request runs.
    self->m_Response.clear();
    self->m_ResponseCode = 0;
    self->m_EngineId = eng::HttpClient::getInstance().send(std::move(request));
}

void HttpMgr::CancelResponse(const std::string& tag) {
    HttpMgr* self = m_Instance;
    if (self == nullptr || self->m_Tag.empty() || self->m_Tag != tag) return;
    self->m_Tag.clear();
    eng::HttpClient::getInstance().cancel(self->m_EngineId);
}

void HttpMgr::OnComplete(const eng::HttpResponse& response) {
    // Drops an answer whose request was given up or replaced by one with another tag.
    if (m_Tag.empty() || response.tag != m_Tag) return;
    m_Tag.clear();
    // Stored before the success test, so a failed request's code can still be read.
    m_ResponseCode = response.statusCode;
    // The engine's client has already logged why.
    if (!response.succeeded) {
        m_Status = STATUS::FAILED;
        return;
    }
    if (m_Action == RESPONSE_ACTION::KEEP_MEMORY) {
        m_Response.assign(response.body.begin(), response.body.end());
        m_Status = STATUS::IN_MEMORY;
        return;
    }
    m_Status = sys::IOMgr::write_doc(m_FilePath, response.body.data(), response.body.size())
                   ? STATUS::FILE_WRITTEN
                   : STATUS::FILE_FAILED;
}

HttpMgr::STATUS HttpMgr::GetStatus() {
    return m_Instance != nullptr ? m_Instance->m_Status : STATUS::FAILED;
}
const std::string& HttpMgr::GetResponse() {
    return m_Instance != nullptr ? m_Instance->m_Response : kEmpty;
}
long HttpMgr::GetResponseCode() {
    return m_Instance != nullptr ? m_Instance->m_ResponseCode : 0;
}
bool HttpMgr::IsPending() {
    return m_Instance != nullptr && !m_Instance->m_Tag.empty();
}
const std::string& HttpMgr::GetPendingTag() {
    return m_Instance != nullptr ? m_Instance->m_Tag : kEmpty;
}

}  // namespace ruk::net
