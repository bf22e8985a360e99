// Md2Model: an animated model read from an MD2 file, reduced to the frames its owner asks for,
// together with the per-instance state every moving thing of the world carries.
#pragma once

#include <GL/gl.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/math.h"

// First and last frame, both inclusive.
struct AnimRange {
  int32_t first;
  int32_t last;
};

constexpr int md2MaxRanges = 32;
constexpr int md2BufferVertices = 8192;
constexpr int md2MaxTriangles = md2BufferVertices / 3;  // 2730

// Every model interpolates into this one buffer and draws from it at once.
extern Vector3 interpolationBuffer[md2BufferVertices];

enum class Md2Status { Ok, NotMd2, TooManyTriangles };

// What parsing an MD2 file from memory yields: texture coordinates and the vertices of every kept
// frame, both already expanded to three corners per triangle.
struct Md2Geometry {
  std::vector<float> texCoords;                     // (s, t) per corner
  std::vector<std::vector<Vector3>> frameVertices;  // per kept frame, one Vector3 per corner
};

// Reads an MD2 file held in memory, keeping the file frames that lie in one of the first
// `rangeCount` ranges. Touches neither GL nor the platform, so it runs on any bytes. On anything
// but Ok the geometry is left empty. `header` gets whatever of the first 68 bytes exists.
Md2Status parseMd2(const unsigned char* data, size_t size, const AnimRange* ranges, int rangeCount,
                   int32_t header[17], Md2Geometry& geometry);

// The ranges renumbered to kept frames: consecutive, each as long as its file range.
void renumberRanges(const AnimRange* ranges, int rangeCount, AnimRange* out);

class Md2Model {
 public:
  void setAnimationRanges(const AnimRange* ranges, int n);
  // textureName -1 loads the skin from skinPath; any other value is taken as the skin itself.
  // False when the file is missing or unusable (a message says which); the model then draws nothing.
  bool load(std::string path, std::string skinPath, int textureName, int rangeCount);
  // Drops this record's share of the geometry; the last record holding it frees it.
  void releaseFrames();

  void setAnimation(int i);
  void forceAnimation(int i);
  // Starts the animation clock now. A model that was not drawn for a while (the bomb before it
  // is dropped, a gate before it is revealed, a box's pieces before it is blown up) would take
  // all that time as one frame step and draw its pose stretched far past the next frame.
  void restartClock();
  bool isAnimationFinished(int i) const;
  void updateAnimationClock();
  void directionFromAngle();
  void setTarget(const Vector3& t);
  // Interpolates the pose between the current and the next frame into interpolationBuffer;
  // returns the corners written, 0 when there is nothing to draw.
  size_t interpolate();
  // Draws the interpolated pose at the model's place, turn and scale in the current colour.
  void drawModel(size_t corners);
  // Advances to the next frame of the current animation.
  void stepFrame();

  int32_t header[17] = {};
  std::shared_ptr<const std::vector<float>> texCoords;
  std::shared_ptr<const std::vector<std::vector<Vector3>>> frameVertices;
  Vector3 direction = vec3(1, 0, 0);
  Vector3 position = vec3(20, 25, 160);
  Vector3 target = vec3(0, 0, 0);
  int32_t keptFrameCount = 0;
  int32_t slowCount = 0;
  int32_t kind = 0;
  int32_t triangleCount = 0;
  int32_t fileFrameCount = 0;
  int32_t nextFrameStep = 1;
  int32_t arrived = 0;
  int32_t moveDir = 0;
  AnimRange animRanges[md2MaxRanges] = {};
  AnimRange playRanges[md2MaxRanges] = {};
  GLuint texture = 0;
  int32_t carpismaX = 0, carpismaY = 0, carpismaZ = 0;
  char modelPath[64] = {};
  char texturePath[64] = {};
  int32_t animating = 0;
  int32_t frameStepDue = 1;
  int32_t currentFrame = 0;
  int32_t currentAnimation = -1;
  int32_t fixedFrame = 0;
  float lastTickTime = 0;
  float tickNow = 0;
  int32_t onBox = 0;
  int32_t IDBOX = 0;
  int32_t boxRiding = 0;
  int32_t visible = 1;
  uint32_t slowStart = 0;
  uint32_t slowDuration = 0;
  float frameFraction = 0;
  float animFps = 6.0f;
  float tickElapsed = 0;
  float targetX = 0, targetZ = 0;
  float KosmaHizi = 0.1f;
  int32_t aci = 90;
  int32_t wallClamp = 0;
  int32_t ownerIndex = -1;
  int32_t Hak = 100;
  int32_t cellX = 0, cellZ = 0;
  int32_t playerControl = 0;
  int32_t maxHak = 100;
  int32_t DonmeHizi = 1;
  int32_t removed = 0;
  int32_t dying = 0;
  int32_t active = 1;
  int32_t aiPaused = 0;
  int32_t showHealthBar = 0;
  int32_t cellLevel = 0;
  Vector3 healthBar[4] = {};
  int32_t animationFinished = 0;
  int32_t reactionDone = 1;
  int32_t linkedObject = -1;
  int32_t levelPinned = 0;
  int32_t recomputeCell = 1;
  int32_t fixedPose = 0;
  int32_t flashing = 0;
  float scale[3] = {1, 1, 1};
  float fallSpeed = 0;
  float flashColour[3] = {0, 0, 0};
};
