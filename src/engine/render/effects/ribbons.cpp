/*
 * Draws lines and trails as chains of strips that face the camera. Both renderers turn their
 * points into knots, whose `toTail` runs from 0 to 1 and blends colour and width, and AddKnots
 * joins neighbours. A trail collects marks in OnLateFrame, oldest first, and AddTo walks them from
 * the newest.
 */
#include "engine/render/effects/ribbons.h"

#include "engine/render/effects/effect_batch.h"

namespace Drevolt {

void Ribbon::AddKnots(EffectBatch& batch, std::span<const Knot> knots) const {
    const auto endAt = [&](std::size_t i) {
        // From the knot before to the knot after, so two strips that meet here get the same edge
        // and leave no gap.
        const Vec3 along = knots[std::min(i + 1, knots.size() - 1)].position - knots[i > 0 ? i - 1 : 0].position;
        return StripEnd{{Look::Beam, Lerp(color, endColor, knots[i].toTail), additive, additive == 0},
                        knots[i].position,
                        along,
                        Lerp(width, endWidth, knots[i].toTail)};
    };
    for (std::size_t i = 0; i + 1 < knots.size(); ++i)
        batch.AddStrip(endAt(i), endAt(i + 1));
}

void LineRenderer::AddTo(EffectBatch& batch) const {
    std::vector<Knot> knots;
    // The number of knots so far is the index of the point: three points get 0, 0.5 and 1.
    for (Vec3 point : points)
        knots.push_back({inWorldSpace ? point : Self().PointToWorld(point),
                         InverseLerp(0, float(points.size() - 1), float(knots.size()))});
    AddKnots(batch, knots);
}

void TrailRenderer::OnStart() {
    if (emitting)
        marks_.push_back({Position(), Time::Now() - Time::Delta()});
}

void TrailRenderer::OnLateFrame() {
    // One mark past its time is kept, so that the tail shrinks smoothly towards the next.
    while (marks_.size() > 1 && marks_[1].time < Time::Now() - time)
        marks_.erase(marks_.begin());
    if (emitting && (marks_.empty() || Distance(marks_.back().position, Position()) >= spacing))
        marks_.push_back({Position(), Time::Now()});
}

void TrailRenderer::OnDisable() {
    Effect::OnDisable();
    Clear();
}

void TrailRenderer::AddTo(EffectBatch& batch) const {
    std::vector<Knot> knots;
    // Joins the trail to the object, which may have moved on since the last mark.
    if (emitting && !marks_.empty() && marks_.back().position != Position())
        knots.push_back({Position(), 0});
    for (auto mark = marks_.rbegin(); mark != marks_.rend(); ++mark) {
        const float toTail = (Time::Now() - mark->time) / std::max(time, kTinyLength);
        if (toTail > 1) {
            // Cuts the trail where its time runs out: with a `time` of 1 s and marks 0.8 and 1.3 s
            // old, it ends 0.4 of the way between them.
            if (!knots.empty())
                knots.push_back(
                    {Lerp(knots.back().position, mark->position, InverseLerp(knots.back().toTail, toTail, 1)), 1});
            break;
        }
        knots.push_back({mark->position, toTail});
    }
    AddKnots(batch, knots);
}

} // namespace Drevolt
