// The command line as a player or a tool meets it: the built program, run with bad and good input.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/HeadlessWorld.h"

namespace {

// What one run of the program left behind. exitCode stays -1 when the pipe can't be opened or the
// command did not exit normally, so such a run matches neither the 0 nor the 2 the tests expect.
struct Outcome {
    int exitCode = -1;
    std::string err;  // what it wrote to stderr
};

// Wraps a string in single quotes for the shell. A quote inside can't be escaped there, so it
// closes the string, adds an escaped quote and opens it again: it's becomes 'it'\''s'.
std::string Quote(const std::string& s) {
    std::string q = "'";
    for (char c : s) {
        if (c == '\'') q += "'\\''";
        else q += c;
    }
    q += '\'';
    return q;
}

Outcome Pool(const std::vector<std::string>& args) {
    std::string cmd = Quote(POOL_BINARY);
    for (const std::string& a : args) {
        cmd += ' ';
        cmd += Quote(a);
    }
    // Order matters: stderr is first pointed at the pipe, then stdout alone goes to /dev/null. The
    // other way round, stderr would follow stdout into /dev/null and r.err would stay empty.
    cmd += " 2>&1 1>/dev/null";
    Outcome r;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    char buf[512];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) r.err.append(buf, n);
    // pclose waits for the command and returns a wait status, not an exit code, so the wait macros
    // have to unpack it.
    const int status = pclose(p);
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

std::string Join(const std::vector<std::string>& args) {
    std::string s;
    for (const std::string& a : args) s += (s.empty() ? "" : " ") + a;
    return s;
}

class CommandLine : public ::testing::Test {
protected:
    testsupport::TempDataDir data;
    std::string File(const std::string& name, const std::string& text) {
        const std::string path = data.path() + "/" + name;
        // The temporary stream is closed at the end of this statement, so the text is written out
        // before the program is started with the path.
        std::ofstream(path) << text;
        return path;
    }
};

// Bad input is refused with exit 2 and one line that names what is wrong.
TEST_F(CommandLine, BadArgumentsAreRefusedWithOneClearLine) {
    const std::string layout = File("layout.json", R"({"balls":[{"id":0,"x":-10,"z":0},{"id":1,"x":0,"z":0}]})");
    const std::string shot = File("shot.json", R"({"aim_at":[0,0],"power":0.3})");
    const std::string broken = File("broken.json", "{\"aim_at\": [0, 0],\n \"power\": }");
    struct Case {
        std::vector<std::string> args;
        const char* says;
    };
    const Case cases[] = {
        {{"--frames", "-5"}, "--frames"},
        {{"--frames", "abc"}, "--frames"},
        {{"--frames", "0"}, "--frames"},
        {{"--seed", "-3"}, "--seed"},
        {{"--seed", "12x"}, "--seed"},
        {{"--mode", "mission:99-99"}, "99-99"},
        {{"--mode", "mission:abc"}, "abc"},
        {{"--mode", "ai", "--opponent", "99"}, "no opponent 99"},
        {{"--mode", "ai", "--opponent", "two"}, "--opponent"},
        {{"--mode", "standard", "--opponent", "2"}, "--mode ai"},
        {{"selfplay", "--games", "1.5"}, "--games"},
        {{"selfplay", "--games", "1e12"}, "--games"},
        {{"selfplay", "--seed", "-3"}, "--seed"},
        {{"selfplay", "--games", "1", "--opponent", "99"}, "no opponent 99"},
        {{"selfplay", "--games", "1", "--opponent", "1", "--degree", "0"}, "--opponent"},
        {{"sim", "--layout", layout, "--shot", shot, "--seed", "-3"}, "--seed -3"},
        {{"sim", "--layout", layout, "--shot", shot, "--trace", "abc"}, "--trace abc"},
        {{"sim", "--layout", layout, "--shot", broken}, "line 2, column"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Join(c.args));
        const Outcome r = Pool(c.args);
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
        // Must come before the next check: with empty text, size() - 1 wraps round to npos, which
        // is also what find returns when there is no newline, so the two would compare equal.
        ASSERT_FALSE(r.err.empty());
        EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << "one line: " << r.err;
    }
}

// What is valid still runs: a battle against a chosen opponent, a known mission level, one shot.
TEST_F(CommandLine, GoodArgumentsRun) {
    const std::string layout = File("layout.json", R"({"balls":[{"id":0,"x":-10,"z":0},{"id":1,"x":0,"z":0}]})");
    const std::string shot = File("shot.json", R"({"aim_at":[0,0],"power":0.3})");
    const std::vector<std::string> cases[] = {
        {"--headless", "--frames", "3", "--mode", "ai", "--opponent", "2", "--seed", "4"},
        {"--headless", "--frames", "3", "--mode", "mission:1-1"},
        {"sim", "--layout", layout, "--shot", shot, "--seed", "3"},
    };
    for (const auto& args : cases) {
        const Outcome r = Pool(args);
        EXPECT_EQ(r.exitCode, 0) << Join(args) << "\n" << r.err;
    }
}

}  // namespace
