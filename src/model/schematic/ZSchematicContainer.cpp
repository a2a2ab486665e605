/*
 * Holds a schematic: its child modules and links, up to four system modules kept outside the child
 * list, and the compiled figures of each core. Field tables drive the XML attributes and the
 * property sheet alike. A module that is added, restored or changed is measured against the
 * device's limits and marks the resources dirty; saving and showing the sheet then regenerate the
 * figures. DSP type and sampling rate must be known before modules arrive, because ZaddChild
 * passes both on to them.
 */
#include "model/schematic/ZSchematicContainer.h"

#include "core/ZFieldTable.h"
#include "core/ZFileFormUpgrade.h"
#include "core/ZInputText.h"
#include "core/ZLogger.h"
#include "core/ZOwned.h"
#include "core/ZThreadRules.h"
#include "core/ZNumberText.h"
#include "core/ZSystemSetting.h"
#include "definitions/ZDefinitionAttributes.h"
#include "model/modules/ZDSPModuleComponent.h"
#include "objects/ZCardConnectivityComponent.h"
#include "objects/ZObjectFactory.h"
#include "objects/ZPropertyDataList.h"

#include <cstdio>

const juce::String ZSchematicContainer::C_elementTag = "SCHEMATIC";
const juce::String ZSchematicContainer::C_allowedXMLNode[1] = {"COMPONENT"};

// The sheet's steps that reach the schematic's own recalculation.
struct ZSchematicSheetSteps
{
    // A new sampling rate recalculates the schematic's resources.
    static bool ZrateChosen(ZSchematicContainer& s)
    {
        // The mark is set before the call, and the current buffer figures are passed back in,
        // whereas ZsetDeviceResource passes zeros.
        s.resourceDirty = true;
        s.zreGenerateSchematicResource(true, s.audioIOBuffer, s.logicIOBuffer);
        return true;
    }
};

