// Every object of every room's layouts, on the room's own art, shows a pixel that nothing drawn
// over it hides, and a tap there, through the pointer, finds it: nothing over the room (the
// panels, their buttons, the gems, the room's own pictures) takes a tap where it shows nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <pugixml.hpp>
#include <string>
#include <typeinfo>
#include <vector>

#include "HO/LayoutDocs.h"
#include "HO/SceneHO_1.h"
#include "display/Leaf.h"
#include "display/Rain.h"
#include "hoengine/HoSceneFixture.h"
#include "platform/core/ClassRegistry.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Shape.h"
#include "platform/display/TextField.h"
#include "platform/files/AssetFiles.h"
#include "platform/files/LibraryPixelLoader.h"

namespace {

constexpr int F = LayoutDocs::FRENZY;
constexpr int kWidth = 1024, kHeight = 600;

// What shows at each stage pixel, painted in drawing order: a room object by its index in the
// room's build, or kCover for anything else drawn over or under it. A gem is a find of its own:
// its hit square, which the rules give every findable, covers what lies beneath as its picture does.
class Owners {
public:
    static constexpr int kNone = -1, kCover = -2;

    Owners(const platform::DisplayObject& root, const std::map<const platform::DisplayObject*, int>& objects)
        : _objects(objects), _owner(std::size_t(kWidth) * kHeight, kNone) {
        walk(root, kCover, 1, false, {});
    }

    // A pixel of the object that nothing hides, as deep inside what shows of it as may be.
    std::optional<platform::Point> shownPixel(int object) const {
        std::optional<platform::Point> best;
        int bestDepth = -1;
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                if (at(x, y) != object) continue;
                int depth = 0;
                while (depth < 6 && ring(x, y, depth + 1, object)) ++depth;
                if (depth > bestDepth) {
                    bestDepth = depth;
                    best = platform::Point{x + 0.5, y + 0.5};
                }
            }
        }
        return best;
    }

private:
    int at(int x, int y) const {
        if (x < 0 || y < 0 || x >= kWidth || y >= kHeight) return kNone;
        return _owner[std::size_t(y) * kWidth + std::size_t(x)];
    }
    // Every pixel `r` away (a square ring) shows the object too.
    bool ring(int x, int y, int r, int object) const {
        for (int i = -r; i <= r; ++i) {
            if (at(x + i, y - r) != object || at(x + i, y + r) != object) return false;
            if (at(x - r, y + i) != object || at(x + r, y + i) != object) return false;
        }
        return true;
    }

    void walk(const platform::DisplayObject& object, int tag, double alpha, bool gem,
              std::vector<const platform::DisplayObject*> cuts) {
        if (!object.visible() || object.isMask()) return;
        alpha *= object.alpha();
        // The weather falls over everything and is gone the next moment.
        if (alpha <= 0 || dynamic_cast<const Leaf*>(&object) || dynamic_cast<const Rain*>(&object)) return;
        if (auto found = _objects.find(&object); found != _objects.end()) tag = found->second;
        gem = gem || dynamic_cast<const GemItem*>(&object);
        if (object.mask() || object.clipRect()) cuts.push_back(&object);
        paint(object, tag, gem, cuts);
        if (auto* container = dynamic_cast<const platform::DisplayObjectContainer*>(&object))
            for (const auto& child : container->children()) walk(*child, tag, alpha, gem, cuts);
    }

    // Whether the object's own content draws at this local point.
    static bool draws(const platform::DisplayObject& object, platform::Point local, bool gem) {
        const std::shared_ptr<const platform::PixelData>* picture = nullptr;
        if (auto* bitmap = dynamic_cast<const platform::Bitmap*>(&object)) picture = &bitmap->pixelData();
        else if (auto* clip = dynamic_cast<const platform::MovieClip*>(&object)) picture = &clip->framePicture();
        if (picture) {
            if (!*picture) return false;
            const auto box = object.contentBounds();
            const int px = int(std::floor((local.x - box.x) * (*picture)->width() / box.width));
            const int py = int(std::floor((local.y - box.y) * (*picture)->height() / box.height));
            if (px < 0 || py < 0 || px >= (*picture)->width() || py >= (*picture)->height()) return false;
            return (*picture)->alphaAt(px, py) > 0;
        }
        const platform::Graphics* graphics = nullptr;
        if (auto* sprite = dynamic_cast<const platform::Sprite*>(&object)) graphics = &sprite->graphics;
        else if (auto* shape = dynamic_cast<const platform::Shape*>(&object)) graphics = &shape->graphics;
        if (graphics) {
            // A fill of alpha 0 is a hit area, not a drawing.
            const bool seen = std::any_of(graphics->figures().begin(), graphics->figures().end(),
                                          [](const auto& f) { return (f.filled && f.fillAlpha > 0) || f.line; });
            return (seen || gem) && graphics->hitFill(local);
        }
        if (auto* field = dynamic_cast<const platform::TextField*>(&object)) {
            // The lines of text, not the whole field.
            const auto box = field->contentBounds();
            return local.x >= box.x && local.x < box.right() && local.y >= box.y &&
                   local.y < box.y + std::min(box.height, field->textHeight() + 4);
        }
        return false;
    }

    void paint(const platform::DisplayObject& object, int tag, bool gem,
               const std::vector<const platform::DisplayObject*>& cuts) {
        if (!object.hasContent()) return;
        const platform::Matrix toStage = object.concatenatedMatrix();
        if (!(std::abs(toStage.determinant()) > 0)) return;
        const platform::Matrix toLocal = toStage.inverted();
        const platform::Rectangle box =
            toStage.transformRect(object.contentBounds()).intersection({0, 0, double(kWidth), double(kHeight)});
        if (box.isEmpty()) return;
        for (int y = int(std::floor(box.y)); y < int(std::ceil(box.bottom())); ++y) {
            for (int x = int(std::floor(box.x)); x < int(std::ceil(box.right())); ++x) {
                if (x < 0 || y < 0 || x >= kWidth || y >= kHeight) continue;
                const platform::Point p{x + 0.5, y + 0.5};
                if (!draws(object, toLocal.transform(p), gem)) continue;
                const bool cut = std::any_of(cuts.begin(), cuts.end(), [p](const platform::DisplayObject* c) {
                    if (c->clipRect() && !c->clipRect()->contains(c->concatenatedMatrix().inverted().transform(p)))
                        return true;
                    return c->mask() && !c->maskCovers(p);
                });
                if (!cut) _owner[std::size_t(y) * kWidth + std::size_t(x)] = tag;
            }
        }
    }

    const std::map<const platform::DisplayObject*, int>& _objects;
    std::vector<int> _owner;
};

