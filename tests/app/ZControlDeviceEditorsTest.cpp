// The page editors the Tolmar control devices and the wall controller give the editor panel:
// one per control-screen page in display order up to the first gap, the LED panel's first for
// the room-control variant, the wall page's alone for the wall controller.
#include "definitions/ZDefinitionLibraryManager.h"
#include "gui/editors/ZControlPanelEditor.h"
#include "gui/editors/ZPanelPageEditor.h"
#include "model/containers/ZControlPanelContainer.h"
#include "model/containers/ZControlPanelKinds.h"
#include "model/tolmar/ZTolmarControlDevice.h"
#include "model/devices/ZZwallDevice.h"
#include "model/project/ZProjectContainer.h"
#include "model/tolmar/ZTolmarControlPanelContainer.h"

#include <gtest/gtest.h>

namespace
{
// Receives what ZcreateObjectEditor hands out and owns it for the length of a test. Each test
// declares it after the device, so the editors are destroyed before the device whose pages they
// show.
struct Editors
{
    // The list holds plain pointers and juce::Array does not delete what they point to, so the
    // editors are deleted here.
    ~Editors()
    {
        for (auto* editor : list)
            delete editor;
    }
    juce::Array<ZBaseObject*> list;
    // Starts at a type neither test expects, so a type check passes only when the device has
    // written its own.
    ZorvanEditingPanelType type = ZORVAN_EDITING_PANEL_SCHEDULE;
};

// Builds a device through the object factory and gives it its default children. The definitions
// stay loaded for the process, so they are read only when this ID is not found yet. The checks are
// EXPECT because ASSERT cannot be used in a function that returns a value; the result may be null
// and callers test it.
template <class T>
std::unique_ptr<T> makeDevice(ZProjectContainer& project, ZorvanObjectID id)
{
    if (ZDefinitionLibraryManager::ZfindDefinition((juce::uint32) id) == nullptr)
    {
        EXPECT_TRUE(ZDefinitionLibraryManager::ZloadDefinitionLibraries());
    }
    std::unique_ptr<T> device(dynamic_cast<T*>(ZBaseObject::ZcreateObject(id, &project, nullptr)));
    EXPECT_TRUE(device != nullptr && device->ZcreateDefaultChild());
    return device;
}

// The container an editor works on, or null when the object is null or no ZBaseEditor. Tests
// compare it with a device's child to tell which page an editor belongs to.
ZBaseContainer* targetOf(ZBaseObject* editor)
{
    auto* canvas = dynamic_cast<ZBaseEditor*>(editor);
    return canvas != nullptr ? canvas->ZgetModelContainer() : nullptr;
}
} // namespace

TEST(ControlDeviceEditors, PageEditorsStopAtTheFirstDisplayOrderGap)
{
    std::unique_ptr<ZProjectContainer> project(
        dynamic_cast<ZProjectContainer*>(ZBaseObject::ZcreateObject(ZProjectContainer::C_objectID, nullptr, nullptr)));
    ASSERT_NE(project, nullptr);
    auto device = makeDevice<ZTolmarControlDevice>(*project, ZTolmarControlDevice::C_builtInObjectID);
    ASSERT_NE(device, nullptr);
    // These three pages join the default one, which makes the four children numbered below.
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(device->ZaddChild(std::unique_ptr<ZBaseObject>(
            ZBaseObject::ZcreateObject(ZTolmarControlPanelContainer::C_objectID, device.get(), nullptr))));
    // Display order 2 is missing, so the walk ends after 0 and 1: the pages at 3 and 4 get no
    // editor and the list holds two.
    const int orders[] = {0, 1, 3, 4};
    for (int i = 0; i < 4; ++i)
        device->children[i]->displayOrder = orders[i];

    Editors editors;
    ASSERT_TRUE(device->ZcreateObjectEditor(nullptr, editors.type, editors.list));
    EXPECT_EQ(editors.type, ZORVAN_EDITING_PANEL_MULTI_PAGE);
    ASSERT_EQ(editors.list.size(), 2);
    EXPECT_EQ(targetOf(editors.list[0]), dynamic_cast<ZBaseContainer*>(device->children[0]));
    EXPECT_EQ(targetOf(editors.list[1]), dynamic_cast<ZBaseContainer*>(device->children[1]));

    // One page's editor on its own; none for a page of another device.
    std::unique_ptr<ZBaseObject> single(device->ZcreateObjectEditorForChild(nullptr, device->children[2]));
    // This page has display order 3, beyond the gap, yet a request for it alone still gives an
    // editor: the gap limits only the full list.
    EXPECT_EQ(targetOf(single.get()), dynamic_cast<ZBaseContainer*>(device->children[2]));
    // Created under the project and never added to the device, so the device must not find it
    // among its own pages.
    std::unique_ptr<ZBaseObject> stranger(
        ZBaseObject::ZcreateObject(ZTolmarControlPanelContainer::C_objectID, project.get(), nullptr));
    EXPECT_EQ(device->ZcreateObjectEditorForChild(nullptr, stranger.get()), nullptr);
}

