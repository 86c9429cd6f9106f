#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The Penner easing curves, chosen at run time (layout and level data name them). Maps a linear
// fraction of a tween's time to a fraction of its way; the ends are exact: 0 gives 0, 1 gives 1.
class Ease {
public:
    enum Curve { Linear, Quad, Cubic, Quart, Quint, Sine, Expo, Circ, Back, Elastic, Bounce };
    enum Mode { In, Out, InOut };

    // Quadratic out, the game's default.
    constexpr Ease() = default;
    constexpr Ease(Curve curve, Mode mode) : _curve(curve), _mode(curve == Linear ? Out : mode) {}

    // "linear", "quadOut", "backIn", "quintInOut", ... (case-insensitive). An unknown name logs a
    // line and gives the default; an empty one gives the default quietly.
    static Ease named(std::string_view name);
    static std::optional<Ease> parse(std::string_view name);
    std::string name() const;

    double operator()(double t) const;

    Curve curve() const { return _curve; }
    Mode mode() const { return _mode; }
    bool operator==(const Ease&) const = default;

private:
    Curve _curve = Quad;
    Mode _mode = Out;
};

}  // namespace platform
