/*
 * Writes small PNG files with libpng, decodes them with PngReader and compares the result with
 * RGBA bytes computed separately. WritePng and Written derive their pixels from the same Sample
 * formula and palette formula, so a change to one must be matched in the other. Further tests feed
 * the reader files with bad headers and a file with damaged pixel data, and expect a failure with
 * a message.
 */
#include "engine/PngReader.h"

#include <gtest/gtest.h>
#include <png.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

// An odd width makes packed rows end inside a byte: 13 pixels of 4 bits fill six and a half bytes,
// and 13 of 2 bits fill three and a quarter.
constexpr int W = 13, H = 7;

struct PngKind {
  const char* name;
  int colour;  // PNG_COLOR_TYPE_*
  int depth;   // bits per sample
  bool trns;   // palette alphas, or one transparent grey or RGB value that pixel (1, 0) has
  bool interlaced;
};

// Channels are 50 apart, so swapped channels show up. Pixel (1, 0) gives 20, 70, 120 for red,
// green and blue, and no other pixel of the picture has 20 in channel 0, which makes it usable as
// the transparent key.
int Sample(int x, int y, int c) { return (x * 20 + y * 7 + c * 50) % 256; }

// A W x H picture of that kind whose samples vary with x and y.
bool WritePng(const std::string& path, const PngKind& k) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  // libpng reports errors by jumping back to here, so a failure in a later call cleans up and
  // returns false.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    std::fclose(f);
    return false;
  }
  png_init_io(png, f);
  png_set_IHDR(png, info, W, H, k.depth, k.colour, k.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_color palette[16];
  png_byte alphas[16];
  for (int i = 0; i < 16; ++i) {
    // Entry 15, for example, is (240, 120, 75) with alpha 255, and entry 0 is (0, 255, 0) with
    // alpha 0. Written repeats these formulas.
    palette[i] = {static_cast<png_byte>(i * 16), static_cast<png_byte>(255 - i * 9), static_cast<png_byte>(i * 5)};
    alphas[i] = static_cast<png_byte>(i * 17);
  }
  png_color_16 key{};
  key.gray = static_cast<png_uint_16>(Sample(1, 0, 0));
  key.red = static_cast<png_uint_16>(Sample(1, 0, 0));
  key.green = static_cast<png_uint_16>(Sample(1, 0, 1));
  key.blue = static_cast<png_uint_16>(Sample(1, 0, 2));
  if (k.colour == PNG_COLOR_TYPE_PALETTE) png_set_PLTE(png, info, palette, 16);
  if (k.trns) {
    // A palette carries a list of alphas, whereas grey and RGB carry a single key colour, hence
    // the different arguments.
    if (k.colour == PNG_COLOR_TYPE_PALETTE) png_set_tRNS(png, info, alphas, 16, nullptr);
    else png_set_tRNS(png, info, nullptr, 0, &key);
  }
  png_write_info(png, info);
  const int channels = k.colour == PNG_COLOR_TYPE_RGB_ALPHA ? 4
                       : k.colour == PNG_COLOR_TYPE_RGB     ? 3
                       : k.colour == PNG_COLOR_TYPE_GRAY_ALPHA ? 2
                                                               : 1;
  // Seven passes for Adam7, otherwise one. Every pass is given all the full rows, and libpng picks
  // out the pixels that belong to it.
  const int passes = png_set_interlace_handling(png);
  // Two bytes per sample is enough for the deepest case, 16 bits.
  std::vector<png_byte> row(static_cast<size_t>(W) * channels * 2, 0);
  for (int pass = 0; pass < passes; ++pass)
    for (int y = 0; y < H; ++y) {
      // Packed samples are ORed into their byte, so bits left from the previous row would corrupt
      // them.
      std::fill(row.begin(), row.end(), 0);
      for (int x = 0; x < W; ++x)
        for (int c = 0; c < channels; ++c) {
          const int v = Sample(x, y, c);
          if (k.depth == 16) {  // big-endian: the high byte is what an 8-bit decoder keeps
            row[(x * channels + c) * 2] = static_cast<png_byte>(v);
            // The low byte differs from the high one for most samples, so a decoder that kept the
            // wrong half would be noticed.
            row[(x * channels + c) * 2 + 1] = static_cast<png_byte>(v * 3);
          } else if (k.colour == PNG_COLOR_TYPE_PALETTE || k.depth < 8) {
            // Pixels are packed from the high bits down. At depth 2, x = 5 and y = 0 give s = 1 in
            // byte 1, shifted left by (4 - 1 - 1) * 2 = 4. At depth 8 the min keeps palette
            // indices below the 16 entries that exist.
            const int per = 8 / k.depth, s = (x + y) % (1 << std::min(k.depth, 4));
            row[x / per] |= static_cast<png_byte>(s << ((per - 1 - x % per) * k.depth));
          } else {
            row[x * channels + c] = static_cast<png_byte>(v);
          }
        }
      png_write_row(png, row.data());
    }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  std::fclose(f);
  return true;
}

