// Schematic import of a Tolmar DSP device: any bytes as the design file. A file that is not a
// design of the device's kind is refused with the device's old design in place.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "objects/ZMessageBox.h"
#include "model/ZModelQuestions.h"
#include "model/project/ZProjectContainer.h"
#include "model/tolmar/ZTolmarDSPDevice.h"

namespace
{
juce::File zfile()
{
    static const juce::File file =
        juce::File::getSpecialLocation(juce::File::tempDirectory).getNonexistentChildFile("import_fuzz", ".sxml");
    return file;
}

// Warnings are read and passed, any other question is declined.
class Answers : public ZModelQuestions
{
public:
    bool ZanswerWarning(const juce::String&) override { return true; }
    bool ZanswerYesNo(const juce::String&) override { return false; }
    bool ZanswerText(const juce::String&, const juce::String&, juce::String&, bool) override { return false; }
};
} // namespace

extern "C" int zfuzz_schematic_import_fuzzer(const uint8_t* data, size_t size)
{
    if (size > 65536 || !zfile().replaceWithData(data, size))
        return 0;
    ZMessageBox::ZsetWarningHandler([](const juce::String&) { return true; });
    static Answers answers;
    ZModelQuestions::ZsetAnswerer(&answers);
    std::unique_ptr<ZProjectContainer> project(
        dynamic_cast<ZProjectContainer*>(ZBaseObject::ZcreateObject(ZProjectContainer::C_objectID, nullptr, nullptr)));
    auto* device = project != nullptr
                       ? dynamic_cast<ZTolmarDSPDevice*>(ZBaseObject::ZcreateObject(700700, project.get(), nullptr))
                       : nullptr;
    if (device == nullptr || !device->ZcreateDefaultChild() || !project->ZaddChild(std::unique_ptr<ZBaseObject>(device)))
        std::abort();
    ZBaseObject* old = device->children.getFirst();
    juce::String error;
    if (!device->ZimportSchematic(zfile(), error))
    {
        if (error.isEmpty() || device->children.size() != 1 || device->children.getFirst() != old)
            std::abort(); // a refused import says why and keeps the old design
        return 0;
    }
    if (device->children.size() != 1 || device->zgetFirstSchematic() == nullptr)
        std::abort();
    return 0;
}