namespace
{
constexpr ZorvanObjectID c_editorObjectID = 220001;
// Shared by the field row, ZdescribeEdit and ZupdatePropertyAttributes, which must agree on it.
constexpr int c_samplingRateProperty = 43;
constexpr int c_phantomProperty = 210;

// Written as an unsigned decimal; read as a signed one (the low 32 bits of what is read).
struct ZUnsignedCodec
{
    static void Zload(int& value, ZAttributeSource e, const char* name, juce::int64 fallback)
    {
        // Reading through 64 bits lets the text 4294967295 arrive whole before it is cut to -1,
        // which Zsave writes as 4294967295 again.
        value = (int) ZXMLAttributes::ZreadInteger<juce::int64>(e, name, fallback);
    }
    static bool Zsave(const int& value, juce::OutputStream* s, ZAttributeName name)
    {
        return ZXMLAttributes::Zwrite(s, name, (juce::uint32) value);
    }
    static bool Zset(const int& value) { return value != 0; }
};

// Written as its low 16 bits, unsigned.
struct ZLow16Codec : ZUnsignedCodec
{
    static bool Zsave(const int& value, juce::OutputStream* s, ZAttributeName name)
    {
        // Only the saved text is cut: 65537 is written as 1 while the member keeps its value.
        // Loading is inherited and does not cut.
        return ZXMLAttributes::Zwrite(s, name, (juce::uint16) value);
    }
};

// Written only when not negative.
struct ZUsageCodec : ZDoubleCodec
{
    // Zero is a real figure and is written; the -1 that loading falls back on counts as not set.
    static bool Zset(double value) { return value >= 0.0; }
};

using S = ZSchematicContainer;

// The sampling rate is offered from the rates the processor lists, shown from 1.
bool ratesListed(const S& s)
{
    return !s.samplingRateList.isEmpty();
}

bool rateChoices(const S& s, juce::StringArray& names, juce::Array<int>& ids)
{
    for (auto rate : s.samplingRateList)
    {
        // A name is added for each ID, even an empty one for a rate outside 0 to 2, so that both
        // lists stay in step. Rates 0 and 2 give the IDs 1 and 3.
        names.add(rate >= 0 && rate < 3 ? ZSystemSetting::C_samplingRateName[rate] : juce::String());
        ids.add((int) rate + 1);
    }
    return true;
}

// One table serves loading, saving, the sheet and the description of an edit. DSP type and core
// count have no sheet part, so only the rate is offered for editing. The + 1 and - 1 in its shown
// value must match the IDs made by rateChoices.
const ZField<S> c_processorFields[] = {
    Zfield<&S::dspType>("DSP_TYPE", ZWhen::Always, 0),
    Zfield<&S::numOfDSPCore, ZUnsignedCodec>("NUM_DSP_CORE", ZWhen::Always, 1),
    Zfield<&S::samplingRate>("SAMPLING_RATE", ZWhen::Always, 0)
        .Zsheet(c_samplingRateProperty, ZSheet::Arranging)
        .ZrefusingUnchanged()
        .ZonlyWhen(ratesListed)
        .Zchoices(rateChoices)
        .ZshownAs([](const S& s) { return juce::var(s.samplingRate + 1); },
                  [](S& s, const juce::var& value) { s.samplingRate = (int) value - 1; })
        .ZthenRefreshing(&ZSchematicSheetSteps::ZrateChosen),
};

// The compiled figures of the first core and, with two or more, of the last one.
template <bool Last>
bool coreShown(const S& s)
{
    // A single core shows only the first-core rows, so its figures do not appear twice.
    return Last ? s.numOfDSPCore >= 2 : s.numOfDSPCore != 0;
}

template <bool Last>
size_t coreOf(const S& s)
{
    // Valid only where coreShown holds: a core count of 0 would give -1, a huge index once cast.
    // Two cores give index 1, and a count above C_maxCores gives the last slot kept.
    return Last ? (size_t) (juce::jmin(s.numOfDSPCore, S::C_maxCores) - 1) : 0;
}

template <bool Last>
juce::var mipsOf(const S& s)
{
    return s.compileMIPS[coreOf<Last>(s)];
}

template <bool Last, int Memory>
juce::var memoryOf(const S& s)
{
    return s.compileMemory[coreOf<Last>(s)][(size_t) Memory];
}

template <bool Last, int Memory>
ZField<S> memoryRow()
{
    // Each memory takes two neighbouring property numbers, even for the first core and odd for the
    // last: memory 0 has 46 and 47, memory 6 has 58 and 59. The MIPS rows use 44 and 45 just
    // below.
    return Zcomputed<S>(46 + 2 * Memory + (Last ? 1 : 0), ZSheet::Arranging, memoryOf<Last, Memory>)
        .ZonlyWhen(coreShown<Last>);
}

// The rows are grouped by core although their property numbers alternate between the cores. The
// last row is left out while the usage is negative.
const ZField<S> c_figureRows[] = {
    Zcomputed<S>(44, ZSheet::Arranging, mipsOf<false>).ZonlyWhen(coreShown<false>),
    memoryRow<false, 0>(),
    memoryRow<false, 1>(),
    memoryRow<false, 2>(),
    memoryRow<false, 3>(),
    memoryRow<false, 4>(),
    memoryRow<false, 5>(),
    memoryRow<false, 6>(),
    Zcomputed<S>(45, ZSheet::Arranging, mipsOf<true>).ZonlyWhen(coreShown<true>),
    memoryRow<true, 0>(),
    memoryRow<true, 1>(),
    memoryRow<true, 2>(),
    memoryRow<true, 3>(),
    memoryRow<true, 4>(),
    memoryRow<true, 5>(),
    memoryRow<true, 6>(),
    Zcomputed<S>(c_phantomProperty, ZSheet::Arranging, [](const S& s) { return juce::var(s.phantomUsage); })
        .ZonlyWhen([](const S& s) { return s.phantomUsage >= 0.0; }),
};
// Also protects c_memoryNames: a larger memory count would leave null pointers at the end of that
// array without any compile error there.
static_assert(ZSchematicContainer::C_numMemories == 7, "one figure row a memory");

// A table of its own because the MIPS and memory lists are read and written between it and
// c_processorFields. The attribute names, "Phatom" included, belong to the saved form and are
// looked up exactly as spelled.
const ZField<ZSchematicContainer> c_bufferFields[] = {
    Zfield<&ZSchematicContainer::audioIOBuffer, ZLow16Codec>("AUDIO_IO_BUFFER", ZWhen::Always, 0),
    Zfield<&ZSchematicContainer::logicIOBuffer, ZLow16Codec>("LOGIC_IO_BUFFER", ZWhen::Always, 0),
    Zfield<&ZSchematicContainer::phantomUsage, ZUsageCodec>("Phatom", ZWhen::Set, -1),
};

const char* const c_memoryNames[ZSchematicContainer::C_numMemories] = {"Memory1", "Memory2", "Memory3", "Memory4",
                                                                       "Memory5", "Memory6", "Memory7"};

// The system-module groups in the order they are written.
struct ZGroup
{
    const char* name;
    std::unique_ptr<ZDSPCompilableComponent> ZSchematicContainer::*module;
    const char* loadError;
};
// The table order rules saving only; ZloadXML takes the groups in the order the document has them.
// The member pointer lets both share one loop for the four modules.
const ZGroup c_groups[] = {
    {"CPU_COMP", &ZSchematicContainer::cpuModule, "ZSchematicContainer::ZloadXML: Error loading in cpu module."},
    {"HW_COMP", &ZSchematicContainer::hwModule, "ZSchematicContainer::ZloadXML: Error loading in hardward module."},
    {"SYS_COMP", &ZSchematicContainer::sysModule, "ZSchematicContainer::ZloadXML: Error loading in system module."},
    {"SYS_COMP_CORE2", &ZSchematicContainer::sysCore2Module,
     "ZSchematicContainer::ZloadXML: Error loading in system module core2."},
};

// A usage figure as the framework's general notation writes it (six significant digits).
juce::String zformatUsage(double value)
{
    char digits[64];
    // 12.3456789 becomes "12.3457" and 1234567 becomes "1.23457e+06". The clamp below covers a
    // negative result or one longer than the buffer.
    const int length = std::snprintf(digits, sizeof(digits), "%g", value);
    return juce::String(digits, (size_t) juce::jlimit(0, (int) sizeof(digits) - 1, length));
}

// Cores 1 to min(cores, 3), separated by single blanks; empty for no cores.
template <typename Get>
juce::String zcoreList(int cores, Get get)
{
    juce::String text;
    // Clamping keeps the getter inside the per-core arrays, and a negative count gives an empty
    // text. Two cores with 10.5 and 0 give "10.5 0".
    const int count = juce::jlimit(0, ZSchematicContainer::C_maxCores, cores);
    for (int core = 0; core < count; ++core)
        text << (core == 0 ? "" : " ") << zformatUsage(get(core));
    return text;
}

// Tokens 1 to 3 of a per-core list give cores 1 to 3; cores without a token keep their value.
template <typename Set>
void zreadCoreList(const juce::XmlElement& element, const char* name, Set set)
{
    const juce::String* text = ZXMLAttributes::Zfind(element, name);
    if (text == nullptr)
        return;
    int core = 0;
    for (const auto& token : juce::StringArray::fromTokens(*text, " \t\r\n", ""))
    {
        // Two blanks in a row produce an empty token, which must not use up a core: "10.5  20"
        // still gives 20 to the second core.
        if (token.isEmpty())
            continue;
        // Further tokens are dropped, because the setters index fixed arrays without a check.
        if (core >= ZSchematicContainer::C_maxCores)
            break;
        set(core++, ZNumberText::ZparseDouble(token));
    }
}
} // namespace

