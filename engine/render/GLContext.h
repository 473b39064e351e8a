#pragma once

namespace engine {

// Which OpenGL context is alive (0: none). GPU objects remember the context they were made in, so
// they are re-created after a new context and never deleted once the old one is gone.
class GLContext {
public:
    static int current() { return s_current; }
    static int Begin() { return s_current = ++s_counter; }
    static void End() { s_current = 0; }

private:
    static inline int s_current = 0, s_counter = 0;
};

}  // namespace engine
