// Writes the game's sound clips and music as 16-bit mono WAV files. Run by the build:
//   pool_soundsynth <out dir> [name ...]      (no names: every clip)
//   pool_soundsynth --list
// Everything is synthesised from sines, a little filtered noise and envelopes, with a fixed
// seed, so the same build always makes the same files.
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr int kRate = 44100;
constexpr double kTwoPi = 6.283185307179586;

// ---- building blocks ------------------------------------------------------------------------

class SineTable {
public:
    SineTable() {
        for (size_t i = 0; i <= kSize; ++i) m_t[i] = static_cast<float>(std::sin(kTwoPi * i / kSize));
    }
    // `phase` in cycles.
    float operator()(double phase) const {
        const double x = (phase - std::floor(phase)) * kSize;
        const size_t i = static_cast<size_t>(x);
        const float f = static_cast<float>(x - i);
        return m_t[i] + (m_t[i + 1] - m_t[i]) * f;
    }

private:
    static constexpr size_t kSize = 4096;
    std::array<float, kSize + 1> m_t{};
};
const SineTable Sin;

struct Noise {
    uint32_t state = 0x9E3779B9u;
    float Next() {
        state = state * 1664525u + 1013904223u;
        return static_cast<float>(state >> 8) / 8388608.0f - 1.0f;
    }
};

// A mono buffer. With `wrap`, writes past the end come round to the start, so a loop's tails
// fall onto its beginning and the loop point is seamless.
struct Clip {
    std::vector<float> s;
    bool wrap = false;
    explicit Clip(double seconds, bool loop = false) : s(static_cast<size_t>(seconds * kRate), 0.0f), wrap(loop) {}
    void Add(long i, float v) {
        if (wrap) {
            const long n = static_cast<long>(s.size());
            i %= n;
            if (i < 0) i += n;
            s[static_cast<size_t>(i)] += v;
        } else if (i >= 0 && static_cast<size_t>(i) < s.size()) {
            s[static_cast<size_t>(i)] += v;
        }
    }
    double seconds() const { return static_cast<double>(s.size()) / kRate; }
};

long At(double t) { return static_cast<long>(std::lround(t * kRate)); }

// A decaying partial: amp × e^(−decay·t), frequency gliding exponentially from f0 to f1 over
// `glide` seconds, with a 1.5 ms attack so it never starts with a step.
void Partial(Clip& c, double start, double dur, double f0, double amp, double decay, double f1 = 0,
             double glide = 0.0, double attack = 0.0015) {
    if (f1 <= 0) f1 = f0;
    const long n = At(dur);
    const long s0 = At(start);
    const double fall = std::exp(-decay / kRate);
    const bool glides = glide > 0 && f1 != f0;
    double phase = 0.0;
    double env = amp;
    for (long i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double f = glides && t < glide ? f0 * std::pow(f1 / f0, t / glide) : f1;
        phase += f / kRate;
        double e = env;
        env *= fall;
        if (t < attack) e *= t / attack;
        const double tail = dur - t;
        if (tail < 0.005) e *= tail / 0.005;  // no click at the cut
        c.Add(s0 + i, static_cast<float>(e * Sin(phase)));
    }
}

// A struck bar or bell: inharmonic partials decaying faster the higher they are.
void Bell(Clip& c, double start, double f, double amp, double decay, double dur) {
    static const double ratio[] = {1.0, 2.0, 3.01, 4.17, 5.43};
    static const double level[] = {1.0, 0.45, 0.22, 0.12, 0.06};
    for (int k = 0; k < 5; ++k) Partial(c, start, dur, f * ratio[k], amp * level[k], decay * (1.0 + 0.7 * k));
}

// A soft plucked string: harmonics with a gentle decay.
void Pluck(Clip& c, double start, double f, double amp, double decay, double dur) {
    static const double level[] = {1.0, 0.5, 0.25, 0.12};
    for (int k = 0; k < 4; ++k) Partial(c, start, dur, f * (k + 1), amp * level[k], decay * (1.0 + 0.8 * k), 0, 0, 0.004);
}

