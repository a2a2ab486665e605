// Toggle, action, momentary and page buttons of web panel pages.

function zbuttonKind(entry)
{
    var type = entry.objType;
    if (type === "PageButton" || type === "PageImageButton")
        return "page";
    if (type.indexOf("Momentary") === 0)
        return "momentary";
    if (type.indexOf("Action") === 0)
        return "action";
    return "toggle";
}

// The button's state: on for any value but 0, swapped when reverse is set.
function zbuttonOn(entry, value)
{
    var on = Number(value) !== 0;
    return entry.reverse === true ? !on : on;
}

function zbuttonImage(name)
{
    return zcssURL("images/" + name);
}

function ZbuttonInit(entry)
{
    var kind = zbuttonKind(entry);
    var obj = zelement(entry, "_Obj");
    var action = zelement(entry, "_Action");
    var name = zelement(entry, "_Name");
    if (!obj || !action || !name)
    {
        alert("ZButton->ZbuttonInit: Cannot find object: " + entry.objName + " Object Initialization Failed!");
        return false;
    }
    var w = entry.width, h = entry.height;
    entry.objectValue = -1;
    entry.displayValue = "";
    zplace(entry, obj);
    zsize(name, w - 4);
    name.style.color = entry.textColor;
    name.style.fontSize = entry.fontSize + "px";
    ZTop(name, Math.round((h - entry.fontSize - 4) / 2));
    zsetText(name, entry.objLabel === undefined ? "" : entry.objLabel);
    zsize(action, w - 2, h - 2);
    var offMask = null;
    if (kind !== "page")
    {
        offMask = zelement(entry, "_OffMask");
        entry.controlOff = zelement(entry, "_Off");
        zsize(offMask, w - 2, h - 2);
        zsize(entry.controlOff, w - 2, h - 2);
    }

    switch (entry.objType)
    {
    case "ToggleButton":
        obj.style.backgroundImage = zcssURL("styles/ToggleButtonOn.png");
        obj.style.borderColor = entry.borderColor;
        break;
    case "ToggleRoundButton":
    case "ActionRoundButton":
        obj.style.backgroundColor = entry.objColor;
        obj.style.borderColor = entry.borderColor;
        obj.style.borderRadius = (w - 4) + "px";
        name.style.borderRadius = (w - 4) + "px";
        if (entry.controlOff)
            entry.controlOff.style.borderRadius = (w - 4) + "px";
        break;
    case "ToggleImageButton":
    case "MomentaryImageButton":
        zshow(offMask, false);
        obj.style.backgroundImage = zbuttonImage(entry.image);
        break;
    case "ActionImageButton":
        obj.style.backgroundImage = zbuttonImage(entry.image);
        break;
    case "PageButton":
    case "PageImageButton":
        if (entry.objType === "PageButton")
        {
            obj.style.backgroundColor = entry.objColor;
            obj.style.borderColor = entry.borderColor;
        }
        else
            obj.style.backgroundImage = zbuttonImage(entry.image);
        obj.style.borderRadius = "10px";
        action.style.borderRadius = "10px";
        action.style.border = "3px solid " + (entry.objType === "PageButton" ? entry.borderColor : "");
        zsize(action, w - 8, h - 8);
        break;
    default: // the colour and simple kinds
        obj.style.backgroundColor = entry.objColor;
        obj.style.borderColor = entry.borderColor;
        break;
    }

    if (entry.nonControl !== true)
    {
        var targets = [name, action];
        for (var i = 0; i < targets.length; i++)
        {
            if (kind === "momentary")
            {
                targets[i].addEventListener("mousedown", function () { ZsetButtonValue(entry, 1); });
                targets[i].addEventListener("mouseup", function () { ZsetButtonValue(entry, 0); });
            }
            else
                targets[i].addEventListener("click", function () { zbuttonPressed(entry); });
        }
    }
    if (kind !== "page")
        ZupdateButtonValue(entry, entry.uimin);
    return true;
}

function zbuttonPressed(entry)
{
    switch (zbuttonKind(entry))
    {
    case "toggle":
        ZsetButtonValue(entry, entry.objectValue === 0 ? 1 : 0);
        break;
    case "action":
        ZsetButtonValue(entry, entry.actionValue);
        break;
    case "page":
        if (entry.page)
            window.location.href = entry.page;
        break;
    }
}

function ZsetButtonValue(entry, value)
{
    if (!entry)
    {
        alert("ZButton->ZsetButtonValue: Null button object. operation abort");
        return;
    }
    var kind = zbuttonKind(entry);
    if (kind === "page")
        return;
    if (kind !== "action" && value === entry.objectValue)
        return;
    ZupdateButtonValue(entry, value);
    ZqueueNetworkUpdate(entry);
}

function ZupdateButtonValue(entry, value)
{
    if (!entry)
    {
        alert("ZButton->ZupdateButtonValue: Null button object. operation abort");
        return;
    }
    if (value === entry.objectValue || zbuttonKind(entry) === "page")
        return;
    entry.objectValue = value;
    entry.displayValue = ZconvertObjectValueToDisplayValue(entry, value);
    var obj = zelement(entry, "_Obj"), name = zelement(entry, "_Name"), offMask = zelement(entry, "_OffMask");
    var on = zbuttonOn(entry, value);
    var label = on ? entry.objOnLabel : entry.objLabel;
    switch (entry.objType)
    {
    case "ToggleButton":
        zshow(offMask, !on);
        zsetText(name, label === undefined ? "" : label);
        break;
    case "ToggleRoundButton":
    case "ToggleColorButton":
    case "ToggleSimpleButton":
    case "MomentarySimpleButton":
        zshow(offMask, false);
        if (obj)
            obj.style.backgroundColor = on ? entry.objColor : entry.objOffColor;
        zsetText(name, label === undefined ? "" : label);
        break;
    case "ToggleImageButton":
    case "MomentaryImageButton":
        if (obj)
            obj.style.backgroundImage = zbuttonImage(on ? entry.onImage : entry.image);
        break;
    default: // action kinds
        zshow(offMask, entry.objectValue !== entry.actionValue);
        break;
    }
}
