// SPDX-FileCopyrightText: TAVO developers
// SPDX-License-Identifier: LicenseRef-TAVO
#include "studio/content/raster/tpgrasterjpg.h"

#include "studio/content/raster/tpgimagecopies.h"
#include "studio/model/core/tpgerror.h"
#include "studio/model/raster/tpgmap.h"

#include <QIODevice>
#include <QImage>

#include <algorithm>
#include <array>
#include <csetjmp>
#include <cstdio>
#include <vector>

#include <jerror.h>
#include <jpeglib.h>

// libjpeg reports errors through its error manager, which leaves by longjmp. The functions that
// call setjmp hold no object with a destructor; each phase that libjpeg may leave sets the jump
// anew, and the C++ work between phases (size checks, allocation) runs outside them.

namespace studio {

namespace {

// More scans than any real progressive picture has; a crafted one can repeat scans without end.
constexpr int kMaxScans = 1000;

struct JpegErrors
{
    jpeg_error_mgr manager;
    std::jmp_buf jump;
};

struct JpegProgress
{
    jpeg_progress_mgr manager;
    JpegErrors *errors = nullptr;
};

[[noreturn]] void jpegErrorExit(j_common_ptr info)
{
    std::longjmp(reinterpret_cast<JpegErrors *>(info->err)->jump, 1);
}

// Warnings that mean damaged data end the read: libjpeg would otherwise pad a truncated or
// corrupt picture with grey and call it read.
void jpegEmitMessage(j_common_ptr info, int level)
{
    if (level >= 0)
        return;
    switch (info->err->msg_code) {
    case JWRN_JPEG_EOF:
    case JWRN_HIT_MARKER:
    case JWRN_HUFF_BAD_CODE:
    case JWRN_MUST_RESYNC:
    case JWRN_NOT_SEQUENTIAL:
    case JWRN_BOGUS_PROGRESSION:
        jpegErrorExit(info);
    default:
        break;
    }
}

void jpegOutputMessage(j_common_ptr) { }

void jpegProgress(j_common_ptr info)
{
    auto *progress = reinterpret_cast<JpegProgress *>(info->progress);
    if (info->is_decompressor
        && reinterpret_cast<j_decompress_ptr>(info)->input_scan_number > kMaxScans)
        std::longjmp(progress->errors->jump, 1);
}

void setErrors(JpegErrors &errors)
{
    jpeg_std_error(&errors.manager);
    errors.manager.error_exit = jpegErrorExit;
    errors.manager.emit_message = jpegEmitMessage;
    errors.manager.output_message = jpegOutputMessage;
}

struct JpegHeader
{
    int64_t width = 0;
    int64_t height = 0;
    bool cmyk = false;
    bool arithmetic = false;
    int64_t fewestBlocks = 0; // of any one component
};

bool readJpegHeader(jpeg_decompress_struct *info, JpegErrors *errors, const uint8_t *data,
                    unsigned long size, JpegHeader *header)
{
    if (setjmp(errors->jump))
        return false;
    jpeg_mem_src(info, data, size);
    if (jpeg_read_header(info, TRUE) != JPEG_HEADER_OK)
        return false;
    header->cmyk = info->jpeg_color_space == JCS_CMYK || info->jpeg_color_space == JCS_YCCK;
    info->out_color_space = header->cmyk ? JCS_CMYK : JCS_EXT_BGR;
    header->width = info->image_width;
    header->height = info->image_height;
    header->arithmetic = info->arith_code;
    for (int c = 0; c < info->num_components; ++c) {
        const jpeg_component_info &component = info->comp_info[c];
        const int64_t blocks = int64_t(component.width_in_blocks) * component.height_in_blocks;
        if (c == 0 || blocks < header->fewestBlocks)
            header->fewestBlocks = blocks;
    }
    return true;
}

bool startJpeg(jpeg_decompress_struct *info, JpegErrors *errors)
{
    if (setjmp(errors->jump))
        return false;
    jpeg_start_decompress(info);
    return true;
}

// Adobe's writers store CMYK inverted (and say so with their marker); others store it plain.
void cmykToBgr(const uint8_t *cmyk, int width, bool inverted, uint8_t *bgr)
{
    for (int x = 0; x < width; ++x, cmyk += 4, bgr += 3) {
        int c = cmyk[0], m = cmyk[1], y = cmyk[2], k = cmyk[3];
        if (!inverted) {
            c = 255 - c;
            m = 255 - m;
            y = 255 - y;
            k = 255 - k;
        }
        bgr[0] = uint8_t((y * k + 127) / 255);
        bgr[1] = uint8_t((m * k + 127) / 255);
        bgr[2] = uint8_t((c * k + 127) / 255);
    }
}

bool readJpegRows(jpeg_decompress_struct *info, JpegErrors *errors, TpgColorMap *map,
                  uint8_t *cmykRow)
{
    if (setjmp(errors->jump))
        return false;
    while (info->output_scanline < info->output_height) {
        const int y = int(info->output_scanline);
        JSAMPROW row = cmykRow ? cmykRow : map->ScanLine(y);
        // The memory source never suspends; a read of no line would loop for ever.
        if (jpeg_read_scanlines(info, &row, 1) != 1)
            return false;
        if (cmykRow)
            cmykToBgr(cmykRow, map->Width(), info->saw_Adobe_marker, map->ScanLine(y));
    }
    jpeg_finish_decompress(info);
    return true;
}

// Hands libjpeg's output to the stream a buffer at a time.
struct JpegSink
{
    jpeg_destination_mgr manager;
    QIODevice *stream = nullptr;
    std::array<JOCTET, 65536> buffer;
};

bool sinkWrite(JpegSink *sink, size_t length)
{
    try {
        return sink->stream->write(reinterpret_cast<const char *>(sink->buffer.data()),
                                   qint64(length))
            == qint64(length);
    } catch (...) {
        return false;
    }
}

void jpegInitDestination(j_compress_ptr info)
{
    auto *sink = reinterpret_cast<JpegSink *>(info->dest);
    sink->manager.next_output_byte = sink->buffer.data();
    sink->manager.free_in_buffer = sink->buffer.size();
}

boolean jpegEmptyBuffer(j_compress_ptr info)
{
    auto *sink = reinterpret_cast<JpegSink *>(info->dest);
    if (!sinkWrite(sink, sink->buffer.size()))
        jpegErrorExit(reinterpret_cast<j_common_ptr>(info));
    jpegInitDestination(info);
    return TRUE;
}

void jpegTermDestination(j_compress_ptr info)
{
    auto *sink = reinterpret_cast<JpegSink *>(info->dest);
    if (!sinkWrite(sink, sink->buffer.size() - sink->manager.free_in_buffer))
        jpegErrorExit(reinterpret_cast<j_common_ptr>(info));
}

bool writeJpeg(jpeg_compress_struct *info, JpegErrors *errors, JpegSink *sink,
               const TpgColorMap *map, bool alpha, int quality)
{
    if (setjmp(errors->jump))
        return false;
    jpeg_create_compress(info);
    info->dest = &sink->manager;
    info->image_width = JDIMENSION(map->Width());
    info->image_height = JDIMENSION(map->Height());
    info->input_components = alpha ? 4 : 3;
    info->in_color_space = alpha ? JCS_EXT_BGRA : JCS_EXT_BGR;
    jpeg_set_defaults(info);
    jpeg_set_quality(info, quality, TRUE);
    jpeg_start_compress(info, TRUE);
    while (info->next_scanline < info->image_height) {
        // libjpeg only reads the rows it is handed.
        JSAMPROW row = const_cast<uint8_t *>(map->ScanLine(int(info->next_scanline)));
        jpeg_write_scanlines(info, &row, 1);
    }
    jpeg_finish_compress(info);
    return true;
}

class JpegDecompress
{
public:
    JpegDecompress()
    {
        setErrors(errors);
        info.err = &errors.manager;
        progress.manager.progress_monitor = jpegProgress;
        progress.errors = &errors;
    }
    ~JpegDecompress()
    {
        if (created)
            jpeg_destroy_decompress(&info);
    }
    JpegDecompress(const JpegDecompress &) = delete;
    JpegDecompress &operator=(const JpegDecompress &) = delete;

