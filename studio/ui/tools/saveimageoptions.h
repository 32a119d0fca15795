// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#pragma once

#include <cstdint>

namespace studio {

enum TpgSaveImageFormat : uint8_t { sifJPEG = 0, sifBMP = 1, sifPNG = 2, sifGIF = 3 };
// The pixel format the scene is rendered into before the picture is written.
enum TpgSaveBitmapType : uint8_t { sbtARGBPlain = 0, sbtARGBPremultiplied = 1, sbtRGB = 2 };

// How the studio turns its scene into a picture file.
struct SaveImageOptions
{
    uint8_t Format;
    // 0xAARRGGBB; alpha 0 keeps a transparent background where format and type can.
    uint32_t Background;
    uint8_t BitmapType;
    // 0..100, JPEG only.
    int32_t Quality;
};

inline constexpr SaveImageOptions DefaultSaveImageOptions = { sifPNG, 0xFFFFFFFF, sbtRGB, 95 };

inline constexpr int kSaveImageFormatCount = 4;
// Indexed by Format: the save dialog's filter, the default extension and the MIME type by
// which the raster registry picks the writer.
inline constexpr const char *SaveImageFilters[kSaveImageFormatCount]
    = { "JPEG (*.jpg)|*.jpg", "Windows Bitmap (*.bmp)|*.bmp",
        "Portable Network Graphics (*.png)|*.png", "GIF (*.gif)|*.gif" };
inline constexpr const char *SaveImageExtensions[kSaveImageFormatCount]
    = { ".jpg", ".bmp", ".png", ".gif" };
inline constexpr const char *SaveImageMimeTypes[kSaveImageFormatCount]
    = { "image/jpg", "image/bmp", "image/png", "image/gif" };

} // namespace studio
