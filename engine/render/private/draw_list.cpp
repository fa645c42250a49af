/*
 * Gathers the draw calls of one view, drops what can't be drawn, and puts the rest in drawing
 * order. `Begin` comes first, because `Sees`, `Add` and `AddCanvas` use its planes, eye and
 * matrix; `Sort` comes after the last `Add`. Items refer to their instances by position in one
 * shared array, which `Sort` rebuilds when it joins copies.
 */
#include "engine/render/private/draw_list.h"

#include <algorithm>
#include <cstddef>
#include <numeric>
#include <tuple>

namespace Engine {
namespace {

/// The rectangle of viewport space around one of a canvas; none when it reaches behind the camera.
std::optional<Rect> InViewport(const Rect& rect, const Matrix4& toClip) {
    // Starts inside out, so that the first corner sets both ends.
    Vector2 min(Infinity), max(-Infinity);
    for (const float x : {rect.Min().x, rect.Max().x}) {
        for (const float y : {rect.Min().y, rect.Max().y}) {
            const Vector4 corner = toClip * Vector4(x, y, 0, 1);
            // Dividing by such a w would mirror the point or send it to infinity, so the item goes
            // without a clip instead.
            if (corner.w <= 0) return std::nullopt;
            const Vector2 point = Vector2(corner) / corner.w * 0.5f + 0.5f;
            min = glm::min(min, point);
            max = glm::max(max, point);
        }
    }
    return Rect::FromMinMax(glm::clamp(min, 0.0f, 1.0f), glm::clamp(max, 0.0f, 1.0f));
}

// Smaller keys draw first. Opaque things at 4 and 9 units come in that order; blended ones of
// equal order have keys -4 and -9, so the farther comes first.
auto SortKey(const DrawItem& item) {
    const RenderQueue queue = item.shader->Queue;
    if (queue == RenderQueue::Opaque) return std::tuple(queue, 0, item.distance);
    return std::tuple(queue, item.order, -item.distance);
}

// The texture, index range and defines are not part of the key in `MergeCopies`, so items that set
// them stay apart. Blended items must keep their place from far to near.
bool CanMerge(const DrawItem& item) {
    return item.shader->Queue == RenderQueue::Opaque && !item.mainTexture && !item.indexCount && item.defines.empty();
}

}  // namespace

void DrawList::Begin(const Matrix4& viewProjection, const Vector3& eye, const Quaternion& rotation) {
    m_viewProjection = viewProjection;
    m_eye = eye;
    m_rotation = rotation;
    m_items.clear();
    m_instances.clear();
    // glm stores columns, so the transpose makes rows available by index. A point is in view when
    // -w <= x <= w, and likewise for y and z; each half of that is one plane. The planes are not
    // normalized, which is enough for a test of sign.
    const Matrix4 rows = glm::transpose(viewProjection);
    for (int axis = 0; axis < 3; ++axis) {
        const std::size_t plane = 2 * static_cast<std::size_t>(axis);
        m_planes[plane] = rows[3] + rows[axis];
        m_planes[plane + 1] = rows[3] - rows[axis];
    }
}

bool DrawList::Sees(const Bounds& bounds) const {
    return std::ranges::all_of(m_planes, [&](const Vector4& plane) {
        const Vector3 normal(plane);
        // Tests the corner that reaches farthest along the normal. With normal (1, 0, 0) and w 1,
        // a box at x = -3 with extent 1 gives -3 + 1 + 1 = -1 and is out.
        return Dot(normal, bounds.center) + Dot(glm::abs(normal), bounds.extents) + plane.w >= 0;
    });
}

void DrawList::Add(DrawItem item, const Vector3& center, std::span<const DrawInstance> instances) {
    if (instances.empty() || item.geometry->Indices().empty() || !item.material || !item.material->GetShader()) return;
    item.shader = &item.material->GetShader()->InUse();
    // The first instance decides for the whole item, so the instances of one call must agree in
    // handedness.
    item.mirrored = glm::determinant(glm::mat3(instances.front().model)) < 0;
    item.distance = Distance(center, m_eye);
    // A NaN compares false with everything, which would break the ordering that the sort relies
    // on.
    if (std::isnan(item.distance)) return;
    item.firstInstance = static_cast<int>(m_instances.size());
    item.instanceCount = static_cast<int>(instances.size());
    m_instances.insert(m_instances.end(), instances.begin(), instances.end());
    m_items.push_back(std::move(item));
}

void DrawList::AddCanvas(const CanvasDrawing& canvas, const Material& plain) {
    // The batches share one distance, so the stable sort keeps those of one queue in the canvas's
    // own order.
    const Vector3 origin = canvas.Matrix[3];
    for (const CanvasBatch& batch : canvas.Batches) {
        Add({.geometry = &canvas.Geometry,
             .material = batch.material ? batch.material.Get() : &plain,
             .mainTexture = batch.texture ? &batch.texture->OnGpu() : nullptr,
             .firstIndex = batch.firstIndex,
             .indexCount = batch.indexCount,
             .clip = batch.clip ? InViewport(*batch.clip, m_viewProjection * canvas.Matrix) : std::nullopt,
             .order = canvas.Order},
            origin, {.model = canvas.Matrix});
    }
}

// There is one such buffer, and `MergeCopies` uses it too, so its contents must be added before
// the next call or `Sort`.
std::vector<DrawInstance>& DrawList::Scratch() {
    m_scratch.clear();
    return m_scratch;
}

void DrawList::Sort() {
    std::ranges::stable_sort(m_items, {}, SortKey);
    MergeCopies();
}

// Each item joins the nearest one with the same mesh and material.
void DrawList::MergeCopies() {
    std::map<std::tuple<const Triangles*, const Material*, bool>, std::size_t> nearest;
    std::vector<std::pair<std::size_t, std::size_t>> leaderAndItem;
    for (std::size_t i = 0; i < m_items.size(); ++i) {
        const DrawItem& item = m_items[i];
        const auto key = std::tuple(item.geometry, item.material, item.mirrored);
        // `try_emplace` keeps the first index it sees, which is the nearest after sorting. For
        // items A, B, A the pairs are (0,0), (1,1), (0,2); sorted, they put each leader right
        // before its followers.
        leaderAndItem.emplace_back(CanMerge(item) ? nearest.try_emplace(key, i).first->second : i, i);
    }
    std::ranges::sort(leaderAndItem);

    std::vector<DrawItem> merged;
    std::vector<DrawInstance>& instances = Scratch();
    for (const auto& [leader, index] : leaderAndItem) {
        const DrawItem& item = m_items[index];
        if (leader == index) {
            merged.push_back(item);
            merged.back().firstInstance = static_cast<int>(instances.size());
        } else {
            merged.back().instanceCount += item.instanceCount;
        }
        // `item` still counts from the old array, while its merged copy already counts from the
        // new one.
        const auto first = m_instances.begin() + item.firstInstance;
        instances.insert(instances.end(), first, first + item.instanceCount);
    }
    m_items.swap(merged);
    m_instances.swap(instances);
}

}  // namespace Engine
