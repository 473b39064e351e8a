#include <dlfcn.h>

#include <initializer_list>

// The GL driver (Mesa's software rasteriser and its LLVM JIT) keeps a few allocations for the
// life of the process and unloads itself at exit, so the leak checker of sanitizer builds cannot
// even name them. Keep those libraries mapped and tell the checker they are not ours.
namespace {
struct KeepDriverLoaded {
    KeepDriverLoaded() {
        for (const char* lib : {"/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so", "libLLVM-15.so.1", "libEGL_mesa.so.0",
                                "libGLX_mesa.so.0"})
            dlopen(lib, RTLD_NOW | RTLD_NODELETE | RTLD_GLOBAL);
    }
} g_keep;
}  // namespace

extern "C" const char* __lsan_default_suppressions() {
    return "leak:swrast_dri.so\nleak:libLLVM\nleak:libEGL_mesa\nleak:libGLX_mesa\nleak:libgallium\nleak:libglapi\n";
}