    bool create()
    {
        if (setjmp(errors.jump))
            return false;
        jpeg_create_decompress(&info);
        created = true;
        info.progress = &progress.manager;
        return true;
    }

    jpeg_decompress_struct info {};
    JpegErrors errors {};
    JpegProgress progress {};
    bool created = false;
};

// Whatever the window system reads, as RGB.
void readOtherPicture(const QByteArray &bytes, TpgColorMap &map)
{
    const QImage image = QImage::fromData(bytes);
    if (image.isNull())
        throw TpgError("Could not read file");
    CheckRasterSize(image.width(), image.height());
    BitmapToColorMap(image.convertToFormat(QImage::Format_RGB888), &map);
}

} // namespace

void TpgRasterJpg::LoadFromStream(QIODevice &stream, TpgColorMap &map)
{
    const QByteArray bytes = stream.readAll();
    const auto *data = reinterpret_cast<const uint8_t *>(bytes.constData());
    if (bytes.size() < 2 || data[0] != 0xFF || data[1] != 0xD8) {
        readOtherPicture(bytes, map);
        return;
    }
    JpegDecompress jpeg;
    JpegHeader header;
    if (!jpeg.create()
        || !readJpegHeader(&jpeg.info, &jpeg.errors, data, (unsigned long)(bytes.size()), &header))
        throw TpgError("Could not read file");
    CheckRasterSize(header.width, header.height);
    // Huffman codes take at least a bit, and each block of a component that is decoded at all
    // takes one for its DC value: a few bytes announcing a large picture are refused before
    // libjpeg and the map allocate for it.
    if (!header.arithmetic && header.fewestBlocks > int64_t(bytes.size()) * 8)
        throw TpgError("Could not read file");
    if (!startJpeg(&jpeg.info, &jpeg.errors) || jpeg.info.output_components != (header.cmyk ? 4 : 3)
        || int64_t(jpeg.info.output_width) != header.width
        || int64_t(jpeg.info.output_height) != header.height)
        throw TpgError("Could not read file");
    std::vector<uint8_t> cmykRow(header.cmyk ? size_t(header.width) * 4 : 0);
    map.SetColorFormat(cfRGB8);
    map.SetSize(int(header.width), int(header.height));
    if (!readJpegRows(&jpeg.info, &jpeg.errors, &map, header.cmyk ? cmykRow.data() : nullptr))
        throw TpgError("Could not read file");
}

void TpgRasterJpg::SaveToStream(QIODevice &stream, const TpgColorMap &map)
{
    const bool alpha = SameColorFormat(map.ColorFormat(), cfRGBA8);
    if (!alpha && !SameColorFormat(map.ColorFormat(), cfRGB8))
        throw TpgError("Unsupported Color Depth");
    if (map.IsEmpty())
        throw TpgError("Could not write file");
    jpeg_compress_struct info {};
    JpegErrors errors {};
    setErrors(errors);
    info.err = &errors.manager;
    JpegSink sink;
    sink.manager.init_destination = jpegInitDestination;
    sink.manager.empty_output_buffer = jpegEmptyBuffer;
    sink.manager.term_destination = jpegTermDestination;
    sink.stream = &stream;
    const bool written
        = writeJpeg(&info, &errors, &sink, &map, alpha, std::clamp(Quality(), 0, 100));
    jpeg_destroy_compress(&info);
    if (!written)
        throw TpgError("Could not write file");
}

} // namespace studio
