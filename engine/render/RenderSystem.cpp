/*
 * Draws cameras' renderers and overlays with OpenGL while redrawing as little as it can. Draw
 * collects each camera's items once, hashes them together with the overlay pieces, and returns
 * early when the result equals that of the last drawn frame. Otherwise it works out a dirty pixel
 * box, sends each camera through DrawCamera, which uses DrawItems and DrawOverlay, and copies the
 * kept screen picture to the window. Cameras with cached renderers keep a still layer and a
 * picture layer with the moving items added. The GL objects belong to the context current at
 * construction, and Draw does nothing under another one.
 */
#include "engine/render/RenderSystem.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <string>
#include <unordered_map>

#include "engine/core/GameObject.h"
#include "engine/core/LoggerHelper.h"
#include "engine/core/StartupTrace.h"
#include "engine/render/Camera.h"
#include "engine/render/GLContext.h"
#include "engine/render/Input.h"
#include "engine/render/Light.h"
#include "engine/render/OverlayDrawer.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"

namespace engine {

namespace {

// Shared by the world and UI shaders: shapes evaluated by signed distance, antialiased by the
// screen-space derivative so they stay crisp at any size.
const char* kShapeGlsl = R"(
precision highp float;
float sdRoundBox(vec2 p, vec2 b, float r) {
    r = min(r, min(b.x, b.y));
    vec2 q = abs(p) - b + r;
    return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
}
float sdEllipse(vec2 p, vec2 ab) {
    ab = max(ab, vec2(1e-4));
    float k0 = length(p / ab);
    float k1 = length(p / (ab * ab));
    return k1 > 0.0 ? k0 * (k0 - 1.0) / k1 : -min(ab.x, ab.y);
}
float shapeCoverage(int kind, vec2 p, vec2 halfSize, float param, float softness) {
    float d;
    if (kind == 1) d = sdRoundBox(p, halfSize, param);
    else if (kind == 2) d = sdEllipse(p, halfSize);
    else {
        float outer = sdEllipse(p, halfSize);
        float t = param * min(halfSize.x, halfSize.y);
        d = max(outer, -(outer + t));
    }
    float aa = max(fwidth(d), 1e-5);
    float w = max(aa, softness);
    return clamp(0.5 - d / w, 0.0, 1.0);
}
)";

const char* kWorldVs = R"(
precision highp float;
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUV;
uniform mat4 uModel;
uniform mat4 uViewProj;
uniform mat3 uNormalMat;
uniform vec4 uUVRect;
uniform vec4 uTexST;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUV;
out vec2 vQuad;
void main() {
    vec4 w = uModel * vec4(aPos, 1.0);
    vWorld = w.xyz;
    vNormal = uNormalMat * aNormal;
    vUV = mix(uUVRect.xy, uUVRect.zw, aUV) * uTexST.xy + uTexST.zw;
    vQuad = aUV - 0.5;
    gl_Position = uViewProj * w;
}
)";

// Relies on Link putting kShapeGlsl in front, which brings the precision line and shapeCoverage.
// Doubling vQuad and scaling by uShapeParams.xy gives a point from -halfSize to +halfSize, the
// space the distance functions expect. The depth fade darkens only below y = 0: with uDepthFade
// 0.25, y = -2 gives a factor of 0.5 and y = -4 gives black. A discarded fragment writes no depth
// either, so a shape's empty corners do not hide what lies behind them.
const char* kWorldFs = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUV;
in vec2 vQuad;
uniform sampler2D uTex;
uniform vec4 uColor;
uniform int uLit;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uCamPos;
uniform float uShininess;
uniform float uSpecular;
uniform float uRim;
uniform vec4 uEmission;
uniform int uShape;
uniform vec4 uShapeParams;
uniform float uDepthFade;
out vec4 fragColor;
void main() {
    vec4 base = uColor * texture(uTex, vec2(vUV.x, 1.0 - vUV.y));
    if (uShape != 0) base.a *= shapeCoverage(uShape, vQuad * 2.0 * uShapeParams.xy, uShapeParams.xy, uShapeParams.z, uShapeParams.w);
    vec3 rgb = base.rgb;
    if (uLit == 1) {
        vec3 n = normalize(vNormal);
        vec3 l = normalize(-uLightDir);
        vec3 v = normalize(uCamPos - vWorld);
        float diff = max(dot(n, l), 0.0);
        vec3 h = normalize(l + v);
        float spec = pow(max(dot(n, h), 0.0), uShininess) * uSpecular;
        float rim = pow(1.0 - max(dot(n, v), 0.0), 3.0) * uRim;
        rgb = base.rgb * (uAmbient + uLightColor * diff) + uLightColor * spec + vec3(rim);
    }
    rgb += uEmission.rgb * uEmission.a;
    rgb *= clamp(1.0 + min(vWorld.y, 0.0) * uDepthFade, 0.0, 1.0);
    if (base.a <= 0.002) discard;
    fragColor = vec4(rgb, base.a);
}
)";

// Locations 0 to 5 must agree with the attribute setup in GLPrograms::Init. Positions go straight
// through uViewProj with no model matrix, so they must already be in screen pixels or in the
// overlay camera's world.
const char* kUiVs = R"(
precision highp float;
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 aUV;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aLocal;
layout(location = 4) in vec4 aShape;
layout(location = 5) in vec4 aFill;
uniform mat4 uViewProj;
out vec2 vUV;
out vec4 vColor;
out vec2 vLocal;
out vec4 vShape;
out vec4 vFill;
void main() {
    vUV = aUV;
    vColor = aColor;
    vLocal = aLocal;
    vShape = aShape;
    vFill = aFill;
    gl_Position = uViewProj * vec4(aPos, 1.0);
}
)";

// vShape.x picks how a quad is painted: 0 multiplies by the texture, 4 takes its red channel as
// coverage, other kinds go through shapeCoverage. vFill holds method, amount, origin and softness,
// where an origin of 10 or more means counterclockwise, so 12 is origin 2 turned that way. Methods
// 1 and 2 cut along x or y: with halfSize.x 50, a point at local x -20 has f = 0.3, kept for
// amount 0.5 and discarded for 0.25. Other methods cut by angle from the origin's direction, with
// an antialiased edge.
const char* kUiFs = R"(
in vec2 vUV;
in vec4 vColor;
in vec2 vLocal;
in vec4 vShape;
in vec4 vFill;
uniform sampler2D uTex;
out vec4 fragColor;
const float PI = 3.14159265;
void main() {
    int kind = int(vShape.x + 0.5);
    vec2 halfSize = vShape.yz;
    vec4 c = vColor;
    vec4 t = texture(uTex, vec2(vUV.x, 1.0 - vUV.y));
    if (kind == 4) c.a *= t.r;
    else if (kind == 0) c *= t;
    else c.a *= shapeCoverage(kind, vLocal, halfSize, vShape.w, vFill.w);
    int method = int(vFill.x + 0.5);
    if (method != 0) {
        float amount = vFill.y;
        float o = vFill.z;
        bool ccw = o >= 9.5;
        int origin = int((ccw ? o - 10.0 : o) + 0.5);
        if (method == 1 || method == 2) {
            float f = method == 1 ? vLocal.x / (2.0 * max(halfSize.x, 1e-4)) + 0.5 : vLocal.y / (2.0 * max(halfSize.y, 1e-4)) + 0.5;
            if (origin == 1) f = 1.0 - f;
            if (f > amount) discard;
        } else {
            vec2 d0 = origin == 0 ? vec2(0.0, -1.0) : origin == 1 ? vec2(1.0, 0.0) : origin == 2 ? vec2(0.0, 1.0) : vec2(-1.0, 0.0);
            vec2 p = vLocal / max(halfSize, vec2(1e-4));
            float a0 = atan(d0.y, d0.x);
            float a = atan(p.y, p.x);
            float ang = ccw ? a - a0 : a0 - a;
            ang = mod(ang + 4.0 * PI, 2.0 * PI);
            float limit = amount * 2.0 * PI;
            float r = length(vLocal);
            float edge = (limit - ang) * r;
            float aa = max(fwidth(edge), 1e-4);
            c.a *= clamp(edge / aa + 0.5, 0.0, 1.0);
        }
    }
    if (c.a <= 0.002) discard;
    fragColor = c;
}
)";

// Needs a current context: a null version string falls through to the desktop line.
// GLPrograms::Init searches the result for " es" to learn which kind of context it has, so that
// text must stay in the phone variant.
std::string Prefix() {
    const char* v = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    const bool es = v && std::strstr(v, "OpenGL ES");
    // The only difference between the desktop and the phone build of every shader.
    return es ? "#version 300 es\n" : "#version 330 core\n";
}