std::size_t gemSpots(int room, int layout) {
    pugi::xml_document doc;
    EXPECT_TRUE(doc.load_string(LayoutDocs::get(room, layout, false).c_str()));
    std::size_t n = 0;
    for (const auto& asset : doc.child("data").children("asset")) n += std::string("gem") == asset.attribute("type").value();
    return n;
}

std::string nameOf(const platform::DisplayObject* object) {
    std::string path;
    for (; object; object = object->parent())
        path = (object->name.empty() ? std::string(typeid(*object).name()) : object->name) + (path.empty() ? "" : "/" + path);
    return path;
}

// The game's own pictures, read from the art library the build made.
class RoomTaps : public testing_support::HoSceneFixture, public ::testing::WithParamInterface<int> {
protected:
    RoomTaps() {
        static_cast<void>(typeid(SceneHO_1));
        auto files = platform::make<platform::AssetFiles>(GLOAMHALL_ASSETS_DIR, h.runtime().queuePtr());
        files->setSynchronous(true);
        h.runtime().library().setPixelLoader(std::make_shared<platform::LibraryPixelLoader>(files));
    }
};

TEST_P(RoomTaps, EveryObjectShowsAPixelWhereATapFindsIt) {
    const int room = GetParam();
    struct Run {
        int layout;
        unsigned mode;
    };
    std::vector<Run> runs;
    for (int layout : {1, 2})
        if (LayoutDocs::has(room, layout))
            for (unsigned mode : {HoType::IMAGES, HoType::SHAPES}) runs.push_back({layout, mode});
    if (LayoutDocs::has(room, F)) runs.push_back({F, HoType::FRENZY});
    for (const Run& r : runs) {
        const std::string where = "room " + std::to_string(room) + " layout " + std::to_string(r.layout) +
                                  " mode " + std::to_string(r.mode);
        // The layout's coin, then every gem spot holding its gem.
        std::vector<double> draws;
        if (LayoutDocs::has(room, 2) && r.layout != F) draws.push_back(r.layout == 1 ? 0.3 : 0.7);
        draws.resize(draws.size() + gemSpots(room, r.layout), 0.9);
        random().script(draws);
        show(r.mode, [&] {
            return platform::ClassRegistry::instance().createAs<BaseHO>("HO.SceneHO_" + std::to_string(room));
        });
        ASSERT_TRUE(scene) << where;
        h.advanceFrames(1);
        const auto built = scene->built();
        std::map<const platform::DisplayObject*, int> index;
        for (std::size_t i = 0; i < built.size(); ++i) index[built[i].get()] = int(i);
        const Owners owners(h.stage(), index);
        std::vector<std::optional<platform::Point>> points;
        for (std::size_t i = 0; i < built.size(); ++i) points.push_back(owners.shownPixel(int(i)));

        for (std::size_t i = 0; i < built.size(); ++i) {
            auto item = std::dynamic_pointer_cast<BaseItem>(built[i]);
            ASSERT_TRUE(item) << where;
            if (!points[i]) {
                ADD_FAILURE() << where << ": " << item->name << " shows no pixel";
                continue;
            }
            // It alone takes the pointer, as a wanted object does.
            for (const auto& object : built) {
                auto other = std::static_pointer_cast<BaseItem>(object);
                if (other == item && !other->active()) other->setActive(true);
                other->setPointer(other == item && !other->taken());
            }
            const bool wanted = std::find(scene->wanted().begin(), scene->wanted().end(), built[i]) != scene->wanted().end();
            const platform::Point p = *points[i];
            const auto* reached = h.hitTest(p.x, p.y);
            h.tap(p.x, p.y);
            EXPECT_TRUE(item->taken()) << where << ": a tap at " << p.x << ", " << p.y << " on " << item->name
                                       << " reached " << nameOf(reached);
            scene->_badClick = 0;
            // Past the double click, and past the points popup of a find.
            h.advance(wanted ? 1700 : 450);
        }
        scene->destroy();
        scene.reset();
        clock()->stopTime();
        while (random().scriptedLeft() > 0) random().next();
    }
}

INSTANTIATE_TEST_SUITE_P(Rooms, RoomTaps, ::testing::Range(1, 18),
                         [](const auto& info) { return "Room" + std::to_string(info.param); });

}  // namespace
