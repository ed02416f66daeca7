/*
 * Sends one GET for the version file through the shared HttpMgr and turns the answer into m_Flags.
 * The caller fills in the address, the version and the preset flags, calls start and then polls
 * complete, which parses the body once the request has ended. m_Flags is written only where an
 * entry's name equals m_CurrentVersion exactly, so the preset survives each other outcome.
 */
#include "startup/QORVersionManager.h"

#include "framework/net/HttpMgr.h"

#include "engine/base/Log.h"

#include <rapidjson/document.h>

#include <string>

namespace {
constexpr const char* kRequestTag = "version";
}  // namespace

QORVersionManager* QORVersionManager::getInstance() {
    if (!instance) {
        instance = eng::createWith<QORVersionManager>(eng::noInit);
        if (instance) instance->retain();  // the class's own reference, dropped by destroyInstance
    }
    return instance;
}

void QORVersionManager::destroyInstance() {
    QORVersionManager* self = instance;
    if (!self) return;
    // Cleared before the release, so that a getInstance from here on builds a new object instead
    // of handing out the one going away.
    instance = nullptr;
    if (self->m_State == STATE_REQUESTING) ruk::net::HttpMgr::CancelResponse(kRequestTag);
    self->release();
}

bool QORVersionManager::start() {
    using ruk::net::HttpMgr;
    if (m_State == STATE_REQUESTING) return true;
    if (m_Url.empty()) return false;
    m_State = STATE_REQUESTING;
    HttpMgr::Init();
    HttpMgr::SetTimeoutForConnect(m_ConnectTimeout);
    HttpMgr::SetTimeoutForRead(m_ReadTimeout);
    std::string address = m_Url;
    // With version "1.2" the address ends in "?v=1.2"; without a version the plain address is
    // asked for.
    if (!m_CurrentVersion.empty()) address += "?v=" + m_CurrentVersion;
    HttpMgr::Request(HttpMgr::REQUEST_TYPE::GET, address, "", "", HttpMgr::RESPONSE_ACTION::KEEP_MEMORY,
                     kRequestTag);
    // Someone else's request holds the helper: its answer is not ours to read.
    if (HttpMgr::GetPendingTag() != kRequestTag) {
        eng::logWarning("version check skipped: the http manager is busy with \"%s\"",
                        HttpMgr::GetPendingTag().c_str());
        // start still returns true here: the next complete reports the end from its first case,
        // without reading a status that belongs to the other request, and the flags stay as
        // preset.
        m_State = STATE_FINISHED;
    }
    return true;
}

bool QORVersionManager::complete() {
    using ruk::net::HttpMgr;
    switch (m_State) {
        case STATE_FINISHED:
            return true;
        case STATE_REQUESTING:
            break;
        default:
            return false;
    }
    const HttpMgr::STATUS status = HttpMgr::GetStatus();
    if (status == HttpMgr::STATUS::RUNNING) return false;
    // Set before the parse, because parseJsonResponse does nothing in any other state. A status
    // other than IN_MEMORY also ends the check, with nothing parsed.
    m_State = STATE_FINISHED;
    if (status == HttpMgr::STATUS::IN_MEMORY) parseJsonResponse();
    return true;
}

void QORVersionManager::parseJsonResponse() {
    if (m_State != STATE_FINISHED) return;
    parseVersionFile(ruk::net::HttpMgr::GetResponse());
}

void QORVersionManager::parseVersionFile(const std::string& body) {
    // A body of exactly 65536 bytes is still parsed.
    if (body.size() > MAX_FILE_BYTES) {
        eng::logWarning("version file of %zu bytes is over %zu: ignored", body.size(), MAX_FILE_BYTES);
        return;
    }
    // Iterative: the nesting of a hostile file must not decide how deep the stack goes.
    rapidjson::Document document;
    document.Parse<rapidjson::kParseIterativeFlag>(body.c_str(), body.size());
    if (document.HasParseError()) {
        eng::logWarning("version file does not parse (offset %zu)", document.GetErrorOffset());
        return;
    }
    if (!document.IsArray()) {
        eng::logWarning("version file: the root is not an array");
        return;
    }
    for (const auto& element : document.GetArray()) {
        // One entry is one object, and just its first member counts: {"1.0": 3, "1.1": 5} yields
        // 1.0 with flags 3. Entries of another shape are skipped, not treated as an error.
        if (!element.IsObject() || element.MemberBegin() == element.MemberEnd()) continue;
        const auto& first = *element.MemberBegin();
        if (!first.value.IsInt()) continue;
        const std::string version(first.name.GetString(), first.name.GetStringLength());
        const int flags = first.value.GetInt();
        eng::logInfo("version is %s", version.c_str());
        eng::logInfo("flags   is %d", flags);
        if (version == m_CurrentVersion) {
            eng::logInfo("v(%s) == _currentVersion(%s)", version.c_str(), m_CurrentVersion.c_str());
            // The loop runs on after a match, so a later entry for the same version overrides this
            // one.
            m_Flags = flags;
        }
    }
}
