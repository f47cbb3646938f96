// SPDX-License-Identifier: GPL-3.0-or-later
// Settings storage: an INI file of sections and keys holding numbers. Read by our own reader
// (inih's rules, but lines of any length) and written by our own writer, atomically
// (temporary file in the same folder, flushed, renamed over the old one), so a crash or power
// cut mid-save never leaves a broken file.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace plat {

class ini_file {
public:
    // Parses the file; a missing or unreadable file gives an empty table.
    static ini_file load(const std::string& path);
    static ini_file parse(const std::string& text);
    static bool exists(const std::string& path);

    // The key's value when it reads as a number (nan and inf included), else nothing.
    std::optional<double> number(const std::string& section, const std::string& key) const;
    double number_or(const std::string& section, const std::string& key, double def) const {
        return number(section, key).value_or(def);
    }

    using table = std::map<std::string, std::map<std::string, std::string>>;
    // Every section's keys with their texts as read (for checks of the reader itself).
    const table& entries() const { return values_; }

private:
    table values_;
};

// Parses a whole value as a number: blanks and one pair of quotes around it allowed.
std::optional<double> parse_number(const std::string& text);
// Shortest text that reads back as the same double ("100", "2.5", "nan", "-inf").
std::string format_number(double v);
// The same text made with printf and strtod, for C++ libraries without a floating-point
// std::to_chars (the browser build's); format_number uses it there.
std::string shortest_number_text(double v);

// Writes one section with the keys in the given order. False when the file could not be
// written; the old file is then left as it was.
bool write_ini_atomic(const std::string& path, const std::string& section,
                      const std::vector<std::pair<std::string, double>>& keys);

// Called after every file write_ini_atomic has put in place, where a target must do more to
// keep it (a browser copies its files to lasting storage). Nothing by default.
void set_after_write(void (*hook)(const std::string& path));

}  // namespace plat
