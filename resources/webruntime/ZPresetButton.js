// Preset buttons of web panel pages: a click recalls the preset on every listed device.

function ZpresetButtonInit(entry)
{
    var obj = zelement(entry, "_Obj"), number = zelement(entry, "_Number"), name = zelement(entry, "_Name");
    var action = zelement(entry, "_Action");
    if (!obj || !number || !name || !action)
    {
        alert("ZPresetButton->ZpresetButtonInit: Cannot find object: " + entry.objName + " Object Initialization Failed!");
        return false;
    }
    var w = entry.width, h = entry.height;
    entry.actionValue = entry.presetID;
    zplace(entry, obj);
    obj.style.backgroundColor = entry.objColor;
    obj.style.borderRadius = "10px";
    zsetText(number, String(Number(entry.presetID) + 1));
    zsize(name, w - 4);
    name.style.color = entry.textColor;
    name.style.fontSize = entry.fontSize + "px";
    ZTop(name, Math.round((h - entry.fontSize - 4) / 2));
    zsetText(name, entry.presetNameString === undefined ? "" : entry.presetNameString);
    action.style.borderRadius = "10px";
    zsize(action, w - 8, h - 8);
    if (entry.nonControl !== true)
    {
        name.addEventListener("click", function () { ZsetPresetButtonValue(entry); });
        action.addEventListener("click", function () { ZsetPresetButtonValue(entry); });
    }
    return true;
}

// Recalls the preset: sent at once to every device of deviceList when toAllDevice is set.
function ZsetPresetButtonValue(entry)
{
    if (!entry)
    {
        alert("ZPresetButton->ZsetPresetButtonValue: Null preset button object. operation abort");
        return;
    }
    if (entry.toAllDevice !== true || !entry.deviceList || !entry.device)
        return;
    var own = entry.device[0];
    for (var i = 0; i < entry.deviceList.length; i++)
    {
        entry.device[0] = entry.deviceList[i];
        ZupdateNetworkValue(entry, entry.presetID);
    }
    entry.device[0] = own;
}

function ZupdatePresetButtonValue(entry, value)
{
    if (!entry)
    {
        alert("ZPresetButton->ZupdatePresetButtonValue: Null preset button object. operation abort");
        return;
    }
    entry.objectValue = value;
    var action = zelement(entry, "_Action");
    if (action)
        action.style.borderColor = value === entry.actionValue ? "Lime" : "transparent";
}