// A warm sustained note: two slightly detuned voices, a slow attack and release.
void Pad(Clip& c, double start, double dur, double f, double amp) {
    const double attack = 0.35, release = 0.8;
    const long n = At(dur + release);
    const long s0 = At(start);
    double p1 = 0, p2 = 0, p3 = 0;
    for (long i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / kRate;
        double env = t < attack ? t / attack : 1.0;
        if (t > dur) env *= std::max(0.0, 1.0 - (t - dur) / release);
        env *= 0.85 + 0.15 * Sin(t * 0.5);  // slow swell
        p1 += f * 1.0015 / kRate;
        p2 += f * 0.9985 / kRate;
        p3 += f * 2.0 / kRate;
        const double v = 0.5 * Sin(p1) + 0.5 * Sin(p2) + 0.18 * Sin(p3);
        c.Add(s0 + i, static_cast<float>(amp * env * v));
    }
}

// A burst of noise through a one-pole low-pass, decaying; `cutoff` in Hz.
void NoiseBurst(Clip& c, double start, double dur, double amp, double decay, double cutoff, uint32_t seed,
                double highpass = 0.0) {
    Noise rng;
    rng.state ^= seed;
    const double a = 1.0 - std::exp(-kTwoPi * cutoff / kRate);
    const double h = highpass > 0 ? 1.0 - std::exp(-kTwoPi * highpass / kRate) : 0.0;
    double lp = 0, hp = 0;
    const long n = At(dur);
    const long s0 = At(start);
    for (long i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / kRate;
        lp += a * (rng.Next() - lp);
        hp += h * (lp - hp);
        const double v = highpass > 0 ? lp - hp : lp;
        double env = amp * std::exp(-decay * t);
        if (t < 0.0005) env *= t / 0.0005;
        const double tail = dur - t;
        if (tail < 0.004) env *= tail / 0.004;
        c.Add(s0 + i, static_cast<float>(env * v));
    }
}

double Note(int midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }

