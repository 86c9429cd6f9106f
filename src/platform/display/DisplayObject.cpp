/*
 * Keeps a node's position, scale, rotation and skew as separate values and builds its matrix from
 * them on demand. Bounds, point conversion and hit tests all go through concatenatedMatrix(),
 * which walks the parent pointers up to the root. Bounds are gathered by collectBounds(), which
 * containers extend to their children. Masks are linked both ways, so setMask() and the destructor
 * must keep _mask and _maskedBy in step. Events climb the same parent chain, while stage notices
 * go to one node at a time.
 */
#include "platform/display/DisplayObject.h"

#include <cmath>
#include <vector>

#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/HitTest.h"
#include "platform/display/Stage.h"

namespace platform {

namespace {
constexpr double kPi = 3.14159265358979323846;
double toRadians(double degrees) { return degrees * kPi / 180.0; }

// Null when the list holds no glow, in which case the glow properties count as unknown names.
GlowFilter* firstGlow(FilterList& filters) {
    for (auto& f : filters) {
        if (auto* g = std::get_if<GlowFilter>(&f)) return g;
    }
    return nullptr;
}
const GlowFilter* firstGlow(const FilterList& filters) { return firstGlow(const_cast<FilterList&>(filters)); }
}  // namespace

DisplayObject::DisplayObject() = default;

// Others may still hold the mask after this object is gone, so its plain back pointer has to be
// cleared here.
DisplayObject::~DisplayObject() {
    if (_mask && _mask->_maskedBy == this) _mask->_maskedBy = nullptr;
}

// The topmost ancestor decides: a tree whose root is not a Stage gives nullptr, and a Stage asked
// for its own stage gives itself.
Stage* DisplayObject::stage() const {
    const DisplayObject* node = this;
    while (node->_parent) node = node->_parent;
    return dynamic_cast<Stage*>(const_cast<DisplayObject*>(node));
}

void DisplayObject::removeFromParent() {
    if (_parent) _parent->removeChild(this);
}

bool DisplayObject::isAncestorOf(const DisplayObject* other) const {
    for (const DisplayObject* node = other ? other->_parent : nullptr; node; node = node->_parent) {
        if (node == this) return true;
    }
    return false;
}

// fmod keeps the sign of its input and leaves a value strictly between -360 and 360, so one
// correction is enough: 270 becomes -90, and -180 becomes 180.
double DisplayObject::normaliseRotation(double degrees) {
    double r = std::fmod(degrees, 360.0);
    if (r > 180) r -= 360;
    if (r <= -180) r += 360;
    return r;
}

void DisplayObject::setRotation(double degrees) {
    _rotation = normaliseRotation(degrees);
    _matrixDirty = true;
}

const Matrix& DisplayObject::matrix() const {
    if (_matrixDirty) {
        const double rotY = toRadians(_rotation);
        // The x axis is turned by the rotation alone, the y axis by rotation plus skew; with no
        // skew the axes stay perpendicular.
        const double rotX = rotY + _skew;
        _matrix = {_scaleX * std::cos(rotY), _scaleX * std::sin(rotY), -_scaleY * std::sin(rotX),
                   _scaleY * std::cos(rotX),  _x,                       _y};
        _matrixDirty = false;
    }
    return _matrix;
}

// Splits the matrix into the values the getters return. Horizontal scale comes out as a length,
// never negative, so any mirror ends up in _scaleY. For a = -1, d = 1 the skew is a half turn,
// giving scaleX 1, scaleY -1 and rotation 180, which rebuilds the same matrix.
void DisplayObject::setMatrix(const Matrix& m) {
    _x = m.tx;
    _y = m.ty;
    const double skewY = std::atan2(m.b, m.a);
    const double skewX = std::atan2(-m.c, m.d);
    _scaleX = std::sqrt(m.a * m.a + m.b * m.b);
    _scaleY = std::sqrt(m.c * m.c + m.d * m.d);
    double skew = skewX - skewY;
    // A mirror shows as a half turn of skew: fold it into a negative vertical scale.
    while (skew > kPi) skew -= 2 * kPi;
    while (skew <= -kPi) skew += 2 * kPi;
    if (std::abs(std::abs(skew) - kPi) < 1e-9) {
        skew = 0;
        _scaleY = -_scaleY;
    }
    // Rounding noise from the two arctangents is dropped, so a plain rotation does not pick up a
    // tiny skew.
    _skew = std::abs(skew) < 1e-12 ? 0 : skew;
    _rotation = normaliseRotation(skewY * 180.0 / kPi);
    _matrixDirty = true;
}

Matrix DisplayObject::concatenatedMatrix() const {
    Matrix m = matrix();
    // The nearest parent is applied first and the root last; another order would put offsets in
    // the wrong space.
    for (const DisplayObject* node = _parent; node; node = node->_parent) m = m.concat(node->matrix());
    return m;
}

Rectangle DisplayObject::getBounds(const DisplayObject* targetSpace) const {
    Matrix toTarget = concatenatedMatrix();
    if (targetSpace) toTarget = toTarget.concat(targetSpace->concatenatedMatrix().inverted());
    Rectangle out;
    bool any = false;
    collectBounds(toTarget, out, any);
    // With no content anywhere below, the result is a rectangle of zero size at this object's
    // origin, not at the target's.
    if (!any) {
        const Point origin = toTarget.transform({0, 0});
        return {origin.x, origin.y, 0, 0};
    }
    return out;
}

void DisplayObject::collectBounds(const Matrix& toTarget, Rectangle& out, bool& any) const {
    if (!hasContent()) return;
    const Rectangle r = toTarget.transformRect(contentBounds());
    // The first rectangle replaces `out` instead of being merged, since merging with the default
    // one would stretch the bounds to (0, 0).
    if (!any) {
        out = r;
        any = true;
        return;
    }
    const double l = std::min(out.x, r.x), t = std::min(out.y, r.y);
    const double rr = std::max(out.right(), r.right()), b = std::max(out.bottom(), r.bottom());
    out = {l, t, rr - l, b - t};
}

// Bounds in the parent's space (with no parent, the own matrix is the whole transform).
double DisplayObject::width() const { return getBounds(_parent).width; }

double DisplayObject::height() const { return getBounds(_parent).height; }

// Content of no width cannot be stretched to a size, so the scale is left alone. Otherwise the
// scale is multiplied by wanted over present width and keeps its sign: at scaleX -0.5 and width
// 50, asking for 200 gives -2.
void DisplayObject::setWidth(double w) {
    const double local = getBounds(this).width;
    if (local <= 0) return;
    const double current = std::abs(_scaleX);
    const double sign = _scaleX < 0 ? -1 : 1;
    const double now = width();
    // Unrotated: exact. Rotated: scale in proportion to the parent-space width.
    setScaleX(now > 0 ? sign * current * (w / now) : sign * (w / local));
}

void DisplayObject::setHeight(double h) {
    const double local = getBounds(this).height;
    if (local <= 0) return;
    const double current = std::abs(_scaleY);
    const double sign = _scaleY < 0 ? -1 : 1;
    const double now = height();
    setScaleY(now > 0 ? sign * current * (h / now) : sign * (h / local));
}

Point DisplayObject::localToGlobal(Point local) const { return concatenatedMatrix().transform(local); }

Point DisplayObject::globalToLocal(Point global) const { return concatenatedMatrix().inverted().transform(global); }

Point DisplayObject::pointerPosition() const {
    Stage* s = stage();
    // Off the stage there is no pointer, so the default Point is converted instead.
    return globalToLocal(s ? s->pointer() : Point{});
}

bool DisplayObject::hitTestPoint(double stageX, double stageY, bool shapeFlag) const {
    // The box is aligned to the stage axes, so a rotated object also counts as hit in the empty
    // corners around it.
    if (!shapeFlag) return getBounds(nullptr).contains({stageX, stageY});
    return hittest::geometryAt(*this, {stageX, stageY});
}

void DisplayObject::setMask(std::shared_ptr<DisplayObject> mask) {
    // The previous owner lets go first, so two objects never share a mask. The `mask` argument
    // still holds a reference, which keeps the mask alive through this reset.
    if (mask && mask->_maskedBy && mask->_maskedBy != this) mask->_maskedBy->_mask.reset();
    // This must come before _mask is overwritten. When the same mask is set again, the link is
    // cleared here and restored below.
    if (_mask) _mask->_maskedBy = nullptr;
    _mask = std::move(mask);
    if (_mask) _mask->_maskedBy = this;
}

bool DisplayObject::maskCovers(Point stagePoint) const {
    if (!_mask) return true;
    return hittest::geometryAt(*_mask, stagePoint, true);
}

ColorTransform DisplayObject::concatenatedColorTransform() const {
    ColorTransform ct = _colorTransform;
    // Each parent goes on the outside, so the child's own transform acts on the pixel first.
    // _alpha takes no part in this.
    for (const DisplayObject* node = _parent; node; node = node->_parent) ct = node->_colorTransform.concat(ct);
    return ct;
}

// Replaces the whole colour transform, including one given to setColorTransform().
void DisplayObject::setTint(uint32_t rgb, double amount) {
    _tintColor = rgb;
    _tintAmount = amount;
    _colorTransform = ColorTransform::tint(rgb, amount);
}

// The paired names read one side only: "scale" gives the horizontal scale and "glowBlur" the
// horizontal blur, though writing them sets both.
std::optional<double> DisplayObject::getProperty(std::string_view p) const {
    if (p == "x") return _x;
    if (p == "y") return _y;
    if (p == "scaleX" || p == "scale") return _scaleX;
    if (p == "scaleY") return _scaleY;
    if (p == "rotation") return _rotation;
    if (p == "alpha") return _alpha;
    if (p == "width") return width();
    if (p == "height") return height();
    if (p == "tint") return _tintAmount;
    if (const GlowFilter* g = firstGlow(filters)) {
        if (p == "glowAlpha") return g->alpha;
        if (p == "glowBlurX" || p == "glowBlur") return g->blurX;
        if (p == "glowBlurY") return g->blurY;
        if (p == "glowStrength") return g->strength;
    }
    return std::nullopt;
}

// True means the name was known, not that something changed: "width" on an object without content
// returns true and leaves the scale as it was. Writing "tint" changes the amount and keeps the
// last colour.
bool DisplayObject::setProperty(std::string_view p, double v) {
    if (p == "x") setX(v);
    else if (p == "y") setY(v);
    else if (p == "scaleX") setScaleX(v);
    else if (p == "scaleY") setScaleY(v);
    else if (p == "scale") setScale(v);
    else if (p == "rotation") setRotation(v);
    else if (p == "alpha") _alpha = v;
    else if (p == "width") setWidth(v);
    else if (p == "height") setHeight(v);
    else if (p == "tint") setTint(_tintColor, v);
    else if (GlowFilter* g = firstGlow(filters)) {
        if (p == "glowAlpha") g->alpha = v;
        else if (p == "glowBlurX") g->blurX = v;
        else if (p == "glowBlurY") g->blurY = v;
        else if (p == "glowBlur") g->blurX = g->blurY = v;
        else if (p == "glowStrength") g->strength = v;
        else return false;
    } else {
        return false;
    }
    return true;
}

void DisplayObject::post(Event& event) {
    if (!event.target) event.target = this;
    if (!event.bubbles) {
        notify(event);
        return;
    }
    // The path is fixed when the event starts, and kept alive until it ends.
    std::vector<DisplayObject*> path;
    // A handler may drop the last reference to a node further up the path. Nodes not owned by a
    // shared_ptr have nothing to lock, so they are notified but not kept alive.
    std::vector<std::shared_ptr<Object>> keep;
    for (DisplayObject* node = this; node; node = node->_parent) {
        path.push_back(node);
        if (auto strong = node->weak_from_this().lock()) keep.push_back(std::move(strong));
    }
    for (DisplayObject* node : path) node->notify(event);
}

void DisplayObject::notifyStage(const std::string& type) {
    const bool arriving = type == kAddedToStage;
    if (_toldOnStage == arriving) return;  // a handler's nested add or removal told it already
    // Set before the handlers run, so that a nested add or removal compares against the new state.
    _toldOnStage = arriving;
    Event event(type);
    event.target = this;
    notify(event);
}

}  // namespace platform
