#include "platform/render/ShapeMesh.h"

#include <algorithm>
#include <cmath>

#include "platform/render/Tessellator.h"

namespace platform {

namespace {
uint32_t argbOf(uint32_t rgb, double alpha) {
    const auto a = static_cast<uint32_t>(std::clamp(std::round(alpha * 255), 0.0, 255.0));
    return (a << 24) | (rgb & 0xffffff);
}

// Enough segments that curves stay round at their size.
int segmentsFor(const Graphics::Figure& f) {
    const double radius = std::max(f.box.width, f.box.height) / 2;
    return std::clamp(static_cast<int>(std::ceil(radius * 0.75)), 16, 128);
}

void append(ShapeMesh& mesh, const std::vector<Point>& points, const std::vector<int>& indices,
            uint32_t color) {
    const int base = static_cast<int>(mesh.points.size());
    mesh.points.insert(mesh.points.end(), points.begin(), points.end());
    mesh.colors.insert(mesh.colors.end(), points.size(), color);
    for (int i : indices) mesh.indices.push_back(base + i);
}
}  // namespace

ShapeMesh ShapeMesh::of(const Graphics& graphics) {
    ShapeMesh mesh;
    for (const auto& figure : graphics.figures()) {
        const std::vector<Point> outline = Graphics::outline(figure, segmentsFor(figure));
        if (outline.size() < 2) continue;
        const bool polygon = figure.kind == Graphics::Kind::Polygon;
        if (figure.filled && outline.size() >= 3) {
            const auto indices =
                polygon ? tessellate::polygon(outline) : tessellate::fan(static_cast<int>(outline.size()));
            append(mesh, outline, indices, argbOf(figure.fillColor, figure.fillAlpha));
        }
        if (figure.line) {
            // A drawn path stays open unless it comes back to its start; the shapes are closed.
            const bool closed = !polygon || outline.front() == outline.back();
            const auto band = tessellate::stroke(outline, closed, figure.line->thickness);
            append(mesh, band.points, band.indices, argbOf(figure.line->color, figure.line->alpha));
        }
    }
    return mesh;
}

}  // namespace platform
