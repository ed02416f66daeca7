#pragma once

#include <string>
#include <typeinfo>

namespace host {

// A class's name without its namespaces, as reports show it:
// "mirel::scene::title::TitleScene" → "TitleScene".
[[nodiscard]] std::string shortClassName(const std::type_info& type);

}  // namespace host
