#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/Object.h"
#include "platform/display/ColorTransform.h"
#include "platform/display/Filters.h"
#include "platform/display/Geometry.h"
#include "platform/events/EventSource.h"

namespace platform {

class DisplayObjectContainer;
class Stage;

// What a node is at heart, so the passes run every frame (drawing, clips) branch on it instead
// of testing types. A game class has the kind of the platform class it grows from.
enum class NodeKind : uint8_t { Other, Bitmap, Shape, Text, Button, Container, Sprite, MovieClip };

// A node of the display tree: transform, alpha, visibility, mask, clip, colour transform and
// filters, bounds and coordinate conversion, and an event source whose bubbling events travel
// up to the stage. A container owns its children; `parent` does not own.
class DisplayObject : public Object, public EventSource {
public:
    static inline const std::string kAddedToStage = "addedToStage";
    static inline const std::string kRemovedFromStage = "removedFromStage";
    static inline const std::string kAdded = "added";
    static inline const std::string kRemoved = "removed";

    DisplayObject();
    ~DisplayObject() override;

    std::string name;

    NodeKind kind() const { return _kind; }
    // Containers, sprites and clips: the kinds with children.
    bool isContainer() const { return _kind >= NodeKind::Container; }
    // Sprites and clips: the kinds with their own drawing beneath their children.
    bool isSprite() const { return _kind >= NodeKind::Sprite; }

    DisplayObjectContainer* parent() const { return _parent; }
    // The stage this object is on, or nullptr.
    Stage* stage() const;
    bool onStage() const { return stage() != nullptr; }
    void removeFromParent();
    bool isAncestorOf(const DisplayObject* other) const;

    // Transform. Rotation is in degrees, normalised to (-180, 180]; negative scale mirrors.
    double x() const { return _x; }
    double y() const { return _y; }
    double scaleX() const { return _scaleX; }
    double scaleY() const { return _scaleY; }
    double rotation() const { return _rotation; }
    void setX(double v) { _x = v, _matrixDirty = true; }
    void setY(double v) { _y = v, _matrixDirty = true; }
    void setPosition(double x, double y) { _x = x, _y = y, _matrixDirty = true; }
    void setScaleX(double v) { _scaleX = v, _matrixDirty = true; }
    void setScaleY(double v) { _scaleY = v, _matrixDirty = true; }
    void setScale(double v) { _scaleX = _scaleY = v, _matrixDirty = true; }
    void setRotation(double degrees);
    static double normaliseRotation(double degrees);

    // The full matrix (cached); writing one with skew keeps the skew.
    const Matrix& matrix() const;
    void setMatrix(const Matrix& m);
    // This object's matrix concatenated with every ancestor's: local to stage (or root) space.
    Matrix concatenatedMatrix() const;

    double alpha() const { return _alpha; }
    void setAlpha(double v) { _alpha = v; }
    bool visible() const { return _visible; }
    void setVisible(bool v) { _visible = v; }

    // Bounds in the parent's space. Writing them sets the scale (a text field sets its box).
    double width() const;
    double height() const;
    virtual void setWidth(double w);
    virtual void setHeight(double h);

    // Bounds of this object and its descendants (invisible ones included) in the space of
    // `targetSpace` (nullptr: the stage or root space).
    Rectangle getBounds(const DisplayObject* targetSpace) const;
    Point localToGlobal(Point local) const;
    Point globalToLocal(Point global) const;
    // The pointer in local coordinates (last pointer position on the stage).
    Point pointerPosition() const;

    // Hit test against a stage point: by bounds, or by shape (fills, bitmap rectangles, masks).
    bool hitTestPoint(double stageX, double stageY, bool shapeFlag = false) const;

    // Masking: the masked object is drawn and hit only where the mask is filled. A mask is
    // drawn nowhere and hit nowhere. A mask outside the tree is placed in the masked object's
    // parent space. A mask serves one object: giving it to another takes it from the first.
    const std::shared_ptr<DisplayObject>& mask() const { return _mask; }
    void setMask(std::shared_ptr<DisplayObject> mask);
    bool isMask() const { return _maskedBy != nullptr; }
    DisplayObject* maskOwner() const { return _maskedBy; }
    // True when a stage point lies in the mask's filled area.
    bool maskCovers(Point stagePoint) const;

    // Rectangular clip in local coordinates: content outside is neither drawn nor hit.
    const std::optional<Rectangle>& clipRect() const { return _clipRect; }
    void setClipRect(std::optional<Rectangle> rect) { _clipRect = rect; }

    const ColorTransform& colorTransform() const { return _colorTransform; }
    void setColorTransform(const ColorTransform& ct) { _colorTransform = ct; }
    ColorTransform concatenatedColorTransform() const;
    // Tint toward a colour by a fraction (0 removes it).
    void setTint(uint32_t rgb, double amount);
    double tintAmount() const { return _tintAmount; }
    uint32_t tintColor() const { return _tintColor; }

    FilterList filters;

    // Numeric properties by name, for tweens and layout data: x, y, scaleX, scaleY, scale,
    // rotation, alpha, width, height, tint, glowAlpha, glowBlurX, glowBlurY, glowBlur,
    // glowStrength; subclasses add theirs (a clip's "frame"). Unknown names read nullopt.
    virtual std::optional<double> getProperty(std::string_view property) const;
    virtual bool setProperty(std::string_view property, double value);

    // Own content, children excluded, in local space.
    virtual Rectangle contentBounds() const { return {}; }
    virtual bool hasContent() const { return false; }
    // Whether a local point lies on own content (fills, bitmap rectangle, text box).
    virtual bool hitContent(Point local) const {
        (void)local;
        return false;
    }

    // Bubbling events travel from this object up to the stage; the path is fixed at the start.
    void post(Event& event) override;
    using EventSource::post;

protected:
    // Each platform class names its kind as it is made.
    void setKind(NodeKind kind) { _kind = kind; }
    // Sends the stage notification to this object and every descendant.
    virtual void notifyStage(const std::string& type);
    virtual void collectBounds(const Matrix& toTarget, Rectangle& out, bool& any) const;

private:
    friend class DisplayObjectContainer;

    DisplayObjectContainer* _parent = nullptr;
    NodeKind _kind = NodeKind::Other;
    // The container whose removal of this object is telling its listeners (compared, never used).
    const DisplayObjectContainer* _leaving = nullptr;
    // Whether it was last told it is on the stage: each arrival and departure is told once.
    bool _toldOnStage = false;
    double _x = 0, _y = 0, _scaleX = 1, _scaleY = 1, _rotation = 0;
    double _skew = 0;  // skewX - skewY in radians, for matrices written with a skew
    mutable Matrix _matrix;
    mutable bool _matrixDirty = false;
    double _alpha = 1;
    bool _visible = true;
    std::shared_ptr<DisplayObject> _mask;
    DisplayObject* _maskedBy = nullptr;
    std::optional<Rectangle> _clipRect;
    ColorTransform _colorTransform;
    double _tintAmount = 0;
    uint32_t _tintColor = 0;
};

}  // namespace platform