ZSchematicContainer::ZSchematicContainer()
{
    // The count below must stay equal to the length of this array.
    allowedXMLNode = C_allowedXMLNode;
    allowedXMLNodeCount = 1;
    acceptedChildKinds = Z_OBJECT_KIND_COMPONENT | Z_OBJECT_KIND_LINK;
    // Its editor shows the DSP module tree of the component library.
    selectionTree = 2;
    // A drawing of its own: its export draws its modules and wires, and a parent's drawing
    // leaves it out.
    printedAsOwnPage = true;
}

ZSchematicContainer::~ZSchematicContainer()
{
    // The system modules are destroyed while the children and the rest of the schematic still
    // exist; the loop below only unregisters the children and deletes none of them.
    hwModule.reset();
    sysModule.reset();
    sysCore2Module.reset();
    cpuModule.reset();
    // The children go before the listener part of this schematic does.
    for (auto* child : children)
        if (auto* module = dynamic_cast<ZDSPModuleComponent*>(child))
            module->ZremoveResourceListener(this);
}

// ---- cloning ----

void ZSchematicContainer::ZcontainerClone(ZBaseContainer* target)
{
    // A target that is not a schematic still gets the base class's clone; only the parts kept here
    // are skipped.
    auto* copy = dynamic_cast<ZSchematicContainer*>(target);
    // The family first, so that the cloned modules the copy adopts keep it.
    if (copy != nullptr)
        copy->dspType = dspType;
    ZDocumentContainer::ZcontainerClone(target);
    if (copy == nullptr)
        return;
    for (auto member : {&ZSchematicContainer::hwModule, &ZSchematicContainer::sysModule,
                        &ZSchematicContainer::sysCore2Module, &ZSchematicContainer::cpuModule})
    {
        // When this schematic lacks a module, the copy's own one, if it has any, is left in place.
        const auto& source = this->*member;
        if (source == nullptr)
            continue;
        // Owns the new object until the copy takes it, so an object that is not a compilable
        // module is deleted on the way out.
        std::unique_ptr<ZBaseObject> made(
            ZObjectFactory::ZcreateObject(source->objectID, copy, nullptr, Z_OBJECT_KIND_COMPONENT));
        auto* module = dynamic_cast<ZDSPCompilableComponent*>(made.get());
        if (module == nullptr)
            continue;
        // The module is filled before it is handed over, and the assignment then destroys whatever
        // the copy held in that slot.
        source->ZobjectClone(module, true);
        (copy->*member) = ZownedAs<ZDSPCompilableComponent>(made);
    }
    // Needs the final system modules in place, hence after the loop, as at the end of ZloadXML.
    copy->zupdateCardSystemModules();
}

// ---- XML ----

