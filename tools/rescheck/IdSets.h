#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace rescheck {

// The ids that families are expanded over. Named sets come from the master data when it
// has been built, otherwise from the ids the game is designed for; a set can also be
// written inline as a range "1-3" or a list "a,b,c".
class IdSets {
public:
    // Looks 1-3, old men 1-13, zombies 1-36, traps 1-19; no episodes (they exist only in
    // the master data).
    [[nodiscard]] static IdSets defaults();
    // The named sets read from a built master database; nothing when it cannot be opened or
    // lacks a table (`error` says why).
    [[nodiscard]] static std::optional<IdSets> fromDatabase(const std::string& path, std::string& error);

    // Values of a named set, a range or a list; nothing for an unknown name or a bad range.
    [[nodiscard]] std::optional<std::vector<std::string>> values(const std::string& ids) const;
    [[nodiscard]] const std::string& source() const { return m_source; }

private:
    std::map<std::string, std::vector<std::string>> m_sets;
    std::string m_source;
};

}  // namespace rescheck