TEST(ControlDeviceEditors, RoomControlAndWallControllerEditors)
{
    std::unique_ptr<ZProjectContainer> project(
        dynamic_cast<ZProjectContainer*>(ZBaseObject::ZcreateObject(ZProjectContainer::C_objectID, nullptr, nullptr)));
    ASSERT_NE(project, nullptr);
    {
        // Asked for as the base class but with the variant's ID; the cast that follows proves the
        // factory built the derived type.
        auto room = makeDevice<ZTolmarControlDevice>(*project, ZChambroControlDevice::C_objectID);
        ASSERT_NE(dynamic_cast<ZChambroControlDevice*>(room.get()), nullptr);
        ZBaseObject* led = nullptr;
        for (auto* child : room->children)
            if (dynamic_cast<ZTouchLEDPanelContainer*>(child) != nullptr)
                led = child;
        // The test needs an LED panel whether or not the default children include one. The plain
        // pointer stays usable after the hand-over because the room then owns the panel.
        if (led == nullptr)
        {
            led = ZBaseObject::ZcreateObject(ZTouchLEDPanelContainer::C_objectID, room.get(), nullptr);
            ASSERT_TRUE(room->ZaddChild(std::unique_ptr<ZBaseObject>(led)));
        }
        Editors editors;
        ASSERT_TRUE(room->ZcreateObjectEditor(nullptr, editors.type, editors.list));
        EXPECT_EQ(editors.type, ZORVAN_EDITING_PANEL_CHAMBRO_MULTI_PAGE);
        // The LED panel's editor and at least one page's; it is an ASSERT because the lines below
        // index both.
        ASSERT_GE(editors.list.size(), 2);
        EXPECT_EQ(targetOf(editors.list[0]), dynamic_cast<ZBaseContainer*>(led));
        EXPECT_NE(dynamic_cast<ZTouchLEDPanelEditor*>(editors.list[0]), nullptr);
        EXPECT_NE(dynamic_cast<ZControlPanelEditor*>(editors.list[1]), nullptr);
        // The LED panel gets no page editor of its own through the child request.
        EXPECT_EQ(room->ZcreateObjectEditorForChild(nullptr, led), nullptr);
    }
    {
        auto wall = makeDevice<ZZwallDevice>(*project, ZZwallDevice::C_objectID);
        ASSERT_NE(wall, nullptr);
        Editors editors;
        ASSERT_TRUE(wall->ZcreateObjectEditor(nullptr, editors.type, editors.list));
        EXPECT_EQ(editors.type, ZORVAN_EDITING_PANEL_EDITOR);
        // The wall controller reports the single-editor type, so exactly one editor may come back,
        // the one for its first child.
        ASSERT_EQ(editors.list.size(), 1);
        EXPECT_EQ(targetOf(editors.list[0]), dynamic_cast<ZBaseContainer*>(wall->children[0]));
        EXPECT_NE(dynamic_cast<ZWallControlPanelEditor*>(editors.list[0]), nullptr);
    }
}
