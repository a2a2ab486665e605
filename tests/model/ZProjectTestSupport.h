#pragma once
// Shared by the project tests: class registration (object model, model layer and the test
// children), a project made by the factory, test devices and system items, warning boxes
// answered by the test, and a capture of the log lines.
#include "ZLogCapture.h"
#include "ZScopedQuestions.h"
#include "ZTestSupport.h"
#include "core/ZInputText.h"
#include "core/ZLogger.h"
#include "core/ZSystemSetting.h"
#include "objects/ZMessageBox.h"
#include "objects/ZNamedComponent.h"
#include "objects/ZObjectFactory.h"
#include "objects/ZObjectsRegistration.h"
#include "definitions/tolmar/ZTolmarDeviceDefinition.h"
#include "model/controllogic/ZControlSchematicContainer.h"
#include "model/ZModelRegistration.h"
#include "model/project/ZProjectContainer.h"
#include "model/project/ZProjectFile.h"
#include "model/project/ZProjectScheduleContainer.h"
#include "model/tolmar/ZTolmarControlDevice.h"
#include "model/tolmar/ZTolmarDSPDevice.h"

#include <gtest/gtest.h>
#include <memory>

namespace zproj
{
// Everything the project compile hands back, for one call.
struct CompileOutputs
{
    juce::Array<ZBaseDevice*> devices;
    juce::StringArray names, physicalNames;
    juce::Array<bool> mapped, online, loadChoice, loadNeeded, backupUpload;
    juce::Array<ZorvanDSPNetlistModifiedType> verdicts;
    juce::String backupMessage, message;
    bool backupOk = false;
    ZorvanResultStatus status = ZORVAN_RESULT_SUCCESS;

    bool compile(ZProjectContainer& project)
    {
        return project.zcompileProject(devices, names, mapped, physicalNames, online, loadChoice, verdicts, loadNeeded,
                                       backupUpload, backupMessage, backupOk, message, status);
    }
};

constexpr ZorvanObjectID itemID = 3951;       // a system item ("COMPONENT")
constexpr ZorvanObjectID dspID = 1999990;     // a Tolmar DSP device
constexpr ZorvanObjectID controlID = 1999991; // a Tolmar control device

// A system-view item written as a COMPONENT element.
class SystemItem : public ZNamedComponent
{
public:
    bool ZupdateXML(juce::OutputStream* stream, bool withChildren, bool panelTarget, bool deviceTarget) override
    {
        return ZwriteText(stream, "\n<COMPONENT") &&
               ZNamedComponent::ZupdateXML(stream, withChildren, panelTarget, deviceTarget) &&
               ZwriteText(stream, "\n</COMPONENT>");
    }
};

// A Tolmar DSP device whose validation, compile and processor record the test sets.
class TestDSPDevice : public ZTolmarDSPDevice
{
public:
    bool ZvalidateDeviceForSave(ZorvanResultStatus& status, juce::String& message) override
    {
        if (validation == ZORVAN_RESULT_SUCCESS)
            return true;
        status = validation;
        message << name << ": not valid\n";
        return false;
    }
    bool ZcompileDevice(ZDeviceIDMap& devices, ZDeviceIDMap&, ZDeviceGenericParameterMap&, ZDeviceDSPTypeMap&,
                        bool& mapped, juce::String& physicalName, bool& online, ZorvanDSPNetlistModifiedType& verdict,
                        juce::String& message, ZorvanResultStatus& status) override
    {
        seenDevices = (int) devices.size();
        if (failCompile)
        {
            message << "COM0001\n";
            status = ZORVAN_RESULT_FAILED;
            return false;
        }
        mapped = mappedPhysicalDeviceID != 0;
        online = mapped;
        physicalName = mapped ? "DSP-" + name : juce::String();
        verdict = compileVerdict;
        return true;
    }
    bool ZgetProcessorOptionRecord(bool& schedulerOn, juce::String& schedulerDigest, bool& controllerOn,
                                   juce::String& controllerDigest) override
    {
        if (!hasRecord)
            return false;
        schedulerOn = recordScheduler;
        schedulerDigest = recordSchedulerDigest;
        controllerOn = recordController;
        controllerDigest = recordControllerDigest;
        return true;
    }
    bool ZhasPresetDefined(juce::uint16 id) override { return definedPresets.contains((int) id); }
    juce::String ZgetDSPModuleName(juce::uint16 module) override { return "Module " + juce::String(module); }
    bool Zset3rdPartyControlConfig(int, juce::uint16, juce::String& configName) override
    {
        configs.add(configName);
        return true;
    }
    juce::StringArray configs;

