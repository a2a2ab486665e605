/*
 * Gives three text controls their stored fields and starting state. Each initialization runs the
 * base's set-up; a class's own fields are set before it, while the two boxes go offline and take
 * their shared size after it. The field tables tie members to file attributes and decide when an
 * attribute is written.
 */
#include "model/controls/ZControlTextBoxComponents.h"

#include "core/ZFieldTable.h"
#include "core/ZLogger.h"
#include "objects/ZObjectFactory.h"

namespace
{
// A maxAscii of 0 is written although it means no limit just as -1 does, because only the fallback
// -1 is left out.
const ZField<ZControlCTLTextBoxComponent> c_ctlTextBoxFields[] = {
    Zfield<&ZControlCTLTextBoxComponent::textValueType>("TEXT_VT", ZWhen::Set),
    Zfield<&ZControlCTLTextBoxComponent::hexConversion>("HEX_CONV", ZWhen::Set),
    Zfield<&ZControlCTLTextBoxComponent::maxAscii>("MAX_ASCII", ZWhen::NotFallback, -1),
};

// An editor saved with the flag off has no attribute, and reading that gives off again, even
// though initialization turns the flag on.
const ZField<ZControlCTLTextEditorComponent> c_ctlTextEditorFields[] = {
    Zfield<&ZControlCTLTextEditorComponent::supportLoadFromFile>("LOAD_FILE", ZWhen::Set),
};

// The text boxes' shared geometry and state after the base's set-up.
void zsetTextBoxShape(ZControlBaseComponent& box)
{
    box.width = 100;
    box.height = 30;
}
} // namespace

const ZFieldList<ZControlTextBoxComponent>
    ZControlTextBoxComponent::C_fields(ZFieldList<ZControlTextBoxComponent>("ZControlTextBoxComponent")
                                           .ZrefusingOtherClasses());
const ZFieldList<ZControlCTLTextBoxComponent> ZControlCTLTextBoxComponent::C_fields("ZControlCTLTextBoxComponent",
                                                                                    c_ctlTextBoxFields);
const ZFieldList<ZControlCTLTextEditorComponent>
    ZControlCTLTextEditorComponent::C_fields("ZControlCTLTextEditorComponent", c_ctlTextEditorFields);

// ---- text box ----

ZControlTextBoxComponent::ZControlTextBoxComponent() = default;
ZControlTextBoxComponent::~ZControlTextBoxComponent() = default;

void ZControlTextBoxComponent::ZobjectInitialize()
{
    // Has to come before the next two calls, so that nothing the base sets can replace the offline
    // state or the size.
    ZFieldLevel::ZobjectInitialize();
    zsetOnline(false);
    zsetTextBoxShape(*this);
}

// ---- control-logic text box ----

ZControlCTLTextBoxComponent::ZControlCTLTextBoxComponent() = default;
ZControlCTLTextBoxComponent::~ZControlCTLTextBoxComponent() = default;

void ZControlCTLTextBoxComponent::ZobjectInitialize()
{
    textValueType = 0;
    hexConversion = 0;
    maxAscii = -1;
    ZFieldLevel::ZobjectInitialize();
    zsetOnline(false);
    zsetTextBoxShape(*this);
}

// ---- control-logic text editor ----

ZControlCTLTextEditorComponent::ZControlCTLTextEditorComponent() = default;
ZControlCTLTextEditorComponent::~ZControlCTLTextEditorComponent() = default;

void ZControlCTLTextEditorComponent::ZobjectInitialize()
{
    supportLoadFromFile = true;
    // No shape or offline call follows, so the editor keeps whatever size and online state the
    // base's set-up gives it.
    ZFieldLevel::ZobjectInitialize();
}

bool ZregisterTextBoxObjects()
{
    // Pairs each class name with the creator of that class; a further text control needs its own
    // row to be registered with this group.
    static const ZObjectClassCreator classes[] = {
        {"ZControlTextBoxComponent", &ZcreateObjectOfClass<ZControlTextBoxComponent>},
        {"ZControlCTLTextBoxComponent", &ZcreateObjectOfClass<ZControlCTLTextBoxComponent>},
        {"ZControlCTLTextEditorComponent", &ZcreateObjectOfClass<ZControlCTLTextEditorComponent>},
    };
    return ZObjectFactory::ZregisterTableClasses(classes, (int) (sizeof(classes) / sizeof(classes[0])));
}
