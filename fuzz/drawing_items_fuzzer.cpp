// Drawing item reader: any bytes as a COMPONENT element of any DEF_ID; a drawing item that
// loads (image data of any count and text included) must save, load again and save the same.
#include "ZFuzzComponentRoundTrip.h"
#include "model/drawing/ZDrawingComponent.h"

extern "C" int zfuzz_drawing_items_fuzzer(const uint8_t* data, size_t size)
{
    return ZfuzzComponentRoundTrip<ZDrawingComponent>(data, size, 262144);
}
