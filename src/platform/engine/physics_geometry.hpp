#pragma once
// Plane geometry the physics needs before it hands shapes to the simulation: convex hulls of small
// point sets and the split of an outline into convex pieces the simulation can hold.
#include <string>
#include <vector>

#include "platform/engine/math.hpp"

namespace eng::geometry2d {

// The simulation holds convex polygons of at most this many points.
constexpr int kMaxPolygonPoints = 8;
// Points closer than this are one point (the simulation welds them the same way).
constexpr float kWeldDistance = 0.0025f;
// A piece enclosing less than this (square metres) is too thin to touch anything.
constexpr float kMinArea = 1e-6f;

float cross(Vec2 a, Vec2 b);
// Twice the signed area of the outline; positive when it runs counter-clockwise.
float twiceSignedArea(const std::vector<Vec2>& outline);

// The convex hull of `count` points (at most kMaxPolygonPoints), counter-clockwise, with welded
// and collinear points dropped, written to `out`. Returns the hull's size, or 0 when the points
// enclose less than kMinArea.
int convexHull(const Vec2* points, int count, Vec2* out);

// Splits an outline that does not cross itself into convex pieces of at most kMaxPolygonPoints
// points, counter-clockwise, whichever way the outline runs. Returns an empty string on success,
// otherwise what is wrong with the outline (fewer than 3 points, or crossing itself).
std::string convexPieces(const std::vector<Vec2>& outline, std::vector<std::vector<Vec2>>& pieces);

}  // namespace eng::geometry2d
