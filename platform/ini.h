// SPDX-License-Identifier: GPL-3.0-or-later
// Settings storage: an INI file of sections and keys holding numbers. Read by our own reader
// (inih's rules, but lines of any length) and written by our own writer, atomically
// (a temporary file of its own in the same folder, flushed, renamed over the old one), so a
// crash, a power cut or a second copy of the game saving at the same moment never leaves a
// broken file.
#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <sys/stat.h>
#include <sys/types.h>
#include <vector>

namespace plat {

// A settings file is a few hundred bytes; anything larger is not ours and is not read whole.
constexpr std::size_t max_ini_bytes = 64 * 1024;

class ini_file {
public:
    // Parses the file; a missing, unreadable or too large file gives an empty table.
    static ini_file load(const std::string& path);
    static ini_file parse(const std::string& text);
    static bool exists(const std::string& path);

    // The key's value when it reads as a number (nan and inf included), else nothing.
    std::optional<double> number(const std::string& section, const std::string& key) const;
    double number_or(const std::string& section, const std::string& key, double def) const {
        return number(section, key).value_or(def);
    }

    // Names standing alone on their lines in a section (a list, such as the keys a school
    // locks), in file order.
    std::vector<std::string> bare_names(const std::string& section) const;

    using table = std::map<std::string, std::map<std::string, std::string>>;
    // Every section's keys with their texts as read (for checks of the reader itself).
    const table& entries() const { return values_; }

private:
    table values_;
    std::map<std::string, std::vector<std::string>> bare_;
};

// What reading a settings file found: the file read, no file there, or one that is there but
// cannot be used (unreadable, not a plain file, larger than the limit); `why` says which.
struct ini_read {
    enum kind { read, missing, unusable };
    kind found = missing;
    ini_file file;
    std::string why;  // for `unusable`: "Permission denied", "larger than 64 KiB", ...
};
// Reads at most `limit` bytes: a longer file is unusable, and so is a folder or a pipe in its
// place (opened without waiting for a writer).
ini_read read_ini(const std::string& path, std::size_t limit = max_ini_bytes);

// Parses a whole value as a number: blanks and one pair of quotes around it allowed.
std::optional<double> parse_number(const std::string& text);
// Shortest text that reads back as the same double ("100", "2.5", "nan", "-inf").
std::string format_number(double v);
// The same text made with printf and strtod, for C++ libraries without a floating-point
// std::to_chars (the browser build's); format_number uses it there.
std::string shortest_number_text(double v);

// Writes one section with the keys in the given order. False when the file could not be
// written, with the reason in `why` when given; the old file is then left as it was, and the
// temporary file is gone. The temporary file is made new (never opened when something is in
// its place: a link, a pipe, another copy's or user's file), readable by its owner only.
bool write_ini_atomic(const std::string& path, const std::string& section,
                      const std::vector<std::pair<std::string, double>>& keys, std::string* why = nullptr);

// Temporary files of saves that were cut off (a power cut, a kill) beside `path`: the game's
// own, older than `age_s` seconds, are removed so they never pile up. A save in progress, of
// this copy of the game or another, is a second old at most.
void remove_left_temporaries(const std::string& path, int age_s = 600);

// The system calls reading and saving go through; tests put faults into them.
struct file_calls {
    int (*open)(const char* path, int flags, mode_t mode);
    ssize_t (*read)(int fd, void* buf, std::size_t n);
    ssize_t (*write)(int fd, const void* buf, std::size_t n);
    int (*fsync)(int fd);
    int (*close)(int fd);
    int (*rename)(const char* from, const char* to);
    int (*unlink)(const char* path);
    int (*fstat)(int fd, struct stat* st);
};
file_calls& ini_file_calls();
// The system's own calls.
file_calls system_file_calls();

// Called after every file write_ini_atomic has put in place, where a target must do more to
// keep it (a browser copies its files to lasting storage). Nothing by default.
void set_after_write(void (*hook)(const std::string& path));
// The same for a file written some other way (each child's progress): calls that hook.
void note_written(const std::string& path);
// Whether what was written to `path` is kept where the target keeps its files: false when a
// browser's storage is full or refuses (the file then lasts only in the page's memory). The
// target answers through its own hook; true without one.
void set_kept_check(bool (*check)(const std::string& path));
bool kept(const std::string& path);

}  // namespace plat