// A failed compile is logged but its shader name is still returned; the link that follows then
// fails and is logged as well, and no error reaches the caller.
GLuint Compile(GLenum type, const std::string& src) {
    GLuint s = glCreateShader(type);
    const char* p = src.c_str();
    glShaderSource(s, 1, &p, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048];
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        LoggerHelper::Error(std::string("shader did not compile: ") + log, false);
    }
    return s;
}

// The shape functions go into the fragment source alone, because shapeCoverage uses fwidth, which
// exists only in that stage. The version line has to come first in both sources, so neither shader
// text may carry its own.
GLuint Link(const std::string& vs, const std::string& fs) {
    const std::string pre = Prefix();
    GLuint v = Compile(GL_VERTEX_SHADER, pre + vs);
    GLuint f = Compile(GL_FRAGMENT_SHADER, pre + kShapeGlsl + fs);
    GLuint p = glCreateProgram();
    glAttachShader(p, v);
    glAttachShader(p, f);
    glLinkProgram(p);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048];
        glGetProgramInfoLog(p, sizeof log, nullptr, log);
        LoggerHelper::Error(std::string("shader did not link: ") + log, false);
    }
    // The shaders are still attached, so this only marks them; GL frees them when the program is
    // deleted.
    glDeleteShader(v);
    glDeleteShader(f);
    return p;
}

}  // namespace

// An offscreen picture with depth, the size of a camera's viewport.
struct LayerTarget {
    // Zero names mean nothing is held. There is no destructor, so whoever owns a target must call
    // Release while its context is current.
    GLuint fbo = 0, color = 0, depth = 0;
    int w = 0, h = 0;
    // Set it before Ensure, which reads it only when it makes the texture; changing it later does
    // not rebuild a target that already fits.
    bool bgra = false;
    // Keeps the target when the size matches and otherwise rebuilds it, losing the old picture and
    // leaving the new one undefined until it is cleared or copied into. An empty size returns
    // false with nothing held. A rebuild leaves framebuffer 0 bound, so callers bind their own
    // target afterwards.
    bool Ensure(int width, int height) {
        if (fbo && w == width && h == height) return true;
        Release();
        if (width <= 0 || height <= 0) return false;
        glGenFramebuffers(1, &fbo);
        glGenTextures(1, &color);
        glGenRenderbuffers(1, &depth);
        // Laid out like the window's own pixels where the driver allows it (BGRA on the desktop), so
        // that copying the layer to the screen is a plain copy rather than a drawing pass.
        glBindTexture(GL_TEXTURE_2D, color);
        // Only level 0 is allocated, while GL's default minifying filter expects mipmaps.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        if (bgra) glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_BGRA, GL_UNSIGNED_BYTE, nullptr);
        else glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        glBindTexture(GL_TEXTURE_2D, 0);
        glBindRenderbuffer(GL_RENDERBUFFER, depth);
        // The same depth and stencil format as in SampledTarget: GL copies depth between
        // framebuffers only when the formats match, and DrawCamera copies it from sampled to still
        // to picture.
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color, 0);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth);
        const bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        if (!ok) {
            LoggerHelper::Error("offscreen layer could not be made; the camera draws without it", false);
            Release();
            return false;
        }
        // The size is recorded only on success, so a failed attempt can never pass the match test
        // at the top.
        w = width;
        h = height;
        return true;
    }
    void Release() {
        if (fbo) glDeleteFramebuffers(1, &fbo);
        if (color) glDeleteTextures(1, &color);
        if (depth) glDeleteRenderbuffers(1, &depth);
        fbo = color = depth = 0;
        w = h = 0;
    }
};

// A multisampled picture with depth: the cached layer is drawn here, smoothing every edge, then
// resolved into its plain layer. It costs only when the layer is drawn again.
struct SampledTarget {
    GLuint fbo = 0, color = 0, depth = 0;
    int w = 0, h = 0, samples = 0;
    // Makes a target with as many samples as wanted and the driver allow: 8 wanted with a limit of
    // 4 gives 4. Fewer than 2 would smooth nothing, so it returns false, and DrawCamera then draws
    // straight into the still layer.
    bool Ensure(int width, int height, int wanted) {
        if (fbo && w == width && h == height) return samples > 0;
        Release();
        GLint most = 0;
        glGetIntegerv(GL_MAX_SAMPLES, &most);
        const int n = std::min(wanted, static_cast<int>(most));
        if (n < 2 || width <= 0 || height <= 0) return false;
        glGenFramebuffers(1, &fbo);
        glGenRenderbuffers(1, &color);
        glGenRenderbuffers(1, &depth);
        glBindRenderbuffer(GL_RENDERBUFFER, color);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, n, GL_RGBA8, width, height);
        glBindRenderbuffer(GL_RENDERBUFFER, depth);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, n, GL_DEPTH24_STENCIL8, width, height);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth);
        const bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        w = width;
        h = height;
        // A count of 0 marks a target that cannot be drawn to.
        samples = ok ? n : 0;
        if (!ok) {
            glDeleteFramebuffers(1, &fbo);
            glDeleteRenderbuffers(1, &color);
            glDeleteRenderbuffers(1, &depth);
            fbo = color = depth = 0;
        }
        return ok;
    }
    void Release() {
        if (fbo) glDeleteFramebuffers(1, &fbo);
        if (color) glDeleteRenderbuffers(1, &color);
        if (depth) glDeleteRenderbuffers(1, &depth);
        fbo = color = depth = 0;
        w = h = samples = 0;
    }
};

// What is kept for one camera. Cached items are drawn into still, either directly or through
// sampled; still is copied into picture, the moving items are drawn over it, and picture is copied
// to the frame. Each signature tells what its layer was drawn from and means something only while
// the matching valid flag is set. Drawing still again must clear pictureValid, since picture holds
// a copy of it.
struct CameraLayers {
    LayerTarget still, picture;
    SampledTarget sampled;
    uint64_t stillSignature = 0, pictureSignature = 0;
    bool stillValid = false, pictureValid = false;
    bool refined = false;  // the still layer as it stands was drawn multisampled (or that was tried)
    // Cleared for all entries before the cameras are drawn and set again by DrawCamera; an entry
    // left unset is released and erased.
    bool seen = false;
};

// Holds the GL objects that outlive a frame, apart from the kept screen in FrameState. Init must
// run once with the context current, and the names mean something only in that context.
class GLPrograms {
public:
    GLuint world = 0, ui = 0;
    GLuint uiVao = 0, uiVbo = 0, uiIbo = 0;
    // How many quads the index buffer covers. It only grows, because the index pattern is the same
    // whatever the quads hold.
    size_t uiIboQuads = 0;
    // Stays 0 when Init never ran, which is how Draw and the destructors know there is nothing to
    // use or free.
    int context = 0;
    bool es = false;
    // The camera's address serves as the key. Draw erases entries whose camera was not drawn, so
    // that old layers do not pile up.
    std::unordered_map<const Camera*, CameraLayers> layers;
    // Uniform locations of the world program. Init fills this by position, so a new member needs
    // its name at the same place in that list.
    struct {
        GLint model, viewProj, normalMat, uvRect, texST, tex, color, lit, lightDir, lightColor, ambient, camPos, shininess,
            specular, rim, emission, shape, shapeParams, depthFade;
    } w{};
    GLint uiViewProj = -1, uiTex = -1;

