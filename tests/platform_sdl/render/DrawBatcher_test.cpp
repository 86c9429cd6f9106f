/*
 * Sends known draws through DrawBatcher and checks in what order and grouping they reach a device
 * that just records them. The index of a draw travels in the red of its colour, and LoggingDevice
 * reads it back from there, so a test can match what arrived with what was asked. Each test runs
 * with a device that takes merged runs and with one that does not: the counted runs are the same,
 * the number of drawing calls differs.
 */
#include "platform/render/DrawBatcher.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>

namespace platform {
namespace {

// A device that only writes down what reaches it: each draw by the number carried in its
// colour's red, each other call by name.
class LoggingDevice : public RenderDevice {
public:
    // This capability decides how a run goes out: as one call when it is set, draw by draw when it
    // is not.
    explicit LoggingDevice(bool merges) { _caps.trianglesSampleAsCopies = merges; }

    // One drawing call as it reached the device, with the numbers of the draws it held, in order.
    struct Sent {
        const DeviceTexture* texture;
        Blend blend;
        std::vector<int> draws;
    };
    std::vector<Sent> sent;  // one entry per call that draws
    std::vector<std::string> calls;

    const Capabilities& capabilities() const override { return _caps; }
    // The pixels are ignored; a texture serves here just as an identity to compare.
    std::unique_ptr<DeviceTexture> createTexture(int w, int h, const uint32_t*, bool) override {
        return std::make_unique<DeviceTexture>(w, h, false);
    }
    std::unique_ptr<DeviceTexture> createTarget(int w, int h) override {
        return std::make_unique<DeviceTexture>(w, h, true);
    }
    void updateTexture(DeviceTexture&, const uint32_t*) override { calls.push_back("update"); }
    void updateTexture(DeviceTexture&, const IntRect&, const uint32_t*) override { calls.push_back("update"); }
    void setTarget(DeviceTexture*) override { calls.push_back("target"); }
    void clear(Rgba) override { calls.push_back("clear"); }
    void setClip(const IntRect*) override { calls.push_back("clip"); }
    void copy(DeviceTexture& texture, Blend blend, const QuadCopy& quad) override {
        sent.push_back({&texture, blend, {quad.color.r}});
        calls.push_back("draw " + std::to_string(quad.color.r));
    }
    void triangles(DeviceTexture* texture, Blend blend, const std::vector<DeviceVertex>& vertices,
                   const std::vector<int>& indices) override {
        Sent s{texture, blend, {}};
        // The corners of a draw share one red, so a quad's six indices shrink to a single number,
        // and a merged call with draws 5 and 7 gives {5, 7}. A number coming back after another
        // one is listed again, which the order check would notice.
        for (int i : indices) {
            const int id = vertices[i].color.r;
            if (s.draws.empty() || s.draws.back() != id) s.draws.push_back(id);
        }
        // Has to come before s is moved into the list below.
        for (int id : s.draws) calls.push_back("draw " + std::to_string(id));
        sent.push_back(std::move(s));
    }
    bool readPixels(const IntRect&, std::vector<uint32_t>&) override {
        calls.push_back("read");
        return true;
    }
    void outputSize(int& w, int& h) const override { w = 1024, h = 600; }
    void present() override { calls.push_back("present"); }

