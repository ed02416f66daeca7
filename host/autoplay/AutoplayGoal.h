#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace host::autoplay {

// Where an autoplayed run ends: the end of the tutorial, the heroine reaching a level in the
// current round, or the N-th clear of the game.
struct Goal {
    enum class Kind { Tutorial, Level, Clear };
    Kind kind = Kind::Clear;
    int count = 1;  // the level, or the number of clears

    [[nodiscard]] std::string describe() const;
};

// "tutorial", "level=N" (N >= 1), "clear" or "clear=N" (N >= 1); none for anything else.
[[nodiscard]] std::optional<Goal> parseGoal(std::string_view text);

}  // namespace host::autoplay
