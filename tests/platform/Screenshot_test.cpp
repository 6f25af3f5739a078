/*
 * Runs the built program with `--screenshot` and decodes the file it wrote, then tests the PNG
 * writer by itself. The run's exit code and combined output come back through a pipe, and the
 * picture is read after the process has ended. Pixels are requested as four channels, so a pixel's
 * bytes start at four times its index.
 */
#include <gtest/gtest.h>

#include <stb_image.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sys/wait.h>

#include "TempFolder.h"
#include "platform/desktop/DesktopWindow.h"

namespace gloop {
namespace {

// Appends the program's output to `*out`, errors included through `2>&1`, and returns its exit
// code, or -1 when the pipe could not be opened or the command did not exit normally. A string
// used for a second run has to be cleared first.
int RunGloop(const std::string& args, std::string* out) {
  std::string command = std::string(GLOOP_BINARY) + " " + args + " 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return -1;
  char buffer[512];
  while (fgets(buffer, sizeof buffer, pipe)) *out += buffer;
  int status = pclose(pipe);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The offscreen path needs no display: SDL's offscreen driver with EGL on the software renderer.
TEST(Screenshot, AnOffscreenRunWritesARealPictureOfTheAskedSize) {
  TempFolder temp;
  std::string png = temp / "shot.png";
  std::string out;
  int code = RunGloop("--screenshot " + png + " --size 320x240 --seconds 0.5 --data-dir " + (temp / "data"), &out);
  ASSERT_EQ(code, 0) << out;
  int w = 0, h = 0, channels = 0;
  unsigned char* pixels = stbi_load(png.c_str(), &w, &h, &channels, 4);
  ASSERT_TRUE(pixels) << "not a picture file";
  EXPECT_EQ(w, 320);
  EXPECT_EQ(h, 240);
  bool opaque = true, drawn = false;
  for (int i = 0; i < w * h; ++i) {
    opaque = opaque && pixels[i * 4 + 3] == 255;
    drawn = drawn || pixels[i * 4] || pixels[i * 4 + 1] || pixels[i * 4 + 2];
  }
  stbi_image_free(pixels);
  EXPECT_TRUE(opaque);
  EXPECT_TRUE(drawn) << "the frame was never drawn";

  // A folder that is not there: reported, and the run says it failed.
  out.clear();
  code = RunGloop("--screenshot " + (temp / "missing/shot.png") + " --size 64x64 --seconds 0.1 --data-dir " + (temp / "data"), &out);
  EXPECT_EQ(code, 3) << out;
  EXPECT_NE(out.find("screenshot"), std::string::npos) << out;
}

TEST(Screenshot, PngsAreWrittenWholeOrNotAtAll) {
  TempFolder temp;
  std::string error;
  // 24 bytes are 3 by 2 pixels of 4 channels; 3 by 3 would need 36, so the first write must be
  // refused and leave no file.
  std::vector<uint8_t> rgba(4 * 3 * 2, 200);
  EXPECT_FALSE(WritePng(temp / "short.png", {3, 3}, rgba, &error)) << "fewer pixels than the size says";
  EXPECT_FALSE(std::filesystem::exists(temp / "short.png"));
  ASSERT_TRUE(WritePng(temp / "ok.png", {3, 2}, rgba, &error)) << error;
  int w, h, n;
  unsigned char* back = stbi_load((temp / "ok.png").c_str(), &w, &h, &n, 4);
  ASSERT_TRUE(back);
  EXPECT_EQ(std::vector<uint8_t>(back, back + rgba.size()), rgba);
  stbi_image_free(back);
}

}  // namespace
}  // namespace gloop
