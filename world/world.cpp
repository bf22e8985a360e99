#include "world/world.h"

#include "world/world_records.h"

World world;

void computeCorners(Box& box) {
  const float x0 = box.x, x1 = box.x + box.UzunX;
  const float z0 = box.z, z1 = box.z + box.UzunZ;
  const float y0 = box.y + 0.05f, y1 = box.y + box.UzunY;
  const Vector3 bottom[4] = {vec3(x0, y0, z0), vec3(x0, y0, z1), vec3(x1, y0, z1), vec3(x1, y0, z0)};
  for (int i = 0; i < 4; ++i) {
    box.corners[i] = bottom[i];
    box.corners[i + 4] = vec3(bottom[i].x(), y1, bottom[i].z());
  }
}
