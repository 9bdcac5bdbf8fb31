/*
 * Builds a smooth curve through waypoints with a table of cumulative lengths, so that a fraction
 * of distance, not of the curve parameter, picks the point. pointAt searches the table build made
 * and hands a segment and parameter to segmentPoint; waypointFraction reads the same table.
 * Lengths are straight chords between samples, so a higher resolution gives a steadier speed.
 */
#include "engine/tween/path.h"

#include <algorithm>

namespace eng {

void CatmullRomPath::build(const std::vector<Vector3>& points, int resolution) {
  resolution_ = std::max(1, resolution);
  points_.clear();
  for (const Vector3& p : points)
    if (points_.empty() || (p - points_.back()).sqrMagnitude() > 1e-12f) points_.push_back(p);
  lengths_.clear();
  waypointSample_.clear();
  total_ = 0;
  if (points_.empty()) return;
  lengths_.push_back(0);
  // Three distinct points at resolution 10 give 21 lengths and the waypoint samples 0, 10 and 20.
  waypointSample_.push_back(0);
  int segments = static_cast<int>(points_.size()) - 1;
  Vector3 prev = points_.front();
  for (int s = 0; s < segments; ++s) {
    for (int k = 1; k <= resolution_; ++k) {
      Vector3 p = k == resolution_ ? points_[s + 1] : segmentPoint(s, float(k) / resolution_);
      total_ += (p - prev).magnitude();
      lengths_.push_back(total_);
      prev = p;
    }
    waypointSample_.push_back(static_cast<int>(lengths_.size()) - 1);
  }
}

// Uniform Catmull-Rom with mirrored end points, so the curve starts and ends on the
// first and last waypoints.
Vector3 CatmullRomPath::segmentPoint(int seg, float u) const {
  int n = static_cast<int>(points_.size());
  Vector3 p1 = points_[seg], p2 = points_[seg + 1];
  Vector3 p0 = seg > 0 ? points_[seg - 1] : p1 * 2.0f - p2;
  Vector3 p3 = seg + 2 < n ? points_[seg + 2] : p2 * 2.0f - p1;
  float u2 = u * u, u3 = u2 * u;
  return (p1 * 2.0f + (p2 - p0) * u + (p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3) * u2 +
          (p1 * 3.0f - p0 - p2 * 3.0f + p3) * u3) *
         0.5f;
}

Vector3 CatmullRomPath::pointAt(float fraction) const {
  if (points_.empty()) return {};
  if (points_.size() == 1 || total_ <= 0.0f) return points_.front();
  if (!(fraction > 0.0f)) return points_.front();
  if (fraction >= 1.0f) return points_.back();
  float d = fraction * total_;
  auto it = std::upper_bound(lengths_.begin(), lengths_.end(), d);
  // Rounding can make d equal the total, which puts the search at the end; the clamp keeps it in
  // the last interval.
  int i = std::clamp(static_cast<int>(it - lengths_.begin()), 1, static_cast<int>(lengths_.size()) - 1);
  float a = lengths_[i - 1], b = lengths_[i];
  float local = b > a ? (d - a) / (b - a) : 0.0f;
  int sample = i - 1;  // samples are numbered along the whole path
  // At resolution 10, i = 14 means sample 13: segment 1, u = (3 + local) / 10.
  int seg = sample / resolution_;
  float u = (float(sample % resolution_) + local) / resolution_;
  return segmentPoint(seg, u);
}

float CatmullRomPath::waypointFraction(int i) const {
  if (waypointSample_.empty() || total_ <= 0.0f) return 0.0f;
  // Indexes count the points left after duplicates were dropped, so they can differ from those
  // given to build.
  i = std::clamp(i, 0, static_cast<int>(waypointSample_.size()) - 1);
  return lengths_[waypointSample_[i]] / total_;
}

}  // namespace eng
