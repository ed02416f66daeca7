#pragma once

#include "RunReport.h"
#include "app/svd/SvdTypes.h"

#include <string>

namespace host {

// The save record as JSON, with the record's own field names and nesting ("girl.level",
// "oldboys.3.status", "traps.0.stock" for trap 1), and the same names for changing it.

// One JSON object of every named field.
void writeSaveRecord(JsonWriter& json, const app::svd::SvdData& data);
// The same object, indented, for people to read.
[[nodiscard]] std::string saveRecordToPrettyJson(const app::svd::SvdData& data);

// Applies "NAME=VALUE[,NAME=VALUE…]" to `data`: dotted paths as written above, or the short
// names look, level, exp, nextExp, clearCount (the heroine's) and points (the purse's stock).
// All or nothing: on any unknown name, malformed or out-of-range value, or header field,
// `data` is left as it was and the answer says what was refused. Empty when applied.
[[nodiscard]] std::string applySaveAssignments(const std::string& assignments, app::svd::SvdData& data);

}  // namespace host
