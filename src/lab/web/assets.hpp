// The web app's own files (its page, script, style and icon), built into the program: the
// server reads nothing from the disk.
#pragma once

#include <string_view>
#include <vector>

namespace codebreaker::lab {

struct Asset {
  std::string_view path;  // "/app.js"
  std::string_view bytes;
};

const std::vector<Asset>& assets();

}  // namespace codebreaker::lab
