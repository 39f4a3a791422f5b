// Inside the web host: writing the JSON that describes menus and boxes to the page.
#pragma once

#include <string>
#include <string_view>

namespace platform::web {

// text (UTF-8) as a JSON string, quotes included.
std::string jsonString(std::string_view text);

}  // namespace platform::web
