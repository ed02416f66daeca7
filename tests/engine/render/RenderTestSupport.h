#pragma once

#include "../support/EngineTestFixture.h"

namespace rendertest {

using namespace enginetest;

// The render tests' temp resources; frames are drawn one design unit per pixel.
class RenderTest : public TempResourceTest {};

}  // namespace rendertest
