/*
 * Describes the save record as a table of dotted paths, each with a type, byte offset, range and
 * whether it may be set. Output walks the table in order and turns the flat paths into nested
 * JSON; assignments look a path up in the same table and write through its offset. The order of
 * the entries therefore shapes the JSON, and a type or offset that doesn't match the record would
 * corrupt both directions.
 */
#include "SaveRecordJson.h"

#include <rapidjson/prettywriter.h>

#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <limits>
#include <vector>

namespace host {

namespace {

using app::svd::SvdData;

// A double holds the 32-bit integer limits and the largest float exactly, so one pair of doubles
// can bound every type without rounding.
constexpr double kIntMax = std::numeric_limits<int32_t>::max();
constexpr double kIntMin = std::numeric_limits<int32_t>::min();
constexpr double kFloatMax = std::numeric_limits<float>::max();

// Decides how many bytes are copied at the offset, so it must match the member's real type.
enum class Type { I32, U32, U8, F32 };

// Both limits are inclusive and are checked only when a value is set, not when one is printed.
struct Field {
    std::string path;
    Type type;
    size_t offset;  // in the record
    double min;
    double max;
    bool settable;
};

// Fields that share a parent must be added next to each other: writeRecord closes a container as
// soon as a path leaves it and would open a second one with the same key later. Array elements
// must be added from 0 upwards, because their index isn't written.
class FieldTable {
public:
    FieldTable() {
        header();
        add("bgmOn", Type::U8, offsetof(SvdData, bgmOn), 0, 1);
        add("seOn", Type::U8, offsetof(SvdData, seOn), 0, 1);
        add("notifyOn", Type::U8, offsetof(SvdData, notifyOn), 0, 1);
        girl();
        for (int i = 0; i < app::svd::OLDBOY_SLOTS; ++i) oldboy(i);
        for (int i = 0; i < app::svd::OLDBOY_KINDS; ++i) {
            // Base of the array, plus i whole records, plus the member's place in a record; i = 2
            // gives "oldboyRecords.2.bitten", two records in.
            add("oldboyRecords." + std::to_string(i) + ".bitten", Type::I32,
                offsetof(SvdData, oldboyRecords) + i * sizeof(app::svd::OldboyRecord) +
                    offsetof(app::svd::OldboyRecord, bitten),
                0, kIntMax);
        }
        for (int i = 0; i < app::svd::ZOMBIE_KINDS; ++i) {
            // No member offset is added, so `picked` must stay the first member of ZombieRecord.
            add("zombieRecords." + std::to_string(i) + ".picked", Type::I32,
                offsetof(SvdData, zombieRecords) + i * sizeof(app::svd::ZombieRecord), 0, kIntMax);
        }
        add("oldboyKinds", Type::I32, offsetof(SvdData, oldboyKinds), 0, app::svd::OLDBOY_KINDS);
        add("zombieKinds", Type::I32, offsetof(SvdData, zombieKinds), 0, app::svd::ZOMBIE_KINDS);
        for (int i = 0; i < app::svd::TRAP_COUNT; ++i) {
            item("traps." + std::to_string(i), offsetof(SvdData, traps) + i * sizeof(app::svd::TrapRecord));
        }
        item("hoihoi", offsetof(SvdData, hoihoi));
        item("powder", offsetof(SvdData, powder));
        item("points", offsetof(SvdData, points));
        // The top is inclusive, so TRAP_COUNT itself is accepted, as it is for an old boy's
        // trapId; oldboyId and zombieId stop one below their counts.
        add("settingTrap", Type::I32, offsetof(SvdData, settingTrap), 0, app::svd::TRAP_COUNT);
        // Every commit stamps it: a value set here would not survive.
        time("lastCommit", offsetof(SvdData, lastCommit), false);
        // Days counted from 0, so 365 is reached only in a leap year.
        add("shareYday", Type::I32, offsetof(SvdData, shareYday), 0, 365);
        add("shareYear", Type::I32, offsetof(SvdData, shareYear), 0, kIntMax);
        add("shareHour", Type::I32, offsetof(SvdData, shareHour), 0, 23);
        add("bootCount", Type::I32, offsetof(SvdData, bootCount), 0, kIntMax);
        add("bootCountToday", Type::I32, offsetof(SvdData, bootCountToday), 0, kIntMax);
        add("bootYday", Type::I32, offsetof(SvdData, bootYday), 0, 365);
        add("bootYear", Type::I32, offsetof(SvdData, bootYear), 0, kIntMax);
        add("tutorial", Type::I32, offsetof(SvdData, tutorial), 0, kIntMax);
        add("reviewCount", Type::I32, offsetof(SvdData, reviewCount), 0, kIntMax);
        add("entryTimer", Type::F32, offsetof(SvdData, entryTimer), 0, kFloatMax);
    }

