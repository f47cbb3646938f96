#include "platform/asset_files.h"

#include <cerrno>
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
    return "";
}

}  // namespace plat
