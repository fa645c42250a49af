/*
 * Registers each canvas drawing as it is constructed, and picks and sorts the visible ones on
 * request.
 */
#include "engine/render/canvas_drawing.h"

#include <algorithm>

#include "engine/base/world_local.h"

namespace Engine {
namespace {

WorldLocal<std::vector<Ref<const CanvasDrawing>>> drawings;

}  // namespace

CanvasDrawing::CanvasDrawing() {
    // References that have become empty are swept out here; `AllIn` only skips them, so the list
    // shrinks when the next drawing is made.
    std::erase_if(*drawings, [](const CanvasDrawing* drawing) { return !drawing; });
    drawings->push_back(this);
}

std::vector<const CanvasDrawing*> CanvasDrawing::AllIn(Space space) {
    std::vector<const CanvasDrawing*> shown;
    for (const CanvasDrawing* drawing : *drawings) {
        if (drawing && drawing->Visible && drawing->Where == space) shown.push_back(drawing);
    }
    std::ranges::stable_sort(shown, {}, &CanvasDrawing::Order);
    return shown;
}

}  // namespace Engine
