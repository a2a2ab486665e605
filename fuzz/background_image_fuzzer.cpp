// Reads arbitrary bytes as the background picture of a control panel page: the announced size
// is checked before decoding, and a picture that decodes stays within the limits.
#include "gui/panels/ZBackgroundImage.h"

#include <cstddef>
#include <cstdint>

extern "C" int zfuzz_background_image_fuzzer(const uint8_t* data, size_t size)
{
    int width = 0, height = 0;
    const bool known = ZBackgroundImage::ZreadDimensions(data, size, width, height);
    auto image = ZBackgroundImage::Zdecode(data, size, false);
    if (image.isValid())
    {
        if (!known || !ZBackgroundImage::ZisAcceptable(size, width, height))
            __builtin_trap();
        if (image.getWidth() > ZBackgroundImage::C_maxSide || image.getHeight() > ZBackgroundImage::C_maxSide)
            __builtin_trap();
    }
    return 0;
}