    [[nodiscard]] const std::vector<Field>& all() const { return m_fields; }

    // Takes a full path or a short name; "level" finds "girl.level". Returns null for an unknown
    // name. The pointer stays good because the table doesn't change after its constructor.
    [[nodiscard]] const Field* find(const std::string& name) const {
        static const std::pair<const char*, const char*> kShortNames[] = {
            {"look", "girl.look"},       {"level", "girl.level"},           {"exp", "girl.exp"},
            {"nextExp", "girl.nextExp"}, {"clearCount", "girl.clearCount"}, {"points", "points.stock"},
        };
        std::string path = name;
        // A bare "points" means the stock; the item's other values need their full path, such as
        // "points.used".
        for (const auto& [shortName, full] : kShortNames) {
            if (name == shortName) path = full;
        }
        for (const Field& f : m_fields) {
            if (f.path == path) return &f;
        }
        return nullptr;
    }

private:
    void add(std::string path, Type type, size_t offset, double min, double max, bool settable = true) {
        m_fields.push_back({std::move(path), type, offset, min, max, settable});
    }

    // The save code rewrites every header word, so none can be set.
    void header() {
        using H = ruk::svd::Svd::SVD_HEADER;
        const size_t h = offsetof(SvdData, header);
        // The 0 to 0 range of the header words is never consulted, since assign refuses an
        // unsettable field first.
        add("header.version", Type::U32, h + offsetof(H, version), 0, 0, false);
        add("header.size", Type::U32, h + offsetof(H, size), 0, 0, false);
        add("header.saveCount", Type::I32, h + offsetof(H, saveCount), 0, 0, false);
        add("header.playTime", Type::I32, h + offsetof(H, playTime), 0, 0, false);
        add("header.timeStamp", Type::I32, h + offsetof(H, timeStamp), 0, 0, false);
        add("header.sum", Type::U32, h + offsetof(H, sum), 0, 0, false);
        add("header.check2", Type::U32, h + offsetof(H, check2), 0, 0, false);
        add("header.check3", Type::U32, h + offsetof(H, check3), 0, 0, false);
        add("header.check4", Type::U32, h + offsetof(H, check4), 0, 0, false);
    }

    void girl() {
        const size_t g = offsetof(SvdData, girl);
        add("girl.look", Type::I32, g + offsetof(MirelState, look), 0, kIntMax);
        add("girl.level", Type::I32, g + offsetof(MirelState, level), 0, kIntMax);
        add("girl.exp", Type::I32, g + offsetof(MirelState, exp), 0, kIntMax);
        add("girl.nextExp", Type::I32, g + offsetof(MirelState, nextExp), 0, kIntMax);
        add("girl.clearCount", Type::I32, g + offsetof(MirelState, clearCount), 0, kIntMax);
        add("girl.x", Type::F32, g + offsetof(MirelState, x), -kFloatMax, kFloatMax);
        add("girl.y", Type::F32, g + offsetof(MirelState, y), -kFloatMax, kFloatMax);
    }

    void oldboy(int i) {
        const std::string p = "oldboys." + std::to_string(i) + ".";
        const size_t o = offsetof(SvdData, oldboys) + i * sizeof(ZOldboyState);
        // VANISH is the highest status accepted.
        add(p + "status", Type::I32, o + offsetof(ZOldboyState, status), 0,
            static_cast<double>(OldboyStatus::VANISH));
        add(p + "trapId", Type::I32, o + offsetof(ZOldboyState, trapId), 0, app::svd::TRAP_COUNT);
        add(p + "oldboyId", Type::I32, o + offsetof(ZOldboyState, oldboyId), 0, app::svd::OLDBOY_KINDS - 1);
        add(p + "zombieId", Type::I32, o + offsetof(ZOldboyState, zombieId), 0, app::svd::ZOMBIE_KINDS - 1);
        add(p + "duration", Type::I32, o + offsetof(ZOldboyState, duration), 0, kIntMax);
        time(p + "startTime", o + offsetof(ZOldboyState, startTime), true);
        time(p + "endTime", o + offsetof(ZOldboyState, endTime), true);
        add(p + "x", Type::F32, o + offsetof(ZOldboyState, x), -kFloatMax, kFloatMax);
        add(p + "y", Type::F32, o + offsetof(ZOldboyState, y), -kFloatMax, kFloatMax);
    }

