/*
 * Turns a vector drawing into one triangle mesh. Figures are taken in runs of neighbours with an
 * equal fill: each run's outlines are computed first, then its filled area is tessellated, then
 * its strokes. All of it goes through one append step, so the index order is also the painting
 * order: fill below its lines, earlier runs below later ones.
 */
#include "platform/render/ShapeMesh.h"

#include <algorithm>
#include <cmath>

#include "platform/render/Tessellator.h"

namespace platform {

namespace {
// Rounds alpha to a byte and replaces whatever the top byte of rgb held: alpha 0.5 gives 127.5,
// rounded to 128, so 0x80 on top. Alphas outside 0 to 1 are clamped, since a larger value would
// overflow the eight bits.
uint32_t argbOf(uint32_t rgb, double alpha) {
    const auto a = static_cast<uint32_t>(std::clamp(std::round(alpha * 255), 0.0, 255.0));
    return (a << 24) | (rgb & 0xffffff);
}

// Enough segments that curves stay round at their size.
int segmentsFor(const Graphics::Figure& f) {
    // Half the longer side stands for the radius: a 100 x 40 box gives 50 * 0.75 = 37.5, so 38
    // segments. Small figures still get 16 and huge ones stop at 128.
    const double radius = std::max(f.box.width, f.box.height) / 2;
    return std::clamp(static_cast<int>(std::ceil(radius * 0.75)), 16, 128);
}

void append(ShapeMesh& mesh, const std::vector<Point>& points, const std::vector<int>& indices,
            uint32_t color) {
    // Read before the points go in: the incoming indices count from 0 in their own list and must
    // be shifted past the vertices already in the mesh.
    const int base = static_cast<int>(mesh.points.size());
    mesh.points.insert(mesh.points.end(), points.begin(), points.end());
    mesh.colors.insert(mesh.colors.end(), points.size(), color);
    for (int i : indices) mesh.indices.push_back(base + i);
}
}  // namespace

ShapeMesh ShapeMesh::of(const Graphics& graphics) {
    ShapeMesh mesh;
    const auto& figures = graphics.figures();
    for (std::size_t first = 0; first < figures.size();) {
        // One fill at a time: its area, then the outlines of its figures.
        std::size_t end = first + 1;
        while (end < figures.size() && figures[end].fill == figures[first].fill) ++end;
        // Holds an outline for each figure of the run, unfilled ones too, so that outlines[k -
        // first] belongs to figures[k].
        std::vector<std::vector<Point>> outlines;
        std::vector<std::size_t> areas;  // indices into `outlines` of the filled ones
        for (std::size_t k = first; k < end; ++k) {
            outlines.push_back(Graphics::outline(figures[k], segmentsFor(figures[k])));
            if (figures[k].filled && outlines.back().size() >= 3) areas.push_back(k - first);
        }
        // A lone area needs no even-odd work. A drawn polygon may be concave and goes through ear
        // clipping; the other kinds take the cheaper fan, which is right for convex outlines only.
        if (areas.size() == 1) {
            const Graphics::Figure& figure = figures[first + areas[0]];
            const auto& outline = outlines[areas[0]];
            const auto indices = figure.kind == Graphics::Kind::Polygon
                                     ? tessellate::polygon(outline)
                                     : tessellate::fan(static_cast<int>(outline.size()));
            append(mesh, outline, indices, argbOf(figure.fillColor, figure.fillAlpha));
        } else if (areas.size() > 1) {
            // Several areas of one fill are combined, so a figure inside another cuts a hole. The
            // colour comes from the first filled figure, as the whole run shares its fill.
            std::vector<std::vector<Point>> rings;
            for (std::size_t k : areas) rings.push_back(outlines[k]);
            const auto area = tessellate::evenOdd(rings);
            const Graphics::Figure& figure = figures[first + areas[0]];
            append(mesh, area.points, area.indices, argbOf(figure.fillColor, figure.fillAlpha));
        }
        for (std::size_t k = first; k < end; ++k) {
            const Graphics::Figure& figure = figures[k];
            const auto& outline = outlines[k - first];
            if (!figure.line || outline.size() < 2) continue;
            // A drawn path stays open unless it comes back to its start; the shapes are closed.
            const bool closed = figure.kind != Graphics::Kind::Polygon || outline.front() == outline.back();
            const auto band = tessellate::stroke(outline, closed, figure.line->thickness);
            append(mesh, band.points, band.indices, argbOf(figure.line->color, figure.line->alpha));
        }
        first = end;
    }
    return mesh;
}

}  // namespace platform
