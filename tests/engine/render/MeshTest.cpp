/*
 * Checks the geometry of the built-in and extruded meshes directly from their vertices and
 * indices, with no window or renderer. One helper compares each triangle's winding with its vertex
 * normals, and the other gives an outline's area as an independent measure for the extruded cap.
 */
#include <gtest/gtest.h>

#include "engine/render/Mesh.h"

using namespace engine;

namespace {

// Shoelace formula: sums the cross products of neighbouring corners, with the modulo closing the
// loop. The absolute value makes clockwise and anticlockwise outlines give the same area.
float PolygonArea(const std::vector<Vector2>& p) {
    float a = 0;
    for (size_t i = 0; i < p.size(); ++i) a += p[i].x * p[(i + 1) % p.size()].y - p[(i + 1) % p.size()].x * p[i].y;
    return std::fabs(a) * 0.5f;
}

// Every triangle must face the way its vertex normals say: the renderer culls by winding.
void ExpectOutwardWinding(const Mesh& m, const std::string& what) {
    // These two checks come first because the loop reads three indices at a time, and because an
    // empty mesh would otherwise pass with no bad triangles.
    ASSERT_EQ(m.indices.size() % 3, 0u) << what;
    ASSERT_FALSE(m.indices.empty()) << what;
    int bad = 0;
    for (size_t t = 0; t < m.indices.size(); t += 3) {
        const auto& a = m.vertices[m.indices[t]];
        const auto& b = m.vertices[m.indices[t + 1]];
        const auto& c = m.vertices[m.indices[t + 2]];
        const Vector3 n = glm::cross(b.position - a.position, c.position - a.position);
        // A triangle without area has no facing to compare, so it is passed over.
        if (glm::length(n) < 1e-9f) continue;
        // Only the sign matters, so the summed normals need no normalising. Zero counts as bad
        // too, since the triangle is then edge-on to its normals.
        if (glm::dot(n, a.normal + b.normal + c.normal) <= 0) ++bad;
    }
    EXPECT_EQ(bad, 0) << what;
}

TEST(MeshTest, BuiltInShapesWindOutwards) {
    ExpectOutwardWinding(*Mesh::Sphere(0.12f, 24, 12), "sphere");
    ExpectOutwardWinding(*Mesh::Box({1, 2, 3}), "box");
    ExpectOutwardWinding(*Mesh::Plane(4, 2, 3), "plane");
    ExpectOutwardWinding(*Mesh::Quad(1, 1), "quad");
    ExpectOutwardWinding(*Mesh::Cylinder(0.5f, 2, 12), "cylinder");
    ExpectOutwardWinding(*Mesh::Disc(1, 12), "disc");
}

TEST(MeshTest, SphereHasItsRadiusAndUvSeams) {
    auto s = Mesh::Sphere(0.12f, 16, 8);
    const Bounds b = s->bounds();
    EXPECT_NEAR(b.extents.x, 0.12f, 1e-5f);
    EXPECT_NEAR(b.extents.y, 0.12f, 1e-5f);
    // u = 0.25 faces +z, where the ball art puts a number.
    for (const auto& v : s->vertices)
        if (std::fabs(v.uv.x - 0.25f) < 1e-4f && std::fabs(v.uv.y - 0.5f) < 1e-4f) {
            EXPECT_NEAR(v.normal.z, 1.0f, 1e-4f);
        }
}

TEST(MeshTest, ExtrusionOfAConcaveOutlineHasWallsAndAFullCap) {
    // An L-shaped rail corner, given clockwise to check that orientation does not matter.
    const std::vector<Vector2> outline = {{0, 0}, {0, 2}, {1, 2}, {1, 1}, {3, 1}, {3, 0}};
    auto m = Mesh::Extrude(outline, 0.5f, true, false);
    ExpectOutwardWinding(*m, "extrusion");
    float capArea = 0;
    for (size_t t = 0; t < m->indices.size(); t += 3) {
        const auto& a = m->vertices[m->indices[t]];
        // Keeps only the triangles that face straight up, which are the cap; the walls have
        // sideways normals.
        if (a.normal.y < 0.99f) continue;
        const auto& b = m->vertices[m->indices[t + 1]];
        const auto& c = m->vertices[m->indices[t + 2]];
        capArea += glm::length(glm::cross(b.position - a.position, c.position - a.position)) * 0.5f;
        EXPECT_NEAR(a.position.y, 0.5f, 1e-6f);
    }
    // The L covers 2 + 2 = 4 square units. A cap that also filled the notch between (1, 2) and (3,
    // 1) would come to 5.
    EXPECT_NEAR(capArea, PolygonArea(outline), 1e-4f);
    const Bounds bb = m->bounds();
    EXPECT_NEAR(bb.max().y, 0.5f, 1e-6f);
    EXPECT_NEAR(bb.min().y, 0.0f, 1e-6f);
}

// Two points enclose nothing. The result is dereferenced at once, so Extrude has to return a mesh
// without indices here, not null.
TEST(MeshTest, DegenerateOutlineGivesAnEmptyMeshNotACrash) {
    EXPECT_TRUE(Mesh::Extrude({{0, 0}, {1, 0}}, 1.0f)->indices.empty());
}

}  // namespace
