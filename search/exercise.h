// Exercise: one accepted exercise with its solution, as the console program
// prints it. The line g runs through the base point P with direction w;
// M = P + t·w lies on g, and A = M + s·w and B = M − s·w are the two points of
// g at distance d from M. Every value is a double that holds a whole number
// exactly. The rest of the suite works with Task (search/task.h), in whole
// numbers.
#pragma once

namespace aufgaben {

struct Vec3 {
  double x = 0;
  double y = 0;
  double z = 0;

  friend bool operator==(const Vec3&, const Vec3&) = default;
};

struct Exercise {
  Vec3 P;
  Vec3 w;
  Vec3 M;
  Vec3 A;
  Vec3 B;
  double t = 0;
  double s = 0;
  double d = 0;

  friend bool operator==(const Exercise&, const Exercise&) = default;
};

}  // namespace aufgaben
