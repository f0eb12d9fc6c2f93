// Reads a PNG file as RGBA bytes (R, G, B, A in memory order), a band of rows at a time, so a large
// texture goes to the renderer without a whole decoded copy beside it. Palette and grey become colour,
// 16-bit samples 8-bit, transparency chunks alpha (opaque otherwise); no gamma is applied.
#pragma once
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace eng {

class PngReader {
 public:
  PngReader() = default;
  ~PngReader();
  PngReader(const PngReader&) = delete;
  PngReader& operator=(const PngReader&) = delete;

  // Width and height from a PNG's header without decoding it; false when the file is not a PNG.
  static bool ReadSize(const std::string& file, int& w, int& h);

  // Opens the file and reads up to the first row; false (see Error) when it is not a readable PNG.
  bool Open(const std::string& file);
  int Width() const { return mWidth; }
  int Height() const { return mHeight; }
  // Decodes the next `rows` rows into `out` (Width() * 4 bytes a row, no padding); false on a corrupt
  // stream or past the last row.
  bool ReadRows(uint8_t* out, int rows);
  const std::string& Error() const { return mError; }

 private:
  bool Fail(const std::string& why);
  FILE* mFile = nullptr;
  void* mPng = nullptr;    // png_structp
  void* mInfo = nullptr;   // png_infop
  int mWidth = 0;
  int mHeight = 0;
  int mNextRow = 0;
  std::vector<uint8_t> mWhole;  // an interlaced image, decoded at once
  std::vector<uint8_t*> mRows;  // row pointers into mWhole while it is decoded
  std::string mError;
};

}  // namespace eng
