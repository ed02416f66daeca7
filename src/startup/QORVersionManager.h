#pragma once

#include "engine/base/Ref.h"

#include <cstddef>
#include <cstdint>
#include <string>

// Fetches the version file once per launch and picks the flags word of this
// application's version out of it. The caller presets m_Flags; a failed request, a
// file that does not parse or one without a matching entry leaves that value.
class QORVersionManager : public eng::Ref {
public:
    enum STATE : int32_t {
        STATE_IDLE = 0,
        STATE_REQUESTING = 1,
        STATE_FINISHED = 2,
    };

    static QORVersionManager* getInstance();
    // Releases the singleton; a request still under way is dropped.
    static void destroyInstance();

    // True at once while a request is under way; false without an address.
    bool start();
    // Polled once per frame; true once the answer (or the failure) is in.
    bool complete();
    // Only once finished: takes the flags of the last entry naming m_CurrentVersion.
    void parseJsonResponse();
    // The same for a body at hand. One over MAX_FILE_BYTES counts as a failed request.
    void parseVersionFile(const std::string& body);

    // The real file is a few hundred bytes; a larger one is a broken server, and
    // reading it entry by entry would stall the start-up.
    static constexpr size_t MAX_FILE_BYTES = 64 * 1024;

    int32_t m_State = STATE_IDLE;
    std::string m_Url;
    std::string m_CurrentVersion;
    int32_t m_Flags = 0;
    int32_t m_ConnectTimeout = 30;
    int32_t m_ReadTimeout = 60;

private:
    friend class eng::Factory;
    QORVersionManager() = default;
    ~QORVersionManager() override = default;

    static inline QORVersionManager* instance = nullptr;
};
