/*
 * Builds basic shapes as indexed triangles in CPU memory and copies them to OpenGL buffers on
 * demand. The builders append vertices first, then pass index triples through Tri, which settles
 * the winding, so they need not order corners themselves. EnsureUploaded compares the mesh's
 * version with the one last sent, so vertices or indices edited after an upload need MarkChanged
 * to reach the GPU. The GL names belong to the context that was current when they were made, which
 * EnsureUploaded and the destructor both check.
 */
#include "engine/render/Mesh.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>

#include "engine/render/GLContext.h"

namespace engine {

// GL names mean something only in the context that made them. With another one current, the same
// numbers could belong to other objects, so nothing is deleted then.
Mesh::~Mesh() {
    if (m_vao && m_glContext == GLContext::current()) {
        glDeleteVertexArrays(1, &m_vao);
        glDeleteBuffers(1, &m_vbo);
        glDeleteBuffers(1, &m_ibo);
    }
}

// Scans the vertices on each call. Extents are half sizes: x from -1 to 3 gives centre 1 and
// extent 2. An empty mesh gives a zero box.
Bounds Mesh::bounds() const {
    if (vertices.empty()) return {};
    Vector3 lo = vertices[0].position, hi = lo;
    for (const auto& v : vertices) {
        lo = glm::min(lo, v.position);
        hi = glm::max(hi, v.position);
    }
    return {(lo + hi) * 0.5f, (hi - lo) * 0.5f};
}

// Hands back vao 0 when GLContext::current() is 0, though indexCount is set even then, so a caller
// has to look at vao before drawing.
void Mesh::EnsureUploaded(unsigned& vao, int& indexCount) {
    const int ctx = GLContext::current();
    vao = 0;
    indexCount = static_cast<int>(indices.size());
    if (ctx == 0) return;
    // After a context change the old names are dropped, not deleted. Version 0 forces a fresh
    // upload, as m_version starts at 1 and only grows.
    if (m_glContext != ctx) {
        m_vao = m_vbo = m_ibo = 0;
        m_uploadedVersion = 0;
    }
    if (!m_vao) {
        glGenVertexArrays(1, &m_vao);
        glGenBuffers(1, &m_vbo);
        glGenBuffers(1, &m_ibo);
        m_glContext = ctx;
        // The vertex array records the attribute layout and the index buffer binding, and each
        // attribute pointer takes the buffer bound to GL_ARRAY_BUFFER at that moment, so all three
        // are bound before the pointers are set.
        glBindVertexArray(m_vao);
        glBindBuffer(GL_ARRAY_BUFFER, m_vbo);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_ibo);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), reinterpret_cast<void*>(offsetof(MeshVertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), reinterpret_cast<void*>(offsetof(MeshVertex, uv)));
    }
    if (m_uploadedVersion != m_version) {
        // Bound before the index buffer, since that binding is stored in the current vertex array;
        // otherwise another mesh's index buffer could be replaced.
        glBindVertexArray(m_vao);
        glBindBuffer(GL_ARRAY_BUFFER, m_vbo);
        glBufferData(GL_ARRAY_BUFFER, vertices.size() * sizeof(MeshVertex), vertices.data(), GL_STATIC_DRAW);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_ibo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, indices.size() * sizeof(uint32_t), indices.data(), GL_STATIC_DRAW);
        m_uploadedVersion = m_version;
    }
    vao = m_vao;
}

namespace {

// Adds a triangle, flipping it if needed so its winding agrees with the outward direction.
void Tri(Mesh& m, uint32_t a, uint32_t b, uint32_t c, const Vector3& outward) {
    const Vector3 n = glm::cross(m.vertices[b].position - m.vertices[a].position, m.vertices[c].position - m.vertices[a].position);
    if (glm::dot(n, outward) < 0) std::swap(b, c);
    m.indices.insert(m.indices.end(), {a, b, c});
}

// Corners must go round the edge, since the split runs from p0 to p2. The four vertices are the
// quad's own, so neighbouring faces share no normals and keep hard edges.
void Quad4(Mesh& m, Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3, Vector3 normal, Vector2 uv0, Vector2 uv1, Vector2 uv2,
           Vector2 uv3) {
    const uint32_t base = static_cast<uint32_t>(m.vertices.size());
    m.vertices.push_back({p0, normal, uv0});
    m.vertices.push_back({p1, normal, uv1});
    m.vertices.push_back({p2, normal, uv2});
    m.vertices.push_back({p3, normal, uv3});
    Tri(m, base, base + 1, base + 2, normal);
    Tri(m, base, base + 2, base + 3, normal);
}

}  // namespace