// Scales to `peak` after a gentle saturation that keeps stacked voices from clipping.
void Finish(Clip& c, double peak) {
    float m = 0;
    for (float v : c.s) m = std::max(m, std::fabs(v));
    if (m <= 0) return;
    for (float& v : c.s) v = static_cast<float>(std::tanh(1.2 * v / m) / std::tanh(1.2) * peak);
    if (c.wrap) return;
    // Tails cut by the end of a one-shot clip die away instead of stopping dead.
    const size_t fade = std::min(c.s.size(), static_cast<size_t>(0.03 * kRate));
    for (size_t i = 0; i < fade; ++i) c.s[c.s.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(fade);
}

// ---- the effects ----------------------------------------------------------------------------

// Gain of the four impact levels: High, Medium, Low, Tiny.
constexpr double kLevel[] = {1.0, 0.68, 0.42, 0.22};

Clip BallClick(int level) {
    Clip c(0.14);
    const double bright = 1.0 - 0.12 * level;  // hard hits ring a little higher
    const double f = 2350.0 * bright;
    Partial(c, 0, 0.14, f, 1.0, 55);
    Partial(c, 0, 0.12, f * 1.52, 0.55 * (1.0 - 0.15 * level), 75);
    Partial(c, 0, 0.10, f * 2.21, 0.30 * (1.0 - 0.2 * level), 95);
    Partial(c, 0, 0.08, f * 3.07, 0.16, 120);
    NoiseBurst(c, 0, 0.006, 0.9, 900, 9000, 11u + level, 1800);  // the contact itself
    Finish(c, 0.92 * kLevel[level]);
    return c;
}

Clip RailThud(int level) {
    Clip c(0.36);
    Partial(c, 0, 0.36, 125, 1.0, 14, 72, 0.12, 0.003);
    Partial(c, 0, 0.25, 240, 0.45, 26, 180, 0.1, 0.003);
    NoiseBurst(c, 0, 0.05, 0.55, 70, 650, 21u + level);
    Partial(c, 0, 0.08, 1650, 0.18 * (1.0 - 0.2 * level), 80);  // the ball's own click
    Finish(c, 0.9 * kLevel[level]);
    return c;
}

Clip CueStrike(int level) {
    Clip c(0.16);
    Partial(c, 0, 0.16, 1050, 1.0, 65);
    Partial(c, 0, 0.12, 1730, 0.45, 90);
    Partial(c, 0, 0.16, 560, 0.55, 40);  // the wooden cue
    NoiseBurst(c, 0, 0.004, 0.6, 1200, 7000, 31u + level, 1500);
    Finish(c, 0.85 * kLevel[level]);
    return c;
}

Clip Pocket() {
    Clip c(0.85);
    Partial(c, 0, 0.4, 190, 1.0, 22, 150, 0.2, 0.002);
    Partial(c, 0, 0.25, 430, 0.5, 38);
    NoiseBurst(c, 0, 0.04, 0.35, 80, 900, 41u);
    const double bounce[] = {0.10, 0.17, 0.22};
    const double amp[] = {0.35, 0.22, 0.12};
    for (int i = 0; i < 3; ++i) {
        Partial(c, bounce[i], 0.08, 1250 - 60 * i, amp[i], 70);
        Partial(c, bounce[i], 0.10, 260, amp[i] * 0.8, 40);
    }
    // The ball rolling away down the return: low rumble, fading.
    Clip roll(0.55);
    NoiseBurst(roll, 0, 0.55, 0.3, 4.0, 260, 43u);
    for (size_t i = 0; i < roll.s.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double wobble = 0.6 + 0.4 * Sin(t * 17.0);
        const double in = std::min(1.0, t / 0.05);
        c.Add(At(0.25) + static_cast<long>(i), static_cast<float>(roll.s[i] * wobble * in));
    }
    Finish(c, 0.85);
    return c;
}

Clip Break() {
    Clip c(0.8);
    Partial(c, 0, 0.45, 1500, 0.7, 7, 140, 0.35, 0.002);  // falling sweep
    Partial(c, 0, 0.45, 750, 0.4, 8, 90, 0.35, 0.002);
    const double at[] = {0.0, 0.025, 0.06, 0.1, 0.15};
    const double f[] = {2630, 3310, 2950, 4120, 3560};
    for (int i = 0; i < 5; ++i) Bell(c, at[i], f[i], 0.35 - 0.05 * i, 9, 0.8 - at[i]);
    NoiseBurst(c, 0, 0.03, 0.4, 90, 6000, 51u, 1200);
    Finish(c, 0.85);
    return c;
}

Clip Explosion() {
    Clip c(1.5);
    Partial(c, 0, 1.5, 95, 1.0, 3.2, 34, 0.9, 0.003);
    Partial(c, 0, 1.0, 190, 0.4, 5, 60, 0.6, 0.003);
    // Debris: low-passed noise whose colour darkens as it dies away.
    Noise rng;
    rng.state ^= 61u;
    double lp = 0;
    for (long i = 0; i < At(1.4); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double cutoff = 2200.0 * std::exp(-3.0 * t) + 150.0;
        lp += (1.0 - std::exp(-kTwoPi * cutoff / kRate)) * (rng.Next() - lp);
        double env = 0.9 * std::exp(-4.5 * t);
        if (t < 0.004) env *= t / 0.004;
        if (t > 1.35) env *= (1.4 - t) / 0.05;
        c.Add(i, static_cast<float>(env * lp));
    }
    Finish(c, 0.95);
    return c;
}

Clip Ready() {
    Clip c(1.0);
    Bell(c, 0.0, Note(81), 0.8, 3.5, 0.9);   // A5
    Bell(c, 0.13, Note(88), 0.8, 3.5, 0.87);  // E6
    Finish(c, 0.7);
    return c;
}

Clip Clock() {
    Clip c(1.0, true);
    auto block = [&](double t, double f, double amp) {
        Partial(c, t, 0.05, f, amp, 110);
        Partial(c, t, 0.04, f * 0.5, amp * 0.6, 90);
        NoiseBurst(c, t, 0.003, amp * 0.4, 1500, 8000, static_cast<uint32_t>(t * 1000) + 71u, 2000);
    };
    block(0.0, 2400, 1.0);
    block(0.5, 1850, 0.8);
    Finish(c, 0.6);
    return c;
}

Clip Scoreup() {
    Clip c(0.48, true);
    const int notes[] = {84, 86, 88, 91, 93, 96};  // C D E G A C, pentatonic up
    for (int i = 0; i < 6; ++i) Bell(c, 0.08 * i, Note(notes[i]), 0.5, 30, 0.2);
    Finish(c, 0.5);
    return c;
}

Clip ButtonClick() {
    Clip c(0.09);
    Partial(c, 0, 0.09, 1450, 1.0, 85, 720, 0.03);
    NoiseBurst(c, 0, 0.003, 0.3, 1500, 7000, 81u, 2000);
    Finish(c, 0.6);
    return c;
}

Clip Star() {
    Clip c(1.0);
    const int notes[] = {84, 88, 91, 96};
    for (int i = 0; i < 4; ++i) Bell(c, 0.06 * i, Note(notes[i]), 0.6, 4.5, 1.0 - 0.06 * i);
    Finish(c, 0.65);
    return c;
}

Clip Win() {
    Clip c(1.9);
    const int notes[] = {72, 76, 79, 84};
    for (int i = 0; i < 4; ++i) Pluck(c, 0.12 * i, Note(notes[i]), 0.6, 3.0, 1.9 - 0.12 * i);
    for (int n : {72, 76, 79}) Pad(c, 0.48, 0.8, Note(n), 0.18);
    Bell(c, 0.48, Note(96), 0.3, 3, 1.4);
    Finish(c, 0.75);
    return c;
}

Clip Lose() {
    Clip c(1.5);
    const int notes[] = {67, 63, 60};
    for (int i = 0; i < 3; ++i) Pluck(c, 0.26 * i, Note(notes[i]), 0.6, 2.6, 1.5 - 0.26 * i);
    Pad(c, 0.52, 0.5, Note(48), 0.2);
    Finish(c, 0.6);
    return c;
}

// ---- music ----------------------------------------------------------------------------------

struct Chord {
    int root;                // bass note (MIDI)
    std::vector<int> tones;  // pad and arpeggio notes (MIDI)
};

// Pads on every bar, a plucked bass, an arpeggio of eighths; rendered into a looping buffer.
Clip Music(double bpm, const std::vector<Chord>& bars, bool drums, const std::vector<int>& arpOrder) {
    const double beat = 60.0 / bpm;
    const double bar = beat * 4;
    Clip c(bar * static_cast<double>(bars.size()), true);
    for (size_t b = 0; b < bars.size(); ++b) {
        const Chord& ch = bars[b];
        const double t0 = bar * static_cast<double>(b);
        for (int n : ch.tones) Pad(c, t0, bar, Note(n), 0.10);
        Pluck(c, t0, Note(ch.root), 0.32, 2.2, bar * 0.5 + 0.3);
        Pluck(c, t0 + beat * 2, Note(ch.root), 0.26, 2.6, bar * 0.5 + 0.3);
        for (int e = 0; e < 8; ++e) {
            const int idx = arpOrder[static_cast<size_t>(e) % arpOrder.size()] % static_cast<int>(ch.tones.size());
            const int n = ch.tones[static_cast<size_t>(idx)] + 12;
            const double accent = (e % 2 == 0) ? 1.0 : 0.75;
            Pluck(c, t0 + beat * 0.5 * e, Note(n), 0.09 * accent, 5.0, beat * 1.5);
        }
        if (drums) {
            for (int k = 0; k < 4; ++k) {
                const double tb = t0 + beat * k;
                if (k % 2 == 0) Partial(c, tb, 0.3, 105, 0.45, 14, 45, 0.08, 0.002);  // soft kick
                else NoiseBurst(c, tb, 0.06, 0.10, 45, 5000, static_cast<uint32_t>(b * 4 + k), 1800);  // brush
                NoiseBurst(c, tb + beat * 0.5, 0.025, 0.05, 120, 9000, static_cast<uint32_t>(b * 8 + k + 500), 4000);
            }
        }
    }
    Finish(c, 0.55);
    return c;
}

Clip MenuMusic() {
    // C major at an easy walk: Cmaj7 Am7 Fmaj7 G6, then Cmaj7 Em7 Fmaj7 Gsus-G.
    const std::vector<Chord> bars = {
        {48, {60, 64, 67, 71}}, {45, {57, 60, 64, 67}}, {41, {57, 60, 64, 65}}, {43, {59, 62, 64, 67}},
        {48, {60, 64, 67, 71}}, {40, {55, 59, 62, 64}}, {41, {57, 60, 64, 65}}, {43, {55, 59, 62, 65}},
    };
    return Music(80.0, bars, false, {0, 1, 2, 3, 2, 1, 2, 3});
}

Clip BattleMusic() {
    // A minor, a little brighter and with a light beat: Am F C G three times, the last ending on E.
    const std::vector<Chord> bars = {
        {45, {57, 60, 64}}, {41, {57, 60, 65}}, {48, {55, 60, 64}}, {43, {55, 59, 62}},
        {45, {57, 60, 64}}, {41, {57, 60, 65}}, {48, {55, 60, 64}}, {43, {55, 59, 62}},
        {45, {57, 60, 64}}, {41, {57, 60, 65}}, {48, {55, 60, 64}}, {40, {56, 59, 64}},
    };
    return Music(120.0, bars, true, {0, 2, 1, 2, 0, 2, 1, 2});
}

// ---- output ---------------------------------------------------------------------------------

void Put16(std::string& out, uint16_t v) {
    out.push_back(static_cast<char>(v & 0xff));
    out.push_back(static_cast<char>(v >> 8));
}
void Put32(std::string& out, uint32_t v) {
    Put16(out, static_cast<uint16_t>(v & 0xffff));
    Put16(out, static_cast<uint16_t>(v >> 16));
}

// Written beside the target and renamed over it, so a build running in parallel never reads
// half a file.
bool WriteWav(const std::filesystem::path& file, const Clip& c) {
    std::string out;
    const uint32_t dataBytes = static_cast<uint32_t>(c.s.size() * 2);
    out.reserve(44 + dataBytes);
    out += "RIFF";
    Put32(out, 36 + dataBytes);
    out += "WAVEfmt ";
    Put32(out, 16);
    Put16(out, 1);  // PCM
    Put16(out, 1);  // mono
    Put32(out, kRate);
    Put32(out, kRate * 2);
    Put16(out, 2);
    Put16(out, 16);
    out += "data";
    Put32(out, dataBytes);
    for (float v : c.s) {
        const long q = std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f);
        Put16(out, static_cast<uint16_t>(static_cast<int16_t>(q)));
    }
    const std::filesystem::path tmp = file.string() + ".tmp" + std::to_string(getpid());
    {
        std::ofstream f(tmp, std::ios::binary | std::ios::trunc);
        if (!f.write(out.data(), static_cast<std::streamsize>(out.size()))) return false;
    }
    std::error_code ec;
    std::filesystem::rename(tmp, file, ec);
    if (ec) std::filesystem::remove(tmp, ec);
    return !ec;
}

