#pragma once

#include "engine/base/Ref.h"

#include <cstdint>
#include <string>

namespace eng {
struct HttpResponse;
}

namespace ruk::net {

// One HTTP request at a time over the engine's client. The caller polls GetStatus once per
// frame; the completion arrives on the main thread and either keeps the body in memory or
// writes it to a file under the writable directory.
class HttpMgr : public eng::Ref {
public:
    enum class REQUEST_TYPE : int32_t { GET = 0, POST = 1 };
    enum class RESPONSE_ACTION : int32_t { WRITE_FILE = 0, KEEP_MEMORY = 1 };
    enum class STATUS : int32_t {
        RUNNING = 0,       // request under way
        FILE_WRITTEN = 1,  // response written to its file
        FILE_FAILED = 2,   // writing the file failed
        IN_MEMORY = 3,     // response kept in memory
        FAILED = 4,        // the request failed, or none was made yet
    };

    static bool Init();
    // Abandons a request under way; its late completion is dropped.
    static void Terminate();
    [[nodiscard]] static HttpMgr* GetInstance() { return m_Instance; }

    static void SetTimeoutForConnect(int32_t seconds);
    static void SetTimeoutForRead(int32_t seconds);
    [[nodiscard]] static int32_t GetTimeoutForConnect();
    [[nodiscard]] static int32_t GetTimeoutForRead();

    // Ignored while a request is pending or without a tag. filePath is relative to the
    // writable directory and only used with WRITE_FILE.
    static void Request(REQUEST_TYPE type, const std::string& address, const std::string& body,
                        const std::string& filePath, RESPONSE_ACTION action, const std::string& tag);
    // Drops the pending request when its tag matches, so its response is ignored.
    static void CancelResponse(const std::string& tag);

    [[nodiscard]] static STATUS GetStatus();
    [[nodiscard]] static const std::string& GetResponse();
    // The server's HTTP status of the last completed request; 0 without an answer.
    [[nodiscard]] static long GetResponseCode();
    [[nodiscard]] static bool IsPending();
    [[nodiscard]] static const std::string& GetPendingTag();

private:
    friend class eng::Factory;
    HttpMgr();
    ~HttpMgr() override = default;

    void OnComplete(const eng::HttpResponse& response);

    static HttpMgr* m_Instance;

    std::string m_Url;
    REQUEST_TYPE m_Type = REQUEST_TYPE::GET;
    std::string m_FilePath;
    std::string m_Body;
    STATUS m_Status = STATUS::FAILED;
    RESPONSE_ACTION m_Action = RESPONSE_ACTION::KEEP_MEMORY;
    std::string m_Response;
    std::string m_Tag;
    int32_t m_ConnectTimeout;
    int32_t m_ReadTimeout;
    long m_ResponseCode = 0;
    uint64_t m_EngineId = 0;
};

}  // namespace ruk::net