bool ZSchematicContainer::ZloadXML(juce::XmlElement* element)
{
    ZASSERT_MODEL_THREAD();
    if (element == nullptr)
        return false;
    // Both marks are taken back before the first return that follows, so a failed read cannot
    // leave the schematic loading or its resizing held. The hold is a counter and can nest; the
    // loading mark is a plain flag.
    loading = true;
    ++resizeHold;
    // Attributes come first: a module passed to ZaddChild takes its DSP type from this object and
    // is measured at its sampling rate.
    const bool attributesRead = ZloadXMLAttribute(element);
    const bool childrenRead = ZloadContainerXML(element);
    loading = false;
    --resizeHold;
    // One resize after the hold is lifted covers the children together, and it happens even if
    // part of the read failed.
    if (!children.isEmpty())
        ZresizeDocumentContainerBasedOnChild();
    // On failure the system modules are not read at all.
    if (!attributesRead || !childrenRead)
        return false;

    // A second walk over the same element, for the groups only; tags that match no group are
    // passed over.
    for (auto* groupElement : element->getChildIterator())
    {
        for (const auto& group : c_groups)
        {
            if (!groupElement->getTagName().equalsIgnoreCase(group.name))
                continue;
            // A reference to the member itself, so the assignment further down fills the
            // schematic's own slot.
            auto& module = this->*group.module;
            for (auto* moduleElement : groupElement->getChildIterator())
            {
                if (!moduleElement->getTagName().equalsIgnoreCase(C_allowedXMLNode[0]))
                    continue;
                // A module already present is loaded over and its DEF_ID is not looked at, so
                // loading again does not replace the object.
                if (module == nullptr)
                {
                    // Only a compiled DSP module can be a system module.
                    const auto id = ZXMLAttributes::ZreadInteger<ZorvanObjectID>(*moduleElement, "DEF_ID");
                    std::unique_ptr<ZBaseObject> made(
                        ZObjectFactory::ZcreateObject(id, this, nullptr, Z_OBJECT_KIND_COMPONENT));
                    auto* compiled = dynamic_cast<ZDSPCompilableComponent*>(made.get());
                    // Two cases end here: the factory made nothing, or it made an object of
                    // another kind. Only the second gets the extra log line, and that object is
                    // deleted on return.
                    if (compiled == nullptr)
                    {
                        if (made != nullptr)
                            ZLogger::Zlog(ZLOG_ERROR, "ZSchematicContainer::ZloadXML: Not a DSP module in " +
                                                          juce::String(group.name) + ":" + juce::String(id));
                        ZLogger::Zlog(ZLOG_ERROR, group.loadError);
                        return false;
                    }
                    module = ZownedAs<ZDSPCompilableComponent>(made);
                }
                // The module is already in its slot by now, so after a failure it stays there with
                // whatever was read.
                if (!module->ZloadXML(moduleElement))
                {
                    ZLogger::Zlog(ZLOG_ERROR, group.loadError);
                    return false;
                }
            }
        }
    }
    zupdateCardSystemModules();
    return true;
}

// Returns false only for a null element. An attribute missing from a per-core list leaves the
// stored figures unchanged.
bool ZSchematicContainer::ZloadXMLAttribute(juce::XmlElement* element)
{
    if (element == nullptr)
        return false;
    ZDocumentContainer::ZloadXMLAttribute(element);
    ZloadFields(*this, *element, c_processorFields);
    // Up to C_maxCores values are taken whatever the core count just read says; saving, in
    // contrast, writes as many as numOfDSPCore allows.
    zreadCoreList(*element, "MIPS", [this](int core, double value) { compileMIPS[(size_t) core] = value; });
    for (int memory = 0; memory < C_numMemories; ++memory)
        zreadCoreList(*element, c_memoryNames[memory],
                      [this, memory](int core, double value)
                      { compileMemory[(size_t) core][(size_t) memory] = value; });
    ZloadFields(*this, *element, c_bufferFields);
    return true;
}

bool ZSchematicContainer::ZupdateXML(juce::OutputStream* stream, bool withChildren, bool panelTarget, bool deviceTarget)
{
    // The start tag is left open because the base class adds its attributes and contents behind
    // it. The groups follow inside the same element, where ZloadXML looks for them. A failed write
    // returns at once and leaves the stream cut short.
    if (!ZwriteText(stream, "\n<" + schematicTag) ||
        !ZDocumentContainer::ZupdateXML(stream, withChildren, panelTarget, deviceTarget))
        return false;
    for (const auto& group : c_groups)
    {
        const auto& module = this->*group.module;
        // An absent module leaves no empty group behind.
        if (module == nullptr)
            continue;
        if (!ZwriteText(stream, "\n<" + juce::String(group.name) + ">") ||
            !module->ZupdateXML(stream, withChildren, panelTarget, deviceTarget) ||
            !ZwriteText(stream, "\n</" + juce::String(group.name) + ">"))
            return false;
    }
    return ZwriteText(stream, "\n</" + schematicTag + ">");
}

