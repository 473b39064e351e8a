// Bakes the game's SVG pictures into PNGs. Run by the build:
//   pool_artbake bake <in.svg> <out.png>
//   pool_artbake index <art root> <out.json> <in.svg ...>
// A picture is rendered at its own width and height (in px) times its bake scale: 2 unless the root
// element says data-bake-scale="N". data-slice="top right bottom left" (SVG units, CSS order) marks
// a nine-slice frame. The index lists every picture by name (its path under the art root without
// ".svg") with its baked size, scale and border, so the game knows the pictures without listing
// folders (a phone's packaged assets cannot be listed cheaply).
#include <cairo.h>
#include <librsvg/rsvg.h>
#include <pugixml.hpp>
#include <stb/stb_image_write.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Picture {
    double width = 0, height = 0;  // SVG units (px)
    double scale = 2;
    double slice[4] = {0, 0, 0, 0};  // top right bottom left, SVG units
    int bakedWidth() const { return static_cast<int>(std::lround(width * scale)); }
    int bakedHeight() const { return static_cast<int>(std::lround(height * scale)); }
};

void Fail(const std::string& what) { std::fprintf(stderr, "pool_artbake: %s\n", what.c_str()); }

// "64", "64px" or "64.5"; nothing for percentages, other units or junk.
std::optional<double> ParseLength(const char* text) {
    if (!text || !*text) return std::nullopt;
    char* end = nullptr;
    const double v = std::strtod(text, &end);
    if (end == text || !(v > 0)) return std::nullopt;
    const std::string unit(end);
    if (!unit.empty() && unit != "px") return std::nullopt;
    return v;
}

// Reads what the bake needs from the root element and refuses what would make the bake depend on
// the machine: text (fonts differ, and the CJK face lacks most symbols) and linked images.
std::optional<Picture> ReadPicture(const fs::path& svg) {
    pugi::xml_document doc;
    const pugi::xml_parse_result parsed = doc.load_file(svg.c_str());
    if (!parsed) {
        Fail(svg.string() + ": not XML (" + parsed.description() + ")");
        return std::nullopt;
    }
    const pugi::xml_node root = doc.document_element();
    if (std::string(root.name()) != "svg") {
        Fail(svg.string() + ": the root element is not <svg>");
        return std::nullopt;
    }
    Picture p;
    const auto w = ParseLength(root.attribute("width").value());
    const auto h = ParseLength(root.attribute("height").value());
    if (!w || !h) {
        Fail(svg.string() + ": the <svg> needs a width and height in px");
        return std::nullopt;
    }
    p.width = *w;
    p.height = *h;
    if (const pugi::xml_attribute a = root.attribute("data-bake-scale")) {
        p.scale = a.as_double(0);
        if (!(p.scale > 0 && p.scale <= 16)) {
            Fail(svg.string() + ": data-bake-scale must be a number in (0, 16]");
            return std::nullopt;
        }
    }
    if (const pugi::xml_attribute a = root.attribute("data-slice")) {
        std::istringstream in(a.value());
        std::vector<double> v;
        for (double x; in >> x;) v.push_back(x);
        if (!in.eof() || (v.size() != 1 && v.size() != 4)) {
            Fail(svg.string() + ": data-slice takes one number or four (top right bottom left)");
            return std::nullopt;
        }
        for (int i = 0; i < 4; ++i) p.slice[i] = v.size() == 1 ? v[0] : v[i];
        if (p.slice[1] + p.slice[3] >= p.width || p.slice[0] + p.slice[2] >= p.height) {
            Fail(svg.string() + ": data-slice leaves no middle to stretch");
            return std::nullopt;
        }
    }
    for (const char* banned : {"text", "image", "foreignObject"}) {
        const std::string query = std::string("//*[local-name()='") + banned + "']";
        if (doc.select_node(query.c_str())) {
            Fail(svg.string() + ": <" + banned + "> is not allowed in baked art (draw it as paths)");
            return std::nullopt;
        }
    }
    return p;
}

// Cairo's pixels are premultiplied ARGB in native words; PNG wants straight RGBA. Fully clear pixels
// take the colour of their drawn neighbours, so filtering and mipmaps do not pull a dark fringe in
// from transparent black.
std::vector<uint8_t> StraightRgba(cairo_surface_t* surface) {
    const int w = cairo_image_surface_get_width(surface), h = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    std::vector<uint8_t> out(static_cast<size_t>(w) * h * 4);
    std::vector<uint8_t> known(static_cast<size_t>(w) * h, 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint32_t px;
            std::memcpy(&px, data + static_cast<size_t>(y) * stride + x * 4, 4);
            const uint32_t a = px >> 24, r = (px >> 16) & 255, g = (px >> 8) & 255, b = px & 255;
            uint8_t* o = &out[(static_cast<size_t>(y) * w + x) * 4];
            if (a) {
                o[0] = static_cast<uint8_t>(std::min<uint32_t>(255, (r * 255 + a / 2) / a));
                o[1] = static_cast<uint8_t>(std::min<uint32_t>(255, (g * 255 + a / 2) / a));
                o[2] = static_cast<uint8_t>(std::min<uint32_t>(255, (b * 255 + a / 2) / a));
                known[static_cast<size_t>(y) * w + x] = 1;
            }
            o[3] = static_cast<uint8_t>(a);
        }
    // A few rings of bleed cover the mip levels a phone-sized icon is drawn at.
    for (int pass = 0; pass < 8; ++pass) {
        std::vector<uint8_t> next = known;
        bool grew = false;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                if (known[static_cast<size_t>(y) * w + x]) continue;
                int sum[3] = {0, 0, 0}, n = 0;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int nx = x + dx, ny = y + dy;
                        if (nx < 0 || ny < 0 || nx >= w || ny >= h || !known[static_cast<size_t>(ny) * w + nx]) continue;
                        const uint8_t* c = &out[(static_cast<size_t>(ny) * w + nx) * 4];
                        for (int k = 0; k < 3; ++k) sum[k] += c[k];
                        ++n;
                    }
                if (!n) continue;
                uint8_t* o = &out[(static_cast<size_t>(y) * w + x) * 4];
                for (int k = 0; k < 3; ++k) o[k] = static_cast<uint8_t>(sum[k] / n);
                next[static_cast<size_t>(y) * w + x] = 1;
                grew = true;
            }
        known.swap(next);
        if (!grew) break;
    }
    return out;
}

