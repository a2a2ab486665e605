// Element readers of points and wires: a whole design is loaded (points created from their
// DEF_ID, wires read and reconnected), saved, and the saved text loaded again, which must succeed
// and save to the same text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "../tests/objects/ZConnectivityTestSupport.h"

extern "C" int zfuzz_points_links_fuzzer(const uint8_t* data, size_t size)
{
    static const bool ready = []
    {
        zconn::registerTestClasses();
        zconn::resetDefinition(zconn::moduleDefinition());
        // Modules have two audio inputs per input group and one output per output group.
        zconn::setDimension(zconn::moduleDefinition(), 1, 0, 0, 2);
        zconn::setDimension(zconn::moduleDefinition(), 2, 0, 1, 1);
        zconn::setDimension(zconn::moduleDefinition(), 0, 0, 2, 1);
        return true;
    }();
    (void) ready;
    if (size > 65536)
        return 0;

    // Outside bytes are decoded as every reader of files does.
    const juce::String text = ZInputText::ZdecodeText(data, size);
    juce::String saved;
    {
        zconn::TestDesign first;
        if (!first.load(text))
            return 0;
        saved = first.save();
    }
    if (saved.isEmpty())
        std::abort(); // a design that loaded must save

    zconn::TestDesign second;
    if (!second.load(saved))
        std::abort(); // what was saved must load again
    if (second.save() != saved)
        std::abort(); // and save to the same text
    return 0;
}
