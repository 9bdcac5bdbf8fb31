/*
 * Finds the asset folder, reads and lists files, and turns recipe text into RecipeLine records.
 * parseRecipeLines cuts the text into lines and words and copies the words into strings, so its
 * result outlives the text. Values stay text until RecipeLine::number or color hands them to
 * parseFloat or parseHexColor, which give nullopt when the string doesn't fit.
 */
#include "engine/media/assets.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/log.h"

namespace eng {

std::string assetRoot() {
  // An empty variable counts as unset and falls through to the built-in folder.
  if (const char* env = std::getenv("PARTYGAME_ASSETS"); env && *env) return env;
#ifdef PARTYGAME_ASSET_DIR
  return PARTYGAME_ASSET_DIR;
#else
  return "assets";
#endif
}

std::string assetPath(std::string_view relative) {
  std::string p = assetRoot();
  p += '/';
  p += relative;
  return p;
}

bool readTextFile(const std::string& path, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream ss;
  ss << in.rdbuf();
  out = ss.str();
  // An empty file still succeeds: copying nothing sets the fail bit on ss, not on in, and bad()
  // reports only read errors.
  return !in.bad();
}

std::vector<std::string> listFiles(const std::string& folder, std::string_view extension) {
  std::vector<std::string> out;
  // With an error_code, a missing folder ends the loop at once instead of throwing.
  std::error_code ec;
  for (auto it = std::filesystem::directory_iterator(folder, ec);
       !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
    if (!it->is_regular_file(ec)) continue;
    if (it->path().extension() == extension) out.push_back(it->path().string());
  }
  // Directory order is unspecified; sorting keeps the load order the same between runs.
  std::sort(out.begin(), out.end());
  return out;
}

}  // namespace eng

// ---- recipe lines ----
namespace eng {

const std::string* RecipeLine::get(std::string_view key) const {
  for (const auto& [k, v] : params)
    if (k == key) return &v;
  return nullptr;
}

float RecipeLine::number(std::string_view key, float def) const {
  const std::string* v = get(key);
  auto f = v ? parseFloat(*v) : std::nullopt;
  return f ? *f : def;
}
Color RecipeLine::color(std::string_view key, Color def) const {
  const std::string* v = get(key);
  auto c = v ? parseHexColor(*v) : std::nullopt;
  return c ? *c : def;
}

std::vector<RecipeLine> parseRecipeLines(std::string_view text, std::string_view fileName) {
  std::vector<RecipeLine> out;
  int lineNo = 0;
  size_t pos = 0;
  while (pos <= text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(pos, end - pos);
    pos = end + 1;
    ++lineNo;
    // A comment starts with '#' at the start of a line or after white space, so colours
    // written as #rrggbb survive.
    for (size_t h = line.find('#'); h != std::string_view::npos; h = line.find('#', h + 1))
      if (h == 0 || std::strchr(" \t", line[h - 1])) {
        // In "tint=#ff8800 # warm" the first '#' follows '=' and is kept; the second follows a
        // space and cuts the line there.
        line = line.substr(0, h);
        break;
      }
    std::vector<std::string_view> words;
    size_t i = 0;
    while (i < line.size()) {
      while (i < line.size() && std::strchr(" \t\r", line[i])) ++i;
      size_t start = i;
      while (i < line.size() && !std::strchr(" \t\r", line[i])) ++i;
      if (i > start) words.push_back(line.substr(start, i - start));
    }
    if (words.empty()) continue;
    auto bad = [&](std::string_view why) {
      Log::warning(std::string(fileName) + ":" + std::to_string(lineNo) + ": " + std::string(why) + ", line skipped");
    };
    if (words.size() < 2) {
      bad("expected a name and a kind");
      continue;
    }
    RecipeLine r{std::string(words[0]), std::string(words[1]), {}, lineNo};
    bool ok = true;
    // Stops at the first bad parameter, so a line is logged at most once. The split is at the
    // first '=': a=b=c gives key a and value b=c, and a= gives an empty value.
    for (size_t w = 2; w < words.size() && ok; ++w) {
      size_t eq = words[w].find('=');
      if (eq == std::string_view::npos || eq == 0) {
        bad("expected key=value, got '" + std::string(words[w]) + "'");
        ok = false;
      } else {
        r.params.emplace_back(std::string(words[w].substr(0, eq)), std::string(words[w].substr(eq + 1)));
      }
    }
    if (ok) out.push_back(std::move(r));
    if (end == text.size()) break;
  }
  return out;
}

std::optional<Color> parseHexColor(std::string_view t) {
  if (t.empty() || t[0] != '#' || (t.size() != 7 && t.size() != 9)) return std::nullopt;
  int v[4] = {0, 0, 0, 255};
  // Two digits per channel: 7 characters run i from 0 to 2 and leave alpha at 255, 9 characters
  // run it to 3. "#ff8000" gives 255, 128, 0, 255.
  for (size_t i = 0; i * 2 + 1 < t.size(); ++i) {
    auto r = std::from_chars(t.data() + 1 + i * 2, t.data() + 3 + i * 2, v[i], 16);
    if (r.ec != std::errc() || r.ptr != t.data() + 3 + i * 2) return std::nullopt;
  }
  return Color::FromBytes(v[0], v[1], v[2], v[3]);
}

std::optional<float> parseFloat(std::string_view t) {
  float v = 0;
  auto r = std::from_chars(t.data(), t.data() + t.size(), v);
  // The whole text must be used, so "1.5x" fails. from_chars also accepts "inf" and "nan", which
  // isfinite turns away.
  if (r.ec != std::errc() || r.ptr != t.data() + t.size() || !std::isfinite(v)) return std::nullopt;
  return v;
}

}  // namespace eng