// The RGBA bytes WritePng put into the file.
std::vector<uint8_t> Written(const PngKind& k) {
  std::vector<uint8_t> px;
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) {
      // For 16-bit files these are the high bytes, which is what the reader is expected to return.
      const int s0 = Sample(x, y, 0), s1 = Sample(x, y, 1), s2 = Sample(x, y, 2), s3 = Sample(x, y, 3);
      int r = s0, g = s1, b = s2, a = 255;
      if (k.colour == PNG_COLOR_TYPE_PALETTE) {
        const int i = (x + y) % 16;
        r = i * 16, g = 255 - i * 9, b = i * 5;
        a = k.trns ? i * 17 : 255;
      } else if (k.colour == PNG_COLOR_TYPE_GRAY || k.colour == PNG_COLOR_TYPE_GRAY_ALPHA) {
        // Low depths are stretched to the full range: 2-bit values 0, 1, 2, 3 become 0, 85, 170,
        // 255.
        const int grey = k.depth < 8 ? (x + y) % (1 << k.depth) * 255 / ((1 << k.depth) - 1) : s0;
        r = g = b = grey;
        if (k.colour == PNG_COLOR_TYPE_GRAY_ALPHA) a = s1;
        // A keyed pixel only loses its alpha; its colour is still expected in the output.
        if (k.trns && grey == Sample(1, 0, 0)) a = 0;
      } else if (k.colour == PNG_COLOR_TYPE_RGB_ALPHA) {
        a = s3;
      } else if (k.trns && x == 1 && y == 0) {
        a = 0;
      }
      px.insert(px.end(), {static_cast<uint8_t>(r), static_cast<uint8_t>(g), static_cast<uint8_t>(b),
                           static_cast<uint8_t>(a)});
    }
  return px;
}

// Gives each test a directory named after the process, so test processes running side by side do
// not overwrite each other's files.
class PngReaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = std::filesystem::temp_directory_path() / ("png-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
  }
  void TearDown() override { std::filesystem::remove_all(dir); }
  std::filesystem::path dir;
};

