#include "platform/display/HitTest.h"

#include <cmath>

#include "platform/display/Bitmap.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/MovieClip.h"
#include "platform/display/SimpleButton.h"
#include "platform/display/Stage.h"

namespace platform::hittest {

namespace {

// Where a mask lives: its own place in the tree, or the masked object's parent space.
Matrix maskMatrix(const DisplayObject& mask) {
    if (mask.parent()) return mask.concatenatedMatrix();
    const DisplayObject* owner = mask.maskOwner();
    if (owner && owner->parent()) return mask.matrix().concat(owner->parent()->concatenatedMatrix());
    return mask.matrix();
}

// Flattened to a line or a point (scale 0 on an axis): it covers no area, as an object or a mask.
bool flat(const Matrix& toStage) {
    return !(std::abs(toStage.determinant()) > 0);
}

// Masks and clips of one object, for a stage point and the object's full matrix.
bool passesCuts(const DisplayObject& object, const Matrix& toStage, Point stagePoint) {
    if (object.clipRect() && !object.clipRect()->contains(toStage.inverted().transform(stagePoint)))
        return false;
    if (object.mask() && !object.maskCovers(stagePoint)) return false;
    return true;
}

bool pixelHit(const DisplayObject& object, Point local) {
    const std::shared_ptr<const PixelData>* picture = nullptr;
    if (auto* bitmap = dynamic_cast<const Bitmap*>(&object))
        picture = &bitmap->pixelData();
    else if (auto* clip = dynamic_cast<const MovieClip*>(&object))
        picture = &clip->framePicture();
    if (!picture || !*picture) return object.hitContent(local);
    const int px = static_cast<int>(std::floor(local.x)), py = static_cast<int>(std::floor(local.y));
    if (px < 0 || py < 0 || px >= (*picture)->width() || py >= (*picture)->height()) {
        return dynamic_cast<const Bitmap*>(&object) ? false : object.hitContent(local);
    }
    return (*picture)->alphaAt(px, py) > 0;
}

bool geometry(const DisplayObject& object, const Matrix& toStage, Point stagePoint, bool alphaPixels,
              bool isRoot) {
    if (!isRoot && (!object.visible() || object.isMask())) return false;
    if (flat(toStage)) return false;
    if (!passesCuts(object, toStage, stagePoint)) return false;
    const Point local = toStage.inverted().transform(stagePoint);
    if (auto* container = dynamic_cast<const DisplayObjectContainer*>(&object)) {
        for (auto it = container->children().rbegin(); it != container->children().rend(); ++it) {
            if (geometry(**it, (*it)->matrix().concat(toStage), stagePoint, alphaPixels, false)) return true;
        }
    }
    return alphaPixels ? pixelHit(object, local) : object.hitContent(local);
}

enum class Kind { Miss, Soft, Hard };
struct Result {
    Kind kind = Kind::Miss;
    InteractiveObject* target = nullptr;  // for Hard: nullptr until an interactive ancestor takes it
};

Result visit(DisplayObject& object, const Matrix& toStage, Point stagePoint) {
    if (!object.visible() || object.isMask() || flat(toStage)) return {};
    if (!passesCuts(object, toStage, stagePoint)) return {};
    const Point local = toStage.inverted().transform(stagePoint);

    auto* interactive = dynamic_cast<InteractiveObject*>(&object);
    auto* container = dynamic_cast<DisplayObjectContainer*>(&object);
    auto takeIt = [interactive]() -> Result {
        return interactive->mouseEnabled ? Result{Kind::Hard, interactive} : Result{Kind::Soft, nullptr};
    };

    if (!container) {
        if (!object.hitContent(local)) return {};
        if (interactive) return takeIt();  // texts, button symbols
        return {Kind::Hard, nullptr};      // plain pictures and shapes
    }

    if (!container->mouseChildren) {
        // The container takes every hit on its descendants itself.
        if (geometry(object, toStage, stagePoint, false, true)) return takeIt();
        return {};
    }

    bool soft = false;
    // No handler runs during a hit test, so the children cannot change under us.
    const auto& children = container->children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        Result r = visit(**it, (*it)->matrix().concat(toStage), stagePoint);
        if (r.kind == Kind::Miss) continue;
        if (r.kind == Kind::Soft) {
            soft = true;
            continue;
        }
        if (r.target) return r;
        return takeIt();  // a plain picture: this container, or transparent if its input is off
    }
    if (object.hitContent(local)) return takeIt();
    if (soft) return takeIt();  // nothing beneath the pass-through content: the nearest enabled one
    return {};
}

}  // namespace

InteractiveObject* targetAt(DisplayObject& root, Point stagePoint) {
    Result r = visit(root, root.concatenatedMatrix(), stagePoint);
    if (r.kind == Kind::Hard && r.target) return r.target;
    return dynamic_cast<InteractiveObject*>(&root);
}

bool geometryAt(const DisplayObject& object, Point stagePoint, bool alphaPixels) {
    const Matrix toStage = object.isMask() ? maskMatrix(object) : object.concatenatedMatrix();
    return geometry(object, toStage, stagePoint, alphaPixels, true);
}

std::optional<Point> pointReaching(DisplayObject& root, const DisplayObject& object) {
    return pointReaching(root, object, object.getBounds(nullptr));
}

std::optional<Point> pointReaching(DisplayObject& root, const DisplayObject& object, const Rectangle& area) {
    const Rectangle b = area.intersection({0, 0, double(Stage::kWidth), double(Stage::kHeight)});
    if (b.isEmpty()) return std::nullopt;
    auto reaches = [&](Point p) {
        // Only where the object itself shows can a hit land on it: the cheap test first.
        if (!geometryAt(object, p)) return false;
        auto* target = targetAt(root, p);
        return target && (target == &object || object.isAncestorOf(target));
    };
    const Point centre{b.x + b.width / 2, b.y + b.height / 2};
    if (reaches(centre)) return centre;
    for (int n = 4; n <= 32; n *= 2) {
        for (int j = 0; j < n; ++j) {
            for (int i = 0; i < n; ++i) {
                const Point p{b.x + b.width * (i + 0.5) / n, b.y + b.height * (j + 0.5) / n};
                if (reaches(p)) return p;
            }
        }
    }
    return std::nullopt;
}

}  // namespace platform::hittest
