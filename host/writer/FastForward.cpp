#include "writer/FastForward.h"

#include <tinyxml2.h>

#include <cstring>
#include <vector>

namespace host::writer {

namespace {

// Steps that only pass time or show something for a moment: the stage is the same without them.
bool passesTime(const tinyxml2::XMLElement& step) {
    static const char* const kMomentary[] = {"Talk", "Wait", "WaitClick", "Flash", "Shake"};
    for (const char* name : kMomentary) {
        if (std::strcmp(step.Name(), name) == 0) return true;
    }
    // A sound effect is over long before the line a writer starts at; the music goes on.
    const char* type = step.Attribute("soundType");
    return std::strcmp(step.Name(), "PlaySound") == 0 && (type == nullptr || std::strcmp(type, "bgm") != 0);
}

}  // namespace

bool fastForward(tinyxml2::XMLDocument& document, int line) {
    tinyxml2::XMLElement* root = document.RootElement();
    if (root == nullptr) return false;
    std::vector<tinyxml2::XMLElement*> dropped;
    bool reached = false;
    for (tinyxml2::XMLElement* step = root->FirstChildElement(); step; step = step->NextSiblingElement()) {
        if (step->GetLineNum() >= line) {
            reached = true;
            break;
        }
        if (passesTime(*step)) {
            dropped.push_back(step);
        } else if (std::strcmp(step->Name(), "TransformObject") == 0) {
            // Lands on its end state in the next frame, and nothing waits for it.
            step->SetAttribute("duration", "0");
            step->DeleteAttribute("isWait");
        }
    }
    if (!reached) return false;
    for (tinyxml2::XMLElement* step : dropped) root->DeleteChild(step);
    return true;
}

}  // namespace host::writer
