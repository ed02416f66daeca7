#pragma once

#include <cstdint>

namespace mirel::scene::home {

// The home sub-scenes; each tag is also the sub-scene node's tag.
enum class SceneTag : int32_t {
    Street = 0x31000000,
    Item = 0x33000000,
    ItemForTrap = 0x33800000,
    BookOldboy = 0x34000000,
    BookZombie = 0x35000000,
    BookGirl = 0x36000000,
    Story = 0x37000000,
    Share = 0x38000000,
    Menu = 0x39000000,
    Config = 0x3a000000,
    Help = 0x3c000000,
    Policy = 0x3d000000,
    Commercial = 0x3e000000,
    TutorStreet = 0x40000000,
    TutorItem = 0x41000000,
    Ending = 0x48000000,
};

}  // namespace mirel::scene::home
