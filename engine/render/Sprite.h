#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace engine {

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    Vector2 min() const { return {x, y}; }
    Vector2 max() const { return {x + width, y + height}; }
    Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    Vector2 size() const { return {width, height}; }
    bool Contains(Vector2 p) const { return p.x >= x && p.y >= y && p.x <= x + width && p.y <= y + height; }
    bool Overlaps(const Rect& o) const {
        return o.x < x + width && o.x + o.width > x && o.y < y + height && o.y + o.height > y;
    }
};

// What a sprite draws: part of a texture, or a shape evaluated per pixel (signed distance), which
// stays crisp at any size.
enum class SpriteShape { Texture, RoundedRect, Ellipse, Ring };

// A drawable image: a rectangle of a texture (in pixels, y up from the bottom like the engine's
// sprites), with a pivot, pixels-per-unit for world sprites and a nine-slice border; or a shape.
class Sprite {
public:
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, Rect rectPixels,
                                          Vector2 pivot = {0.5f, 0.5f}, float pixelsPerUnit = 100.0f,
                                          Vector4 border = {0, 0, 0, 0}, const std::string& name = "");
    static std::shared_ptr<Sprite> FromTexture(std::shared_ptr<Texture> texture, const std::string& name = "",
                                               Vector4 border = {0, 0, 0, 0});
    // Shapes. Corner radius and softness are in the units of the rect it is drawn into (UI units
    // for images, world units for world sprites); ring thickness is a fraction of the radius.
    static std::shared_ptr<Sprite> RoundedRect(float cornerRadius, const std::string& name = "");
    static std::shared_ptr<Sprite> Ellipse(const std::string& name = "");
    static std::shared_ptr<Sprite> Ring(float thickness, const std::string& name = "");

    // The registry of named sprites ("BallsIcon/8"). Find also knows the build's baked pictures
    // ("UI/HandMarker", see BakedArt) and reads one from disk the first time it is asked for.
    static void Register(const std::string& name, std::shared_ptr<Sprite> sprite);
    static std::shared_ptr<Sprite> Find(const std::string& name);  // empty when unknown
    static std::vector<std::string> RegisteredNames();  // registered or loaded so far
    static void ClearRegistry();

    const std::string& name() const { return m_name; }
    void SetName(const std::string& n) { m_name = n; }
    SpriteShape shape() const { return m_shape; }
    const std::shared_ptr<Texture>& texture() const { return m_texture; }
    Rect rect() const { return m_rect; }
    // (left, bottom, right, top) in pixels of the texture.
    Vector4 border() const { return m_border; }
    void SetBorder(Vector4 b) { m_border = b; }
    Vector2 pivot() const { return m_pivot; }
    float pixelsPerUnit() const { return m_pixelsPerUnit; }
    // Texture coordinates of the rect: (u0, v0, u1, v1), v up.
    Vector4 uv() const;
    float cornerRadius() const { return m_param; }
    float ringThickness() const { return m_param; }
    float softness = 0.0f;  // extra edge blur of shapes, in rect units

private:
    SpriteShape m_shape = SpriteShape::Texture;
    std::shared_ptr<Texture> m_texture;
    Rect m_rect;
    Vector2 m_pivot{0.5f, 0.5f};
    float m_pixelsPerUnit = 100.0f;
    Vector4 m_border{0.0f};
    float m_param = 0.0f;
    std::string m_name;
};

}  // namespace engine
