#pragma once

#include "script/GSTInterface.h"
#include "script/tag/TagAttributes.h"

namespace gs {

// Names the script format keeps for branching and variables; as steps they finish at once and
// do nothing, so a script using them still plays through.
class GSTReserved : public GSTInterface {
public:
    static constexpr attr::List<0> ATTRIBUTES{};

    bool execute(GSAnalyzer*, const tinyxml2::XMLElement*) override { return true; }
    bool isComplete() override { return true; }
};

class GSTIf : public GSTReserved {};
class GSTAsk : public GSTReserved {};
class GSTJump : public GSTReserved {};
class GSTWaitClick : public GSTReserved {};
class GSTVariable : public GSTReserved {};
class GSTAssignValue : public GSTReserved {};

}  // namespace gs