TEST_F(PngReaderTest, EveryKindDecodesToItsRgbaBytes) {
  const PngKind kinds[] = {
      {"rgba", PNG_COLOR_TYPE_RGB_ALPHA, 8, false, false},
      {"rgb", PNG_COLOR_TYPE_RGB, 8, false, false},
      {"rgb keyed", PNG_COLOR_TYPE_RGB, 8, true, false},
      {"palette with alphas", PNG_COLOR_TYPE_PALETTE, 8, true, false},
      {"palette 4-bit", PNG_COLOR_TYPE_PALETTE, 4, false, false},
      {"grey", PNG_COLOR_TYPE_GRAY, 8, false, false},
      {"grey keyed", PNG_COLOR_TYPE_GRAY, 8, true, false},
      {"grey 2-bit", PNG_COLOR_TYPE_GRAY, 2, false, false},
      {"grey and alpha", PNG_COLOR_TYPE_GRAY_ALPHA, 8, false, false},
      {"rgba 16-bit", PNG_COLOR_TYPE_RGB_ALPHA, 16, false, false},
      {"rgb interlaced", PNG_COLOR_TYPE_RGB, 8, false, true},
      {"rgba interlaced", PNG_COLOR_TYPE_RGB_ALPHA, 8, false, true},
  };
  for (const PngKind& k : kinds) {
    SCOPED_TRACE(k.name);
    const std::string path = (dir / "p.png").string();
    ASSERT_TRUE(WritePng(path, k));
    const std::vector<uint8_t> expected = Written(k);

    int w = 0, h = 0;
    ASSERT_TRUE(eng::PngReader::ReadSize(path, w, h));
    EXPECT_EQ(w, W);
    EXPECT_EQ(h, H);
    eng::PngReader png;
    ASSERT_TRUE(png.Open(path)) << png.Error();
    // In bands of rows, as textures are uploaded.
    std::vector<uint8_t> got(expected.size());
    // Three rows, then the other four starting at byte 3 * 13 * 4 = 156. Adam7 scatters the pixels
    // of a row over several passes, so for interlaced files even the first band depends on data
    // from late in the stream.
    ASSERT_TRUE(png.ReadRows(got.data(), 3));
    ASSERT_TRUE(png.ReadRows(got.data() + 3 * W * 4, H - 3));
    EXPECT_EQ(got, expected);
    EXPECT_FALSE(png.ReadRows(got.data(), 1)) << "read past the last row";
  }
}

TEST_F(PngReaderTest, FilesThatAreNoPngAreRefused) {
  const std::string path = (dir / "bad.png").string();
  struct Case {
    const char* name;
    std::string bytes;
  };
  const std::string signature = "\x89PNG\r\n\x1a\n";
  const Case cases[] = {
      {"empty", ""},
      {"text", "hello, this is not a picture at all"},
      {"signature only", signature},
      {"zero width", signature + std::string("\0\0\0\x0dIHDR\0\0\0\0\0\0\0\x01", 16) + std::string(9, '\0')},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The temporary stream closes at the end of the statement, so the reader sees the complete
    // file.
    std::ofstream(path, std::ios::binary) << c.bytes;
    int w = -1, h = -1;
    EXPECT_FALSE(eng::PngReader::ReadSize(path, w, h));
    eng::PngReader png;
    EXPECT_FALSE(png.Open(path));
    EXPECT_FALSE(png.Error().empty());
  }
  int w = 0, h = 0;
  EXPECT_FALSE(eng::PngReader::ReadSize((dir / "missing.png").string(), w, h));
}

// Open only needs the header, so damage to the pixel data has to surface later, from ReadRows.
TEST_F(PngReaderTest, ACorruptStreamFailsWithAMessage) {
  const std::string path = (dir / "p.png").string();
  ASSERT_TRUE(WritePng(path, {"rgba", PNG_COLOR_TYPE_RGB_ALPHA, 8, false, false}));
  // Keep the header, spoil the compressed rows.
  std::string bytes;
  {
    std::ifstream in(path, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), {});
  }
  const size_t idat = bytes.find("IDAT");
  ASSERT_NE(idat, std::string::npos);
  // The chunk type takes four bytes and the zlib header two, so the damage starts at the
  // compressed data itself. The second bound keeps the loop inside a short file.
  for (size_t i = idat + 6; i < idat + 30 && i < bytes.size(); ++i) bytes[i] = static_cast<char>(0x5a);
  std::ofstream(path, std::ios::binary) << bytes;
  eng::PngReader png;
  ASSERT_TRUE(png.Open(path));  // the header is fine
  std::vector<uint8_t> rows(static_cast<size_t>(W) * H * 4);
  EXPECT_FALSE(png.ReadRows(rows.data(), H));
  EXPECT_FALSE(png.Error().empty());
}

}  // namespace
