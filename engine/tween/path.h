// Catmull-Rom paths through waypoints, walked at constant speed by path tweens.
#pragma once

#include <vector>

#include "engine/core/math.h"

namespace eng {

class CatmullRomPath {
 public:
  // resolution: samples per segment for the length table (at least 1).
  void build(const std::vector<Vector3>& points, int resolution);

  // The point at a fraction of the path's length, 0 the first waypoint, 1 the last.
  Vector3 pointAt(float fraction) const;
  // The fraction of the length at which waypoint i is passed.
  float waypointFraction(int i) const;
  float length() const { return total_; }
  const std::vector<Vector3>& points() const { return points_; }

 private:
  Vector3 segmentPoint(int seg, float u) const;

  std::vector<Vector3> points_;  // consecutive duplicates removed
  std::vector<float> lengths_;   // cumulative length at each sample
  std::vector<int> waypointSample_;
  int resolution_ = 1;
  float total_ = 0;
};

}  // namespace eng
