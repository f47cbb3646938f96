// SPDX-License-Identifier: GPL-3.0-or-later
#include "progress/csv.h"

#include <cstdio>
#include <ctime>
#include <map>
#include <sstream>

#include "core/globals.h"
#include "progress/children.h"

namespace progress {

// Turns a store's answers into CSV text and merges such text back into a store. Export looks up
// the child behind each answer and escapes every cell; import splits the text into rows, demands
// this exact header, checks each row, then maps name and picture to a child id of the receiving
// store. The order of these names is shared by both directions: the cells written by export and
// the indexes f[0] to f[13] read by import follow it. Changing it means changing both, and files
// with the old header are then refused.
const char* const csv_columns[14] = {"answer_id", "child",  "picture",     "time",        "game",
                                     "level",     "exercise", "products",  "right_cents", "given_cents",
                                     "attempt",   "correct", "ms",         "read_aloud"};

namespace {

// A spreadsheet takes a cell that starts with one of these for a formula: such a text is
// written after an apostrophe, which the import takes off again.
bool formula_start(const std::string& f) {
    return !f.empty() && (f[0] == '=' || f[0] == '+' || f[0] == '-' || f[0] == '@' || f[0] == '\t' || f[0] == '\r');
}

// The apostrophe goes on before the quoting, so it ends up inside the quotes: =1,5 becomes
// "'=1,5". The import undoes them in reverse, parse() first and then unguard().
std::string field(const std::string& f) {
    std::string v = formula_start(f) ? "'" + f : f;
    if (v.find_first_of(",\"\r\n") == std::string::npos) return v;
    std::string q = "\"";
    for (char c : v) {
        if (c == '"') q += '"';
        q += c;
    }
    return q + '"';
}

// Only an apostrophe in front of a formula character comes off: '=1 gives =1, while a text such as
// 't keeps its own.
std::string unguard(const std::string& f) {
    if (f.size() >= 2 && f[0] == '\'' && formula_start(f.substr(1))) return f.substr(1);
    return f;
}

bool is_uid(const std::string& s) {
    if (s.size() != 32) return false;
    for (char c : s)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'))) return false;
    return true;
}

// Written in UTC, so tablets in different time zones agree: 0 gives 1970-01-01T00:00:00Z.
std::string iso_time(std::int64_t t) {
    const std::time_t tt = static_cast<std::time_t>(t);
    std::tm tm{};
    gmtime_r(&tt, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%SZ", &tm);
    return buf;
}

bool parse_time(const std::string& s, std::int64_t& out) {
    std::tm tm{};
    // %n stores the number of characters read, but only once the closing Z has matched. Without
    // the Z it stays 0, and with text after the Z it falls short of the size, so both are refused.
    int n = 0;
    if (std::sscanf(s.c_str(), "%4d-%2d-%2dT%2d:%2d:%2dZ%n", &tm.tm_year, &tm.tm_mon, &tm.tm_mday, &tm.tm_hour,
                    &tm.tm_min, &tm.tm_sec, &n) != 6 ||
        static_cast<std::size_t>(n) != s.size())
        return false;
    // std::tm counts years from 1900 and months from 0: 2024-03 becomes 124 and 2.
    tm.tm_year -= 1900;
    tm.tm_mon -= 1;
    out = static_cast<std::int64_t>(timegm(&tm));
    return true;
}

bool parse_int(const std::string& s, std::int64_t& out) {
    if (s.empty() || s.size() > 19) return false;
    char* end = nullptr;
    out = std::strtoll(s.c_str(), &end, 10);
    // The whole text must be used up, so "12x" is refused.
    return end == s.c_str() + s.size();
}

// Splits CSV text into rows of fields (quotes as RFC 4180 has them).
std::vector<std::vector<std::string>> parse(const std::string& text) {
    std::vector<std::vector<std::string>> rows;
    std::vector<std::string> row;
    std::string f;
    // `any` tells a blank line, which gives no row, from a row whose fields are empty: a lone
    // comma gives two empty fields.
    bool quoted = false, any = false;
    std::size_t i = 0;
    // Left in, the mark would become part of the first column name and the header would not match.
    if (text.compare(0, 3, "\xEF\xBB\xBF") == 0) i = 3;  // a byte-order mark a spreadsheet may add
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted) {
            // Inside quotes a doubled quote stands for one, and commas and line ends are plain
            // text.
            if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') { f += '"'; ++i; }
            else if (c == '"') quoted = false;
            else f += c;
        } else if (c == '"') {
            quoted = true;
            any = true;
        } else if (c == ',') {
            row.push_back(f);
            f.clear();
            any = true;
        } else if (c == '\n' || c == '\r') {
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            if (any || !f.empty()) {
                row.push_back(f);
                rows.push_back(row);
            }
            row.clear();
            f.clear();
            any = false;
        } else {
            f += c;
            any = true;
        }
    }
    // The last row may end without a line break.
    if (any || !f.empty()) {
        row.push_back(f);
        rows.push_back(row);
    }
    return rows;
}

}  // namespace