bool ZSchematicContainer::ZupdateXMLAttribute(juce::OutputStream* stream, bool panelTarget, bool deviceTarget)
{
    if (!ZDocumentContainer::ZupdateXMLAttribute(stream, panelTarget, deviceTarget))
        return false;
    // Has to precede the writes below, so that the saved figures match the modules. Saving can
    // therefore change the figures held in this object.
    zreGenerateSchematicResource(false, audioIOBuffer, logicIOBuffer);
    if (!ZsaveFields(*this, stream, c_processorFields) ||
        !ZXMLAttributes::Zwrite(stream, "MIPS",
                                zcoreList(numOfDSPCore, [this](int core) { return compileMIPS[(size_t) core]; })))
        return false;
    for (int memory = 0; memory < C_numMemories; ++memory)
        if (!ZXMLAttributes::Zwrite(stream, c_memoryNames[memory],
                                    zcoreList(numOfDSPCore, [this, memory](int core)
                                              { return compileMemory[(size_t) core][(size_t) memory]; })))
            return false;
    // FILE_HASH is written as 32 blanks, not as a value worked out here.
    return ZsaveFields(*this, stream, c_bufferFields) && ZXMLAttributes::Zwrite(stream, "MODEL", "Generic") &&
           ZXMLAttributes::Zwrite(stream, "FILE_HASH", juce::String::repeatedString(" ", 32));
}

// ---- loading from a built-in resource or a device's buffer ----

juce::XmlElement* ZSchematicContainer::zfindSchematicElement(juce::XmlElement* root) const
{
    // Looks at direct children only, ignoring case, and takes the first match; the root's own tag
    // is not tested. The result belongs to the root and must not outlive it.
    if (root != nullptr)
        for (auto* child : root->getChildIterator())
            if (child->getTagName().equalsIgnoreCase(schematicTag))
                return child;
    return nullptr;
}

bool ZSchematicContainer::ZloadContainerXMLFromResource(const char* resourceName)
{
    const juce::String name(resourceName != nullptr ? resourceName : "");
    bool found = false;
    const juce::String text = ZDefinitionText::ZgetResourceText(name.toRawUTF8(), found);
    // Gives the log a reason when the resource is missing; a failed parse puts its own text here
    // instead.
    juce::String error = found ? juce::String() : juce::String("no such resource");
    std::unique_ptr<juce::XmlElement> root = found ? ZInputText::ZparseXMLText(text, &error) : nullptr;
    if (root == nullptr)
    {
        ZLogger::Zlog(ZLOG_ERROR,
                      "ZSchematicContainer->ZloadContainerXMLFromResource: Cannot Parse XML from resource:" + name +
                          " *** Error : " + error);
        return false;
    }
    // The tree is owned by this function, so the element stays valid until ZloadXML has returned.
    if (auto* element = zfindSchematicElement(root.get()))
        return ZloadXML(element);
    ZLogger::Zlog(ZLOG_ERROR, "ZSchematicContainer->ZloadContainerXMLFromResource: Node NOT found:");
    return false;
}

bool ZSchematicContainer::ZloadContainerXMLFromDataBuffer(unsigned char* data, unsigned int size)
{
    if (data == nullptr || size == 0)
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZSchematicContainer->ZloadContainerXMLFromDataBuffer: No data.");
        return false;
    }
    juce::String error;
    std::unique_ptr<juce::XmlElement> root = ZInputText::ZparseXMLBytes(data, size, &error);
    if (root == nullptr)
    {
        ZLogger::Zlog(
            ZLOG_ERROR,
            "ZSchematicContainer->ZloadContainerXMLFromDataBuffer: Cannot Parse XML from buffer. Buffer size:" +
                juce::String(size) + " *** Error : " + error);
        return false;
    }
    // Must run before the schematic element is searched for and read, because it may change the
    // tree. The resource path above does without this step.
    ZFileFormUpgrade::ZupgradeTree(*root);
    if (auto* element = zfindSchematicElement(root.get()))
        return ZloadXML(element);
    ZLogger::Zlog(ZLOG_ERROR, "ZSchematicContainer->ZloadContainerXMLFromDataBuffer: Node NOT found:");
    return false;
}

// ---- editors ----

bool ZSchematicContainer::ZcreateObjectEditor(ZBaseObject* parent, ZorvanEditingPanelType& panelType,
                                              juce::Array<ZBaseObject*>& editors)
{
    // Set even when no editor can be made; the editor list is then left as it was.
    panelType = ZORVAN_EDITING_PANEL_EDITOR;
    ZBaseObject* editor = zcreateEditor(c_editorObjectID, parent, this);
    if (editor == nullptr)
        return false;
    editors.add(editor);
    return true;
}

