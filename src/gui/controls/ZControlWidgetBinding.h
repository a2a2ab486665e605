#pragma once
// How a page of control widgets (the run-time display and the page editor alike) binds its
// widgets to a device's live values or to their offline values, and subscribes them to reports.
#include "objects/ZBaseContainer.h"

class ZDeviceGenericParameterID;

// Every control widget among the page's GUI objects goes online to the device (ID not 0) or
// offline (ID 0); drawing items are left alone.
void ZbindControlWidgets(ZBaseContainer& page, juce::int64 deviceProjectID, ZDeviceGenericParameterID* deviceParameters);
// (Un)subscribes the live values of the widgets that are in control mode; the page's children
// are looked up again after each call.
void ZsubscribeControlWidgets(ZBaseContainer& page, bool subscribe);
