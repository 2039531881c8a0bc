#pragma once
// Where each screen's template lies (gist type name -> resource path). The scene gists have none:
// they are placed in their scenes.
#include <map>
#include <string>

namespace game {

struct GistTemplateMap {
  static const std::map<std::string, std::string>& Map();
};

}  // namespace game
