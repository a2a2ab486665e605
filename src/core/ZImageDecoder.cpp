/*
 * Turns PNG or JPEG bytes held in memory into a juce::Image, choosing the decoder by the leading
 * signature bytes alone. Both decoders read the header first, refuse a zero or oversized side,
 * decode into a plain heap buffer and then copy that pixel by pixel into the image. Failures of
 * either library end as an invalid image: libpng reports them as return values, while libjpeg's
 * fatal errors jump back into readJPEG.
 */
#include "core/ZImageDecoder.h"

#include <csetjmp>
#include <cstdio>
#include <cstring>

#include <jpeglib.h>
#include <png.h>

namespace
{
// The length test comes first so that memcmp never reads past the end: two bytes of input cannot
// match a three-byte prefix.
bool hasPrefix(const void* data, size_t size, const unsigned char* prefix, size_t length)
{
    return size >= length && std::memcmp(data, prefix, length) == 0;
}

juce::Image decodePNG(const void* data, size_t size, int maxSide)
{
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    // The simplified reader catches every libpng error itself and reports it as a zero result.
    if (png_image_begin_read_from_memory(&png, data, size) == 0)
        return {};
    if (png.width == 0 || png.height == 0 || png.width > (png_uint_32) maxSide || png.height > (png_uint_32) maxSide)
    {
        // A successful begin leaves read state allocated inside png, so leaving before the finish
        // call has to release it.
        png_image_free(&png);
        return {};
    }
    // Taken before the next line overwrites format, which until then describes the file's own
    // pixels.
    const bool alpha = (png.format & PNG_FORMAT_FLAG_ALPHA) != 0;
    png.format = PNG_FORMAT_BGRA;
    const int width = (int) png.width, height = (int) png.height;
    // At the default limit this reaches at most 16384 * 16384 * 4 bytes, 1 GiB.
    juce::HeapBlock<png_byte> pixels((size_t) width * (size_t) height * 4);
    if (png_image_finish_read(&png, nullptr, pixels.get(), width * 4, nullptr) == 0)
    {
        png_image_free(&png);
        return {};
    }
    // The image starts uncleared, which holds only because the loops below write every pixel.
    juce::Image image(alpha ? juce::Image::ARGB : juce::Image::RGB, width, height, false);
    juce::Image::BitmapData bitmap(image, juce::Image::BitmapData::writeOnly);
    for (int y = 0; y < height; ++y)
    {
        const png_byte* src = pixels.get() + (size_t) y * (size_t) width * 4;
        for (int x = 0; x < width; ++x, src += 4)
        {
            if (alpha)
            {
                auto* pixel = reinterpret_cast<juce::PixelARGB*>(bitmap.getPixelPointer(x, y));
                pixel->setARGB(src[3], src[2], src[1], src[0]);
                // libpng delivers straight alpha here, whereas JUCE's ARGB pixels hold colours
                // already multiplied by it.
                pixel->premultiply();
            }
            else
            {
                reinterpret_cast<juce::PixelRGB*>(bitmap.getPixelPointer(x, y))->setARGB(255, src[2], src[1], src[0]);
            }
        }
    }
    return image;
}

struct JPEGErrors
{
    // Must stay the first member: jpegFailed casts libjpeg's pointer to it back to the whole
    // JPEGErrors.
    jpeg_error_mgr manager;
    std::jmp_buf jump;
};

// Replaces libjpeg's default handler, which exits the process; an error_exit handler must not
// return to the library.
void jpegFailed(j_common_ptr info)
{
    std::longjmp(reinterpret_cast<JPEGErrors*>(info->err)->jump, 1);
}

void jpegQuiet(j_common_ptr) {}

// Kept apart from the set-up so nothing with a destructor lives between setjmp and longjmp.
bool readJPEG(jpeg_decompress_struct& info, JPEGErrors& errors, const void* data, size_t size, int maxSide,
              juce::HeapBlock<JSAMPLE>& rows, int& width, int& height)
{
    // Returns 0 when set and 1 when jpegFailed jumps here. The pixel buffer belongs to the caller,
    // so a jump leaks nothing.
    if (setjmp(errors.jump) != 0)
        return false;
    jpeg_mem_src(&info, static_cast<const unsigned char*>(data), (unsigned long) size);
    if (jpeg_read_header(&info, TRUE) != JPEG_HEADER_OK)
        return false;
    if (info.image_width == 0 || info.image_height == 0 || info.image_width > (JDIMENSION) maxSide ||
        info.image_height > (JDIMENSION) maxSide)
        return false;
    // Has to sit between reading the header, which sets the default, and starting decompression,
    // which uses it.
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    if (info.output_components != 3)
        return false;
    width = (int) info.output_width;
    height = (int) info.output_height;
    rows.allocate((size_t) width * (size_t) height * 3, true);
    // jpeg_read_scanlines advances output_scanline itself, which moves the loop and the row
    // address on.
    while (info.output_scanline < info.output_height)
    {
        JSAMPROW row = rows.get() + (size_t) info.output_scanline * (size_t) width * 3;
        if (jpeg_read_scanlines(&info, &row, 1) != 1)
            return false;
    }
    jpeg_finish_decompress(&info);
    return true;
}

juce::Image decodeJPEG(const void* data, size_t size, int maxSide)
{
    jpeg_decompress_struct info{};
    JPEGErrors errors{};
    // Fills in the whole manager, so the two overrides must follow it.
    info.err = jpeg_std_error(&errors.manager);
    errors.manager.error_exit = jpegFailed;
    errors.manager.output_message = jpegQuiet;
    jpeg_create_decompress(&info);
    juce::HeapBlock<JSAMPLE> rows;
    int width = 0, height = 0;
    const bool read = readJPEG(info, errors, data, size, maxSide, rows, width, height);
    // Reached after success and failure alike; the pixels in rows are separate memory and outlive
    // it.
    jpeg_destroy_decompress(&info);
    if (!read)
        return {};
    juce::Image image(juce::Image::RGB, width, height, false);
    juce::Image::BitmapData bitmap(image, juce::Image::BitmapData::writeOnly);
    for (int y = 0; y < height; ++y)
    {
        const JSAMPLE* src = rows.get() + (size_t) y * (size_t) width * 3;
        for (int x = 0; x < width; ++x, src += 3)
            reinterpret_cast<juce::PixelRGB*>(bitmap.getPixelPointer(x, y))->setARGB(255, src[0], src[1], src[2]);
    }
    return image;
}
} // namespace

juce::Image ZImageDecoder::ZdecodeImage(const void* data, size_t size, int maxSide)
{
    static const unsigned char pngSignature[] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    static const unsigned char jpegSignature[] = {0xFF, 0xD8, 0xFF};
    if (data == nullptr || size == 0)
        return {};
    if (hasPrefix(data, size, pngSignature, sizeof pngSignature))
        return decodePNG(data, size, maxSide);
    if (hasPrefix(data, size, jpegSignature, sizeof jpegSignature))
        return decodeJPEG(data, size, maxSide);
    return {};
}