const std::map<std::string, std::function<Clip()>>& Recipes() {
    static const std::map<std::string, std::function<Clip()>> r = {
        {"CollideBallHigh", [] { return BallClick(0); }},   {"CollideBallMedium", [] { return BallClick(1); }},
        {"CollideBallLow", [] { return BallClick(2); }},    {"CollideBallTiny", [] { return BallClick(3); }},
        {"CollideRailHigh", [] { return RailThud(0); }},    {"CollideRailMedium", [] { return RailThud(1); }},
        {"CollideRailLow", [] { return RailThud(2); }},     {"CollideRailTiny", [] { return RailThud(3); }},
        {"ShootHigh", [] { return CueStrike(0); }},         {"ShootMedium", [] { return CueStrike(1); }},
        {"ShootLow", [] { return CueStrike(2); }},          {"ShootTiny", [] { return CueStrike(3); }},
        {"Pocket", Pocket},                                 {"Break", Break},
        {"Explosion", Explosion},                           {"Ready", Ready},
        {"Clock", Clock},                                   {"Scoreup", Scoreup},
        {"ButtonClick", ButtonClick},                       {"Star", Star},
        {"Win", Win},                                       {"Lose", Lose},
        {"MenuMusic", MenuMusic},                           {"BattleMusic", BattleMusic},
    };
    return r;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc >= 2 && std::string(argv[1]) == "--list") {
        for (const auto& [name, fn] : Recipes()) std::printf("%s\n", name.c_str());
        return 0;
    }
    if (argc < 2) {
        std::fprintf(stderr, "usage: pool_soundsynth <out dir> [name ...] | --list\n");
        return 2;
    }
    const std::filesystem::path dir = argv[1];
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    std::vector<std::string> names;
    for (int i = 2; i < argc; ++i) names.push_back(argv[i]);
    if (names.empty())
        for (const auto& [name, fn] : Recipes()) names.push_back(name);
    int failures = 0;
    for (const std::string& name : names) {
        auto it = Recipes().find(name);
        if (it == Recipes().end()) {
            std::fprintf(stderr, "pool_soundsynth: no recipe for %s\n", name.c_str());
            ++failures;
            continue;
        }
        if (!WriteWav(dir / (name + ".wav"), it->second())) {
            std::fprintf(stderr, "pool_soundsynth: cannot write %s\n", (dir / (name + ".wav")).c_str());
            ++failures;
        }
    }
    return failures == 0 ? 0 : 1;
}
