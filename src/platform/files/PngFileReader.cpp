#include "platform/files/PngFileReader.h"

#include <png.h>

#include <bit>
#include <csetjmp>
#include <cstdio>
#include <memory>

namespace platform {

namespace {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

struct ReadStruct {
    png_structp png = nullptr;
    png_infop info = nullptr;
    ~ReadStruct() { png_destroy_read_struct(&png, info ? &info : nullptr, nullptr); }
};

void quietWarning(png_structp, png_const_charp) {}

void errorJump(png_structp png, png_const_charp) {
    png_longjmp(png, 1);
}

// libpng reports errors by a jump back to setjmp: each step keeps its own and no object with a
// destructor of its own lives between the two.
bool readHeader(png_structp png, png_infop info, std::FILE* file, png_uint_32& width, png_uint_32& height) {
    if (setjmp(png_jmpbuf(png)) != 0) return false;
    png_init_io(png, file);
    png_read_info(png, info);
    if (png_get_color_type(png, info) != PNG_COLOR_TYPE_RGB_ALPHA || png_get_bit_depth(png, info) != 8 ||
        png_get_interlace_type(png, info) != PNG_INTERLACE_NONE)
        return false;
    width = png_get_image_width(png, info);
    height = png_get_image_height(png, info);
    png_set_bgr(png);  // B, G, R, A in memory: 0xAARRGGBB on a little-endian machine
    png_read_update_info(png, info);
    return png_get_rowbytes(png, info) == png_size_t(width) * 4;
}

bool readRows(png_structp png, png_bytep* rows) {
    if (setjmp(png_jmpbuf(png)) != 0) return false;
    png_read_image(png, rows);
    return true;
}

}  // namespace

bool PngFileReader::read(const std::string& path, int& width, int& height, std::vector<uint32_t>& pixels) {
    if constexpr (std::endian::native != std::endian::little) return false;
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
    if (!file) return false;
    png_byte signature[8];
    if (std::fread(signature, 1, sizeof signature, file.get()) != sizeof signature ||
        png_sig_cmp(signature, 0, sizeof signature) != 0)
        return false;
    std::rewind(file.get());
    ReadStruct read;
    read.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, errorJump, quietWarning);
    if (!read.png || !(read.info = png_create_info_struct(read.png))) return false;
    png_uint_32 w = 0, h = 0;
    if (!readHeader(read.png, read.info, file.get(), w, h) || w == 0 || h == 0 || w > kMaxSide ||
        h > kMaxSide)
        return false;
    std::vector<uint32_t> out(std::size_t(w) * h);
    std::vector<png_bytep> rows(h);
    for (png_uint_32 y = 0; y < h; ++y) rows[y] = reinterpret_cast<png_bytep>(&out[std::size_t(y) * w]);
    if (!readRows(read.png, rows.data())) return false;
    width = int(w), height = int(h);
    pixels = std::move(out);
    return true;
}

}  // namespace platform