// Lays out rings + 1 rows of segments + 1 vertices. The last column repeats the first position
// with u = 1 instead of 0, so the texture doesn't run backwards across the seam. The defaults 48
// and 24 give 49 * 25 = 1225 vertices.
std::shared_ptr<Mesh> Mesh::Sphere(float radius, int segments, int rings) {
    auto m = std::make_shared<Mesh>();
    m->name = "Sphere";
    segments = std::max(3, segments);
    rings = std::max(2, rings);
    for (int r = 0; r <= rings; ++r) {
        const float v = static_cast<float>(r) / rings;
        const float polar = Mathf::PI * (1.0f - v);  // v = 0 at the bottom pole
        const float y = std::cos(polar), s = std::sin(polar);
        for (int i = 0; i <= segments; ++i) {
            const float u = static_cast<float>(i) / segments;
            const float phi = u * 2.0f * Mathf::PI;
            Vector3 n(std::cos(phi) * s, y, std::sin(phi) * s);
            m->vertices.push_back({n * radius, n, {u, v}});
        }
    }
    const int row = segments + 1;
    for (int r = 0; r < rings; ++r)
        for (int i = 0; i < segments; ++i) {
            uint32_t a = r * row + i, b = a + 1, c = a + row, d = c + 1;
            // The sum of the four corners points away from the centre; the small offset keeps
            // normalize from dividing by zero when radius is 0.
            const Vector3 mid = glm::normalize(m->vertices[a].position + m->vertices[d].position + m->vertices[b].position +
                                               m->vertices[c].position + Vector3(1e-6f));
            // In the bottom row a and b coincide at the pole, in the top row c and d do. The
            // triangle holding both would have no area and is left out.
            if (r > 0) Tri(*m, a, b, d, mid);
            if (r < rings - 1) Tri(*m, a, d, c, mid);
        }
    return m;
}

std::shared_ptr<Mesh> Mesh::Box(Vector3 size) {
    auto m = std::make_shared<Mesh>();
    m->name = "Box";
    const Vector3 h = size * 0.5f;
    const Vector3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    for (int a = 0; a < 3; ++a)
        for (int sgn = -1; sgn <= 1; sgn += 2) {
            const Vector3 n = axes[a] * static_cast<float>(sgn);
            const Vector3 u = axes[(a + 1) % 3], v = axes[(a + 2) % 3];
            // Keeps only the face's own half size: size (2, 4, 6) with a = 1 and sgn = 1 gives c =
            // (0, 2, 0), du = (0, 0, 3) and dv = (1, 0, 0).
            const Vector3 c = n * h;
            const Vector3 du = u * h, dv = v * h;
            Quad4(*m, c - du - dv, c + du - dv, c + du + dv, c - du + dv, n, {0, 0}, {1, 0}, {1, 1}, {0, 1});
        }
    return m;
}

std::shared_ptr<Mesh> Mesh::Plane(float width, float depth, int subdivisions) {
    auto m = std::make_shared<Mesh>();
    m->name = "Plane";
    subdivisions = std::max(1, subdivisions);
    const int n = subdivisions + 1;
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) {
            const float u = static_cast<float>(i) / subdivisions, v = static_cast<float>(j) / subdivisions;
            m->vertices.push_back({{(u - 0.5f) * width, 0, (v - 0.5f) * depth}, {0, 1, 0}, {u, v}});
        }
    for (int j = 0; j < subdivisions; ++j)
        for (int i = 0; i < subdivisions; ++i) {
            uint32_t a = j * n + i, b = a + 1, c = a + n, d = c + 1;
            Tri(*m, a, b, d, {0, 1, 0});
            Tri(*m, a, d, c, {0, 1, 0});
        }
    return m;
}

