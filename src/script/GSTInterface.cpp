/*
 * Turns element names into script steps, and converts colours and numbers given as text. One
 * constant table ties each name to its attribute schema and to a function that makes the step, so
 * getClass() and schemaOf() agree on which names are steps. The conversions keep no state.
 */
#include "script/GSTInterface.h"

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

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <type_traits>

namespace gs {

namespace {

template <typename Tag>
std::unique_ptr<GSTInterface> make() {
    return std::make_unique<Tag>();
}

struct Entry {
    TagSchema schema;
    std::unique_ptr<GSTInterface> (*make)();
};

// The tag type needs a constexpr ATTRIBUTES list and a default constructor. Deriving from
// GSTReserved sets the schema's third field.
template <typename Tag>
constexpr Entry entry(const char* name) {
    return {{name, Tag::ATTRIBUTES.all(), std::is_base_of_v<GSTReserved, Tag>}, make<Tag>};
}

// Tested in this order.
constexpr Entry kTags[] = {
    entry<GSTTalk>("Talk"),
    entry<GSTDefinePlist>("DefinePlist"),
    entry<GSTDefineShape>("DefineShape"),
    entry<GSTPlaceObject>("PlaceObject"),
    entry<GSTRemoveObject>("RemoveObject"),
    entry<GSTTransformObject>("TransformObject"),
    entry<GSTShowObject>("ShowObject"),
    entry<GSTHideObject>("HideObject"),
    entry<GSTDefineSound>("DefineSound"),
    entry<GSTPlaySound>("PlaySound"),
    entry<GSTStopSound>("StopSound"),
    entry<GSTShake>("Shake"),
    entry<GSTFlash>("Flash"),
    entry<GSTIf>("If"),
    entry<GSTAsk>("Ask"),
    entry<GSTJump>("Jump"),
    entry<GSTWait>("Wait"),
    entry<GSTWaitClick>("WaitClick"),
    entry<GSTVariable>("Variable"),
    entry<GSTAssignValue>("AssignValue"),
};

// The match is exact and case-sensitive. Entries live as long as the program, so a pointer to a
// schema stays valid.
const Entry* find(const char* name) {
    if (name == nullptr) return nullptr;
    for (const Entry& tag : kTags) {
        if (std::strcmp(tag.schema.element, name) == 0) return &tag;
    }
    return nullptr;
}

}  // namespace

std::unique_ptr<GSTInterface> GSTInterface::getClass(const char* name) {
    const Entry* tag = find(name);
    return tag != nullptr ? tag->make() : nullptr;
}

const TagSchema* GSTInterface::schemaOf(const char* name) {
    const Entry* tag = find(name);
    return tag != nullptr ? &tag->schema : nullptr;
}

eng::Color4B GSTInterface::intToColor4B(int value) {
    // Unsigned, so the shifts work on the plain bit pattern: -65536 is FFFF0000, which gives alpha
    // 255, red 255, green 0 and blue 0.
    const auto bits = static_cast<uint32_t>(value);
    return eng::Color4B(static_cast<uint8_t>(bits >> 16), static_cast<uint8_t>(bits >> 8),
                        static_cast<uint8_t>(bits), static_cast<uint8_t>(bits >> 24));
}

eng::Color3B GSTInterface::intToColor3B(int value) {
    // The top byte, alpha, is dropped.
    const auto bits = static_cast<uint32_t>(value);
    return eng::Color3B(static_cast<uint8_t>(bits >> 16), static_cast<uint8_t>(bits >> 8),
                        static_cast<uint8_t>(bits));
}

float GSTInterface::strToFloat(const char* text) {
    return ruk::sys::readDecimal(text);
}

int GSTInterface::strToInt(const char* text) {
    if (text == nullptr) return 0;
    // strtol does not clear errno on success, so an old ERANGE would spoil the test below.
    errno = 0;
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    // Text after the digits is ignored: "12px" gives 12, "px" gives 0. 2147483648 also gives 0,
    // through the INT_MAX test where long has 64 bits and through ERANGE where it has 32.
    if (end == text || errno == ERANGE || value < INT_MIN || value > INT_MAX) return 0;
    return static_cast<int>(value);
}

}  // namespace gs