ZBaseObject* ZSchematicContainer::ZcreateObjectEditorForChild(ZBaseObject* parent, ZBaseObject* child)
{
    // The child only has to belong to this schematic: the editor made is the schematic's own, as
    // in ZcreateObjectEditor.
    if (child == nullptr || !ZhasChild(child))
    {
        ZLogger::Zlog(ZLOG_ERROR, "ZSchematicContainer->ZcreateObjectEditorForChild: Child not found!");
        return nullptr;
    }
    return zcreateEditor(c_editorObjectID, parent, this);
}

bool ZSchematicContainer::ZallowComponentPaste(unsigned int pasteMask)
{
    // Looks at a single bit, so masks 2 and 3 are accepted while 1 and 4 are refused.
    return (pasteMask & 2u) != 0;
}

// ---- children ----

ZBaseObject* ZSchematicContainer::ZgetChildComponent(unsigned short componentID)
{
    // Children win, so the fixed numbers 1 to 4 reach a system module only when no child has that
    // ID. zfindModule differs in comparing the system module's own componentID.
    if (ZBaseObject* child = zchildByID((short) componentID))
        return child;
    switch (componentID)
    {
    case 1:
        return cpuModule.get();
    case 2:
        return hwModule.get();
    case 3:
        return sysModule.get();
    case 4:
        return sysCore2Module.get();
    default:
        return nullptr;
    }
}

juce::String ZSchematicContainer::ZgetChildComponentName(unsigned short componentID)
{
    // A child without a name falls through to the module lookup, and the result is empty if that
    // finds no compilable module either.
    if (auto* named = dynamic_cast<ZNamedComponent*>(zchildByID((short) componentID)))
        return named->name;
    if (auto* module = dynamic_cast<ZDSPCompilableComponent*>(ZgetChildComponent(componentID)))
        return module->name;
    return {};
}

bool ZSchematicContainer::ZaddChild(std::unique_ptr<ZBaseObject> owned)
{
    // Kept because the ownership moves into the base call; used after that call only if the child
    // was added, since a refused child may be gone.
    auto* child = owned.get();
    ZASSERT_MODEL_THREAD();
    auto* module = dynamic_cast<ZDSPModuleComponent*>(child);
    // Stamped before the base class takes the module, so that it already has the right type when
    // it joins.
    if (module != nullptr)
        module->dspType = dspType;
    // Must come before the base call, which has to find the system modules' IDs taken and the
    // child's own one free.
    if (child != nullptr)
        zreserveSystemModuleIDs(child->componentID);
    const bool added = ZDocumentContainer::ZaddChild(std::move(owned));
    if (added && module != nullptr)
    {
        // Avoids a second registration, which the single removal in ZremoveChild might not undo.
        if (!module->ZhasResourceListener(this))
            module->ZaddResourceListener(this);
        if (auto* compiled = dynamic_cast<ZDSPCompilableComponent*>(module))
            compiled->ZcalculateModuleResource(deviceMIPS, deviceMemory.data(), (ZorvanDSPSamplingRate) samplingRate);
    }
    // Marked even when the child was refused, at the cost of one needless regeneration.
    resourceDirty = true;
    return added;
}

std::unique_ptr<ZBaseObject> ZSchematicContainer::ZremoveChild(ZBaseObject* child)
{
    ZASSERT_MODEL_THREAD();
    // Membership is tested first, so a pointer that is not a child is never cast, and no request
    // is sent for it.
    auto* module = ZhasChild(child) ? dynamic_cast<ZDSPModuleComponent*>(child) : nullptr;
    if (module != nullptr)
    {
        // Sent while the module still has its container, because the request travels up through
        // the parents.
        module->ZpropagateParentRemove3rdPartyControlConfigRequest(-1, 0, module->componentID);
        module->ZremoveResourceListener(this);
    }
    auto removed = ZDocumentContainer::ZremoveChild(child);
    resourceDirty = true;
    return removed;
}

void ZSchematicContainer::zbeforeBatchRemoval(ZBaseObject& child)
{
    // The same two steps as in ZremoveChild, for modules that go in a batch; a change to one place
    // belongs in the other as well.
    if (auto* module = dynamic_cast<ZDSPModuleComponent*>(&child))
    {
        module->ZpropagateParentRemove3rdPartyControlConfigRequest(-1, 0, module->componentID);
        module->ZremoveResourceListener(this);
    }
    ZDocumentContainer::zbeforeBatchRemoval(child);
}

void ZSchematicContainer::zafterBatchRemoval(ZBaseObject& child)
{
    ZDocumentContainer::zafterBatchRemoval(child);
    resourceDirty = true;
}

