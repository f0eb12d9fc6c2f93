/*
 * Turns a PNG into 4-byte RGBA rows through libpng. Open checks the signature and sets up the
 * conversions, and decodes an interlaced picture whole; ReadRows then copies from that buffer or
 * decodes straight into the caller's memory, with mNextRow marking the place. A libpng error
 * leaves its text in mError and makes the method in progress return false.
 */
#include "engine/PngReader.h"

#include <png.h>

#include <algorithm>
#include <csetjmp>

namespace eng {

namespace {
// The header holds both handles as void*, so its users need not include png.h; these two restore
// the types.
png_structp P(void* p) { return static_cast<png_structp>(p); }
png_infop I(void* p) { return static_cast<png_infop>(p); }

// libpng reports through these; an error jumps back to the setjmp of the call in progress.
void OnError(png_structp png, png_const_charp message) {
  // The error pointer is the reader's mError, handed over in Open. libpng does not allow this
  // handler to return, hence the jump.
  if (auto* error = static_cast<std::string*>(png_get_error_ptr(png))) *error = message ? message : "decode error";
  png_longjmp(png, 1);
}
void OnWarning(png_structp, png_const_charp) {}

uint32_t BigEndian32(const unsigned char* b) {
  // Each byte is widened before the shift, since a byte of 0x80 or more shifted by 24 as an int
  // would run into the sign bit. Bytes 00 00 01 2C give 300.
  return (uint32_t{b[0]} << 24) | (uint32_t{b[1]} << 16) | (uint32_t{b[2]} << 8) | uint32_t{b[3]};
}
}  // namespace

PngReader::~PngReader() {
  if (mPng) {
    png_structp png = P(mPng);
    png_infop info = I(mInfo);
    // The info struct is null when creating it failed in Open, while the read struct still has to
    // be freed.
    png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
  }
  if (mFile) std::fclose(mFile);
}

bool PngReader::ReadSize(const std::string& file, int& w, int& h) {
  // Signature (8 bytes), then the IHDR chunk: length, "IHDR", width, height (big-endian).
  unsigned char head[24];
  FILE* f = std::fopen(file.c_str(), "rb");
  if (!f) return false;
  const bool read = std::fread(head, 1, sizeof head, f) == sizeof head;
  std::fclose(f);
  if (!read || png_sig_cmp(head, 0, 8) != 0 || std::string(reinterpret_cast<char*>(head + 12), 4) != "IHDR") return false;
  const uint32_t pw = BigEndian32(head + 16), ph = BigEndian32(head + 20);
  // These are libpng's own default limits, and they keep the casts to int in range. On false, w
  // and h are left as they were.
  if (pw == 0 || ph == 0 || pw > PNG_USER_WIDTH_MAX || ph > PNG_USER_HEIGHT_MAX) return false;
  w = static_cast<int>(pw);
  h = static_cast<int>(ph);
  return true;
}

bool PngReader::Fail(const std::string& why) {
  // The first reason stays, so a follow-up failure does not hide the message from libpng.
  if (mError.empty()) mError = why;
  return false;
}

bool PngReader::Open(const std::string& file) {
  if (mPng) return Fail("already open");
  mFile = std::fopen(file.c_str(), "rb");
  if (!mFile) return Fail("cannot open");
  unsigned char sig[8];
  if (std::fread(sig, 1, sizeof sig, mFile) != sizeof sig || png_sig_cmp(sig, 0, 8) != 0) return Fail("not a PNG");
  mPng = png_create_read_struct(PNG_LIBPNG_VER_STRING, &mError, OnError, OnWarning);
  if (!mPng) return Fail("out of memory");
  mInfo = png_create_info_struct(P(mPng));
  if (!mInfo) return Fail("out of memory");
  png_structp png = P(mPng);
  png_infop info = I(mInfo);
  // Errors in the libpng calls below come back here with a nonzero value. The file and both
  // structs are members, so the destructor frees them after this early return.
  if (setjmp(png_jmpbuf(png))) return false;
  png_init_io(png, mFile);
  // The fread above already consumed the signature; without this libpng would look for it in the
  // bytes that follow.
  png_set_sig_bytes(png, 8);
  png_read_info(png, info);
  png_uint_32 w = 0, h = 0;
  int depth = 0, colour = 0, interlace = 0;
  png_get_IHDR(png, info, &w, &h, &depth, &colour, &interlace, nullptr, nullptr);
  png_set_expand(png);
  png_set_strip_16(png);
  if (colour == PNG_COLOR_TYPE_GRAY || colour == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
  // png_set_expand already makes alpha from a tRNS chunk, so the opaque byte is added only when
  // the image has neither that nor an alpha channel.
  if (!(colour & PNG_COLOR_MASK_ALPHA) && !png_get_valid(png, info, PNG_INFO_tRNS))
    png_set_add_alpha(png, 0xff, PNG_FILLER_AFTER);
  // Has to precede png_read_update_info. It returns 1 for a plain image and 7 for an interlaced
  // one.
  const int passes = png_set_interlace_handling(png);
  png_read_update_info(png, info);
  // Callers size their buffers at 4 bytes a pixel, so a row 300 pixels wide must come to exactly
  // 1200 bytes.
  if (png_get_rowbytes(png, info) != static_cast<size_t>(w) * 4) return Fail("unexpected row layout");
  mWidth = static_cast<int>(w);
  mHeight = static_cast<int>(h);
  if (passes > 1) {
    // Later passes fill in earlier rows: decode the whole picture now.
    mWhole.resize(static_cast<size_t>(w) * 4 * h);
    mRows.resize(h);
    for (png_uint_32 y = 0; y < h; ++y) mRows[y] = mWhole.data() + static_cast<size_t>(y) * w * 4;
    png_read_image(png, mRows.data());
    mRows.clear();
  }
  return true;
}

bool PngReader::ReadRows(uint8_t* out, int rows) {
  if (!mPng || rows < 0 || mNextRow + rows > mHeight) return Fail("read past the last row");
  const size_t pitch = static_cast<size_t>(mWidth) * 4;
  if (!mWhole.empty()) {
    std::copy_n(mWhole.data() + mNextRow * pitch, rows * pitch, out);
    mNextRow += rows;
    return true;
  }
  png_structp png = P(mPng);
  // The jump point set in Open ended with that call, so this method sets its own. After an error
  // mNextRow has not moved, though some rows may already be in out.
  if (setjmp(png_jmpbuf(png))) return false;
  for (int i = 0; i < rows; ++i) png_read_row(png, out + i * pitch, nullptr);
  mNextRow += rows;
  return true;
}

}  // namespace eng
