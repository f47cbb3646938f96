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
        var data = HEAPU8.slice(bytes, bytes + size);
        var url = URL.createObjectURL(new Blob([data], {type : 'text/csv;charset=utf-8'}));
        var a = document.createElement('a');
        a.href = url;
        a.download = UTF8ToString(name);
        document.body.appendChild(a);
        a.click();
        a.remove();
        setTimeout(function() { URL.revokeObjectURL(url); }, 10000);
        return 1;
    } catch (e) {
        console.log('Centjes: no download: ' + e);
        return 0;
    }
});
#endif

bool write_file_atomic(const std::string& dir, const std::string& name, const std::string& text) {
    const std::string path = dir + "/" + name, tmp = path + ".tmp";
    const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n <= 0) {
            ::close(fd);
            ::unlink(tmp.c_str());
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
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
        if (line.compare(0, key.size(), key) != 0 || line.back() != '"') continue;
        std::string v = line.substr(key.size(), line.size() - key.size() - 1);
        if (v.compare(0, 5, "$HOME") == 0) v = h + v.substr(5);
        struct stat st;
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

}  // namespace plat