bool ZSchematicContainer::ZpropagateChildModifiedState(bool modifiedState)
{
    ZDocumentContainer::ZpropagateChildModifiedState(modifiedState);
    // True goes to each system module present. False is passed on only while some mark is held,
    // which saves the walk when nothing is there to clear.
    if (modifiedState || !ZModifiedMark::ZnoneHeld())
        for (auto* module : ZgetSystemModules())
            module->ZpropagateChildModifiedState(modifiedState);
    return true;
}

juce::Array<ZDSPCompilableComponent*> ZSchematicContainer::ZgetSystemModules() const
{
    juce::Array<ZDSPCompilableComponent*> modules;
    // Absent modules are left out, so a position in the result does not identify a module.
    // ZgetModulesInPresetOrder builds on this order.
    for (auto* module : {hwModule.get(), sysModule.get(), sysCore2Module.get(), cpuModule.get()})
        if (module != nullptr)
            modules.add(module);
    return modules;
}

juce::Array<ZDSPModuleComponent*> ZSchematicContainer::ZgetModulesInPresetOrder() const
{
    juce::Array<ZDSPModuleComponent*> modules;
    for (auto* module : ZgetSystemModules())
        modules.add(module);
    // Children follow in list order, not sorted by component ID; links and other non-module
    // children are passed over.
    for (auto* child : children)
        if (auto* module = dynamic_cast<ZDSPModuleComponent*>(child))
            modules.add(module);
    return modules;
}

ZDSPModuleComponent* ZSchematicContainer::zfindModule(juce::uint16 moduleID) const
{
    // A child wins over a system module of the same ID, as in ZgetChildComponent.
    if (auto* module = dynamic_cast<ZDSPModuleComponent*>(zchildByID((short) moduleID)))
        return module;
    for (auto* module : {hwModule.get(), sysModule.get(), sysCore2Module.get(), cpuModule.get()})
        if (module != nullptr && module->componentID == moduleID)
            return module;
    return nullptr;
}

void ZSchematicContainer::zreserveSystemModuleIDs(juce::uint16 carriedID)
{
    // With system modules 1, 2 and 3, adding a child that carries 2 reserves 1 and 3 without an
    // owner and frees 2 if it was only reserved. An ID that already has an owner is left alone,
    // and 0 counts as no ID.
    for (auto* module : ZgetSystemModules())
    {
        const juce::uint16 id = module->componentID;
        if (id == 0)
            continue;
        // Held without an owner, so that a file's child carrying the ID is still taken.
        if (id == carriedID)
        {
            if (componentIDs.ZisIDUsed(id) && componentIDs.ZgetOwner(id) == nullptr)
                componentIDs.ZreleaseID(id);
        }
        else if (!componentIDs.ZisIDUsed(id))
            componentIDs.ZregisterID(id, nullptr);
    }
}

// ---- module listener ----

void ZSchematicContainer::ZcurrentValueUpdatedHandler(unsigned int, bool) {}

// Neither a new value nor a new band count touches the resources; a module asks for that through
// ZmoduleResourceUpdateRequestHandler.
void ZSchematicContainer::ZnumOfFrequencyBandUpdatedHandler(unsigned int) {}

void ZSchematicContainer::zchildRestored(ZBaseObject& child)
{
    // A restored module may have been away while the device limits or the rate changed, so it is
    // measured again.
    ZmoduleResourceUpdateRequestHandler(&child);
}

void ZSchematicContainer::ZmoduleResourceUpdateRequestHandler(ZBaseObject* module)
{
    // Only the module itself is measured here. An object of another kind just sets the mark, and
    // the schematic's totals wait for the next regeneration.
    if (auto* compiled = dynamic_cast<ZDSPCompilableComponent*>(module))
        compiled->ZcalculateModuleResource(deviceMIPS, deviceMemory.data(), (ZorvanDSPSamplingRate) samplingRate);
    resourceDirty = true;
}

// ---- device set-up ----

void ZSchematicContainer::ZsetDeviceResource(juce::uint32 mips, const std::array<juce::uint32, C_numMemories>& memory,
                                             juce::uint32 maxAudio, juce::uint32 maxNetwork,
                                             const juce::Array<ZorvanDSPSamplingRate>& rates)
{
    ZASSERT_MODEL_THREAD();
    deviceMIPS = mips;
    deviceMemory = memory;
    // The caller may pass this schematic's own list, which then needs no copying.
    if (&rates != &samplingRateList)
        samplingRateList = rates;
    // A rate the device does not list falls back to its first one: rate 2 with the list 0, 1
    // becomes 0. An empty list keeps the rate.
    if (!samplingRateList.isEmpty() && !samplingRateList.contains((ZorvanDSPSamplingRate) samplingRate))
        samplingRate = samplingRateList.getFirst();
    maxAudioIO = maxAudio;
    maxNetworkIO = maxNetwork;
    // Comes last because it has to see the new limits and rate; the old buffer figures are dropped
    // by passing zeros.
    zreGenerateSchematicResource(true, 0, 0);
}

