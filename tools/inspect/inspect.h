// blastwick-inspect: loads one data file with the game's own loaders and says what they made.
#pragma once

#include <string>
#include <vector>

#include "platform/scripted_platform.h"

struct InspectRequest {
  std::string hostPath;  // the file to inspect
  std::string pngPath;   // --png OUT, empty when not asked
  bool records = false;  // --records: every map record
};

// The decoded image or rendering, RGBA with the top row first.
struct Picture {
  int width = 0, height = 0;
  std::vector<unsigned char> rgba;
};

// Each returns the process exit code after printing to stdout, or to stderr on failure.
// `logical` is the file's logical path inside a data folder set to the file's own folder.
int inspectDds(ScriptedPlatform& os, const std::string& logical, const InspectRequest& request);
int inspectTga(ScriptedPlatform& os, const std::string& logical, const InspectRequest& request);
int inspectJpeg(ScriptedPlatform& os, const std::string& logical, const InspectRequest& request);
int inspectMd2(ScriptedPlatform& os, const std::string& logical, const InspectRequest& request);
int inspectObjectDef(ScriptedPlatform& os, const std::string& logical,
                     const InspectRequest& request);
int inspectWav(const InspectRequest& request);
int inspectMap(const InspectRequest& request);
int inspectDemo(const std::vector<unsigned char>& bytes, const InspectRequest& request);

// Shared helpers.
bool readWholeFile(const std::string& hostPath, std::vector<unsigned char>& bytes);
int failWith(const std::string& path, const std::string& reason);
// The first message a loader showed, on one line; empty when none.
std::string firstMessage(const ScriptedPlatform& os);
int writePicture(const Picture& picture, const std::string& pngPath);
// Reads level 0 of a GL texture back.
Picture textureImage(unsigned texture);
// Draws triangles (three corners each) in white on grey, fitted to the view, and reads back.
Picture renderTriangles(const std::vector<float>& corners);