std::shared_ptr<Mesh> Mesh::Quad(float width, float height) {
    auto m = std::make_shared<Mesh>();
    m->name = "Quad";
    const float x = width * 0.5f, y = height * 0.5f;
    Quad4(*m, {-x, -y, 0}, {x, -y, 0}, {x, y, 0}, {-x, y, 0}, {0, 0, -1}, {0, 0}, {1, 0}, {1, 1}, {0, 1});
    return m;
}

std::shared_ptr<Mesh> Mesh::Disc(float radius, int segments) {
    auto m = std::make_shared<Mesh>();
    m->name = "Disc";
    segments = std::max(3, segments);
    m->vertices.push_back({{0, 0, 0}, {0, 1, 0}, {0.5f, 0.5f}});
    for (int i = 0; i <= segments; ++i) {
        const float a = 2 * Mathf::PI * i / segments;
        const float c = std::cos(a), s = std::sin(a);
        m->vertices.push_back({{c * radius, 0, s * radius}, {0, 1, 0}, {0.5f + 0.5f * c, 0.5f + 0.5f * s}});
    }
    // Vertex 0 is the centre and the rim starts at 1; its last point repeats the first, so i + 2
    // never has to wrap.
    for (int i = 0; i < segments; ++i) Tri(*m, 0, i + 1, i + 2, {0, 1, 0});
    return m;
}

std::shared_ptr<Mesh> Mesh::Cylinder(float radius, float height, int segments) {
    auto m = std::make_shared<Mesh>();
    m->name = "Cylinder";
    segments = std::max(3, segments);
    const float h = height * 0.5f;
    for (int i = 0; i <= segments; ++i) {
        const float u = static_cast<float>(i) / segments, a = u * 2 * Mathf::PI;
        const Vector3 n(std::cos(a), 0, std::sin(a));
        m->vertices.push_back({n * radius + Vector3(0, -h, 0), n, {u, 0}});
        m->vertices.push_back({n * radius + Vector3(0, h, 0), n, {u, 1}});
    }
    for (int i = 0; i < segments; ++i) {
        uint32_t a = i * 2, b = a + 1, c = a + 2, d = a + 3;
        const Vector3 out = m->vertices[a].normal + m->vertices[c].normal;
        Tri(*m, a, b, d, out);
        Tri(*m, a, d, c, out);
    }
    // The caps get their own rim vertices because their normals point along y, while the wall's
    // point sideways.
    for (int cap = -1; cap <= 1; cap += 2) {
        const Vector3 n(0, static_cast<float>(cap), 0);
        const uint32_t centre = static_cast<uint32_t>(m->vertices.size());
        m->vertices.push_back({n * h, n, {0.5f, 0.5f}});
        for (int i = 0; i <= segments; ++i) {
            const float a = 2 * Mathf::PI * i / segments;
            m->vertices.push_back({{std::cos(a) * radius, cap * h, std::sin(a) * radius}, n,
                                   {0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)}});
        }
        for (int i = 0; i < segments; ++i) Tri(*m, centre, centre + 1 + i, centre + 2 + i, n);
    }
    return m;
}

