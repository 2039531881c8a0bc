/*
 * Converts colours between JSON and Color, writing an array of four channels and reading text,
 * arrays or objects. Any other shape throws std::invalid_argument, and so does a channel that is
 * not a number.
 */
#include "engine/meta/ColorMeta.h"

#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

namespace engine {
namespace {

float Channel(const meta::Json& v) {
  if (!v.is_number()) throw std::invalid_argument("a colour channel must be a number");
  return v.get<float>();
}

}  // namespace

void MetaToJson(meta::Json& out, const Color& value) {
  out = meta::Json::array({value.r, value.g, value.b, value.a});
}

void MetaFromJson(const meta::Json& in, Color& value) {
  if (in.is_string()) {
    if (!Color::ParseHex(in.get<std::string>(), value))
      throw std::invalid_argument("\"" + in.get<std::string>() +
                                  "\" is not a colour (\"#rrggbb\" or \"#rrggbbaa\")");
    return;
  }
  if (in.is_array() && (in.size() == 3 || in.size() == 4)) {
    // Three elements mean an opaque colour, with alpha 1.
    value = Color{Channel(in[0]), Channel(in[1]), Channel(in[2]), in.size() == 4 ? Channel(in[3]) : 1.0f};
    return;
  }
  if (in.is_object()) {
    // Work on a copy of the current value: channels the object leaves out keep what they had, and
    // a bad key or channel throws before `value` is changed.
    Color c = value;
    for (auto it = in.begin(); it != in.end(); ++it) {
      const std::string& k = it.key();
      if (k == "r")
        c.r = Channel(*it);
      else if (k == "g")
        c.g = Channel(*it);
      else if (k == "b")
        c.b = Channel(*it);
      else if (k == "a")
        c.a = Channel(*it);
      else
        throw std::invalid_argument("a colour has no channel \"" + k + "\"");
    }
    value = c;
    return;
  }
  throw std::invalid_argument(std::string("expected a colour (\"#rrggbb\" or [r, g, b(, a)]), found ") +
                              in.type_name());
}

}  // namespace engine
