// Where the asset folder is, and reading its text files.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/math.h"

namespace eng {

// ---- files ----
// The assets/ folder: $PARTYGAME_ASSETS when set, else the source tree's folder.
std::string assetRoot();
// assetRoot() + "/" + relative.
std::string assetPath(std::string_view relative);
// Whole file as text; false when it cannot be read.
bool readTextFile(const std::string& path, std::string& out);
// Files in a folder with the extension (".txt"), sorted by name; empty when it is missing.
std::vector<std::string> listFiles(const std::string& folder, std::string_view extension);

// ---- recipe lines: `name kind key=value ...`, '#' starts a comment ----
struct RecipeLine {
  std::string name, kind;
  std::vector<std::pair<std::string, std::string>> params;
  int line = 0;
  const std::string* get(std::string_view key) const;
  // The parameter as a number or a "#rrggbb[aa]" colour; def when missing or unreadable.
  float number(std::string_view key, float def) const;
  Color color(std::string_view key, Color def) const;
};
// Lines without a name and a kind, or with a parameter lacking '=', are logged with the
// file name and line number and skipped.
std::vector<RecipeLine> parseRecipeLines(std::string_view text, std::string_view fileName);
// "#rrggbb" or "#rrggbbaa".
std::optional<Color> parseHexColor(std::string_view text);
std::optional<float> parseFloat(std::string_view text);

}  // namespace eng
