/*
 * Collects draws into runs of one texture and blend and hands them to the wrapped device later.
 * copy() and triangles() work out a draw's box, let onFrame() record it and decide whether it is
 * needed, then append it to the run that runFor() picks. Overrides that change or read what is
 * drawn flush first, so held draws still meet the target, clip and texture pixels they were asked
 * for with. send() passes a run on as one triangle list when _merge is set, otherwise draw by draw
 * in the order they came.
 */
#include "platform/render/DrawBatcher.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/render/WalkReach.h"

namespace platform {

namespace {
// Two triangles sharing the diagonal from corner 0 to corner 2, matching the corner order
// cornersOf() writes.
const std::vector<int> kQuad = {0, 1, 2, 0, 2, 3};

// A copy's corners as SDL places them: the rectangle turned clockwise about its centre, the
// texture coordinates swapped where it is mirrored.
void cornersOf(const DeviceTexture& texture, const QuadCopy& q, std::vector<DeviceVertex>& out) {
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
    // An empty source means the whole texture. In a texture 64 wide, a source at x 16 with width
    // 32 gives u from 0.25 to 0.75.
    if (!q.source.empty()) {
        u0 = float(q.source.x) / texture.width(), v0 = float(q.source.y) / texture.height();
        u1 = float(q.source.x + q.source.w) / texture.width();
        v1 = float(q.source.y + q.source.h) / texture.height();
    }
    if (q.flipX) std::swap(u0, u1);
    if (q.flipY) std::swap(v0, v1);
    const float xs[4] = {q.x, q.x + q.w, q.x + q.w, q.x}, ys[4] = {q.y, q.y, q.y + q.h, q.y + q.h};
    const float us[4] = {u0, u1, u1, u0}, vs[4] = {v0, v0, v1, v1};
    out.resize(4);
    const double a = q.angle * std::numbers::pi / 180, c = std::cos(a), s = std::sin(a);
    const double cx = q.x + q.w / 2.0, cy = q.y + q.h / 2.0;
    for (int i = 0; i < 4; ++i) {
        float x = xs[i], y = ys[i];
        // Unturned corners skip the arithmetic and keep their exact coordinates. With y pointing
        // down, 90 degrees takes a corner right of the centre to below it.
        if (q.angle != 0) {
            const double dx = x - cx, dy = y - cy;
            x = float(cx + dx * c - dy * s);
            y = float(cy + dx * s + dy * c);
        }
        out[i] = DeviceVertex{x, y, q.color, us[i], vs[i]};
    }
}
}  // namespace

void DrawBatcher::Box::add(const Box& o) {
    x0 = std::min(x0, o.x0), y0 = std::min(y0, o.y0);
    x1 = std::max(x1, o.x1), y1 = std::max(y1, o.y1);
}

bool DrawBatcher::Run::meets(const Box& box) const {
    // The joint bounds are only a quick rejection, as they also cover gaps: draws at x 0 to 10 and
    // 90 to 100 have bounds 0 to 100, yet a box at 40 to 50 meets neither.
    if (!bounds.meets(box)) return false;
    return std::any_of(draws.begin(), draws.end(), [&box](const Draw& d) { return d.box.meets(box); });
}

DrawBatcher::DrawBatcher(RenderDevice& device, DrawRunCounter& runs)
    : _device(device), _runs(runs), _merge(device.capabilities().trianglesSampleAsCopies) {}

const DeviceTexture* DrawBatcher::lastTexture() const {
    return _count > 0 ? _held[_count - 1].texture : _lastSent;
}

std::unique_ptr<DeviceTexture> DrawBatcher::createTexture(int width, int height, const uint32_t* argb,
                                                          bool smooth) {
    return _device.createTexture(width, height, argb, smooth);
}

std::unique_ptr<DeviceTexture> DrawBatcher::createTarget(int width, int height) {
    return _device.createTarget(width, height);
}

void DrawBatcher::updateTexture(DeviceTexture& texture, const uint32_t* argb) {
    // Held draws were asked for with the old pixels, so they must go out before the upload.
    flush();
    _device.updateTexture(texture, argb);
}

void DrawBatcher::updateTexture(DeviceTexture& texture, const IntRect& rect, const uint32_t* argb) {
    flush();
    _device.updateTexture(texture, rect, argb);
}

void DrawBatcher::setTarget(DeviceTexture* target) {
    // This has to come before _target changes, because send() notes each draw under the current
    // _target.
    flush();
    _device.setTarget(target);
    _target = target;
    _runs.breakRun();
}

void DrawBatcher::clear(Rgba color) {
    // Draws sent after the clear would show on top of it instead of being wiped.
    flush();
    _device.clear(color);
}

void DrawBatcher::setClip(const IntRect* clip) {
    flush();
    _device.setClip(clip);
    _runs.breakRun();
}

bool DrawBatcher::readPixels(const IntRect& rect, std::vector<uint32_t>& argb) {
    flush();
    return _device.readPixels(rect, argb);
}

void DrawBatcher::present() {
    flush();
    _device.present();
}

// Affects later draws only, since those already held have passed onFrame(). `frame` and `boxes`
// are kept as pointers and must outlive their use here, while `part` is copied as edges.
void DrawBatcher::setFrame(DeviceTexture* frame, DrawnBoxes* boxes, const IntRect* part) {
    _frame = frame;
    _boxes = boxes;
    _cut = part != nullptr;
    if (part) _part = {float(part->x), float(part->y), float(part->x + part->w), float(part->y + part->h)};
    _cutScaled.clear();
}

bool DrawBatcher::onFrame(const Box& box, bool scaled) {
    if (_target != _frame) return true;
    // Reach and boxes are told before the part test, so a draw that is then left out is still
    // recorded.
    if (_reach) _reach->drew(box);
    if (_boxes && _owner) {
        auto [it, added] = _boxes->try_emplace(_owner, box);
        if (!added) it->second.add(box);
    }
    if (!_cut) return true;
    if (!box.meets(_part)) return false;
    if (scaled) {
        // What of it lies on the frame, against the part.
        int width = 0, height = 0;
        if (_frame) {
            width = _frame->width(), height = _frame->height();
        } else {
            _device.outputSize(width, height);
        }
        // Whatever hangs off the frame does not count as cut: a box from x -5 to 20 against a part
        // starting at 0 is whole on that side.
        const Box shown{std::max(box.x0, 0.0f), std::max(box.y0, 0.0f), std::min(box.x1, float(width)),
                        std::min(box.y1, float(height))};
        if (shown.x0 < _part.x0 || shown.y0 < _part.y0 || shown.x1 > _part.x1 || shown.y1 > _part.y1)
            _cutScaled.push_back(box);
    }
    return true;
}

void DrawBatcher::presentParts(const std::vector<IntRect>& parts) {
    flush();
    _device.presentParts(parts);
}

void DrawBatcher::copy(DeviceTexture& texture, Blend blend, const QuadCopy& quad) {
    cornersOf(texture, quad, _corners);
    // Smoothing reaches a pixel beyond the rectangle.
    Box box{_corners[0].x, _corners[0].y, _corners[0].x, _corners[0].y};
    // Taken over all four corners because a turned rectangle can have its extremes at any of them.
    for (const DeviceVertex& v : _corners) box.add({v.x, v.y, v.x, v.y});
    box = {box.x0 - 1, box.y0 - 1, box.x1 + 1, box.y1 + 1};
    // Copies go out as copies where runs are not merged: SDL scales a plain one itself.
    const float sourceW = float(quad.source.empty() ? texture.width() : quad.source.w);
    const float sourceH = float(quad.source.empty() ? texture.height() : quad.source.h);
    const bool scaled = !_merge && quad.angle == 0 && !quad.flipX && !quad.flipY &&
                        (quad.w != sourceW || quad.h != sourceH);
    if (!onFrame(box, scaled)) return;
    Run& run = runFor(&texture, blend, box);
    if (_merge) {
        addTriangles(run, _corners.data(), 4, kQuad, box);
        return;
    }
    Draw d;
    d.isCopy = true;
    d.quad = quad;
    d.box = box;
    run.draws.push_back(d);
}

void DrawBatcher::triangles(DeviceTexture* texture, Blend blend, const std::vector<DeviceVertex>& vertices,
                            const std::vector<int>& indices) {
    if (vertices.empty()) return;
    Box box{vertices[0].x, vertices[0].y, vertices[0].x, vertices[0].y};
    for (const DeviceVertex& v : vertices) box.add({v.x, v.y, v.x, v.y});
    box = {box.x0 - 1, box.y0 - 1, box.x1 + 1, box.y1 + 1};
    if (!onFrame(box)) return;
    addTriangles(runFor(texture, blend, box), vertices.data(), int(vertices.size()), indices, box);
}

DrawBatcher::Run& DrawBatcher::runFor(DeviceTexture* texture, Blend blend, const Box& box) {
    // Back over the runs held, past those the draw does not overlap, to the latest of its own.
    for (int i = _count - 1; i >= 0 && i >= _count - kLookBack; --i) {
        Run& run = _held[i];
        // Checked before the overlap test: a draw may overlap its own run, as it is appended after
        // that run's earlier draws.
        if (run.texture == texture && run.blend == blend) {
            run.bounds.add(box);
            return run;
        }
        // Joining a run further back would put this draw beneath one it should cover, so the
        // search ends and a new run opens.
        if (run.meets(box)) break;
    }
    // Growing _held may move its runs, so a reference returned earlier must not be used after
    // another call. Reused slots are cleared rather than replaced, which keeps their memory.
    if (_count == int(_held.size())) _held.emplace_back();
    Run& run = _held[_count++];
    run.texture = texture;
    run.blend = blend;
    run.draws.clear();
    run.vertices.clear();
    run.indices.clear();
    run.bounds = box;
    return run;
}

void DrawBatcher::addTriangles(Run& run, const DeviceVertex* vertices, int count, const std::vector<int>& indices,
                               const Box& box) {
    Draw d;
    d.box = box;
    d.firstVertex = int(run.vertices.size());
    d.vertexCount = count;
    d.firstIndex = int(run.indices.size());
    run.vertices.insert(run.vertices.end(), vertices, vertices + count);
    // Without indices the vertices are taken in order. Either way they are shifted to the run's
    // numbering: a quad added after 8 vertices gets 8, 9, 10, 8, 10, 11.
    if (indices.empty()) {
        for (int i = 0; i < count; ++i) run.indices.push_back(d.firstVertex + i);
    } else {
        for (int i : indices) run.indices.push_back(d.firstVertex + i);
    }
    d.indexCount = int(run.indices.size()) - d.firstIndex;
    run.draws.push_back(d);
}

void DrawBatcher::flush() {
    for (int i = 0; i < _count; ++i) send(_held[i]);
    // The runs stay in _held for reuse; only the count says which are live.
    _count = 0;
}

void DrawBatcher::send(Run& run) {
    // Noted once for each draw asked for, even when the whole run goes out as a single list.
    for (std::size_t i = 0; i < run.draws.size(); ++i) _runs.note(run.texture, run.blend, _target);
    // lastTexture() falls back on this once nothing is held.
    _lastSent = run.texture;
    if (_merge) {
        _device.triangles(run.texture, run.blend, run.vertices, run.indices);
        return;
    }
    for (const Draw& d : run.draws) {
        if (d.isCopy) {
            _device.copy(*run.texture, run.blend, d.quad);
            continue;
        }
        _vertices.assign(run.vertices.begin() + d.firstVertex, run.vertices.begin() + d.firstVertex + d.vertexCount);
        _indices.clear();
        // The device gets only this draw's vertices, so the shift is undone: index 10 with
        // firstVertex 8 becomes 2.
        for (int k = 0; k < d.indexCount; ++k) _indices.push_back(run.indices[d.firstIndex + k] - d.firstVertex);
        _device.triangles(run.texture, run.blend, _vertices, _indices);
    }
}

}  // namespace platform