std::string picture_code(int picture) {
    if (picture < 0 || picture >= animal_count) return "";
    std::string f = animal_files[static_cast<std::size_t>(picture)];  // "twemoji/1f436.svg"
    // Drops the 8 characters of "twemoji/" in front and the 4 of ".svg" behind: 17 - 12 leaves the
    // 5 of "1f436".
    return f.substr(8, f.size() - 12);
}

int picture_of(const std::string& code) {
    for (int p = 0; p < animal_count; ++p)
        if (picture_code(p) == code) return p;
    return -1;
}

std::string export_csv(const store& s, child_id only) {
    std::string out;
    for (std::size_t i = 0; i < std::size(csv_columns); ++i) {
        if (i) out += ',';
        out += csv_columns[i];
    }
    out += "\r\n";
    std::map<child_id, child> kids;
    for (const child& c : s.children()) kids[c.id] = c;
    for (const answer& a : s.answers(only)) {
        const child& c = kids[a.child];
        const std::string cells[] = {a.uid,
                                     c.name,
                                     picture_code(c.picture),
                                     iso_time(a.time),
                                     std::to_string(a.game),
                                     std::to_string(a.level),
                                     a.exercise,
                                     a.products,
                                     std::to_string(a.right),
                                     std::to_string(a.given),
                                     std::to_string(a.attempt),
                                     a.correct ? "1" : "0",
                                     std::to_string(a.ms),
                                     a.read_aloud ? "1" : "0"};
        for (std::size_t i = 0; i < std::size(cells); ++i) {
            if (i) out += ',';
            out += field(cells[i]);
        }
        out += "\r\n";
    }
    return out;
}

merge_result import_csv(store& s, const std::string& text) {
    merge_result r;
    const auto rows = parse(text);
    // A wrong header returns with `read` still false and the store untouched.
    if (rows.empty() || rows[0].size() != std::size(csv_columns)) return r;
    for (std::size_t i = 0; i < std::size(csv_columns); ++i)
        if (rows[0][i] != csv_columns[i]) return r;
    r.read = true;
    // Child ids belong to one store and are not in the file, so children are matched by name and
    // picture together.
    std::map<std::pair<std::string, int>, child_id> kids;
    for (const child& c : s.children()) kids[{c.name, c.picture}] = c.id;
    std::vector<answer> v;
    for (std::size_t n = 1; n < rows.size(); ++n) {
        const auto& f = rows[n];
        answer a;
        std::int64_t game = 0, level = 0, attempt = 0, correct = 0, ms = 0, aloud = 0;
        const std::string name = unguard(f.size() > 1 ? f[1] : "");
        const int picture = f.size() > 2 ? picture_of(f[2]) : -1;
        // The field count is tested first; the short-circuit keeps the later tests from indexing
        // past the end of a short row.
        if (f.size() != std::size(csv_columns) || !is_uid(f[0]) || name.empty() || picture < 0 ||
            !parse_time(f[3], a.time) || !parse_int(f[4], game) || game < 1 || game > game::game_count || !parse_int(f[5], level) ||
            !parse_int(f[8], a.right) || !parse_int(f[9], a.given) || !parse_int(f[10], attempt) || attempt < 1 ||
            !parse_int(f[11], correct) || correct < 0 || correct > 1 || !parse_int(f[12], ms) ||
            !parse_int(f[13], aloud) || aloud < 0 || aloud > 1) {
            ++r.lines_skipped;
            continue;
        }
        auto k = kids.find({name, picture});
        if (k == kids.end()) {
            const child_id id = s.add_child(name, picture);
            if (id == no_child) {
                ++r.lines_skipped;
                continue;
            }
            ++r.children_added;
            // Remembers the new child, so that its later lines find it and don't add it again.
            k = kids.emplace(std::make_pair(name, picture), id).first;
        }
        a.uid = f[0];
        a.child = k->second;
        a.game = static_cast<int>(game);
        a.level = static_cast<int>(level);
        a.exercise = unguard(f[6]);
        a.products = unguard(f[7]);
        a.attempt = static_cast<int>(attempt);
        a.correct = correct == 1;
        a.ms = static_cast<int>(ms);
        a.read_aloud = aloud == 1;
        v.push_back(a);
    }
    // Recorded together after the loop; children were already added along the way, so each answer
    // carries a valid child id.
    const int added = s.record_all(v);
    r.answers_added = added;
    // What was not new counts as known, including a uid that occurs twice in the same text.
    r.answers_known = static_cast<int>(v.size()) - added;
    return r;
}

}  // namespace progress
