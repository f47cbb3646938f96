// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ini.h"

#include <cerrno>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

namespace plat {

namespace {

bool space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

std::string_view trim(std::string_view s) {
    while (!s.empty() && space(s.front())) s.remove_prefix(1);
    while (!s.empty() && space(s.back())) s.remove_suffix(1);
    return s;
}

// Where one of `stops` stands, or a ";" after a blank (a comment at the end of a line).
std::size_t stop_or_comment(std::string_view s, std::string_view stops) {
    bool after_blank = false;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (stops.find(s[i]) != std::string_view::npos) return i;
        if (after_blank && s[i] == ';') return i;
        after_blank = space(s[i]);
    }
    return s.size();
}

}  // namespace

// The rules of the common INI dialect (the one inih reads), but a line is a line whatever its
// length: a hand-edited file with a long comment or value must not grow keys out of its tail.
// Lines end at "\n"; a byte 0 ends the text; blanks around lines, names and values do not count;
// ";" or "#" starts a comment line, " ;" a comment after a value; "[name]" opens a section;
// "name=value" or "name:value" sets a key; an indented line after a key continues it (the
// whole line then replaces the key's value, as the last value of a key always does).
ini_file ini_file::parse(const std::string& text) {
    ini_file f;
    std::string_view all(text.c_str());  // up to a byte 0: garbage after it is ignored
    std::string section, last_name;
    bool first = true;
    while (!all.empty()) {
        const std::size_t nl = all.find('\n');
        std::string_view line = all.substr(0, nl);
        all = nl == std::string_view::npos ? std::string_view{} : all.substr(nl + 1);
        std::size_t skipped = 0;
        if (first && line.size() >= 3 && line.substr(0, 3) == "\xEF\xBB\xBF") {
            line.remove_prefix(3);  // a byte-order mark some editors write
            skipped = 3;
        }
        first = false;
        std::string_view t = line;
        while (!t.empty() && space(t.back())) t.remove_suffix(1);
        while (!t.empty() && space(t.front())) { t.remove_prefix(1); ++skipped; }
        if (t.empty() || t.front() == ';' || t.front() == '#') continue;
        if (!last_name.empty() && skipped > 0) {
            f.values_[section][last_name] = std::string(t);  // comments and all, as inih does
            continue;
        }
        if (t.front() == '[') {
            std::string_view rest = t.substr(1);
            std::size_t end = stop_or_comment(rest, "]");
            if (end < rest.size() && rest[end] == ']') {
                section = std::string(rest.substr(0, end));
                last_name.clear();
            }
            continue;
        }
        std::size_t eq = stop_or_comment(t, "=:");
        if (eq == t.size() || (t[eq] != '=' && t[eq] != ':')) {  // no value: not a key
            std::string_view name = trim(t.substr(0, eq));
            if (!name.empty()) f.bare_[section].emplace_back(name);
            continue;
        }
        std::string name(trim(t.substr(0, eq)));
        std::string_view v = t.substr(eq + 1);
        v = trim(v.substr(0, stop_or_comment(v, {})));
        f.values_[section][name] = std::string(v);
        last_name = name;
    }
    return f;
}

ini_file ini_file::load(const std::string& path) { return read_ini(path).file; }

file_calls system_file_calls() {
    return {
        [](const char* path, int flags, mode_t mode) { return ::open(path, flags, mode); },
        [](int fd, void* buf, std::size_t n) { return ::read(fd, buf, n); },
        [](int fd, const void* buf, std::size_t n) { return ::write(fd, buf, n); },
        [](int fd) { return ::fsync(fd); },
        [](int fd) { return ::close(fd); },
        [](const char* from, const char* to) { return ::rename(from, to); },
        [](const char* path) { return ::unlink(path); },
        [](int fd, struct stat* st) { return ::fstat(fd, st); },
    };
}

file_calls& ini_file_calls() {
    static file_calls calls = system_file_calls();
    return calls;
}

namespace {
// An interrupted call is tried again, a bounded number of times: a call that only ever comes
// back interrupted is a failure like any other.
constexpr int eintr_tries = 100;
std::string error_text(int e) { return std::strerror(e); }
}  // namespace

