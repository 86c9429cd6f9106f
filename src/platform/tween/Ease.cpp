/*
 * Turns a tween's time fraction into an eased fraction and converts eases to and from their text
 * names. Only the "in" shape of each curve is written out; the call operator mirrors it for "out"
 * and joins two half-size copies for "in-out". It also clamps the ends, so the curve formulas see
 * only values strictly between 0 and 1, or up to 1 inclusive after mirroring. Parsing and naming
 * share two tables that are indexed by the enum values.
 */
#include "platform/tween/Ease.h"

#include <array>
#include <cctype>
#include <cmath>

#include "platform/core/Log.h"

namespace platform {

namespace {
constexpr double kPi = 3.14159265358979323846;
constexpr double kBackOvershoot = 1.70158;
// Penner's in-out back overshoots by a larger amount, so both halves look like the in and out ones.
constexpr double kBackInOutOvershoot = kBackOvershoot * 1.525;

// Indexed by Ease::Curve, and kModeNames by Ease::Mode: parse() casts the index to the enum and
// name() does the reverse, so the order here must match the enums in Ease.h.
constexpr std::array<std::string_view, 11> kCurveNames = {
    "linear", "quad", "cubic", "quart", "quint", "sine", "expo", "circ", "back", "elastic", "bounce"};
constexpr std::array<std::string_view, 3> kModeNames = {"In", "Out", "InOut"};

double bounceOut(double t) {
    constexpr double n = 7.5625, d = 2.75;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        t -= 1.5 / d;
        return n * t * t + 0.75;
    }
    if (t < 2.5 / d) {
        t -= 2.25 / d;
        return n * t * t + 0.9375;
    }
    t -= 2.625 / d;
    return n * t * t + 0.984375;
}

// The "in" shape of each curve; "out" and "in-out" are built from it as Penner's are.
double easeIn(Ease::Curve curve, double t, double backOvershoot) {
    switch (curve) {
        case Ease::Linear:
            return t;
        case Ease::Quad:
            return t * t;
        case Ease::Cubic:
            return t * t * t;
        case Ease::Quart:
            return t * t * t * t;
        case Ease::Quint:
            return t * t * t * t * t;
        case Ease::Sine:
            return 1 - std::cos(t * kPi / 2);
        case Ease::Expo:
            return std::pow(2.0, 10 * t - 10);
        case Ease::Circ:
            return 1 - std::sqrt(1 - t * t);
        case Ease::Back:
            return t * t * ((backOvershoot + 1) * t - backOvershoot);
        case Ease::Elastic:
            // Period 0.3 of the unit time, amplitude 1.
            return -std::pow(2.0, 10 * t - 10) * std::sin((10 * t - 10.75) * (2 * kPi / 3));
        case Ease::Bounce:
            return 1 - bounceOut(1 - t);
    }
    return t;
}

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}
}  // namespace

double Ease::operator()(double t) const {
    if (!(t > 0)) return 0;  // NaN too
    // Some formulas miss the ends, such as Expo, which gives 2^-10 at 0, so both ends are answered
    // before any curve is evaluated.
    if (t >= 1) return 1;
    switch (_mode) {
        case In:
            return easeIn(_curve, t, kBackOvershoot);
        case Out:
            return 1 - easeIn(_curve, 1 - t, kBackOvershoot);
        case InOut: {
            const double overshoot = kBackInOutOvershoot;
            // With Quad, t = 0.25 gives 0.5^2 / 2 = 0.125 and t = 0.75 gives 1 - 0.125 = 0.875;
            // the halves meet at 0.5.
            if (t < 0.5) return easeIn(_curve, 2 * t, overshoot) / 2;
            return 1 - easeIn(_curve, 2 - 2 * t, overshoot) / 2;
        }
    }
    return t;
}

std::optional<Ease> Ease::parse(std::string_view name) {
    for (std::size_t c = 0; c < kCurveNames.size(); ++c) {
        const std::string_view curve = kCurveNames[c];
        if (name.size() < curve.size() || !equalsIgnoringCase(name.substr(0, curve.size()), curve)) continue;
        const std::string_view rest = name.substr(curve.size());
        if (c == Linear && rest.empty()) return Ease(Linear, Out);
        for (std::size_t m = 0; m < kModeNames.size(); ++m) {
            // The whole rest must match, so "quadInOut" is not taken for "quadIn", and a bare
            // "quad" fails. "linearIn" passes, but the constructor turns its mode into Out.
            if (equalsIgnoringCase(rest, kModeNames[m])) return Ease(Curve(c), Mode(m));
        }
    }
    return std::nullopt;
}

Ease Ease::named(std::string_view name) {
    if (name.empty()) return {};
    if (auto ease = parse(name)) return *ease;
    log("Ease: unknown ease \"", name, "\", using quadOut");
    return {};
}

std::string Ease::name() const {
    if (_curve == Linear) return "linear";
    return std::string(kCurveNames[_curve]) + std::string(kModeNames[_mode]);
}

}  // namespace platform
