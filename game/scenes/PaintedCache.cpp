/*
 * Keeps painted pictures in one file under the persistent data path, so that a later start can
 * read them back without painting. Get asks BuildKey for the running build's key and tries
 * ReadFile; on any mismatch it runs all the painters and hands the result to WriteFile. The file
 * holds the magic, the key, the entry count, then each entry's recipe, size and pixels, and last a
 * checksum of everything before it. ReadFile and WriteFile must agree on that order, and a file is
 * accepted whole or not at all.
 */
#include "game/scenes/PaintedCache.h"

#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <future>

#include "engine/core/LoggerHelper.h"
#include "engine/io/Paths.h"

namespace game {

namespace {

// Eight characters with no closing zero, so it is compared by size with memcmp and never as a
// string.
constexpr char kMagic[8] = {'P', 'O', 'O', 'L', 'P', 'I', 'X', '1'};
PaintedCache::Source g_last = PaintedCache::Source::Painted;

// FNV-1a over 64-bit words (bytes for the tail): fast enough for a few megabytes at start-up.
uint64_t Checksum(const std::vector<uint8_t>& data, size_t end) {
    uint64_t h = 1469598103934665603ull;
    size_t i = 0;
    // Twenty bytes make two words and four single steps. memcpy reads each word without needing
    // alignment; the words are in the machine's own byte order, as are the numbers Writer stores.
    for (; i + 8 <= end; i += 8) {
        uint64_t w;
        std::memcpy(&w, data.data() + i, 8);
        h = (h ^ w) * 1099511628211ull;
    }
    for (; i < end; ++i) h = (h ^ data[i]) * 1099511628211ull;
    return h;
}

// Strings carry their length in front, so "ab" takes six bytes: four for the length and two for
// the text.
struct Writer {
    std::vector<uint8_t> out;
    void Bytes(const void* p, size_t n) {
        const auto* b = static_cast<const uint8_t*>(p);
        out.insert(out.end(), b, b + n);
    }
    void U32(uint32_t v) { Bytes(&v, 4); }
    void Str(const std::string& s) {
        U32(static_cast<uint32_t>(s.size()));
        Bytes(s.data(), s.size());
    }
};

// Reads back what Writer wrote, up to `end`. The first read that does not fit clears `ok` and all
// later ones fail too, so a caller may read several fields and check once. `at` must never pass
// `end`, or the unsigned `end - at` would wrap.
struct Reader {
    const std::vector<uint8_t>& in;
    size_t at = 0, end;
    bool ok = true;
    bool Bytes(void* p, size_t n) {
        // Compares with what is left instead of adding to `at`, so a huge `n` cannot overflow the
        // sum.
        if (!ok || n > end - at) return ok = false;
        std::memcpy(p, in.data() + at, n);
        at += n;
        return true;
    }
    uint32_t U32() {
        uint32_t v = 0;
        Bytes(&v, 4);
        return v;
    }
    std::string Str() {
        const uint32_t n = U32();
        // The length is checked before the string is made, so a false one causes neither a large
        // allocation nor a read past the data.
        if (!ok || n > end - at) {
            ok = false;
            return {};
        }
        std::string s(reinterpret_cast<const char*>(in.data() + at), n);
        at += n;
        return s;
    }
};

// The pictures from the file, or nothing when it is not this build's file for these pictures.
bool ReadFile(const std::string& path, const std::string& key, const std::vector<PaintedCache::Entry>& entries,
              std::vector<engine::Pixmap>& pictures) {
    // Opened at its end so that tellg gives the size; the seek below returns to the start before
    // reading.
    std::ifstream f(path, std::ios::binary | std::ios::ate);
    if (!f) return false;
    const std::streamoff size = f.tellg();
    if (size <= 0) return false;
    std::vector<uint8_t> data(static_cast<size_t>(size));
    f.seekg(0);
    if (!f.read(reinterpret_cast<char*>(data.data()), size)) return false;
    // At least 16 bytes, magic plus checksum: this keeps the subtraction below from wrapping and
    // the reader's start within its end.
    if (data.size() < sizeof kMagic + 8 || std::memcmp(data.data(), kMagic, sizeof kMagic) != 0) return false;
    const size_t body = data.size() - 8;
    uint64_t stored = 0;
    std::memcpy(&stored, data.data() + body, 8);
    if (stored != Checksum(data, body)) return false;
    Reader r{data, sizeof kMagic, body};
    // The order of the operands is the order in the file: the key is read first, then the count.
    if (r.Str() != key || r.U32() != entries.size()) return false;
    pictures.clear();
    for (const PaintedCache::Entry& e : entries) {
        if (r.Str() != e.recipe) return false;
        engine::Pixmap p;
        p.width = static_cast<int>(r.U32());
        p.height = static_cast<int>(r.U32());
        // Checked before the pixels are allocated: the limit holds one picture to 8192 * 8192 * 4
        // = 268435456 bytes, and a stored size that turns negative as an int is refused too.
        if (!r.ok || p.width <= 0 || p.height <= 0 || p.width > 8192 || p.height > 8192) return false;
        p.rgba.resize(static_cast<size_t>(p.width) * p.height * 4);
        if (!r.Bytes(p.rgba.data(), p.rgba.size())) return false;
        pictures.push_back(std::move(p));
    }
    // Bytes left over before the checksum also refuse the file.
    return r.ok && r.at == body;
}

// `pictures` must match `entries` index by index. A failure is only logged, since the caller
// already has its pictures.
void WriteFile(const std::string& path, const std::string& key, const std::vector<PaintedCache::Entry>& entries,
               const std::vector<engine::Pixmap>& pictures) {
    Writer w;
    w.Bytes(kMagic, sizeof kMagic);
    w.Str(key);
    w.U32(static_cast<uint32_t>(entries.size()));
    for (size_t i = 0; i < entries.size(); ++i) {
        w.Str(entries[i].recipe);
        w.U32(static_cast<uint32_t>(pictures[i].width));
        w.U32(static_cast<uint32_t>(pictures[i].height));
        w.Bytes(pictures[i].rgba.data(), pictures[i].rgba.size());
    }
    const uint64_t sum = Checksum(w.out, w.out.size());
    w.Bytes(&sum, 8);
    // Written beside and renamed over: a start that is cut off leaves the old file or none, and two
    // starts at once each rename a whole file of their own.
    const std::string tmp = path + "." + std::to_string(getpid()) + ".tmp";
    {
        // The inner block closes the stream, and so flushes it, before the file is renamed.
        std::ofstream f(tmp, std::ios::binary | std::ios::trunc);
        f.write(reinterpret_cast<const char*>(w.out.data()), static_cast<std::streamsize>(w.out.size()));
        if (!f) {
            engine::LoggerHelper::Warning("painted pictures could not be kept in " + tmp, false);
            return;
        }
    }
    std::error_code ec;
    std::filesystem::rename(tmp, path, ec);
    if (ec) engine::LoggerHelper::Warning("painted pictures could not be kept in " + path + ": " + ec.message(), false);
}

}  // namespace

// Size and modification time, as in "1000:1700000000.000000005". An empty result means that the
// file could not be identified, and Get then neither reads nor writes.
std::string PaintedCache::BuildKey() {
    // The file that holds this code (the executable, or the game's library on a phone, where the
    // process itself is the system's app loader): a new build is a new file.
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(&PaintedCache::BuildKey), &info) == 0 || !info.dli_fname || !*info.dli_fname)
        return {};
    struct stat st {};
    // A name without a slash would be looked up in the current directory, so the running
    // executable is asked for instead.
    const std::string file = std::string(info.dli_fname).find('/') == std::string::npos ? "/proc/self/exe" : info.dli_fname;
    if (stat(file.c_str(), &st) != 0) return {};
    char key[96];
    std::snprintf(key, sizeof key, "%lld:%lld.%09ld", static_cast<long long>(st.st_size), static_cast<long long>(st.st_mtim.tv_sec),
                  static_cast<long>(st.st_mtim.tv_nsec));
    return key;
}

PaintedCache::Source PaintedCache::lastSource() { return g_last; }

std::vector<engine::Pixmap> PaintedCache::Get(const std::vector<Entry>& entries, const std::string& file) {
    const std::string key = BuildKey();
    const std::string path = key.empty() ? std::string() : engine::Paths::PersistentDataPath() + "/" + file;
    std::vector<engine::Pixmap> pictures;
    if (!path.empty() && ReadFile(path, key, entries, pictures)) {
        g_last = Source::Read;
        return pictures;
    }
    // Each painter is pure: they run side by side, and the start waits for the slowest.
    std::vector<std::future<engine::Pixmap>> painting;
    // launch::async starts each painter now; a deferred one would wait for get() and paint in
    // turn.
    for (const Entry& e : entries) painting.push_back(std::async(std::launch::async, e.paint));
    // A refused file may have left some pictures here. The futures are then collected in entry
    // order, so pictures[i] belongs to entries[i] whichever painter finishes first.
    pictures.clear();
    for (auto& f : painting) pictures.push_back(f.get());
    g_last = Source::Painted;
    if (!path.empty()) WriteFile(path, key, entries, pictures);
    return pictures;
}

}  // namespace game