    void Init() {
        context = GLContext::current();
        es = Prefix().find(" es") != std::string::npos;
        world = Link(kWorldVs, kWorldFs);
        ui = Link(kUiVs, kUiFs);
        auto U = [&](const char* n) { return glGetUniformLocation(world, n); };
        // The order must be that of the struct's members. A uniform the linker dropped gets -1,
        // which the glUniform calls silently ignore.
        w = {U("uModel"), U("uViewProj"), U("uNormalMat"), U("uUVRect"), U("uTexST"), U("uTex"), U("uColor"),
             U("uLit"), U("uLightDir"), U("uLightColor"), U("uAmbient"), U("uCamPos"), U("uShininess"), U("uSpecular"),
             U("uRim"), U("uEmission"), U("uShape"), U("uShapeParams"), U("uDepthFade")};
        uiViewProj = glGetUniformLocation(ui, "uViewProj");
        uiTex = glGetUniformLocation(ui, "uTex");
        glGenVertexArrays(1, &uiVao);
        glGenBuffers(1, &uiVbo);
        glGenBuffers(1, &uiIbo);
        // From here the vertex array records the attribute layout, the buffer each attribute
        // reads, and the index buffer. Both buffers must therefore be bound after it, and uiVbo
        // before the first attribute pointer.
        glBindVertexArray(uiVao);
        glBindBuffer(GL_ARRAY_BUFFER, uiVbo);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, uiIbo);
        const GLsizei stride = sizeof(UIVertex);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(UIVertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(UIVertex, uv)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(UIVertex, color)));
        glEnableVertexAttribArray(3);
        glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(UIVertex, local)));
        glEnableVertexAttribArray(4);
        glVertexAttribPointer(4, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(UIVertex, shape)));
        glEnableVertexAttribArray(5);
        glVertexAttribPointer(5, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(UIVertex, fill)));
        // Unbound so that a later index buffer binding elsewhere does not replace the one recorded
        // here.
        glBindVertexArray(0);
    }
    // Makes sure indices exist for this many quads, at least doubling the room so that a slowly
    // growing overlay seldom uploads again. With room for 64, a request for 100 makes 128, and one
    // for 300 makes 300. Returns early when there is enough, so callers must bind uiVao
    // themselves.
    void EnsureQuadIndices(size_t quads) {
        if (quads <= uiIboQuads) return;
        size_t n = std::max<size_t>(quads, uiIboQuads * 2);
        std::vector<uint32_t> idx(n * 6);
        for (size_t q = 0; q < n; ++q) {
            const uint32_t b = static_cast<uint32_t>(q * 4);
            // Two triangles sharing the diagonal from corner 0 to corner 2, so corners must be
            // given in order round the quad. Quad 1 gets 4, 5, 6 and 4, 6, 7.
            const uint32_t t[6] = {b, b + 1, b + 2, b, b + 2, b + 3};
            std::copy(t, t + 6, idx.begin() + q * 6);
        }
        // The index buffer binding belongs to the bound vertex array, so without this line it
        // would land in whichever array happened to be bound.
        glBindVertexArray(uiVao);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, uiIbo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, idx.size() * sizeof(uint32_t), idx.data(), GL_STATIC_DRAW);
        uiIboQuads = n;
    }
    // Under another context the same numbers could name other objects, so nothing is deleted then.
    // The layers are released here because their targets do not free themselves.
    ~GLPrograms() {
        if (context != GLContext::current() || context == 0) return;
        for (auto& [cam, l] : layers) {
            l.still.Release();
            l.picture.Release();
            l.sampled.Release();
        }
        glDeleteProgram(world);
        glDeleteProgram(ui);
        glDeleteVertexArrays(1, &uiVao);
        glDeleteBuffers(1, &uiVbo);
        glDeleteBuffers(1, &uiIbo);
    }
};

