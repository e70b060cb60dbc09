#pragma once
// libpng as the reference for the library's PNG codec (tests only): writes PNG files of any
// colour type, depth, palette, transparency and interlacing, and decodes files to RGBA samples.
#include <png.h>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <vector>

namespace pngref {

struct TImage {
    int Width = 0, Height = 0, ColorType = 0, BitDepth = 8;
    bool Interlace = false;
    std::vector<std::vector<uint8_t>> Rows;   // packed PNG rows
    std::vector<png_color> Palette;
    std::vector<uint8_t> PaletteAlpha;        // tRNS for palette images
    bool HasKey = false;
    png_color_16 Key{};                       // tRNS for grey and RGB images
};

inline void WriteCb(png_structp P, png_bytep Data, png_size_t N) {
    auto* Out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(P));
    Out->insert(Out->end(), Data, Data + N);
}

inline std::vector<uint8_t> Write(const TImage& I) {
    std::vector<uint8_t> Out;
    png_structp P = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop Info = png_create_info_struct(P);
    if (setjmp(png_jmpbuf(P))) {
        png_destroy_write_struct(&P, &Info);
        throw std::runtime_error("libpng write failed");
    }
    png_set_write_fn(P, &Out, WriteCb, nullptr);
    png_set_IHDR(P, Info, png_uint_32(I.Width), png_uint_32(I.Height), I.BitDepth, I.ColorType,
                 I.Interlace ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    if (!I.Palette.empty()) png_set_PLTE(P, Info, I.Palette.data(), int(I.Palette.size()));
    if (!I.PaletteAlpha.empty())
        png_set_tRNS(P, Info, I.PaletteAlpha.data(), int(I.PaletteAlpha.size()), nullptr);
    if (I.HasKey) {
        png_color_16 K = I.Key;
        png_set_tRNS(P, Info, nullptr, 0, &K);
    }
    png_write_info(P, Info);
    const int Passes = png_set_interlace_handling(P);
    for (int Pass = 0; Pass < Passes; ++Pass)
        for (const auto& R : I.Rows) png_write_row(P, R.data());
    png_write_end(P, Info);
    png_destroy_write_struct(&P, &Info);
    return Out;
}

struct TReadSrc {
    const std::vector<uint8_t>* Data;
    size_t Pos;
};

inline void ReadCb(png_structp P, png_bytep Data, png_size_t N) {
    auto* S = static_cast<TReadSrc*>(png_get_io_ptr(P));
    if (S->Pos + N > S->Data->size()) png_error(P, "short");
    std::memcpy(Data, S->Data->data() + S->Pos, N);
    S->Pos += N;
}

// RGBA samples, 8 or 16 bits each (16-bit as two bytes big-endian), top row first.
struct TDecoded {
    int Width = 0, Height = 0, Depth = 8;
    std::vector<uint8_t> Rgba;
    int ColorType = 0, BitDepth = 0, Interlace = 0;
};

inline TDecoded Read(const std::vector<uint8_t>& File) {
    TDecoded D;
    png_structp P = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop Info = png_create_info_struct(P);
    if (setjmp(png_jmpbuf(P))) {
        png_destroy_read_struct(&P, &Info, nullptr);
        throw std::runtime_error("libpng read failed");
    }
    TReadSrc Src{&File, 0};
    png_set_read_fn(P, &Src, ReadCb);
    png_read_info(P, Info);
    D.Width = int(png_get_image_width(P, Info));
    D.Height = int(png_get_image_height(P, Info));
    D.ColorType = png_get_color_type(P, Info);
    D.BitDepth = png_get_bit_depth(P, Info);
    D.Interlace = png_get_interlace_type(P, Info);
    D.Depth = D.BitDepth == 16 ? 16 : 8;
    png_set_expand(P);
    png_set_gray_to_rgb(P);
    png_set_add_alpha(P, D.Depth == 16 ? 0xFFFF : 0xFF, PNG_FILLER_AFTER);
    png_set_interlace_handling(P);
    png_read_update_info(P, Info);
    const size_t RowBytes = png_get_rowbytes(P, Info);
    D.Rgba.resize(RowBytes * size_t(D.Height));
    std::vector<png_bytep> Rows(size_t(D.Height));
    for (int Y = 0; Y < D.Height; ++Y) Rows[size_t(Y)] = D.Rgba.data() + RowBytes * size_t(Y);
    png_read_image(P, Rows.data());
    png_read_end(P, nullptr);
    png_destroy_read_struct(&P, &Info, nullptr);
    return D;
}

}  // namespace pngref
