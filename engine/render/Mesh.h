#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct MeshVertex {
    Vector3 position{0.0f};
    Vector3 normal{0, 1, 0};
    Vector2 uv{0.0f};
};

struct Bounds {
    Vector3 center{0.0f};
    Vector3 extents{0.0f};
    Vector3 min() const { return center - extents; }
    Vector3 max() const { return center + extents; }
};

// Triangles in CPU memory; uploaded when first drawn. Builders make the shapes the table needs.
class Mesh {
public:
    Mesh() = default;
    ~Mesh();
    Mesh(const Mesh&) = delete;
    Mesh& operator=(const Mesh&) = delete;

    std::string name;
    std::vector<MeshVertex> vertices;
    // Triangles (a, b, c) with cross(b - a, c - a) pointing outwards.
    std::vector<uint32_t> indices;

    void MarkChanged() { ++m_version; }
    uint64_t version() const { return m_version; }
    Bounds bounds() const;

    // Centred on the origin. u goes once around the y axis: u = 0 faces +x, 0.25 faces +z, 0.5 faces
    // -x, 0.75 faces -z; v runs from the bottom pole (0) to the top (1).
    static std::shared_ptr<Mesh> Sphere(float radius = 0.5f, int segments = 48, int rings = 24);
    static std::shared_ptr<Mesh> Box(Vector3 size = {1, 1, 1});
    // In the XZ plane, normal +y; uv (0,0) at (-x,-z).
    static std::shared_ptr<Mesh> Plane(float width = 10, float depth = 10, int subdivisions = 1);
    // In the XY plane facing -z (towards a camera looking along +z), like the engine's quad.
    static std::shared_ptr<Mesh> Quad(float width = 1, float height = 1);
    static std::shared_ptr<Mesh> Cylinder(float radius = 0.5f, float height = 1.0f, int segments = 32);
    // In the XZ plane, normal +y.
    static std::shared_ptr<Mesh> Disc(float radius = 0.5f, int segments = 32);
    // A prism from a closed 2D outline in the XZ plane (x, z), from y = 0 up to `height`, with side
    // walls and caps. The outline may be concave; give it counter-clockwise or clockwise.
    static std::shared_ptr<Mesh> Extrude(const std::vector<Vector2>& outline, float height, bool capTop = true,
                                         bool capBottom = false);

    // GPU side, used by the renderer only.
    void EnsureUploaded(unsigned& vao, int& indexCount);

private:
    uint64_t m_version = 1, m_uploadedVersion = 0;
    unsigned m_vao = 0, m_vbo = 0, m_ibo = 0;
    int m_glContext = 0;
};

}  // namespace engine