ini_read read_ini(const std::string& path, std::size_t limit) {
    file_calls& c = ini_file_calls();
    ini_read r;
    auto unusable = [&](std::string why) {
        r.found = ini_read::unusable;
        r.why = std::move(why);
        return r;
    };
    int fd = -1;
    for (int i = 0; i < eintr_tries && fd < 0; ++i) {
        // Without waiting: a pipe in the file's place opens at once, and is then refused.
        fd = c.open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY, 0);
        if (fd < 0 && errno != EINTR) break;
    }
    if (fd < 0) {
        if (errno == ENOENT) return r;  // missing: nothing there, or a link to nothing
        return unusable(error_text(errno));
    }
    std::string text;
    std::string why;
    struct stat st{};
    if (c.fstat(fd, &st) != 0) why = error_text(errno);
    else if (!S_ISREG(st.st_mode)) why = S_ISDIR(st.st_mode) ? "a folder, not a file" : "not a plain file";
    else if (static_cast<std::uintmax_t>(st.st_size) > limit) why = "larger than " + std::to_string(limit / 1024) + " KiB";
    // Read to one byte past the limit: a file that grows while it is read is caught as well.
    char buf[4096];
    int interrupted = 0;
    while (why.empty()) {
        ssize_t n = c.read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR && ++interrupted < eintr_tries) continue;
        if (n < 0) { why = error_text(errno); break; }
        if (n == 0) break;
        text.append(buf, static_cast<std::size_t>(n));
        if (text.size() > limit) why = "larger than " + std::to_string(limit / 1024) + " KiB";
    }
    c.close(fd);
    if (!why.empty()) return unusable(why);
    r.found = ini_read::read;
    r.file = ini_file::parse(text);
    return r;
}

std::vector<std::string> ini_file::bare_names(const std::string& section) const {
    auto s = bare_.find(section);
    return s == bare_.end() ? std::vector<std::string>{} : s->second;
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
#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
#else
    return shortest_number_text(v);
#endif
}

std::string shortest_number_text(double v) {
    if (std::isnan(v)) return "nan";
    if (std::isinf(v)) return v > 0 ? "inf" : "-inf";
    char buf[64];
    int digits = 1;
    for (; digits < 17; ++digits) {
        std::snprintf(buf, sizeof buf, "%.*e", digits - 1, v);
        if (std::strtod(buf, nullptr) == v) break;
    }
    std::snprintf(buf, sizeof buf, "%.*e", digits - 1, v);
    std::string s = buf;  // [-]d[.ddd]e(+|-)XX
    std::string sign;
    if (s[0] == '-') { sign = "-"; s.erase(0, 1); }
    std::size_t e = s.find('e');
    int exp = std::atoi(s.c_str() + e + 1);
    std::string mant = s.substr(0, e);
    std::string sig;
    for (char c : mant) if (c != '.') sig += c;
    while (sig.size() > 1 && sig.back() == '0') sig.pop_back();

    std::string sci = sig.substr(0, 1);
    if (sig.size() > 1) { sci += '.'; sci.append(sig, 1); }
    sci += s.substr(e, 2);  // "e+" or "e-"
    std::string ex = std::to_string(exp < 0 ? -exp : exp);
    if (ex.size() < 2) ex.insert(ex.begin(), '0');
    sci += ex;

    std::string fixed;
    const int n = static_cast<int>(sig.size());
    if (exp >= 0) {
        if (n <= exp + 1) {
            // A whole number is written out exactly, as to_chars does, not padded with zeros.
            std::snprintf(buf, sizeof buf, "%.0f", std::fabs(v));
            fixed = buf;
        }
        else fixed = sig.substr(0, static_cast<std::size_t>(exp + 1)) + "." + sig.substr(static_cast<std::size_t>(exp + 1));
    } else {
        fixed = "0.";
        fixed.append(static_cast<std::size_t>(-exp - 1), '0');
        fixed += sig;
    }
    return sign + (fixed.size() <= sci.size() ? fixed : sci);
}

