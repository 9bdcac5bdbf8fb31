// Where the asset folder is, and reading its text files.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace eng {

// The assets/ folder: $PARTYGAME_ASSETS when set, else the source tree's folder.
std::string assetRoot();
// assetRoot() + "/" + relative.
std::string assetPath(std::string_view relative);
// Whole file as text; false when it cannot be read.
bool readTextFile(const std::string& path, std::string& out);
// Files in a folder with the extension (".txt"), sorted by name; empty when it is missing.
std::vector<std::string> listFiles(const std::string& folder, std::string_view extension);

}  // namespace eng
