/*
 * Decodes one kind of PNG through libpng into 32-bit pixels. The signature and header are checked
 * before memory for the picture is taken, so other files are turned away early. Then the picture
 * goes one of two ways: row by row, keeping only what differs from one colour, or in one pass into
 * a full buffer. A libpng error while the header or rows are read jumps back into the helper at
 * work, which returns failure, and the result is nullptr.
 */
#include "platform/files/PngFileReader.h"

#include <png.h>

#include <algorithm>
#include <bit>
#include <csetjmp>
#include <cstdio>
#include <memory>

namespace platform {

namespace {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

// Frees the libpng structs on each way out of read, also when the info struct was never made.
struct ReadStruct {
    png_structp png = nullptr;
    png_infop info = nullptr;
    ~ReadStruct() { png_destroy_read_struct(&png, info ? &info : nullptr, nullptr); }
};

// Without a handler of its own, libpng would print its warnings to stderr.
void quietWarning(png_structp, png_const_charp) {}

// libpng requires an error handler that does not return; this one goes to the setjmp made last.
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
    // Rows are written into buffers of `width` 32-bit values, so a row must take exactly 4 bytes a
    // pixel: 400 bytes for 100 pixels.
    return png_get_rowbytes(png, info) == png_size_t(width) * 4;
}

bool readRows(png_structp png, png_bytep* rows) {
    if (setjmp(png_jmpbuf(png)) != 0) return false;
    png_read_image(png, rows);
    return true;
}

// Sets the jump point anew for each row, since one is void as soon as the function that set it
// returns.
bool readRow(png_structp png, png_bytep row) {
    if (setjmp(png_jmpbuf(png)) != 0) return false;
    png_read_row(png, row, nullptr);
    return true;
}

// Rows read one at a time, holding of each only what differs from the first pixel's colour,
// while that stays a small part; otherwise the whole picture, as read by png_read_image.
std::shared_ptr<PixelData> readSurrounded(png_structp png, int width, int height) {
    struct Run {
        int y, first;
        std::vector<uint32_t> pixels;
    };
    std::vector<uint32_t> row(width);
    std::vector<Run> runs;
    std::vector<uint32_t> whole;  // once the picture turns out not to be of one colour
    uint32_t surround = 0;
    // An empty box: x1 stays -1 until a row differs, and the first such row sets all four.
    int x0 = width, x1 = -1, y0 = height, y1 = -1;
    for (int y = 0; y < height; ++y) {
        uint32_t* into = whole.empty() ? row.data() : &whole[std::size_t(y) * width];
        if (!readRow(png, reinterpret_cast<png_bytep>(into))) return nullptr;
        if (!whole.empty()) continue;
        if (y == 0) surround = row[0];
        // A box with x 40 and w 16 covers columns 40 to 55, and the run keeps those 16 pixels.
        if (const auto differs = PixelData::differingBox(row.data(), width, 1, surround); differs.w > 0) {
            const int first = differs.x, last = differs.x + differs.w - 1;
            x0 = std::min(x0, first), x1 = std::max(x1, last);
            y0 = std::min(y0, y), y1 = y;
            runs.push_back({y, first, std::vector<uint32_t>(row.begin() + first, row.begin() + last + 1)});
        }
        // The size of the box decides, not the number of differing pixels: one at (10, 5) and one
        // at (209, 104) already make 200 x 100 = 20000.
        if (surround >> 24 != 0xff ||
            (x1 >= 0 && !PixelData::smallPart(width, height, int64_t(x1 - x0 + 1) * (y1 - y0 + 1)))) {
            // The rows so far are rebuilt from the surround and their runs; the later ones are
            // decoded straight into place.
            whole.assign(std::size_t(width) * height, surround);
            for (const Run& run : runs)
                std::copy(run.pixels.begin(), run.pixels.end(), &whole[std::size_t(run.y) * width + run.first]);
            std::vector<Run>().swap(runs);
        }
    }
    if (whole.empty() && x1 < 0) whole.assign(std::size_t(width) * height, surround);  // one colour throughout
    if (!whole.empty()) return std::make_shared<PixelData>(width, height, std::move(whole));
    const PixelData::Part part{x0, y0, x1 - x0 + 1, y1 - y0 + 1};
    // A run at y 12 from column 30, in a part at (20, 10) that is 50 wide, starts at index 2 * 50
    // + 10 = 110.
    std::vector<uint32_t> kept(std::size_t(part.w) * part.h, surround);
    for (const Run& run : runs)
        std::copy(run.pixels.begin(), run.pixels.end(),
                  &kept[std::size_t(run.y - part.y) * part.w + (run.first - part.x)]);
    return PixelData::surrounded(width, height, surround, part, std::move(kept));
}

}  // namespace

std::shared_ptr<PixelData> PngFileReader::read(const std::string& path) {
    if constexpr (std::endian::native != std::endian::little) return nullptr;
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
    if (!file) return nullptr;
    png_byte signature[8];
    if (std::fread(signature, 1, sizeof signature, file.get()) != sizeof signature ||
        png_sig_cmp(signature, 0, sizeof signature) != 0)
        return nullptr;
    // libpng is not told that the signature has been read, so it must find it in the file again.
    std::rewind(file.get());
    ReadStruct read;
    read.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, errorJump, quietWarning);
    if (!read.png || !(read.info = png_create_info_struct(read.png))) return nullptr;
    png_uint_32 w = 0, h = 0;
    if (!readHeader(read.png, read.info, file.get(), w, h) || w == 0 || h == 0 || w > kMaxSide ||
        h > kMaxSide)
        return nullptr;
    // The part is not known yet, so the question is asked with 0 pixels; readSurrounded asks again
    // as its box grows.
    if (PixelData::smallPart(int(w), int(h), 0)) return readSurrounded(read.png, int(w), int(h));
    // Both buffers live outside the function that calls setjmp, so an error jump does not skip
    // their destructors.
    std::vector<uint32_t> out(std::size_t(w) * h);
    std::vector<png_bytep> rows(h);
    for (png_uint_32 y = 0; y < h; ++y) rows[y] = reinterpret_cast<png_bytep>(&out[std::size_t(y) * w]);
    if (!readRows(read.png, rows.data())) return nullptr;
    return std::make_shared<PixelData>(int(w), int(h), std::move(out));
}

}  // namespace platform