int Bake(const fs::path& svg, const fs::path& png) {
    const std::optional<Picture> pic = ReadPicture(svg);
    if (!pic) return 1;
    GError* error = nullptr;
    RsvgHandle* handle = rsvg_handle_new_from_file(svg.c_str(), &error);
    if (!handle) {
        Fail(svg.string() + ": " + (error ? error->message : "librsvg could not read it"));
        if (error) g_error_free(error);
        return 1;
    }
    const int w = pic->bakedWidth(), h = pic->bakedHeight();
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* cr = cairo_create(surface);
    const RsvgRectangle viewport{0, 0, static_cast<double>(w), static_cast<double>(h)};
    const bool drawn = rsvg_handle_render_document(handle, cr, &viewport, &error);
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    int code = 0;
    if (!drawn) {
        Fail(svg.string() + ": " + (error ? error->message : "librsvg could not draw it"));
        if (error) g_error_free(error);
        code = 1;
    } else {
        const std::vector<uint8_t> rgba = StraightRgba(surface);
        std::error_code ec;
        fs::create_directories(png.parent_path(), ec);
        // Written beside and renamed, so a stopped build never leaves half a picture that looks new.
        const fs::path tmp = png.string() + ".tmp";
        bool written = stbi_write_png(tmp.c_str(), w, h, 4, rgba.data(), w * 4) != 0;
        if (written) {
            fs::rename(tmp, png, ec);
            written = !ec;
        }
        if (!written) {
            Fail("cannot write " + png.string());
            fs::remove(tmp, ec);
            code = 1;
        }
    }
    cairo_surface_destroy(surface);
    g_object_unref(handle);
    return code;
}

std::string JsonString(const std::string& s) {
    std::string out = "\"";
    for (char c : s) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

// Names are paths the game writes in code: keep them to letters, digits, '_', '-' and '/'.
bool GoodName(const std::string& name) {
    if (name.empty() || name.front() == '/' || name.back() == '/') return false;
    for (char c : name)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '/')) return false;
    return true;
}

int Index(const fs::path& root, const fs::path& out, const std::vector<fs::path>& svgs) {
    std::ostringstream json;
    json << "{\n  \"pictures\": {";
    bool first = true;
    int failures = 0;
    for (const fs::path& svg : svgs) {
        std::string name = fs::relative(svg, root).generic_string();
        if (name.size() > 4 && name.compare(name.size() - 4, 4, ".svg") == 0) name.resize(name.size() - 4);
        if (!GoodName(name)) {
            Fail(svg.string() + ": its name \"" + name + "\" may only use letters, digits, '_', '-' and '/'");
            ++failures;
            continue;
        }
        const std::optional<Picture> pic = ReadPicture(svg);
        if (!pic) {
            ++failures;
            continue;
        }
        // The engine's borders run left, bottom, right, top in pixels of the baked picture.
        const double s = pic->scale;
        json << (first ? "\n" : ",\n") << "    " << JsonString(name) << ": {\"width\": " << pic->bakedWidth()
             << ", \"height\": " << pic->bakedHeight() << ", \"scale\": " << s << ", \"border\": ["
             << std::lround(pic->slice[3] * s) << ", " << std::lround(pic->slice[2] * s) << ", "
             << std::lround(pic->slice[1] * s) << ", " << std::lround(pic->slice[0] * s) << "]}";
        first = false;
    }
    json << "\n  }\n}\n";
    if (failures) return 1;
    std::error_code ec;
    fs::create_directories(out.parent_path(), ec);
    const fs::path tmp = out.string() + ".tmp";
    {
        std::ofstream f(tmp, std::ios::binary | std::ios::trunc);
        f << json.str();
        if (!f) {
            Fail("cannot write " + out.string());
            return 1;
        }
    }
    fs::rename(tmp, out, ec);
    if (ec) {
        Fail("cannot write " + out.string());
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "bake" && argc == 4) return Bake(argv[2], argv[3]);
    if (mode == "index" && argc >= 4) {
        std::vector<fs::path> svgs(argv + 4, argv + argc);
        return Index(argv[2], argv[3], svgs);
    }
    std::fprintf(stderr,
                 "usage: pool_artbake bake <in.svg> <out.png>\n"
                 "       pool_artbake index <art root> <out.json> <in.svg ...>\n");
    return 2;
}
