// The stored save record: both keys' bytes through the load with its fallback and repair,
// then what the game does with a loaded record on coming back from the background.
#include "FuzzSetup.h"
#include "app/svd/AppSvd.h"
#include "framework/sys/Time.h"

#include "engine/store/KeyValueStore.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::setUpOnce();
    const std::string& dir = fuzz::dataDir();
    ruk::sys::Time::Init();
    using app::svd::AppSvd;
    using ruk::svd::Svd;

    // Two bytes give the primary value's length; the rest is the secondary value.
    const size_t split = size < 2 ? 0 : std::min<size_t>(size - 2, data[0] | (data[1] << 8));
    const uint8_t* body = data + (size < 2 ? size : 2);
    const size_t bodySize = size < 2 ? 0 : size - 2;
    const std::vector<uint8_t> primary(body, body + split);
    const std::vector<uint8_t> secondary(body + split, body + bodySize);

    eng::KeyValueStore& kv = eng::KeyValueStore::getInstance();
    kv.setData(AppSvd::KEY, primary);
    kv.setData(AppSvd::KEY_W, secondary);

    const int check = Svd::CheckData(primary.data(), primary.size(), AppSvd::DATA_VERSION, AppSvd::DATA_SIZE);
    if (check != Svd::RESULT_VALID && check != Svd::RESULT_NO_DATA && check != Svd::RESULT_OTHER_VERSION &&
        (check < Svd::RESULT_BAD_SUM || check > Svd::RESULT_BAD_CHECK4)) {
        std::abort();
    }

    AppSvd svd;
    const int loaded = svd.Load();
    if (loaded != Svd::RESULT_NO_DATA && loaded != Svd::RESULT_LOADED && loaded != Svd::RESULT_DAMAGED &&
        loaded != Svd::RESULT_NOT_CONVERTED) {
        std::abort();
    }
    if (loaded == Svd::RESULT_LOADED) {
        svd.resume();
        (void)svd.getBootCountOfToday(nullptr, true);
        (void)svd.getBootCount(true);
        (void)svd.addPoints(1);
        svd.m_CommitEnabled = true;
        svd.Commit();
    }
    // Nothing of one input may reach the next.
    kv.close();
    std::filesystem::remove(dir + eng::KeyValueStore::FILE_NAME);
    ruk::sys::Time::Terminate();
    return 0;
}