namespace {

void (*after_write)(const std::string&) = nullptr;

// A name no other save uses: another copy of the game saving at the same moment, a file left
// by a save that was cut off, or anything else put there has a name of its own.
std::string temporary_name(const std::string& path) {
    static std::uint64_t state = [] {
        std::uint64_t t = static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
        std::uint64_t w = static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
        return t ^ (w << 1) ^ (static_cast<std::uint64_t>(::getpid()) << 40) ^ reinterpret_cast<std::uintptr_t>(&t);
    }();
    static const char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    std::string name = path + ".tmp-";
    for (int i = 0; i < 12; ++i) {
        state ^= state << 13;  // xorshift: enough to pick a fresh name, not a secret
        state ^= state >> 7;
        state ^= state << 17;
        name += letters[state % (sizeof letters - 1)];
    }
    return name;
}

}  // namespace

bool write_ini_atomic(const std::string& path, const std::string& section,
                      const std::vector<std::pair<std::string, double>>& keys, std::string* why) {
    std::string text = "[" + section + "]\n";
    for (auto& [k, v] : keys) text += k + "=" + format_number(v) + "\n";

    file_calls& c = ini_file_calls();
    auto failed = [&](int e) {
        if (why) *why = error_text(e);
        return false;
    };
    // O_EXCL and O_NOFOLLOW: a name that is taken, whatever by, is never opened; another is
    // tried.
    std::string tmp;
    int fd = -1;
    for (int i = 0; i < eintr_tries && fd < 0; ++i) {
        tmp = temporary_name(path);
        fd = c.open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY, 0600);
        if (fd < 0 && errno != EEXIST && errno != EINTR) return failed(errno);
    }
    if (fd < 0) return failed(errno);
    auto give_up = [&](int e, bool open) {
        if (open) c.close(fd);
        c.unlink(tmp.c_str());
        return failed(e);
    };
    const char* p = text.data();
    std::size_t left = text.size();
    int interrupted = 0;
    while (left > 0) {
        ssize_t n = c.write(fd, p, left);
        if (n < 0 && errno == EINTR && ++interrupted < eintr_tries) continue;
        if (n < 0) return give_up(errno, true);  // EFBIG (a file size limit), ENOSPC, EIO ...
        if (n == 0) return give_up(ENOSPC, true);
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    interrupted = 0;
    while (c.fsync(fd) != 0)
        if (errno != EINTR || ++interrupted >= eintr_tries) return give_up(errno, true);
    // An interrupted close has closed the file all the same, after its flush.
    if (c.close(fd) != 0 && errno != EINTR) return give_up(errno, false);
    interrupted = 0;
    while (c.rename(tmp.c_str(), path.c_str()) != 0)
        if (errno != EINTR || ++interrupted >= eintr_tries) return give_up(errno, false);
    if (after_write) after_write(path);
    return true;
}

void remove_left_temporaries(const std::string& path, int age_s) {
    const std::size_t slash = path.rfind('/');
    const std::string dir = slash == std::string::npos ? "." : path.substr(0, slash + 1);
    const std::string prefix = path.substr(slash == std::string::npos ? 0 : slash + 1) + ".tmp-";
    DIR* d = ::opendir(dir.c_str());
    if (!d) return;
    const std::time_t now = std::time(nullptr);
    while (const dirent* e = ::readdir(d)) {
        const std::string name = e->d_name;
        if (name.size() != prefix.size() + 12 || name.compare(0, prefix.size(), prefix) != 0) continue;
        const std::string p = (slash == std::string::npos ? std::string() : dir) + name;
        struct stat st{};
        // Only plain files of this user: whatever else is there is not the game's to remove.
        if (::lstat(p.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid()) continue;
        if (now - st.st_mtime >= age_s) ini_file_calls().unlink(p.c_str());
    }
    ::closedir(d);
}

void set_after_write(void (*hook)(const std::string& path)) { after_write = hook; }
void note_written(const std::string& path) {
    if (after_write) after_write(path);
}

namespace {
bool (*kept_check)(const std::string&) = nullptr;
}
void set_kept_check(bool (*check)(const std::string& path)) { kept_check = check; }
bool kept(const std::string& path) { return !kept_check || kept_check(path); }

}  // namespace plat
