#include "script/GSTInterface.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "framework/sys/Decimal.h"
#include "script/tag/GSTDefinePlist.h"
#include "script/tag/GSTDefineShape.h"
#include "script/tag/GSTDefineSound.h"
#include "script/tag/GSTFlash.h"
#include "script/tag/GSTHideObject.h"
#include "script/tag/GSTPlaceObject.h"
#include "script/tag/GSTPlaySound.h"
#include "script/tag/GSTRemoveObject.h"
#include "script/tag/GSTReserved.h"
#include "script/tag/GSTShake.h"
#include "script/tag/GSTShowObject.h"
#include "script/tag/GSTStopSound.h"
#include "script/tag/GSTTalk.h"
#include "script/tag/GSTTransformObject.h"
#include "script/tag/GSTWait.h"

namespace gs {

namespace {

template <typename Tag>
std::unique_ptr<GSTInterface> make() {
    return std::make_unique<Tag>();
}

struct Entry {
    const char* name;
    std::unique_ptr<GSTInterface> (*make)();
};

// Tested in this order.
constexpr Entry kTags[] = {
    {"Talk", make<GSTTalk>},
    {"DefinePlist", make<GSTDefinePlist>},
    {"DefineShape", make<GSTDefineShape>},
    {"PlaceObject", make<GSTPlaceObject>},
    {"RemoveObject", make<GSTRemoveObject>},
    {"TransformObject", make<GSTTransformObject>},
    {"ShowObject", make<GSTShowObject>},
    {"HideObject", make<GSTHideObject>},
    {"DefineSound", make<GSTDefineSound>},
    {"PlaySound", make<GSTPlaySound>},
    {"StopSound", make<GSTStopSound>},
    {"Shake", make<GSTShake>},
    {"Flash", make<GSTFlash>},
    {"If", make<GSTIf>},
    {"Ask", make<GSTAsk>},
    {"Jump", make<GSTJump>},
    {"Wait", make<GSTWait>},
    {"WaitClick", make<GSTWaitClick>},
    {"Variable", make<GSTVariable>},
    {"AssignValue", make<GSTAssignValue>},
};

}  // namespace

std::unique_ptr<GSTInterface> GSTInterface::getClass(const char* name) {
    if (name == nullptr) return nullptr;
    for (const Entry& entry : kTags) {
        if (std::strcmp(entry.name, name) == 0) return entry.make();
    }
    return nullptr;
}

eng::Color4B GSTInterface::intToColor4B(int value) {
    const auto bits = static_cast<uint32_t>(value);
    return eng::Color4B(static_cast<uint8_t>(bits >> 16), static_cast<uint8_t>(bits >> 8),
                        static_cast<uint8_t>(bits), static_cast<uint8_t>(bits >> 24));
}

eng::Color3B GSTInterface::intToColor3B(int value) {
    const auto bits = static_cast<uint32_t>(value);
    return eng::Color3B(static_cast<uint8_t>(bits >> 16), static_cast<uint8_t>(bits >> 8),
                        static_cast<uint8_t>(bits));
}

float GSTInterface::strToFloat(const char* text) {
    return ruk::sys::readDecimal(text);
}

int GSTInterface::strToInt(const char* text) {
    if (text == nullptr) return 0;
    errno = 0;
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    if (end == text || errno == ERANGE || value < INT_MIN || value > INT_MAX) return 0;
    return static_cast<int>(value);
}

}  // namespace gs