    // Adds six fields for a record: four counts and the two halves of its end time. The offset is
    // that of the whole record.
    void item(const std::string& path, size_t offset) {
        using T = app::svd::TrapRecord;
        add(path + ".stock", Type::I32, offset + offsetof(T, stock), 0, kIntMax);
        add(path + ".bought", Type::I32, offset + offsetof(T, bought), 0, kIntMax);
        add(path + ".received", Type::I32, offset + offsetof(T, received), 0, kIntMax);
        add(path + ".used", Type::I32, offset + offsetof(T, used), 0, kIntMax);
        time(path + ".endTime", offset + offsetof(T, endTime), true);
    }

    void time(const std::string& path, size_t offset, bool settable) {
        add(path + ".sec", Type::I32, offset + offsetof(SvdTime, sec), 0, kIntMax, settable);
        // Microseconds within a second, so they stop at 999999.
        add(path + ".usec", Type::I32, offset + offsetof(SvdTime, usec), 0, 999999, settable);
    }

    std::vector<Field> m_fields;
};

const FieldTable& table() {
    // Built on first use and shared by every later call.
    static const FieldTable fields;
    return fields;
}

// Copies bytes instead of casting the pointer, which would break the aliasing rules. T must have
// the size of the member at the offset.
template <typename T>
T read(const SvdData& data, size_t offset) {
    T value;
    std::memcpy(&value, reinterpret_cast<const unsigned char*>(&data) + offset, sizeof value);
    return value;
}

template <typename T>
void write(SvdData& data, size_t offset, T value) {
    std::memcpy(reinterpret_cast<unsigned char*>(&data) + offset, &value, sizeof value);
}

// A template, so that the compact and the indenting writer share it.
template <typename Writer>
void writeValue(Writer& json, const Field& f, const SvdData& data) {
    switch (f.type) {
        case Type::I32:
            json.Int(read<int32_t>(data, f.offset));
            break;
        case Type::U32:
            json.Uint(read<uint32_t>(data, f.offset));
            break;
        case Type::U8:
            json.Uint(read<uint8_t>(data, f.offset));
            break;
        case Type::F32: {
            // The float's own shortest form: 0.1, not 0.10000000149011612.
            const float value = read<float>(data, f.offset);
            // JSON has no way to write infinity or NaN, so such a value becomes null and the
            // output stays parseable.
            if (!std::isfinite(value)) {
                json.Null();
                break;
            }
            char text[32];
            // The shortest form of a float fits well within 32 characters, so the error code isn't
            // looked at. The text goes out raw, as it already is a valid JSON number.
            const auto end = std::to_chars(text, text + sizeof text, value).ptr;
            json.RawValue(text, static_cast<size_t>(end - text), rapidjson::kNumberType);
            break;
        }
    }
}

// Digits only; an empty segment is not an index.
bool isIndex(const std::string& segment) {
    return !segment.empty() && segment.find_first_not_of("0123456789") == std::string::npos;
}

// "traps.0.endTime.sec" gives four segments; a path without a dot gives itself.
std::vector<std::string> segments(const std::string& path) {
    std::vector<std::string> out;
    size_t start = 0;
    for (size_t dot; (dot = path.find('.', start)) != std::string::npos; start = dot + 1)
        out.push_back(path.substr(start, dot - start));
    // The part after the last dot, which the loop leaves over.
    out.push_back(path.substr(start));
    return out;
}

// The table's flat paths become nested objects, and arrays where a segment is an index.
template <typename Writer>
void writeRecord(Writer& json, const SvdData& data) {
    std::vector<std::string> open;  // the containers open below the root
    auto key = [&json](const std::string& segment) {
        // Array elements have no key in JSON, so an index segment writes nothing.
        if (!isIndex(segment)) json.Key(segment.c_str(), static_cast<rapidjson::SizeType>(segment.size()));
    };
    std::vector<bool> isArray;  // of each open container
    // Pops only isArray; inside the loop over fields the caller pops `open` to keep the two in
    // step.
    auto closeLast = [&json, &isArray] {
        if (isArray.back()) {
            json.EndArray();
        } else {
            json.EndObject();
        }
        isArray.pop_back();
    };
    json.StartObject();
    for (const Field& f : table().all()) {
        const std::vector<std::string> parts = segments(f.path);
        // How many open containers the next field shares, leaving out its last segment, which
        // names the value. Going from "traps.0.endTime.usec" to "traps.1.stock" only "traps" is
        // shared: "endTime" and "0" are closed, then an object for "1" is opened.
        size_t common = 0;
        while (common < open.size() && common + 1 < parts.size() && open[common] == parts[common]) ++common;
        while (open.size() > common) {
            closeLast();
            open.pop_back();
        }
        for (size_t j = common; j + 1 < parts.size(); ++j) {
            key(parts[j]);
            // The next segment decides the kind: "traps" is followed by "0" and becomes an array,
            // while "0" is followed by "stock" and becomes an object.
            const bool array = isIndex(parts[j + 1]);
            if (array) {
                json.StartArray();
            } else {
                json.StartObject();
            }
            open.push_back(parts[j]);
            isArray.push_back(array);
        }
        key(parts.back());
        writeValue(json, f, data);
    }
    while (!isArray.empty()) closeLast();
    json.EndObject();
}

std::string rangeText(const Field& f) {
    if (f.type == Type::F32) return f.min < 0 ? "a finite number" : "a finite number >= 0";
    // Through int64_t, as to_string on a double would print "23.000000".
    return std::to_string(static_cast<int64_t>(f.min)) + " to " + std::to_string(static_cast<int64_t>(f.max));
}

// Stores the value in `data`; the reason when it is refused.
std::string assign(const Field& f, const std::string& text, SvdData& data) {
    if (!f.settable) return f.path + " is kept by the save code and cannot be set";
    const char* begin = text.data();
    const char* end = begin + text.size();
    if (f.type == Type::F32) {
        // Read as a double so that the range is checked before narrowing: 1e39 is a fine double
        // but above the largest float, and is refused instead of turning into infinity.
        double value = 0;
        auto [ptr, ec] = std::from_chars(begin, end, value);
        if (ec != std::errc() || ptr != end || !std::isfinite(value) || value < f.min || value > f.max)
            return f.path + "=" + text + ": the value must be " + rangeText(f);
        write(data, f.offset, static_cast<float>(value));
        return {};
    }
    // Wider than any field, so 3000000000 is read whole and then refused by the range. "1.5" stops
    // at the dot and fails the end test.
    int64_t value = 0;
    auto [ptr, ec] = std::from_chars(begin, end, value);
    if (ec != std::errc() || ptr != end || static_cast<double>(value) < f.min ||
        static_cast<double>(value) > f.max)
        return f.path + "=" + text + ": the value must be a whole number from " + rangeText(f);
    if (f.type == Type::U8) {
        write(data, f.offset, static_cast<uint8_t>(value));
    } else {
        // Only I32 fields get here, since every U32 field is a header word and was refused above.
        write(data, f.offset, static_cast<int32_t>(value));
    }
    return {};
}

}  // namespace

// Emits one JSON object into the caller's writer, so the record can stand as a value inside a
// larger document.
void writeSaveRecord(JsonWriter& json, const app::svd::SvdData& data) {
    writeRecord(json, data);
}

std::string saveRecordToPrettyJson(const app::svd::SvdData& data) {
    rapidjson::StringBuffer buffer;
    rapidjson::PrettyWriter<rapidjson::StringBuffer> json(buffer);
    json.SetIndent(' ', 2);
    writeRecord(json, data);
    return std::string(buffer.GetString(), buffer.GetSize()) + "\n";
}

// Works on a copy, so one bad item leaves `data` as it was, even when earlier items were good.
// Returns an empty string on success; when a field is named twice, the later value wins.
std::string applySaveAssignments(const std::string& assignments, app::svd::SvdData& data) {
    SvdData changed = data;
    size_t start = 0;
    // "<=" lets an empty last item be seen and refused. "level=5," has 8 characters: after the
    // comma start is 8, and the item is empty. For "level=5" start also becomes 8, past the size
    // of 7, and the loop ends. An empty text is refused too.
    while (start <= assignments.size()) {
        size_t comma = assignments.find(',', start);
        if (comma == std::string::npos) comma = assignments.size();
        const std::string item = assignments.substr(start, comma - start);
        const size_t equals = item.find('=');
        // The first '=' splits the item; a missing name or a missing value is refused.
        if (equals == std::string::npos || equals == 0 || equals + 1 == item.size())
            return "\"" + item + "\" is not NAME=VALUE";
        const std::string name = item.substr(0, equals);
        const Field* field = table().find(name);
        if (field == nullptr) return "unknown save field \"" + name + "\"";
        if (std::string refused = assign(*field, item.substr(equals + 1), changed); !refused.empty())
            return refused;
        start = comma + 1;
    }
    // Reached only when every item was accepted.
    data = changed;
    return {};
}

}  // namespace host