    // The order the draws reached the device in.
    std::vector<int> order() const {
        std::vector<int> out;
        for (const Sent& s : sent) out.insert(out.end(), s.draws.begin(), s.draws.end());
        return out;
    }

private:
    Capabilities _caps;
};

// One draw of a test: x and y are the corner of the unturned rectangle, and angle is in degrees,
// about its centre.
struct Asked {
    int texture;  // 0 .. 2
    Blend blend;
    float x, y, w, h;
    double angle = 0;
};

QuadCopy quadOf(const Asked& a, int id) {
    QuadCopy q;
    q.x = a.x, q.y = a.y, q.w = a.w, q.h = a.h, q.angle = a.angle;
    // Red has eight bits, so numbers stay distinct only up to 255; the largest test here uses 0 to
    // 199.
    q.color.r = uint8_t(id);
    return q;
}

// Whether two draws may touch a common pixel: the boxes of their turned rectangles, with a pixel
// of smoothing around each.
bool overlap(const Asked& a, const Asked& b) {
    auto box = [](const Asked& s, float& x0, float& y0, float& x1, float& y1) {
        const double a = s.angle * 3.14159265358979 / 180;
        // Half the width of the upright box around the turned rectangle. A 10 x 10 square at 45
        // degrees gives (7.07 + 7.07) / 2 = 7.07 instead of 5.
        const double hw = (std::abs(s.w * std::cos(a)) + std::abs(s.h * std::sin(a))) / 2;
        const double hh = (std::abs(s.w * std::sin(a)) + std::abs(s.h * std::cos(a))) / 2;
        const double cx = s.x + s.w / 2.0, cy = s.y + s.h / 2.0;
        x0 = float(cx - hw - 1), y0 = float(cy - hh - 1), x1 = float(cx + hw + 1), y1 = float(cy + hh + 1);
    };
    float ax0, ay0, ax1, ay1, bx0, by0, bx1, by1;
    box(a, ax0, ay0, ax1, ay1);
    box(b, bx0, by0, bx1, by1);
    // Strict comparisons: boxes that merely share an edge do not overlap.
    return ax0 < bx1 && bx0 < ax1 && ay0 < by1 && by0 < ay1;
}

class DrawBatcherTest : public ::testing::TestWithParam<bool> {
protected:
    // The batcher is built from the device and the counter, so both are declared before it.
    DrawBatcherTest() : device(GetParam()), batcher(device, runs) {
        for (auto& t : textures) t = device.createTexture(64, 64, nullptr, true);
    }
    void ask(const std::vector<Asked>& draws) {
        for (std::size_t i = 0; i < draws.size(); ++i) {
            const Asked& a = draws[i];
            // Turned draws go as copies even at odd places, since the triangles written here form
            // an upright rectangle.
            if (i % 2 == 1 && a.angle == 0) {
                // Every other one as triangles, as shapes and masked pictures come.
                const Rgba c{uint8_t(i), 0, 0, 255};
                batcher.triangles(textures[a.texture].get(), a.blend,
                                  {{a.x, a.y, c}, {a.x + a.w, a.y, c}, {a.x + a.w, a.y + a.h, c}, {a.x, a.y + a.h, c}},
                                  {0, 1, 2, 0, 2, 3});
            } else {
                batcher.copy(*textures[a.texture], a.blend, quadOf(a, int(i)));
            }
        }
        // Without this, draws still held by the batcher would be missing from the device's record.
        batcher.flush();
    }
    LoggingDevice device;
    DrawRunCounter runs;
    DrawBatcher batcher;
    std::unique_ptr<DeviceTexture> textures[3];
};

TEST_P(DrawBatcherTest, DrawsApartJoinTheirRunAndDrawsOverOthersKeepTheirPlace) {
    // The page's objects with a tinted one's additive pass between them: apart, two runs; with
    // the next object over the tinted one, three.
    struct Case {
        const char* what;
        std::vector<Asked> draws;
        // Runs the batcher should count. In "apart" the third draw is clear of the additive one
        // and goes back to join the first, making two. In "touching within a pixel" the second box
        // reaches 10 + 1 = 11 and the third starts at 11 - 1 = 10, so it can't pass and there are
        // three. Turned by 45 degrees, the third reaches further left still.
        int runs;
    } cases[] = {
        {"apart", {{0, Blend::Normal, 0, 0, 10, 10}, {0, Blend::Add, 0, 0, 10, 10}, {0, Blend::Normal, 20, 0, 10, 10}}, 2},
        {"over", {{0, Blend::Normal, 0, 0, 10, 10}, {0, Blend::Add, 0, 0, 10, 10}, {0, Blend::Normal, 5, 5, 10, 10}}, 3},
        {"touching within a pixel",
         {{0, Blend::Normal, 0, 0, 10, 10}, {1, Blend::Normal, 0, 0, 10, 10}, {0, Blend::Normal, 11, 0, 10, 10}}, 3},
        {"turned into the way",
         {{0, Blend::Normal, 0, 0, 10, 10}, {1, Blend::Normal, 0, 0, 10, 10}, {0, Blend::Normal, 11, 0, 10, 10, 45}}, 3},
        {"blend apart", {{0, Blend::Normal, 0, 0, 10, 10}, {0, Blend::Opaque, 50, 0, 10, 10}, {0, Blend::Normal, 100, 0, 10, 10}}, 2},
    };
    for (const Case& c : cases) {
        // The cases share one device and counter, so both start afresh for each case.
        device.sent.clear();
        runs.reset();
        ask(c.draws);
        // A merging device gets one call per run, the other one per draw, while the counter
        // reports the same runs for both.
        EXPECT_EQ(int(device.sent.size()), GetParam() ? c.runs : int(c.draws.size())) << c.what;
        EXPECT_EQ(runs.runs(), c.runs) << c.what;
        EXPECT_EQ(runs.draws(), int(c.draws.size())) << c.what;
    }
}

TEST_P(DrawBatcherTest, EveryDrawGoesOutOnceAndOverlappingOnesInTheirOrder) {
    // A fixed seed gives the same random sequence on each run, so a failure can be repeated.
    std::mt19937 random(7);
    std::uniform_real_distribution<float> at(0, 900), size(4, 120);
    std::vector<Asked> draws;
    for (int i = 0; i < 200; ++i) {
        const Blend blend = i % 7 == 3 ? Blend::Add : Blend::Normal;
        // With three textures, two blends and some turned draws over a crowded area, there is much
        // to join and much that must not pass.
        draws.push_back({int(random() % 3), blend, at(random), at(random) * 0.6f, size(random), size(random),
                         i % 5 == 0 ? double(random() % 360) : 0.0});
    }
    ask(draws);
    const std::vector<int> order = device.order();
    ASSERT_EQ(order.size(), draws.size());
    // Turns the order around: place[id] is when that draw arrived. Equal sizes here and no -1 left
    // below mean that each draw came out exactly once.
    std::vector<int> place(draws.size(), -1);
    for (std::size_t k = 0; k < order.size(); ++k) place[order[k]] = int(k);
    for (std::size_t i = 0; i < draws.size(); ++i) {
        ASSERT_GE(place[i], 0) << i;
        for (std::size_t j = i + 1; j < draws.size(); ++j) {
            // Draws that don't overlap may change places, since the picture comes out the same;
            // overlapping ones must keep the order they were asked in.
            if (overlap(draws[i], draws[j])) ASSERT_LT(place[i], place[j]) << i << " under " << j;
        }
    }
    // The runs as sent: each of one texture and blend, fewer than the draws.
    EXPECT_LT(runs.runs(), 150);
    for (const auto& s : device.sent) {
        for (int id : s.draws) {
            EXPECT_EQ(s.texture, textures[draws[id].texture].get());
            EXPECT_EQ(s.blend, draws[id].blend);
        }
    }
}

TEST_P(DrawBatcherTest, HeldDrawsGoOutBeforeAnythingThatDependsOnThem) {
    const Asked a{0, Blend::Normal, 0, 0, 10, 10};
    // Texture, blend and place are the same for each draw, so nothing but the calls between them
    // can force one out.
    auto draw = [&](int id) { batcher.copy(*textures[0], Blend::Normal, quadOf(a, id)); };
    draw(1);
    batcher.setClip(nullptr);
    draw(2);
    batcher.updateTexture(*textures[0], nullptr);
    draw(3);
    batcher.setTarget(nullptr);
    draw(4);
    std::vector<uint32_t> pixels;
    batcher.readPixels({0, 0, 1, 1}, pixels);
    draw(5);
    batcher.clear({});
    draw(6);
    batcher.present();
    draw(7);
    // Each draw stands before the call that followed it, and draw 7 is absent: nothing has pushed
    // it out yet.
    EXPECT_EQ(device.calls, (std::vector<std::string>{"draw 1", "clip", "draw 2", "update", "draw 3", "target",
                                                      "draw 4", "read", "draw 5", "clear", "draw 6", "present"}));
    batcher.flush();
    EXPECT_EQ(device.calls.back(), "draw 7");
    // A clip or target switch ends the run even for the same texture.
    EXPECT_EQ(runs.runs(), 3);
}

INSTANTIATE_TEST_SUITE_P(Devices, DrawBatcherTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "MergingRuns" : "CallByCall"; });

}  // namespace
}  // namespace platform
