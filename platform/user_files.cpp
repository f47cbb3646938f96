// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/user_files.h"

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace plat {

#ifdef __EMSCRIPTEN__
// The page makes a download of the bytes: a blob and a link clicked for the user.
EM_JS(int, web_download, (const char* name, const char* bytes, int size), {
    try {
        // slice copies the bytes out of the program's memory, so the download does not depend on
        // the string living on.
        var data = HEAPU8.slice(bytes, bytes + size);
        var url = URL.createObjectURL(new Blob([data], {type : 'text/csv;charset=utf-8'}));
        var a = document.createElement('a');
        a.href = url;
        a.download = UTF8ToString(name);
        document.body.appendChild(a);
        a.click();
        a.remove();
        // The browser may still be reading the address after click() returns, so it is released
        // only ten seconds later.
        setTimeout(function() { URL.revokeObjectURL(url); }, 10000);
        return 1;
    } catch (e) {
        console.log('Centjes: no download: ' + e);
        return 0;
    }
});

// The page's file picker (web/page.js) hands over the chosen files; they are written into a
// folder of their own, emptied first, under names of the game's making (a number, then the
// name as far as it is letters and digits), in the order chosen.
EM_JS(int, web_pick_files, (), {
    if (!Module.centjesPickFiles) return 0;
    Module.centjesPicked = 0;
    Module.centjesPickFiles('.csv,text/csv', function(files) {
        var dir = '/brought', n = 0;
        try {
            FS.mkdirTree(dir);
            FS.readdir(dir).forEach(function(f) { if (f !== '.' && f !== '..') FS.unlink(dir + '/' + f); });
            files.forEach(function(f, i) {
                // A name such as "../a b.csv" becomes ".._a_b.csv" and then "_a_b.csv": no slash
                // is left to lead out of the folder, and no leading dot.
                var safe = String(f.name).replace(/[^A-Za-z0-9._-]/g, '_').replace(/^[.]+/, "");
                // The number keeps two files of the same name apart and sorts them as chosen:
                // index 7 gives 007, index 12 gives 012.
                FS.writeFile(dir + '/' + ('00' + i).slice(-3) + '-' + safe, f.bytes);
                ++n;
            });
        } catch (e) { console.log('Centjes: the chosen files could not be read: ' + e); }
        // 0 already means that the user is still choosing, so an empty choice is told as -1. After
        // an error the files written before it still count.
        Module.centjesPicked = n > 0 ? n : -1;
    });
    return 1;
});
EM_JS(int, web_picked_files, (), {
    var n = Module.centjesPicked | 0;
    if (n) Module.centjesPicked = 0;
    return n;
});
#endif

bool write_file_atomic(const std::string& dir, const std::string& name, const std::string& text) {
    // The temporary file lies in the same folder, so the rename stays within one file system and
    // replaces an older file in one step.
    const std::string path = dir + "/" + name, tmp = path + ".tmp";
    const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    std::size_t done = 0;
    while (done < text.size()) {
        // write may take fewer bytes than asked, so the loop goes on from where it stopped; an
        // empty text skips it and leaves an empty file.
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n <= 0) {
            ::close(fd);
            ::unlink(tmp.c_str());
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    // The bytes are flushed to disk before the rename, so the final name does not come to stand
    // for contents that a crash could still lose. On failure an earlier file under that name is
    // untouched.
    if (::fsync(fd) != 0 || ::close(fd) != 0 || std::rename(tmp.c_str(), path.c_str()) != 0) {
        ::unlink(tmp.c_str());
        return false;
    }
    return true;
}

std::string documents_dir() {
    const char* home = std::getenv("HOME");
    const std::string h = home && *home ? home : ".";
    // XDG's user-dirs file names the documents folder in the user's own language.
    const char* cfg = std::getenv("XDG_CONFIG_HOME");
    std::ifstream in((cfg && *cfg ? std::string(cfg) : h + "/.config") + "/user-dirs.dirs");
    std::string line;
    while (std::getline(in, line)) {
        const std::string key = "XDG_DOCUMENTS_DIR=\"";
        // back() is reached only when the prefix matched, so the line is not empty there.
        if (line.compare(0, key.size(), key) != 0 || line.back() != '"') continue;
        std::string v = line.substr(key.size(), line.size() - key.size() - 1);
        // With HOME at /home/u, "$HOME/Documenten" becomes /home/u/Documenten.
        if (v.compare(0, 5, "$HOME") == 0) v = h + v.substr(5);
        struct stat st;
        // A folder that is named but does not exist is passed over, and the search ends at the
        // fallbacks below.
        if (::stat(v.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return v;
    }
    struct stat st;
    if (::stat((h + "/Documents").c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return h + "/Documents";
    return h;
}


bool give_file(const std::string& name, const std::string& text, std::string& where) {
#ifdef __EMSCRIPTEN__
    where = name;
    return web_download(name.c_str(), text.data(), static_cast<int>(text.size())) != 0;
#else
    const std::string dir = documents_dir();
    where = dir + "/" + name;
    return write_file_atomic(dir, name, text);
#endif
}

bool pick_files() {
#ifdef __EMSCRIPTEN__
    return web_pick_files() != 0;
#else
    return false;
#endif
}

int picked_files() {
#ifdef __EMSCRIPTEN__
    return web_picked_files();
#else
    return -1;
#endif
}

// The same folder that web_pick_files() empties and fills; the two paths must change together.
std::string picked_dir() { return "/brought"; }

}  // namespace plat
