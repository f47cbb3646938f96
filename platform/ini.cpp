#include "platform/ini.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <ini.h>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace plat {

namespace {
int on_value(void* user, const char* section, const char* name, const char* value) {
    auto* m = static_cast<std::map<std::string, std::map<std::string, std::string>>*>(user);
    (*m)[section ? section : ""][name ? name : ""] = value ? value : "";
    return 1;  // keep going: a bad line must not hide the good ones after it
}
}  // namespace

ini_file ini_file::parse(const std::string& text) {
    ini_file f;
    // inih stops at a NUL byte; that is fine for garbage files.
    ini_parse_string(text.c_str(), on_value, &f.values_);
    return f;
}

ini_file ini_file::load(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return {};
    std::ostringstream ss;
    ss << in.rdbuf();
    return parse(ss.str());
}

bool ini_file::exists(const std::string& path) {
    struct stat st{};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::optional<double> ini_file::number(const std::string& section, const std::string& key) const {
    auto s = values_.find(section);
    if (s == values_.end()) return std::nullopt;
    auto k = s->second.find(key);
    if (k == s->second.end()) return std::nullopt;
    return parse_number(k->second);
}

std::optional<double> parse_number(const std::string& text) {
    std::size_t b = 0, e = text.size();
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (b < e && blank(text[b])) ++b;
    while (e > b && blank(text[e - 1])) --e;
    if (e - b >= 2 && ((text[b] == '"' && text[e - 1] == '"') || (text[b] == '\'' && text[e - 1] == '\''))) {
        ++b;
        --e;
        while (b < e && blank(text[b])) ++b;
        while (e > b && blank(text[e - 1])) --e;
    }
    if (b >= e) return std::nullopt;
    std::string s = text.substr(b, e - b);
    if (s.find('\0') != std::string::npos) return std::nullopt;
    char* end = nullptr;
    double v = std::strtod(s.c_str(), &end);
    if (end == s.c_str() || *end != '\0') return std::nullopt;
    return v;  // out-of-range values come back as +-inf or 0, which are numbers
}

std::string format_number(double v) {
    if (std::isnan(v)) return "nan";
    if (std::isinf(v)) return v > 0 ? "inf" : "-inf";
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

bool write_ini_atomic(const std::string& path, const std::string& section,
                      const std::vector<std::pair<std::string, double>>& keys) {
    std::string text = "[" + section + "]\n";
    for (auto& [k, v] : keys) text += k + "=" + format_number(v) + "\n";

    std::string tmp = path + ".tmp";
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    const char* p = text.data();
    std::size_t left = text.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n <= 0) { ::close(fd); ::unlink(tmp.c_str()); return false; }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    if (::fsync(fd) != 0 || ::close(fd) != 0) { ::unlink(tmp.c_str()); return false; }
    if (::rename(tmp.c_str(), path.c_str()) != 0) { ::unlink(tmp.c_str()); return false; }
    return true;
}

}  // namespace plat
