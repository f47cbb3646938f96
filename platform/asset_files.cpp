// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/asset_files.h"

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string_view>
#include <sys/stat.h>

namespace plat {

namespace {

bool blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

bool ends_with(std::string_view s, std::string_view e) {
    return s.size() >= e.size() && s.substr(s.size() - e.size()) == e;
}

// The root element is closed at the end of the text: "</svg>" (blanks allowed before the
// ">"), followed by nothing but blanks and whole comments.
bool svg_complete(std::string_view s) {
    if (s.find("<svg") == std::string_view::npos) return false;
    for (;;) {
        while (!s.empty() && blank(s.back())) s.remove_suffix(1);
        if (!ends_with(s, "-->")) break;
        const std::size_t open = s.rfind("<!--");
        if (open == std::string_view::npos) return false;
        s = s.substr(0, open);
    }
    if (s.empty() || s.back() != '>') return false;
    s.remove_suffix(1);
    while (!s.empty() && blank(s.back())) s.remove_suffix(1);
    return ends_with(s, "</svg");
}

// A size the root element gives (width, height, or the viewBox's last two numbers) that is
// zero or less: such a picture rasterises to nothing. Sizes it leaves out are the loader's.
bool svg_without_size(std::string_view s) {
    const std::size_t open = s.find("<svg");
    if (open == std::string_view::npos) return false;
    const std::size_t close = s.find('>', open);
    const std::string tag(s.substr(open, close == std::string_view::npos ? std::string_view::npos : close - open));
    auto attribute = [&tag](const char* name, std::string& value) {
        const std::string key = std::string(name) + "=";
        for (std::size_t at = tag.find(key); at != std::string::npos; at = tag.find(key, at + 1)) {
            if (!blank(tag[at - 1])) continue;  // "stroke-width=" is not "width="
            const std::size_t q = at + key.size();
            if (q >= tag.size() || (tag[q] != '"' && tag[q] != '\'')) return false;
            const std::size_t end = tag.find(tag[q], q + 1);
            if (end == std::string::npos) return false;
            value = tag.substr(q + 1, end - q - 1);
            return true;
        }
        return false;
    };
    std::string v;
    for (const char* name : {"width", "height"})
        if (attribute(name, v) && !(std::strtod(v.c_str(), nullptr) > 0)) return true;
    if (attribute("viewBox", v)) {
        for (char& c : v) if (c == ',') c = ' ';
        std::istringstream in(v);
        double x = 0, y = 0, w = 0, h = 0;
        if (!(in >> x >> y >> w >> h) || !(w > 0) || !(h > 0)) return true;
    }
    return false;
}

}  // namespace

std::string asset_file_problem(const std::string& path) {
    struct stat st{};
    if (::stat(path.c_str(), &st) != 0) return errno == ENOENT ? "missing" : "unreadable";
    // A folder opens like a file and then reads as nothing, deep inside the image loader.
    if (!S_ISREG(st.st_mode)) return "not a regular file";
    std::ifstream in(path, std::ios::binary);
    if (!in) return "unreadable";
    if (st.st_size == 0) return "empty";
    if (!ends_with(path, ".svg")) return "";
    std::ostringstream ss;
    ss << in.rdbuf();
    if (!in && !in.eof()) return "unreadable";
    if (!svg_complete(ss.str())) return "incomplete SVG (cut short: no closing </svg>)";
    if (svg_without_size(ss.str())) return "SVG of no size (its width, height or viewBox is zero)";
    return "";
}

}  // namespace plat