    ZorvanResultStatus validation = ZORVAN_RESULT_SUCCESS;
    bool failCompile = false;
    ZorvanDSPNetlistModifiedType compileVerdict = ZORVAN_NETLIST_NOT_JUDGED;
    bool hasRecord = false, recordScheduler = false, recordController = false;
    juce::String recordSchedulerDigest, recordControllerDigest;
    juce::Array<int> definedPresets;
    int seenDevices = -1;
};

inline void registerClasses()
{
    static const bool done = []
    {
        const ZObjectClassEntry rows[] = {
            {itemID, itemID, "SystemItem", &ZcreateObjectOfClass<SystemItem>, Z_OBJECT_ID_NONE, Z_REGISTERS_NONE},
            {dspID, dspID, "TestDSPDevice", &ZcreateObjectOfClass<TestDSPDevice>, Z_OBJECT_ID_NONE, Z_REGISTERS_NAMES},
            {controlID, controlID, "ZTolmarControlDevice", &ZcreateObjectOfClass<ZTolmarControlDevice>,
             Z_OBJECT_ID_NONE, Z_REGISTERS_NAMES},
        };
        return ZregisterObjectsLayer() && ZregisterModelObjects() &&
               ZObjectFactory::ZregisterClasses(rows, (int) (sizeof(rows) / sizeof(rows[0])));
    }();
    ASSERT_TRUE(done);
}

inline std::unique_ptr<ZProjectContainer> newProject()
{
    registerClasses();
    return std::unique_ptr<ZProjectContainer>(
        dynamic_cast<ZProjectContainer*>(ZBaseObject::ZcreateObject(ZProjectContainer::C_objectID, nullptr, nullptr)));
}

// Creates a child of the project through the factory and adds it.
template <class T>
T* addChild(ZProjectContainer& project, ZorvanObjectID id, const juce::String& name = {})
{
    auto* child = dynamic_cast<T*>(ZBaseObject::ZcreateObject(id, &project, nullptr));
    if (child == nullptr)
        return nullptr;
    if (name.isNotEmpty())
        child->ZsetName(name);
    if (!project.ZaddChild(std::unique_ptr<ZBaseObject>(child)))
        return nullptr;
    return child;
}

inline juce::String write(ZBaseObject& object)
{
    juce::MemoryOutputStream out;
    EXPECT_TRUE(object.ZupdateXML(&out, true, false, false));
    return out.toUTF8();
}

inline juce::String readFile(const juce::File& file)
{
    juce::String text;
    ZInputText::ZreadTextFile(file, text);
    return text;
}

// The files of a save, open and save again, in a temporary folder: the first, and the second of
// the same name in a folder of its own.
struct SaveTwiceFiles
{
    SaveTwiceFiles() { second.getParentDirectory().createDirectory(); }

    ztest::TempFolder folder;
    const juce::File first = folder.file("Site.pjxml");
    const juce::File second = folder.file("Again/Site.pjxml");
};

// Answers the model's questions and the message boxes of the layers below with a fixed answer
// and records their texts (warnings and Yes/No questions in texts, the questions also in
// questions, text questions as "title|message|hidden" in inputs). Text questions are cancelled
// until askPassword gives them an answer.
struct Boxes : ztest::ZScopedQuestions
{
    explicit Boxes(bool answer = true) : answer(answer)
    {
        previous = ZMessageBox::ZsetWarningHandler([this](const juce::String& text) { return ZanswerWarning(text); });
        previousYesNo = ZMessageBox::ZsetYesNoHandler([this](const juce::String& text) { return ZanswerYesNo(text); });
        previousInput = ZMessageBox::ZsetInputHandler(
            [this](const juce::String& title, const juce::String& message, juce::String& text, bool hidden)
            { return ZanswerText(title, message, text, hidden); });
    }
    bool ZanswerWarning(const juce::String& text) override
    {
        texts.add(text);
        return answer;
    }
    bool ZanswerYesNo(const juce::String& text) override
    {
        texts.add(text);
        questions.add(text);
        return answer;
    }
    bool ZanswerText(const juce::String& title, const juce::String& message, juce::String& text, bool hidden) override
    {
        inputs.add(title + "|" + message + (hidden ? "|hidden" : "|shown"));
        if (!inputAnswered || !inputOk)
            return false;
        text = inputText;
        return true;
    }
    ~Boxes()
    {
        ZMessageBox::ZsetWarningHandler(previous);
        ZMessageBox::ZsetYesNoHandler(previousYesNo);
        ZMessageBox::ZsetInputHandler(previousInput);
    }
    void askPassword(const juce::String& text, bool ok)
    {
        inputAnswered = true;
        inputText = text;
        inputOk = ok;
    }
    bool answer;
    bool inputAnswered = false;
    bool inputOk = false;
    juce::String inputText;
    juce::StringArray texts;
    juce::StringArray questions; // the Yes/No boxes among texts
    juce::StringArray inputs;
    ZMessageBox::ZWarningHandler previous;
    ZMessageBox::ZYesNoHandler previousYesNo;
    ZMessageBox::ZInputHandler previousInput;
};

// Registers the test classes, then collects the log lines written while it lives.
struct ClassesRegistered
{
    ClassesRegistered() { registerClasses(); }
};
struct LogCapture : ClassesRegistered, ztest::LogCapture
{
};
} // namespace zproj