namespace {

// A steady clock, so the intervals measured with it do not jump when the system time is set.
double NowSeconds() { return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count(); }

// Running hash over raw bytes, where order matters. Copying a Hasher forks it: Draw starts each
// camera from a copy of the light's hash.
struct Hasher {
    uint64_t h = 1469598103934665603ull;
    void Bytes(const void* p, size_t n) {
        const auto* b = static_cast<const unsigned char*>(p);
        for (size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
    }
    // Hashes the object's own memory: a pointer counts as an address, not as what it points to.
    // That is why textures and meshes add a version beside their pointer.
    template <class T>
    void Add(const T& v) { Bytes(&v, sizeof v); }
};

// Covers the material values DrawItems reads. A field that affects drawing but is left out here
// would change without causing a redraw. The address counts too, so swapping in an equal material
// is seen as a change.
void HashMaterial(Hasher& h, const Material& m) {
    h.Add(&m);
    h.Add(m.color);
    h.Add(m.mainTexture.get());
    if (m.mainTexture) h.Add(m.mainTexture->version());
    h.Add(m.mainTextureScale);
    h.Add(m.mainTextureOffset);
    h.Add(m.lit);
    h.Add(m.transparent);
    h.Add(m.doubleSided);
    h.Add(m.shininess);
    h.Add(m.specularStrength);
    h.Add(m.rimStrength);
    h.Add(m.emission);
    h.Add(m.renderQueue);
    h.Add(m.depthTest);
    h.Add(m.writesDepth);
    h.Add(m.fadesBelowGround);
}

// Needs a mesh and a material, both of which are followed without a check. The model matrix is
// included, so moving an item changes the signature of its camera.
void HashItem(Hasher& h, const DrawItem& d) {
    h.Add(d.mesh);
    h.Add(d.mesh->version());
    HashMaterial(h, *d.material);
    h.Add(d.model);
    h.Add(d.tint);
    h.Add(d.sortingOrder);
    h.Add(d.shapeKind);
    h.Add(d.shapeParams);
    h.Add(d.uvRect);
    h.Add(d.texture);
    if (d.texture) h.Add(d.texture->version());
    h.Add(d.billboard);
}

// A quad whose four corners are all transparent draws nothing (the shader would discard every
// pixel of it, after paying for them): full-screen touch areas are such quads.
bool Invisible(const UIVertex* q) {
    return q[0].color.a <= 0.002f && q[1].color.a <= 0.002f && q[2].color.a <= 0.002f && q[3].color.a <= 0.002f;
}

}  // namespace

// What one camera draws this frame, collected once for both the change check and the drawing.
struct RenderSystem::CameraPass {
    // The owner is a Camera, not a copy: DrawCamera may briefly change its clear flags while
    // drawing.
    Camera* cam = nullptr;
    std::vector<DrawItem> items;
    std::vector<char> cached;  // per item: from a cached renderer
    // Set only when a cached renderer really added items; a camera without any is drawn directly,
    // with no layers.
    bool anyCached = false;
    // The picture signature continues the still one over the items that are not cached. A still
    // change therefore reaches both, while a moving item changes only the second.
    uint64_t stillSignature = 0, pictureSignature = 0;
};

// True for a quarter of a second after Draw last saw the world signature change, so short pauses
// between changes still count as movement.
bool RenderSystem::worldMoving() const { return NowSeconds() - m_worldChangedAt < 0.25; }

namespace {

// A rectangle of screen pixels, bottom-left origin, as whole pixels [x0, x1) x [y0, y1).
struct PixelBox {
    // The default box is empty, and Add treats it as nothing rather than as a point at the origin.
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool empty() const { return x1 <= x0 || y1 <= y0; }
    // Grows to the smallest box holding both, including the gap between them: 10..20 joined with
    // 30..40 becomes 10..40. Empty boxes are skipped, or their zeros would pull the result towards
    // the corner of the screen.
    void Add(const PixelBox& b) {
        if (b.empty()) return;
        if (empty()) {
            *this = b;
            return;
        }
        x0 = std::min(x0, b.x0);
        y0 = std::min(y0, b.y0);
        x1 = std::max(x1, b.x1);
        y1 = std::max(y1, b.y1);
    }
    // Boxes that do not meet give reversed edges, for example x0 = 30 and x1 = 20. Check empty()
    // before using a width or a height.
    PixelBox Intersect(const PixelBox& b) const {
        return {std::max(x0, b.x0), std::max(y0, b.y0), std::min(x1, b.x1), std::min(y1, b.y1)};
    }
    // Rounds outwards so that partly touched pixels count: x 10.4 with width 5 gives 10..16.
    static PixelBox Of(const Rect& r) {
        return {static_cast<int>(std::floor(r.x)), static_cast<int>(std::floor(r.y)), static_cast<int>(std::ceil(r.x + r.width)),
                static_cast<int>(std::ceil(r.y + r.height))};
    }
    // Rounds outwards, then adds the margin on each side: 10.2..20.7 with margin 2 becomes 8..23.
    static PixelBox Grown(float x0, float y0, float x1, float y1, int margin) {
        return {static_cast<int>(std::floor(x0)) - margin, static_cast<int>(std::floor(y0)) - margin,
                static_cast<int>(std::ceil(x1)) + margin, static_cast<int>(std::ceil(y1)) + margin};
    }
};

// Where points of a camera's world (or of the screen, without a camera) land in screen pixels.
struct ToPixels {
    Matrix4 viewProj{1.0f};
    Rect view;
    bool screen = true;
    // Screen points pass through unchanged. Others are projected, divided by w and moved from
    // -1..1 into the viewport: in a view 800 wide starting at 0, 0.5 lands at 600. A w close to
    // zero is replaced so that the result stays finite.
    Vector2 operator()(const Vector3& p) const {
        if (screen) return {p.x, p.y};
        const Vector4 c = viewProj * Vector4(p, 1.0f);
        const float w = std::abs(c.w) > 1e-6f ? c.w : 1e-6f;
        return {view.x + (c.x / w * 0.5f + 0.5f) * view.width, view.y + (c.y / w * 0.5f + 0.5f) * view.height};
    }
};

// Projects corners that enclose the item and takes their extremes, giving a box on screen. Draw
// uses it to tell which pixels a moving item can touch, so it must follow the same placement as
// DrawItems.
PixelBox ItemBox(const DrawItem& d, const ToPixels& to) {
    const Bounds b = d.mesh->bounds();
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    auto add = [&](const Vector3& w) {
        const Vector2 p = to(w);
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
    };
    if (d.billboard) {
        // Turned to the camera: a sphere round its centre holds it.
        const Vector3 c(d.model[3]);
        // The length of the first matrix column is the scale, as in DrawItems, which drops the
        // rest of the matrix except the position. Extents (1, 1, 0) round a zero centre at scale 2
        // give a radius of about 2.83, and the cube round that sphere is projected.
        const float r = glm::length(b.extents + glm::abs(b.center)) * glm::length(Vector3(d.model[0]));
        for (int i = 0; i < 8; ++i)
            add(c + Vector3(i & 1 ? r : -r, i & 2 ? r : -r, i & 4 ? r : -r));
    } else {
        // The three bits of i choose the sign on each axis: 5 is binary 101 and gives +x, -y, +z.
        for (int i = 0; i < 8; ++i) {
            const Vector3 corner = b.center + Vector3(i & 1 ? b.extents.x : -b.extents.x, i & 2 ? b.extents.y : -b.extents.y,
                                                      i & 4 ? b.extents.z : -b.extents.z);
            add(Vector3(d.model * Vector4(corner, 1.0f)));
        }
    }
    return PixelBox::Grown(x0, y0, x1, y1, 2);
}

}  // namespace

// One emitted piece of an overlay as drawn last time: what it was and where.
struct OverlayPieceRecord {
    // Made from vertices, textures and clip before projection, so a moving overlay camera shows up
    // in box and not here.
    uint64_t hash;
    PixelBox box;
    bool covers = false;  // one opaque plain quad over the whole screen: nothing under it shows
};

// What the last drawn frame contained, kept so that the next one can be compared with it. The
// lists describe the picture in target and must be updated together with it.
struct FrameState {
    LayerTarget target;  // the whole screen as last drawn; frames change only what changed in it
    // False after a frame that went straight to the window, since target then holds nothing to
    // build on.
    bool valid = false;
    std::vector<const Camera*> cameras;
    // Runs parallel to cameras, so an index is good for both only while the camera lists are
    // equal.
    std::vector<uint64_t> cameraPictures;
    std::unordered_map<const OverlayDrawer*, std::vector<OverlayPieceRecord>> overlays;
    std::unordered_map<const Camera*, PixelBox> moving;  // what moved in each layered camera last time
};

// Without a context the object is still made, but its programs' context stays 0 and Draw returns
// at once.
RenderSystem::RenderSystem() : m_gl(std::make_unique<GLPrograms>()), m_frame(std::make_unique<FrameState>()) {
    if (GLContext::current() == 0) {
        LoggerHelper::Error("RenderSystem made without an OpenGL context; it will draw nothing", false);
        return;
    }
    m_gl->Init();
    StartupTrace::Mark("shaders compiled");
}

RenderSystem::~RenderSystem() {
    // The kept screen is freed here because LayerTarget has no destructor; GLPrograms looks after
    // its own objects.
    if (m_gl->context != 0 && m_gl->context == GLContext::current()) m_frame->target.Release();
}

FrameState& RenderSystem::frame() { return *m_frame; }

void RenderSystem::Draw() {
    // Set to true only after the checks that may skip the frame.
    m_drewLastFrame = false;
    if (GLContext::current() == 0 || m_gl->context != GLContext::current()) return;
    const double now = NowSeconds();
    // Recent input postpones the smoothing of still layers and lifts the overlay rate limit.
    if (!Input::frameEvents().empty() || Input::touchCount() > 0) m_inputAt = now;
    const int W = Screen::width(), H = Screen::height();
    if (m_framesDrawn == 0) StartupTrace::Mark("first frame updated");

    std::vector<CameraPass> passes;
    Hasher light;
    // The position is left out because DrawItems uses only the light's direction. These values go
    // into the hash of each camera, so a change of light redraws the still layers as well.
    if (Light* l = Light::Main()) {
        light.Add(l->transform()->rotation());
        light.Add(l->color);
        light.Add(l->intensity);
        light.Add(l->ambient);
        light.Add(l->depthFade);
    }
    Hasher world;
    world.Add(W);
    world.Add(H);
    world.Add(fallbackClearColor);
    for (Camera* cam : Camera::allCameras()) {
        // This reference is good only until the next emplace_back, which may move the passes.
        CameraPass& p = passes.emplace_back();
        p.cam = cam;
        for (Renderer* r : Renderer::All()) {
            if (!r->isActiveAndEnabled() || !cam->SeesLayer(r->gameObject()->layer())) continue;
            const size_t before = p.items.size();
            r->CollectDraws(*cam, p.items);
            // Gives only the newly added items this renderer's flag, which keeps the two lists
            // parallel. If a renderer adds 3 items to 5, entries 5 to 7 get the flag and the first
            // five stay as they are.
            p.cached.resize(p.items.size(), r->cached ? 1 : 0);
            if (r->cached && p.items.size() > before) p.anyCached = true;
        }
        Hasher h = light;
        h.Add(cam);
        h.Add(cam->orthographic);
        h.Add(cam->orthographicSize);
        h.Add(cam->fieldOfView);
        h.Add(cam->nearClipPlane);
        h.Add(cam->farClipPlane);
        h.Add(cam->depth);
        h.Add(cam->clearFlags);
        h.Add(cam->backgroundColor);
        h.Add(cam->cullingMask);
        // Hashing the viewport also covers resizing: layers made anew for another size hold
        // nothing, and the changed signature is what gets them drawn again.
        h.Add(cam->pixelRect());
        h.Add(cam->transform()->position());
        h.Add(cam->transform()->rotation());
        for (size_t i = 0; i < p.items.size(); ++i)
            if (p.cached[i]) HashItem(h, p.items[i]);
        // Taken before the moving items are added, so their movement leaves the still layer
        // usable.
        p.stillSignature = h.h;
        for (size_t i = 0; i < p.items.size(); ++i)
            if (!p.cached[i]) HashItem(h, p.items[i]);
        p.pictureSignature = h.h;
        world.Add(p.pictureSignature);
    }
    const uint64_t worldSignature = world.h;
    // Compared with the last signature seen, not the last drawn, so the time of change is kept
    // even for frames that are then skipped.
    if (worldSignature != m_seenWorldSignature) m_worldChangedAt = now;
    m_seenWorldSignature = worldSignature;

    // Every overlay piece, hashed and placed on the screen.
    std::vector<std::pair<const OverlayDrawer*, std::vector<OverlayPieceRecord>>> pieces;
    // Grows from the world signature and takes in each overlay drawer and piece in order. Equality
    // with the last one therefore means that neither world nor overlays changed.
    Hasher all;
    all.Add(worldSignature);
    for (OverlayDrawer* ov : OverlayDrawer::All()) {
        all.Add(ov);
        ToPixels to;
        if (Camera* c = ov->overlayCamera()) {
            // With a camera, positions lie in its world and are projected; without one, ToPixels
            // takes them as pixels already.
            to.screen = false;
            to.viewProj = c->viewProjectionMatrix();
            to.view = c->pixelRect();
        }
        auto& list = pieces.emplace_back(ov, std::vector<OverlayPieceRecord>{}).second;
        ov->CollectOverlay([&](const UIMesh& mesh, bool clipped, const Rect& clip) {
            Hasher h;
            h.Add(clipped);
            if (clipped) h.Add(clip);
            // Reversed extremes, so that the first corner sets both ends. If no quad is visible
            // they stay reversed, and the box becomes empty further down.
            float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
            int visible = 0;
            bool opaquePlain = true;
            for (auto& b : mesh.batches) {
                h.Add(b.texture);
                if (b.texture) h.Add(b.texture->version());
                if (b.quads.empty()) continue;
                h.Bytes(b.quads.data(), b.quads.size() * sizeof(UIVertex));
                // Steps by whole quads and ignores a trailing group of fewer than four vertices.
                for (size_t q = 0; q + 3 < b.quads.size(); q += 4) {
                    if (Invisible(&b.quads[q])) continue;
                    ++visible;
                    if (b.texture && b.texture != Texture::White().get()) opaquePlain = false;
                    for (int k = 0; k < 4; ++k) {
                        const UIVertex& v = b.quads[q + k];
                        // A cover must hide what is under it, so it may have no transparency, no
                        // shape with cut corners and no partial fill.
                        if (v.color.a < 0.999f || v.shape.x > 0.5f || v.fill.x > 0.5f) opaquePlain = false;
                        const Vector2 px = to(v.position);
                        x0 = std::min(x0, px.x);
                        y0 = std::min(y0, px.y);
                        x1 = std::max(x1, px.x);
                        y1 = std::max(y1, px.y);
                    }
                    // Square to the screen: every corner on the box's edges.
                    for (int k = 0; k < 4 && opaquePlain; ++k) {
                        const Vector2 px = to(b.quads[q + k].position);
                        const bool onX = std::abs(px.x - x0) < 0.5f || std::abs(px.x - x1) < 0.5f;
                        const bool onY = std::abs(px.y - y0) < 0.5f || std::abs(px.y - y1) < 0.5f;
                        // Asked for the first visible quad only, while the extremes are still that
                        // quad's own. A rotated quad has corners away from the box's edges and
                        // fails. A second visible quad needs no test, because covers requires
                        // exactly one.
                        if (visible == 1 && !(onX && onY)) opaquePlain = false;
                    }
                }
            }
            PixelBox box = x1 >= x0 ? PixelBox::Grown(x0, y0, x1, y1, 2) : PixelBox{};
            if (clipped) box = box.Intersect(PixelBox::Of(clip));
            // Half a pixel of slack allows for rounding: on a screen 800 wide, an x1 of 799.5 is
            // enough. A clip must contain the whole screen too, or part of the quad would be cut
            // away.
            const bool covers = visible == 1 && opaquePlain && x0 <= 0.5f && y0 <= 0.5f && x1 >= W - 0.5f && y1 >= H - 0.5f &&
                                (!clipped || (clip.x <= 0 && clip.y <= 0 && clip.x + clip.width >= W && clip.y + clip.height >= H));
            list.push_back({h.h, box, covers});
            all.Add(h.h);
        });
    }

    // The last piece that covers the whole screen hides everything drawn before it (a scene's
    // fade-in cover): cameras and earlier pieces are not drawn while it stands.
    m_cover = {};
    {
        // Where each drawer comes in the drawing: after its camera's renderers, or after all cameras.
        auto cameraSlot = [&](const OverlayDrawer* ov) {
            const Camera* c = ov->overlayCamera();
            for (size_t k = 0; k < passes.size(); ++k)
                if (passes[k].cam == c) return static_cast<int>(k);
            // Also the answer for a drawer without a camera, which puts it after the last pass.
            return static_cast<int>(passes.size());
        };
        for (size_t d = 0; d < pieces.size(); ++d)
            for (size_t i = 0; i < pieces[d].second.size(); ++i) {
                if (!pieces[d].second[i].covers) continue;
                const int slot = cameraSlot(pieces[d].first);
                // Keeps the cover that is drawn last: a later slot wins, then a later drawer.
                // Pieces of the same drawer come in rising order and replace each other, so the
                // last one stays.
                if (m_cover.drawer && (slot < m_cover.slot || (slot == m_cover.slot && static_cast<int>(d) < m_cover.order))) continue;
                m_cover = {pieces[d].first, static_cast<int>(i), static_cast<int>(d), slot};
            }
        // Lets DrawOverlay find where a drawer stands in relation to the cover.
        m_coverSlots.clear();
        for (const auto& [ov, list] : pieces) m_coverSlots.push_back({ov, cameraSlot(ov)});
    }

    // A still layer is first drawn plain, which is quick; once the world has been still a moment it
    // is drawn again with smooth edges.
    m_refine = false;
    // Both the world and the input must have been quiet. One camera whose still layer matches its
    // items but has not been refined is enough to ask for a frame, even though no signature
    // changed.
    if (stillSamples > 1 && now - m_worldChangedAt > smoothAfterSeconds && now - m_inputAt > smoothAfterSeconds)
        for (const CameraPass& p : passes) {
            auto it = m_gl->layers.find(p.cam);
            if (it != m_gl->layers.end() && it->second.stillValid && !it->second.refined &&
                it->second.stillSignature == p.stillSignature)
                m_refine = true;
        }

    if (skipUnchangedFrames && !m_refine) {
        // Nothing was drawn, so the comparison values stay as they were.
        if (!s_forceRedraw && all.h == m_lastSignature) return;
        // Only an overlay changed and nobody is touching the screen: this change can wait for the
        // overlay rate (the check runs again next frame).
        const bool overlayOnly = worldSignature == m_drawnWorldSignature;
        // With a limit of 10 per second, an overlay change waits until 0.1 s after the last drawn
        // frame. A world change, a forced redraw or input in the last half second goes ahead at
        // once.
        if (!s_forceRedraw && overlayOnly && overlayOnlyHz > 0 && now - m_inputAt > 0.5 &&
            now - m_drawnAt < 1.0 / overlayOnlyHz)
            return;
    }
    // Recorded only past the early returns, so a postponed change still differs on the next call.
    m_lastSignature = all.h;
    m_drawnWorldSignature = worldSignature;
    m_drewLastFrame = true;
    m_stats = {};

    // What changed since the last drawn frame, in screen pixels.
    FrameState& f = frame();
    f.target.bgra = !m_gl->es;
    // The first frame goes straight to the window: there is nothing kept yet to reuse, and the copy
    // to the window (a drawing pass of its own on a software driver) can wait for the next one.
    const bool freshTarget = !f.target.fbo || f.target.w != W || f.target.h != H;  // made anew: nothing in it
    const bool haveTarget = useLayerCache && m_framesDrawn > 0 && f.target.Ensure(W, H);
    const PixelBox screen{0, 0, W, H};
    PixelBox dirty;
    std::vector<const Camera*> cams;
    std::vector<uint64_t> pictures;
    for (const CameraPass& p : passes) {
        cams.push_back(p.cam);
        pictures.push_back(p.pictureSignature);
    }
    // A full redraw is needed whenever the kept picture cannot be trusted as a base, or when
    // cameras were added, removed or reordered. Past this test the index i fits cameraPictures as
    // well.
    bool full = s_forceRedraw || !haveTarget || freshTarget || !f.valid || cams != f.cameras;
    // Cleared only in a frame that is really drawn, so a request is not lost.
    s_forceRedraw = false;
    std::unordered_map<const Camera*, PixelBox> moving;
    for (size_t i = 0; i < passes.size(); ++i) {
        const CameraPass& p = passes[i];
        const bool layered = p.anyCached && p.cam->clearFlags == CameraClearFlags::SolidColor;
        const PixelBox view = PixelBox::Of(p.cam->pixelRect());
        if (layered) {
            // Where what moves is now; with where it was, that is all a change of it touches.
            ToPixels to;
            to.screen = false;
            to.viewProj = p.cam->viewProjectionMatrix();
            to.view = p.cam->pixelRect();
            PixelBox box;
            for (size_t k = 0; k < p.items.size(); ++k)
                if (!p.cached[k]) box.Add(ItemBox(p.items[k], to));
            // Cut to the viewport, since a camera cannot draw outside it.
            moving[p.cam] = box.Intersect(view);
        }
        auto it = m_gl->layers.find(p.cam);
        // Smoothing changes edges anywhere in the still layer while the signatures stay equal, so
        // the whole view has to be copied again.
        if (!full && m_refine && layered && it != m_gl->layers.end() && !it->second.refined) dirty.Add(view);
        if (full || p.pictureSignature == f.cameraPictures[i]) continue;
        // Without a usable still layer, nothing bounds the change to the moving items.
        if (!layered || it == m_gl->layers.end() || !it->second.stillValid || it->second.stillSignature != p.stillSignature) {
            dirty.Add(view);
            continue;
        }
        // The new place needs drawing and the old one uncovering: an item going from 100..120 to
        // 130..150 dirties 100..150. A camera without an earlier entry gets an empty box, which
        // Add ignores.
        dirty.Add(moving[p.cam]);
        dirty.Add(f.moving[p.cam]);
    }
    if (!full) {
        // A working copy: drawers found in this frame are erased from it, and what is left belongs
        // to drawers that have gone.
        std::unordered_map<const OverlayDrawer*, std::vector<OverlayPieceRecord>> before = f.overlays;
        for (auto& [ov, list] : pieces) {
            auto it = before.find(ov);
            if (it == before.end()) {
                for (auto& r : list) dirty.Add(r.box);
                continue;
            }
            const auto& old = it->second;
            for (size_t i = 0; i < std::max(old.size(), list.size()); ++i) {
                // The box is compared as well as the hash, because a moved camera shifts a piece
                // without changing its vertices.
                if (i < old.size() && i < list.size() && old[i].hash == list[i].hash && old[i].box.x0 == list[i].box.x0 &&
                    old[i].box.y0 == list[i].box.y0 && old[i].box.x1 == list[i].box.x1 && old[i].box.y1 == list[i].box.y1)
                    continue;
                if (i < old.size()) dirty.Add(old[i].box);
                if (i < list.size()) dirty.Add(list[i].box);
            }
            before.erase(it);
        }
        // Pieces of vanished drawers must be painted over with what lay beneath them.
        for (auto& [ov, old] : before)
            for (auto& r : old) dirty.Add(r.box);
    }
    if (full) dirty = screen;
    dirty = dirty.Intersect(screen);
    f.cameras = cams;
    f.cameraPictures = pictures;
    f.overlays.clear();
    // Moves the lists out of pieces, which holds no usable records after this; DrawOverlay
    // collects the meshes again.
    for (auto& [ov, list] : pieces) f.overlays[ov] = std::move(list);
    f.moving = moving;
    m_dirty = {static_cast<float>(dirty.x0), static_cast<float>(dirty.y0), static_cast<float>(dirty.x1 - dirty.x0),
               static_cast<float>(dirty.y1 - dirty.y0)};
    m_stats.dirtyPixels = dirty.empty() ? 0 : (dirty.x1 - dirty.x0) * (dirty.y1 - dirty.y0);

    // Name 0 is the window's own framebuffer.
    const GLuint target = haveTarget ? f.target.fbo : 0;
    m_target = target;
    if (!dirty.empty()) {
        glBindFramebuffer(GL_FRAMEBUFFER, target);
        glViewport(0, 0, W, H);
        ScissorToDirty(dirty.x0, dirty.y0, dirty.x1 - dirty.x0, dirty.y1 - dirty.y0);
        // Unless the first camera clears the whole screen with its own colour, pixels outside its
        // view, or all of them, would keep the previous frame. The scissor confines this clear to
        // the dirty box.
        if (passes.empty() || passes.front().cam->clearFlags != CameraClearFlags::SolidColor ||
            passes.front().cam->rect.width < 1.0f || passes.front().cam->rect.height < 1.0f ||
            passes.front().cam->rect.x > 0.0f || passes.front().cam->rect.y > 0.0f) {
            glClearColor(fallbackClearColor.r, fallbackClearColor.g, fallbackClearColor.b, 1.0f);
            glDepthMask(GL_TRUE);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        }
        auto& layers = m_gl->layers;
        for (auto& [cam, l] : layers) l.seen = false;
        m_screenDepthStale = false;
        // Lets DrawCamera find its slot by pointer distance. It points into a local list, so it is
        // of use only during this call.
        m_passes = passes.data();
        for (CameraPass& p : passes) DrawCamera(p);
        // Layers of cameras that are gone or disabled are let go.
        for (auto it = layers.begin(); it != layers.end();) {
            if (it->second.seen) {
                ++it;
                continue;
            }
            it->second.still.Release();
            it->second.picture.Release();
            it->second.sampled.Release();
            it = layers.erase(it);
        }
        // Overlays without a camera: screen pixels, over everything.
        const Matrix4 overlay = glm::orthoLH_NO(0.0f, static_cast<float>(W), 0.0f, static_cast<float>(H), -10000.0f, 10000.0f);
        glViewport(0, 0, W, H);
        for (OverlayDrawer* ov : OverlayDrawer::All())
            if (!ov->overlayCamera()) DrawOverlay(*ov, overlay);
        glDisable(GL_SCISSOR_TEST);
    }
    // A frame drawn straight to the window keeps nothing, so the next one is drawn in full.
    f.valid = haveTarget;
    if (haveTarget) {
        // The window's buffer holds nothing we can trust after a swap: it gets the whole frame.
        glDisable(GL_SCISSOR_TEST);
        // Runs even when the dirty box is empty. The scissor test also limits blits, so it must be
        // off for the whole picture to arrive.
        glBindFramebuffer(GL_READ_FRAMEBUFFER, target);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        glBlitFramebuffer(0, 0, W, H, 0, 0, W, H, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    ++m_framesDrawn;
    m_drawnAt = NowSeconds();  // the overlay rate counts from the end of a frame
}

void RenderSystem::ScissorToDirty(int x, int y, int w, int h) {
    glEnable(GL_SCISSOR_TEST);
    glScissor(x, y, w, h);
}

// Draws one camera in one of three ways: only its overlays when it lies under a cover, directly
// into the frame, or through its layers. Its overlays come last in each case, and drawing into the
// frame stays within the dirty part of its viewport.
void RenderSystem::DrawCamera(CameraPass& pass) {
    Camera& cam = *pass.cam;
    const Rect pr = cam.pixelRect();
    const GLint vx = static_cast<GLint>(pr.x), vy = static_cast<GLint>(pr.y);
    const GLsizei vw = static_cast<GLsizei>(pr.width + 0.5f), vh = static_cast<GLsizei>(pr.height + 0.5f);
    const PixelBox dirty{static_cast<int>(m_dirty.x), static_cast<int>(m_dirty.y), static_cast<int>(m_dirty.x + m_dirty.width),
                         static_cast<int>(m_dirty.y + m_dirty.height)};
    const PixelBox here = dirty.Intersect({vx, vy, vx + vw, vy + vh});
    // Clears the viewport at (x, y) of the bound target, within `box` (in that target's pixels).
    auto clear = [&](GLint x, GLint y, const PixelBox& box) {
        glViewport(x, y, vw, vh);
        glEnable(GL_SCISSOR_TEST);
        glScissor(box.x0, box.y0, box.x1 - box.x0, box.y1 - box.y0);
        if (cam.clearFlags == CameraClearFlags::SolidColor) {
            glClearColor(cam.backgroundColor.r, cam.backgroundColor.g, cam.backgroundColor.b, 1.0f);
            glDepthMask(GL_TRUE);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        } else if (cam.clearFlags == CameraClearFlags::Depth) {
            glDepthMask(GL_TRUE);
            glClear(GL_DEPTH_BUFFER_BIT);
        }
    };
    std::vector<const DrawItem*> still, moving, all;
    for (size_t i = 0; i < pass.items.size(); ++i) {
        (pass.cached[i] ? still : moving).push_back(&pass.items[i]);
        all.push_back(&pass.items[i]);
    }

    CameraLayers* layer = nullptr;
    if (useLayerCache && pass.anyCached && cam.clearFlags == CameraClearFlags::SolidColor) {
        CameraLayers& l = m_gl->layers[&cam];
        // Marked before the early returns, so a camera with nothing dirty does not lose its
        // layers.
        l.seen = true;
        l.still.bgra = l.picture.bgra = !m_gl->es;
        // If either layer cannot be made, layer stays null and the camera draws directly.
        if (l.still.Ensure(vw, vh) && l.picture.Ensure(vw, vh)) layer = &l;
    }
    if (here.empty()) return;
    const int slot = static_cast<int>(&pass - m_passes);
    // Includes the cover's own slot, because a camera's overlays are drawn after its renderers.
    // The layers keep their old signatures, so changes made meanwhile are still noticed once the
    // cover is gone.
    if (m_cover.drawer && slot <= m_cover.slot) {
        // Under the cover: nothing of this camera shows. Its overlays may hold the cover itself.
        glBindFramebuffer(GL_FRAMEBUFFER, m_target);
        glViewport(vx, vy, vw, vh);
        ScissorToDirty(here.x0, here.y0, here.x1 - here.x0, here.y1 - here.y0);
        const Matrix4 viewProj = cam.viewProjectionMatrix();
        for (OverlayDrawer* ov : OverlayDrawer::All())
            if (ov->overlayCamera() == &cam) DrawOverlay(*ov, viewProj);
        return;
    }
    if (!layer) {
        glBindFramebuffer(GL_FRAMEBUFFER, m_target);
        // Overlays draw without depth: a camera with nothing else to draw needs no depth clear, and
        // one that keeps the depth before it gets a cleared one after a copied picture.
        if (cam.clearFlags == CameraClearFlags::SolidColor || (!all.empty() && (cam.clearFlags == CameraClearFlags::Depth || m_screenDepthStale))) {
            const CameraClearFlags flags = cam.clearFlags;
            // clear follows the camera's own flags, so they are switched for this one call and
            // then restored. Otherwise a camera that keeps depth would test its items against
            // depth that does not belong to the copied picture.
            if (flags == CameraClearFlags::Nothing) cam.clearFlags = CameraClearFlags::Depth;
            clear(vx, vy, here);
            cam.clearFlags = flags;
            m_screenDepthStale = false;
        }
        glViewport(vx, vy, vw, vh);
        ScissorToDirty(here.x0, here.y0, here.x1 - here.x0, here.y1 - here.y0);
        DrawItems(cam, all);
    } else {
        const PixelBox whole{0, 0, vw, vh};
        const bool stillChanged = !layer->stillValid || layer->stillSignature != pass.stillSignature;
        if (stillChanged || (m_refine && !layer->refined)) {
            // A changed layer is drawn plain first; only one that is still current is drawn again
            // with samples.
            const bool refine = !stillChanged && m_refine;
            const bool sampled = refine && stillSamples > 1 && layer->sampled.Ensure(vw, vh, stillSamples);
            // Set even when no sampled target could be made, or Draw would ask for the same
            // refinement again and again.
            layer->refined = refine;
            glBindFramebuffer(GL_FRAMEBUFFER, sampled ? layer->sampled.fbo : layer->still.fbo);
            clear(0, 0, whole);
            // clear leaves the scissor test on; the layer has to be drawn whole, whatever part of
            // the screen is dirty.
            glDisable(GL_SCISSOR_TEST);
            DrawItems(cam, still);
            if (sampled) {
                glBindFramebuffer(GL_READ_FRAMEBUFFER, layer->sampled.fbo);
                glBindFramebuffer(GL_DRAW_FRAMEBUFFER, layer->still.fbo);
                // Copying from a multisampled framebuffer to a plain one averages the samples, and
                // it needs equal sizes on both sides.
                glBlitFramebuffer(0, 0, vw, vh, 0, 0, vw, vh, GL_COLOR_BUFFER_BIT, GL_NEAREST);
                // The moving items are later tested against this depth, so without it they would
                // show through still objects in front of them.
                glBlitFramebuffer(0, 0, vw, vh, 0, 0, vw, vh, GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT, GL_NEAREST);
            }
            layer->stillSignature = pass.stillSignature;
            layer->stillValid = true;
            layer->pictureValid = false;
            ++m_stats.layerRedraws;
        }
        // Starts from a fresh copy of the still layer, depth included, which also wipes the moving
        // items from where they were before.
        if (!layer->pictureValid || layer->pictureSignature != pass.pictureSignature) {
            glDisable(GL_SCISSOR_TEST);
            glBindFramebuffer(GL_READ_FRAMEBUFFER, layer->still.fbo);
            glBindFramebuffer(GL_DRAW_FRAMEBUFFER, layer->picture.fbo);
            glBlitFramebuffer(0, 0, vw, vh, 0, 0, vw, vh, GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT,
                              GL_NEAREST);
            glBindFramebuffer(GL_FRAMEBUFFER, layer->picture.fbo);
            glViewport(0, 0, vw, vh);
            DrawItems(cam, moving);
            layer->pictureSignature = pass.pictureSignature;
            layer->pictureValid = true;
            ++m_stats.layerRedraws;
        }
        // Into the frame: only the part that changed (a plain copy, both laid out alike).
        glDisable(GL_SCISSOR_TEST);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, layer->picture.fbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, m_target);
        // The layer starts at its own corner, so the viewport's origin is subtracted on the source
        // side: with vx = 400, screen pixel 450 comes from layer pixel 50.
        glBlitFramebuffer(here.x0 - vx, here.y0 - vy, here.x1 - vx, here.y1 - vy, here.x0, here.y0, here.x1, here.y1,
                          GL_COLOR_BUFFER_BIT, GL_NEAREST);
        glBindFramebuffer(GL_FRAMEBUFFER, m_target);
        // Only the picture is copied: the frame's depth no longer matches it.
        m_screenDepthStale = true;
    }
    // Back to the frame's viewport and dirty scissor, since drawing the layers may have changed
    // both.
    glViewport(vx, vy, vw, vh);
    ScissorToDirty(here.x0, here.y0, here.x1 - here.x0, here.y1 - here.y0);
    const Matrix4 viewProj = cam.viewProjectionMatrix();
    for (OverlayDrawer* ov : OverlayDrawer::All())
        if (ov->overlayCamera() == &cam) DrawOverlay(*ov, viewProj);
}

// Draws into whatever framebuffer and viewport are bound. Opaque items go first without blending
// and fill the depth buffer; transparent ones follow, blended and tested against it.
void RenderSystem::DrawItems(const Camera& cam, const std::vector<const DrawItem*>& items) {
    if (items.empty()) return;
    const Vector3 camPos = cam.transform()->position();
    const Quaternion camRot = cam.transform()->rotation();
    const Matrix4 viewProj = cam.viewProjectionMatrix();
    std::vector<const DrawItem*> opaque, transparent;
    for (const DrawItem* d : items) (d->material->transparent ? transparent : opaque).push_back(d);
    // A stable sort keeps the collected order among items with equal queues, so equal input gives
    // the same picture each time.
    std::stable_sort(opaque.begin(), opaque.end(), [](const DrawItem* a, const DrawItem* b) { return a->material->renderQueue < b->material->renderQueue; });
    auto dist = [&](const DrawItem* d) { return glm::length(Vector3(d->model[3]) - camPos); };
    // Queue first, then sorting order, then the farther item first, as blending needs what lies
    // behind to be there already. With equal queue and order, an item 8 units away is drawn before
    // one at 3.
    std::stable_sort(transparent.begin(), transparent.end(), [&](const DrawItem* a, const DrawItem* b) {
        if (a->material->renderQueue != b->material->renderQueue) return a->material->renderQueue < b->material->renderQueue;
        if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
        return dist(a) > dist(b);
    });

    // These values serve a scene without a main light.
    Vector3 lightDir = Normalized(Vector3(0.25f, -1.0f, 0.35f));
    Vector3 lightColor(0.85f), ambient(0.38f, 0.39f, 0.42f);
    float depthFade = 0.0f;
    if (Light* l = Light::Main()) {
        lightDir = l->transform()->forward();
        lightColor = Vector3(l->color) * l->intensity;
        ambient = Vector3(l->ambient);
        depthFade = l->depthFade;
    }
    const auto& u = m_gl->w;
    glUseProgram(m_gl->world);
    glUniformMatrix4fv(u.viewProj, 1, GL_FALSE, &viewProj[0][0]);
    glUniform3fv(u.lightDir, 1, &lightDir[0]);
    glUniform3fv(u.lightColor, 1, &lightColor[0]);
    glUniform3fv(u.ambient, 1, &ambient[0]);
    glUniform3fv(u.camPos, 1, &camPos[0]);
    glUniform1f(u.depthFade, depthFade);
    glUniform1i(u.tex, 0);
    glActiveTexture(GL_TEXTURE0);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // Clockwise triangles count as front faces here, the reverse of GL's default, and culling
    // below depends on it.
    glFrontFace(GL_CW);

    auto draw = [&](const DrawItem& d) {
        unsigned vao = 0;
        int count = 0;
        d.mesh->EnsureUploaded(vao, count);
        // A mesh without a vertex array or without indices is skipped before any state is set for
        // it.
        if (!vao || count == 0) return;
        const Material& m = *d.material;
        Matrix4 model = d.model;
        if (d.billboard) {
            const Vector3 pos(model[3]);
            // Only the position and the length of the first column survive; the rotation comes
            // from the camera. ItemBox must measure the scale the same way.
            const float s = glm::length(Vector3(model[0]));
            model = glm::translate(Matrix4(1.0f), pos) * glm::mat4_cast(camRot) * glm::scale(Matrix4(1.0f), Vector3(s));
        }
        // The inverse transpose keeps normals perpendicular to the surface under uneven scale:
        // stretching x by 2 halves the normal's x part. The shader normalizes the result.
        const glm::mat3 nm = glm::transpose(glm::inverse(glm::mat3(model)));
        glUniformMatrix4fv(u.model, 1, GL_FALSE, &model[0][0]);
        glUniformMatrix3fv(u.normalMat, 1, GL_FALSE, &nm[0][0]);
        glUniform4fv(u.uvRect, 1, &d.uvRect[0]);
        const Vector4 st(m.mainTextureScale, m.mainTextureOffset);
        glUniform4fv(u.texST, 1, &st[0]);
        const Color c = m.color * d.tint;
        glUniform4fv(u.color, 1, &c[0]);
        glUniform1i(u.lit, m.lit ? 1 : 0);
        glUniform1f(u.shininess, m.shininess);
        glUniform1f(u.specular, m.specularStrength);
        glUniform1f(u.rim, m.rimStrength);
        glUniform4fv(u.emission, 1, &m.emission[0]);
        // Replaces the value set before the loop, because materials can opt out of the fade.
        glUniform1f(u.depthFade, m.fadesBelowGround ? depthFade : 0.0f);
        glUniform1i(u.shape, d.shapeKind);
        glUniform4fv(u.shapeParams, 1, &d.shapeParams[0]);
        // The item's own texture wins over the material's. White comes last and leaves the colour
        // unchanged when multiplied.
        Texture* tex = const_cast<Texture*>(d.texture ? d.texture : m.mainTexture.get());
        if (!tex) tex = Texture::White().get();
        glBindTexture(GL_TEXTURE_2D, tex->EnsureUploaded());
        if (m.doubleSided) glDisable(GL_CULL_FACE);
        else glEnable(GL_CULL_FACE);
        // The test is passed each time rather than disabled, because disabling it would also stop
        // depth writes.
        glDepthFunc(m.depthTest ? GL_LEQUAL : GL_ALWAYS);
        // Opaque items write depth; transparent ones do so only when their material asks for it,
        // so by default they do not block one another.
        glDepthMask(!m.transparent || m.writesDepth ? GL_TRUE : GL_FALSE);
        glBindVertexArray(vao);
        glDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_INT, nullptr);
        ++m_stats.drawCalls;
        m_stats.triangles += count / 3;
    };
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    for (auto* d : opaque) draw(*d);
    glEnable(GL_BLEND);
    // Alpha has factors of its own, so blending over an opaque pixel leaves it opaque: 0.5 over 1
    // gives 0.5 + 1 * 0.5 = 1.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    for (auto* d : transparent) draw(*d);
    // Restored for what follows: with the mask off, a later clear would leave the depth as it was.
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
}

// Gathers the drawer's visible quads into one vertex list, splits it into runs that share a
// texture and a clip, and draws the runs in order without depth. It expects the target and
// viewport to be bound already.
void RenderSystem::DrawOverlay(const OverlayDrawer& overlay, const Matrix4& viewProj) {
    struct Run {
        const Texture* tex;
        // Counted in quads, not in vertices or indices.
        size_t first, count;
        bool clipped;
        Rect clip;
    };
    std::vector<UIVertex> verts;
    std::vector<Run> runs;
    // Drawers and pieces drawn before the cover are hidden by it.
    int firstPiece = 0;
    if (m_cover.drawer) {
        int slot = -1, order = -1;
        for (size_t d = 0; d < m_coverSlots.size(); ++d)
            if (m_coverSlots[d].first == &overlay) {
                slot = m_coverSlots[d].second;
                order = static_cast<int>(d);
            }
        // A drawer that is not listed keeps slot -1 and is hidden by any cover.
        if (slot < m_cover.slot || (slot == m_cover.slot && order < m_cover.order)) return;
        if (&overlay == m_cover.drawer) firstPiece = m_cover.piece;
    }
    int piece = -1;
    overlay.CollectOverlay([&](const UIMesh& mesh, bool clipped, const Rect& clip) {
        // Counts pieces just as Draw did, so CollectOverlay must emit them in the same order both
        // times for the cover's index to fit.
        if (++piece < firstPiece) return;
        for (auto& b : mesh.batches) {
            if (b.quads.empty()) continue;
            const size_t first = verts.size() / 4;
            for (size_t q = 0; q + 3 < b.quads.size(); q += 4)
                if (!Invisible(&b.quads[q])) verts.insert(verts.end(), b.quads.begin() + static_cast<long>(q), b.quads.begin() + static_cast<long>(q) + 4);
            const size_t n = verts.size() / 4 - first;
            if (n == 0) continue;
            Run* last = runs.empty() ? nullptr : &runs.back();
            const bool sameClip = last && last->clipped == clipped &&
                                  (!clipped || std::memcmp(&last->clip, &clip, sizeof(Rect)) == 0);
            // Extends the previous run when nothing but the quads differs, which saves a draw call
            // without changing the order. Quads 0 to 3 followed by two more with the same texture
            // and clip become one run of six.
            if (last && last->tex == b.texture && sameClip && last->first + last->count == first) last->count += n;
            else runs.push_back({b.texture, first, n, clipped, clip});
        }
    });
    if (verts.empty()) return;
    m_stats.uiQuads += static_cast<int>(verts.size() / 4);
    // Overlays are layered by drawing order alone, and their quads may face either way.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(m_gl->ui);
    glUniformMatrix4fv(m_gl->uiViewProj, 1, GL_FALSE, &viewProj[0][0]);
    glUniform1i(m_gl->uiTex, 0);
    glActiveTexture(GL_TEXTURE0);
    m_gl->EnsureQuadIndices(verts.size() / 4);
    glBindVertexArray(m_gl->uiVao);
    glBindBuffer(GL_ARRAY_BUFFER, m_gl->uiVbo);
    // Gives the buffer new storage each time, so several overlays in a frame can share it without
    // overwriting vertices that are still waiting to be drawn.
    glBufferData(GL_ARRAY_BUFFER, verts.size() * sizeof(UIVertex), verts.data(), GL_STREAM_DRAW);
    const PixelBox dirty{static_cast<int>(m_dirty.x), static_cast<int>(m_dirty.y), static_cast<int>(m_dirty.x + m_dirty.width),
                         static_cast<int>(m_dirty.y + m_dirty.height)};
    for (const Run& r : runs) {
        // Within the part of the frame being drawn, and within the run's clip.
        PixelBox box = dirty;
        if (r.clipped)
            box = box.Intersect({static_cast<int>(std::floor(r.clip.x)), static_cast<int>(std::floor(r.clip.y)),
                                 static_cast<int>(std::floor(r.clip.x)) + static_cast<int>(std::ceil(r.clip.width)),
                                 static_cast<int>(std::floor(r.clip.y)) + static_cast<int>(std::ceil(r.clip.height))});
        // A run outside the dirty part would change no pixel; the test also keeps negative sizes
        // away from glScissor.
        if (box.empty()) continue;
        glEnable(GL_SCISSOR_TEST);
        glScissor(box.x0, box.y0, box.x1 - box.x0, box.y1 - box.y0);
        Texture* tex = const_cast<Texture*>(r.tex ? r.tex : Texture::White().get());
        glBindTexture(GL_TEXTURE_2D, tex->EnsureUploaded());
        // The last argument is a byte offset into the index buffer: a run starting at quad 3
        // begins at 3 * 6 * 4 = 72.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(r.count * 6), GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(r.first * 6 * sizeof(uint32_t)));
        ++m_stats.drawCalls;
    }
    glBindVertexArray(0);
    glEnable(GL_DEPTH_TEST);
}

// Blocks until the GL commands issued so far are complete; does nothing without a context.
void RenderSystem::Finish() const {
    if (GLContext::current() != 0) glFinish();
}

// Reads the framebuffer bound at the time, which is the window's after a drawn frame. Without a
// context the pixmap comes back as constructed.
Pixmap RenderSystem::ReadPixels() const {
    const int W = Screen::width(), H = Screen::height();
    Pixmap out(W, H);
    if (GLContext::current() == 0) return out;
    std::vector<uint8_t> rows(static_cast<size_t>(W) * H * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, W, H, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    // GL delivers the bottom row first and the pixmap gets the top row first: with H = 3, output
    // row 0 is read row 2.
    for (int y = 0; y < H; ++y)
        std::memcpy(&out.rgba[static_cast<size_t>(y) * W * 4], &rows[static_cast<size_t>(H - 1 - y) * W * 4], static_cast<size_t>(W) * 4);
    // Alpha left in the framebuffer is not part of the visible picture, so the result is made
    // opaque.
    for (size_t i = 3; i < out.rgba.size(); i += 4) out.rgba[i] = 255;
    return out;
}

}  // namespace engine