namespace {

// Shoelace formula, positive for counter-clockwise: the square (0,0), (1,0), (1,1), (0,1) sums to
// 2 and gives 1.
float SignedArea(const std::vector<Vector2>& p) {
    float a = 0;
    for (size_t i = 0; i < p.size(); ++i) {
        const Vector2& u = p[i];
        const Vector2& v = p[(i + 1) % p.size()];
        a += u.x * v.y - v.x * u.y;
    }
    return a * 0.5f;
}

// Works for either winding: the point is outside only if the edge signs disagree. A point on an
// edge gives a zero and counts as inside.
bool PointInTri(Vector2 p, Vector2 a, Vector2 b, Vector2 c) {
    auto cr = [](Vector2 o, Vector2 x, Vector2 y) { return (x.x - o.x) * (y.y - o.y) - (x.y - o.y) * (y.x - o.x); };
    const float d1 = cr(a, b, p), d2 = cr(b, c, p), d3 = cr(c, a, p);
    const bool neg = d1 < 0 || d2 < 0 || d3 < 0, pos = d1 > 0 || d2 > 0 || d3 > 0;
    return !(neg && pos);
}

// Ear clipping of a simple polygon given counter-clockwise; returns index triples.
std::vector<uint32_t> Triangulate(const std::vector<Vector2>& p) {
    std::vector<uint32_t> out, idx(p.size());
    for (size_t i = 0; i < p.size(); ++i) idx[i] = static_cast<uint32_t>(i);
    int guard = 0;
    // Each pass removes one corner, so a full run turns n points into n - 2 triangles; a plain
    // triangle skips the loop and is added at the end.
    while (idx.size() > 3 && guard++ < 10000) {
        bool clipped = false;
        for (size_t i = 0; i < idx.size(); ++i) {
            const uint32_t ia = idx[(i + idx.size() - 1) % idx.size()], ib = idx[i], ic = idx[(i + 1) % idx.size()];
            const Vector2 a = p[ia], b = p[ib], c = p[ic];
            if ((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x) <= 0) continue;  // reflex
            bool inside = false;
            for (uint32_t j : idx)
                if (j != ia && j != ib && j != ic && PointInTri(p[j], a, b, c)) {
                    inside = true;
                    break;
                }
            if (inside) continue;
            out.insert(out.end(), {ia, ib, ic});
            idx.erase(idx.begin() + static_cast<long>(i));
            clipped = true;
            break;
        }
        if (!clipped) break;  // degenerate outline: give up on the rest rather than loop
    }
    if (idx.size() == 3) out.insert(out.end(), {idx[0], idx[1], idx[2]});
    return out;
}

}  // namespace

std::shared_ptr<Mesh> Mesh::Extrude(const std::vector<Vector2>& outlineIn, float height, bool capTop, bool capBottom) {
    auto m = std::make_shared<Mesh>();
    m->name = "Extrusion";
    // Too few points give an empty mesh, not a null pointer.
    if (outlineIn.size() < 3) return m;
    std::vector<Vector2> outline = outlineIn;
    // The wall normals below rely on counter-clockwise order.
    if (SignedArea(outline) < 0) std::reverse(outline.begin(), outline.end());
    const size_t n = outline.size();
    // Walls: each edge its own quad so the normals stay flat (crisp rail edges).
    float along = 0;
    for (size_t i = 0; i < n; ++i) {
        const Vector2 a = outline[i], b = outline[(i + 1) % n];
        const Vector2 e = b - a;
        const float len = glm::length(e);
        // A repeated point leaves no direction to normalise, as when an outline ends on its first
        // point again.
        if (len < 1e-6f) continue;
        // Counter-clockwise in (x, z): the outside is to the right of the edge direction.
        const Vector3 normal = glm::normalize(Vector3(e.y, 0, -e.x));
        // u runs on along the outline and v up the wall, both in world units, so texture scale
        // doesn't depend on edge length.
        Quad4(*m, {a.x, 0, a.y}, {b.x, 0, b.y}, {b.x, height, b.y}, {a.x, height, a.y}, normal, {along, 0},
              {along + len, 0}, {along + len, height}, {along, height});
        along += len;
    }
    // The y of this box holds the outline's z.
    const Bounds b = [&] {
        Vector2 lo = outline[0], hi = outline[0];
        for (auto& p : outline) {
            lo = glm::min(lo, p);
            hi = glm::max(hi, p);
        }
        return Bounds{Vector3((lo + hi) * 0.5f, 0), Vector3((hi - lo) * 0.5f, 0)};
    }();
    const std::vector<uint32_t> tris = Triangulate(outline);
    for (int cap = 0; cap < 2; ++cap) {
        if ((cap == 0 && !capTop) || (cap == 1 && !capBottom)) continue;
        const float y = cap == 0 ? height : 0.0f;
        const Vector3 normal(0, cap == 0 ? 1.0f : -1.0f, 0);
        const uint32_t base = static_cast<uint32_t>(m->vertices.size());
        for (auto& p : outline) {
            const Vector2 uv = (p - Vector2(b.center.x - b.extents.x, b.center.y - b.extents.y));
            m->vertices.push_back({{p.x, y, p.y}, normal, uv});
        }
        // Counter-clockwise in (x, z) faces down, as +x cross +z is -y, so Tri swaps the top cap's
        // triples and keeps the bottom's.
        for (size_t t = 0; t + 2 < tris.size(); t += 3) Tri(*m, base + tris[t], base + tris[t + 1], base + tris[t + 2], normal);
    }
    return m;
}

}  // namespace engine
