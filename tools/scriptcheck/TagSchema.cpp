/*
 * Holds the fixed table of script elements with the attributes each may carry, their kinds and
 * whether they are required. schemaFor() finds an element by name, and the script checker then
 * tests the entry's attributes in the order written here. That order affects the result: an
 * attribute that refers to a name is judged after the ones before it have added theirs.
 */
#include "tools/scriptcheck/TagSchema.h"

namespace scriptcheck {

namespace {

using K = Kind;

// Built on the first call and kept until the program ends, so pointers into it stay valid. Keep
// parentObjectName ahead of objectName in PlaceObject, or a new object would pass as its own
// parent. Where reserved is true the checker skips the attributes, so Label's labelName is not
// tested.
const std::vector<TagSchema>& schemas() {
    static const std::vector<TagSchema> table = {
        {"Talk", false, {{"type", K::INT, false}, {"owner", K::TEXT, false}, {"text", K::TEXT, false}}},
        {"DefinePlist", false, {{"plistName", K::PLIST, true}}},
        {"DefineShape",
         false,
         {{"shapeName", K::SHAPE_DEF, true},
          {"imageUrl", K::IMAGE, false},
          {"anchorX", K::FLOAT, false},
          {"anchorY", K::FLOAT, false}}},
        {"PlaceObject",
         false,
         {{"parentObjectName", K::OBJECT_REF, false},
          {"shapeName", K::SHAPE_REF, false},
          {"objectName", K::OBJECT_DEF, false},
          {"positionX", K::FLOAT, false},
          {"positionY", K::FLOAT, false},
          {"scaleX", K::FLOAT, false},
          {"scaleY", K::FLOAT, false},
          {"rotation", K::FLOAT, false},
          {"color", K::COLOR, false},
          {"priority", K::INT, false},
          {"isHide", K::BOOL, false}}},
        {"RemoveObject", false, {{"objectName", K::OBJECT_REF, true}}},
        {"TransformObject",
         false,
         {{"objectName", K::OBJECT_REF, true},
          {"duration", K::FLOAT, false},
          {"isRelative", K::BOOL, false},
          {"positionX", K::FLOAT, false},
          {"positionY", K::FLOAT, false},
          {"scaleX", K::FLOAT, false},
          {"scaleY", K::FLOAT, false},
          {"rotation", K::FLOAT, false},
          {"color", K::COLOR, false},
          {"tween", K::TWEEN, false},
          {"priority", K::INT, false},
          {"isWait", K::BOOL, false}}},
        {"ShowObject", false, {{"objectName", K::OBJECT_REF, true}}},
        {"HideObject", false, {{"objectName", K::OBJECT_REF, true}}},
        {"DefineSound",
         false,
         {{"soundType", K::TEXT, true}, {"soundId", K::SOUND_DEF, true}, {"soundUrl", K::SOUND_FILE, true}}},
        // "loop", "volume" and "pan" are accepted and change nothing.
        {"PlaySound",
         false,
         {{"soundType", K::TEXT, true},
          {"soundId", K::SOUND_REF, true},
          {"fade", K::FLOAT, false},
          {"loop", K::BOOL, false},
          {"volume", K::FLOAT, false},
          {"pan", K::FLOAT, false}}},
        {"StopSound", false, {{"soundType", K::TEXT, true}}},
        {"Shake",
         false,
         {{"targetName", K::OBJECT_REF, false},
          {"delay", K::FLOAT, false},
          {"duration", K::FLOAT, false},
          {"amplitudeX", K::FLOAT, false},
          {"amplitudeY", K::FLOAT, false},
          {"isWait", K::BOOL, false}}},
        {"Flash", false, {{"duration", K::FLOAT, false}, {"color", K::COLOR, false}}},
        {"Wait", false, {{"duration", K::FLOAT, false}}},
        {"Label", true, {{"labelName", K::TEXT, false}}},
        {"If", true, {}},
        {"Ask", true, {}},
        {"Jump", true, {}},
        {"WaitClick", true, {}},
        {"Variable", true, {}},
        {"AssignValue", true, {}},
    };
    return table;
}

}  // namespace

// Compares whole names with case: "Wait" is found, "wait" gives null. The first match wins, so a
// second entry of the same name would never be reached. The result points into the static table
// and must not be deleted.
const TagSchema* schemaFor(const std::string& element) {
    for (const TagSchema& schema : schemas()) {
        if (element == schema.element) return &schema;
    }
    return nullptr;
}

}  // namespace scriptcheck