void ZSchematicContainer::ZsetDSPTypeAndCoreCount(int type, int cores)
{
    dspType = type;
    numOfDSPCore = cores;
    // Reaches the modules already present; later ones get the type in ZaddChild. Nothing is
    // recalculated here.
    for (auto* module : ZgetModulesInPresetOrder())
        module->dspType = type;
}

void ZSchematicContainer::ZsetSystemModuleChannelCounts(int hardwareChannels, int micPreChannels,
                                                        int hardwareLogicOutChannels, int systemChannels,
                                                        int cpuChannels)
{
    auto setChannels = [](ZDSPCompilableComponent* module, int channels)
    {
        if (module == nullptr)
            return;
        // The count must be set before the I/O points are rebuilt from it.
        module->numInputGroups = channels;
        module->ZreConstructIOPointsFromDefinition();
    };
    setChannels(hwModule.get(), hardwareChannels);
    if (hwModule != nullptr)
    {
        // Both counts are cut to 16 bits, so callers must keep them between 0 and 65535.
        hwModule->micPreChannelCount = (juce::uint16) micPreChannels;
        hwModule->hwLogicOutChannelCount = (juce::uint16) hardwareLogicOutChannels;
    }
    setChannels(sysModule.get(), systemChannels);
    // Both system modules share one channel count, and a missing one is skipped by the lambda.
    setChannels(sysCore2Module.get(), systemChannels);
    setChannels(cpuModule.get(), cpuChannels);
}

// ---- property sheet ----

bool ZSchematicContainer::ZloadPropertyAttributes(ZPropertyDataList& list, bool editing, bool dragAndDrop)
{
    ZDocumentContainer::ZloadPropertyAttributes(list, editing, dragAndDrop);
    // The figures shown are those of the schematic as it is now.
    zreGenerateSchematicResource(false, audioIOBuffer, logicIOBuffer);
    // Must follow the regeneration, since the rows read the stored figures directly.
    ZloadSheetFields(*this, list, editing, dragAndDrop, c_figureRows);
    ZloadSheetFields(*this, list, editing, dragAndDrop, c_processorFields);
    // The processor's card slots, entries of the device holding the schematic.
    if (dspType == 1 || dspType == 2)
        if (auto* device = dynamic_cast<ZCardConnectivityComponent*>(container))
            device->ZloadIOCardConfigPropertyAttributes(list, editing, dragAndDrop);
    return true;
}

ZBaseObject::ZEditRecord ZSchematicContainer::ZdescribeEdit(ZorvanPropertyID id, std::vector<ZKeptField>& rows) const
{
    const auto below = ZDocumentContainer::ZdescribeEdit(id, rows);
    // The base class answers first; an entry it describes is not looked at again here.
    if (below != ZEditRecord::None)
        return below;
    if ((int) id == c_samplingRateProperty)
        return ZdescribeSheetEdit(*this, id, rows, c_processorFields);
    // The processor's card entries are recorded by its own edit (zeditProcessorCards).
    return zcardDevice() != nullptr && ZCardConnectivityComponent::ZisCardConfigEntry(id) ? ZEditRecord::Recorded
                                                                                           : ZEditRecord::None;
}

bool ZSchematicContainer::ZupdatePropertyAttributes(ZorvanPropertyID id, juce::var& value)
{
    // An entry handled by the base class returns here, without the modified state being passed up
    // a second time.
    if (ZDocumentContainer::ZupdatePropertyAttributes(id, value))
        return true;
    if ((int) id == c_samplingRateProperty)
    {
        // A value the field does not accept returns false before the schematic is marked as
        // modified.
        if (!ZupdateSheetField(*this, id, value, c_processorFields))
            return false;
    }
    else if (!zeditProcessorCards(id, value))
        return false;
    ZpropagateParentModifiedState(true);
    return true;
}

ZCardConnectivityComponent* ZSchematicContainer::zcardDevice() const
{
    // Null for other DSP types and when the container is no card device, so callers need only this
    // one test.
    return dspType == 1 || dspType == 2 ? dynamic_cast<ZCardConnectivityComponent*>(container) : nullptr;
}

bool ZSchematicContainer::zeditProcessorCards(ZorvanPropertyID id, juce::var& value)
{
    auto* device = zcardDevice();
    if (device == nullptr || !ZCardConnectivityComponent::ZisCardConfigEntry(id))
        return false;
    // The processor's own edit, as its sheet makes it; what it records in the buffer above comes
    // into this one's group.
    bool changed = false;
    // Captures by reference, so the outcome reaches the return below through either path.
    auto edit = [&] { changed = device->ZsetProperty(id, value); };
    // Without an undo buffer above the device there is nothing to group, and the edit is made
    // directly.
    if (auto* outer = device->ZgetHoldingUndoBuffer())
        ZrecordOuter(*outer, edit);
    else
        edit();
    return changed;
}
